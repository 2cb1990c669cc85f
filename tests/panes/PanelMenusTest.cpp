/*
 * Checks the panel's popup menus: the text, command id, check mark and grayed state of their
 * items. PanelMenus builds each menu from the rig's tables and state, with the current choice
 * passed in where one is marked. Ids are compared as plain numbers, so inserting or reordering
 * items shows up here.
 */
#include "panes/PanelMenus.h"

#include <gtest/gtest.h>

#include <iterator>

#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

TEST(PanelMenusTest, ItemsMarksAndIds)
{
    RigCore rig;
    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(rig).mainBand.modeCode = 24;
    RigStatePreset::Of(rig).status.offsetBand = true;

    const PanelMenu mode = PanelMenus::Mode(rig, rig.State().mainBand.modeCode);
    ASSERT_EQ(mode.size(), 25u);
    EXPECT_EQ(mode[0].text, "Auto");
    EXPECT_EQ(mode[0].id, 1324u);
    // Auto occupies slot 0, so menu entry i stands for modeNames[i - 1], while its id counts from
    // Auto: entry 1 has id 1325.
    for (std::size_t i = 1; i < mode.size(); ++i) {
        const auto& [code, name] = rig.Tables().modeNames[i - 1];
        EXPECT_EQ(mode[i].id, 1324u + i);
        EXPECT_EQ(mode[i].text, name);
        EXPECT_EQ(mode[i].checked, code == 24) << name;
        EXPECT_EQ(mode[i].grayed, !rig.Tuning().IsModeAllowed(code)) << name;
    }
    EXPECT_TRUE(mode[2].grayed); // FMST while the offset band is on

    const PanelMenu attenuator = PanelMenus::Attenuator(rig, 2);
    ASSERT_EQ(attenuator.size(), 6u);
    // The separator takes a slot of its own, which puts Auto at index 5.
    EXPECT_TRUE(attenuator[4].IsSeparator());
    EXPECT_EQ(attenuator[5].id, 1358u);
    EXPECT_EQ(attenuator[5].text, "Auto");
    EXPECT_TRUE(attenuator[2].checked);

    const PanelMenu ifBand = PanelMenus::IfBand(rig, 5);
    ASSERT_EQ(ifBand.size(), 10u);
    EXPECT_EQ(ifBand[0].text, "200");
    EXPECT_EQ(ifBand[9].id, 1369u);
    EXPECT_TRUE(ifBand[5].checked);

    const PanelMenu step = PanelMenus::Step(rig);
    ASSERT_EQ(step.size(), 17u);
    // Step texts are padded on the left to eight characters, so their decimal points line up.
    EXPECT_EQ(step.front().text, "  0.001k");
    EXPECT_EQ(step[7].text, "  6.250k");
    EXPECT_EQ(step.back().text, "500.000k");
    EXPECT_EQ(step.back().id, 1396u);
}

} // namespace
