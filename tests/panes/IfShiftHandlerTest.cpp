/*
 * Checks that IfShiftHandler can be re-entered while its message box is open: the nested calls
 * return nothing and leave the busy guard set, and only the outer call clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "panes/IfShiftHandler.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

TEST(IfShiftHandler, ANotificationWhileItsBoxIsOpenIsIgnoredAndTheGuardStays)
{
    RigCore rig;
    RigStatePreset::Of(rig).mainBand.modeCode = 0; // FM: refused with the box
    // A shift of -15 comes back as -3, a fifth of it.
    RigStatePreset::Of(rig).mainBand.ifShift = -15;
    IfShiftHandler handler;
    int boxes = 0;
    std::vector<bool> busyInside;
    std::function<void(const std::string&)> box = [&](const std::string& text) {
        EXPECT_EQ(text, "Mode==AM,USB,LSB,AIQ");
        ++boxes;
        // Two more notifications arrive in the box's own message loop.
        EXPECT_EQ(handler.Moved(rig, 5, box), std::nullopt);
        busyInside.push_back(handler.Busy());
        EXPECT_EQ(handler.Moved(rig, 6, box), std::nullopt);
        busyInside.push_back(handler.Busy());
    };
    EXPECT_EQ(handler.Moved(rig, 4, box), -3) << "back to the receiver's shift";
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(busyInside, (std::vector<bool>{true, true}));
    EXPECT_FALSE(handler.Busy());
}

} // namespace
