/*
 * Checks CLineinDlg without a view: how it maps rows to device numbers, and how ChangeDevice()
 * moves an open CWaveRecorder to another device. The row after the last device stands for the
 * default, number -1. The recorder runs on ConstantLineIn, whose kRefusingDevice makes an open
 * fail on demand.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include <chrono>
#include <memory>

#include "platform/audio/ConstantLineIn.h"
#include "shell/CLineinDlg.h"
#include "shell/CWaveRecorder.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// The numbers have a gap, so row 1 must give 3 and not 1.
const std::vector<LineInDevice> kDevices = {{0, "Card A"}, {3, "Card B"}};

TEST(LineInDialogTest, ListsTheDevicesThenDefaultAndPreselectsTheCurrentOne)
{
    GuiTestApp();
    struct Case
    {
        int current;
        int row;
    };
    // Number 7 matches no device, so the last row, default, is preselected.
    for (const Case c : {Case{-1, 2}, Case{0, 0}, Case{3, 1}, Case{7, 2}}) {
        SCOPED_TRACE(c.current);
        CLineinDlg dialog(kDevices, c.current);
        EXPECT_EQ(dialog.windowTitle(), "Select Line-in Devices");
        QComboBox* combo = dialog.findChild<QComboBox*>("1245");
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), "Card A");
        EXPECT_EQ(combo->itemText(2), "default");
        EXPECT_EQ(combo->currentIndex(), c.row);
    }
}

TEST(LineInDialogTest, ChoosingARowSelectsItsDeviceAndDefaultIsMinusOne)
{
    GuiTestApp();
    CLineinDlg dialog(kDevices, -1);
    dialog.DeviceCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Selection(), 3);
    dialog.DeviceCombo()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Selection(), -1);
    dialog.DeviceCombo()->setCurrentIndex(0);
    EXPECT_EQ(dialog.Selection(), 0);
}

TEST(LineInDialogTest, DeviceThatDoesNotOpenKeepsThePreviousOne)
{
    CWaveRecorder recorder(std::make_unique<ConstantLineIn>(0x80, std::chrono::milliseconds(1000)));
    int device = -1;
    ASSERT_TRUE(recorder.Open(device));
    EXPECT_FALSE(CLineinDlg::ChangeDevice(recorder, device, ConstantLineIn::kRefusingDevice));
    // The variable changes only on success: it stays -1 here and becomes 0 after the accepted
    // change below.
    EXPECT_EQ(device, -1);
    EXPECT_TRUE(recorder.Capturing());
    EXPECT_EQ(recorder.Device(), -1);

    EXPECT_TRUE(CLineinDlg::ChangeDevice(recorder, device, 0));
    EXPECT_EQ(device, 0);
    EXPECT_TRUE(recorder.Capturing());
    EXPECT_EQ(recorder.Device(), 0);
}

} // namespace
