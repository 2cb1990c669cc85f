/*
 * Checks the choice of a line-in device, first on the dialog alone and then through the view's
 * command. The dialog gets a device list and the current device number, and Selection() turns the
 * chosen row back into a number, with -1 for the default row. ChangeDevice() then tries to move an
 * open recorder to that number and reports whether it worked. LineInViewTest takes the same path
 * from OnSettingLineIn(), so its recorder is opened and its message boxes are set up before a test
 * starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

#include "controllers/LineInRecorder.h"
#include "platform/audio/ConstantLineIn.h"
#include "platform/ui/MessageBoxService.h"
#include "shell/LineInDeviceDialog.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "tests/common/ViewFixture.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// Card B sits in row 1 but has number 3, so a mix-up of row and device number shows.
const std::vector<LineInDevice> kDevices = {{0, "Card A"}, {3, "Card B"}};

TEST(LineInDeviceDialogTest, ListsTheDevicesThenDefaultAndPreselectsTheCurrentOne)
{
    GuiTestApp();
    struct Case
    {
        int current;
        int row;
    };
    // Device 7 is not in the list and falls back to the default row 2, as -1 does.
    for (const Case c : {Case{-1, 2}, Case{0, 0}, Case{3, 1}, Case{7, 2}}) {
        SCOPED_TRACE(c.current);
        LineInDeviceDialog dialog(kDevices, c.current);
        EXPECT_EQ(dialog.windowTitle(), "Select Line-in Devices");
        QComboBox* combo =
            dialog.findChild<QComboBox*>(QString::number(LineInDeviceDialog::IDC_DEVICE));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), "Card A");
        EXPECT_EQ(combo->itemText(2), "default");
        EXPECT_EQ(combo->currentIndex(), c.row);
    }
}

TEST(LineInDeviceDialogTest, ChoosingARowSelectsItsDeviceAndDefaultIsMinusOne)
{
    GuiTestApp();
    LineInDeviceDialog dialog(kDevices, -1);
    dialog.DeviceCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Selection(), 3);
    dialog.DeviceCombo()->setCurrentIndex(2);
    EXPECT_EQ(dialog.Selection(), -1);
    dialog.DeviceCombo()->setCurrentIndex(0);
    EXPECT_EQ(dialog.Selection(), 0);
}

TEST(LineInDeviceDialogTest, DeviceThatDoesNotOpenKeepsThePreviousOne)
{
    LineInRecorder recorder(
        std::make_unique<ConstantLineIn>(0x80, std::chrono::milliseconds(1000)));
    int device = -1;
    ASSERT_TRUE(recorder.Open(device));
    // The refused change must leave both the caller's variable and the recorder on -1, still
    // capturing.
    EXPECT_FALSE(
        LineInDeviceDialog::ChangeDevice(recorder, device, ConstantLineIn::kRefusingDevice));
    EXPECT_EQ(device, -1);
    EXPECT_TRUE(recorder.Capturing());
    EXPECT_EQ(recorder.Device(), -1);

    EXPECT_TRUE(LineInDeviceDialog::ChangeDevice(recorder, device, 0));
    EXPECT_EQ(device, 0);
    EXPECT_TRUE(recorder.Capturing());
    EXPECT_EQ(recorder.Device(), 0);
}

// "Line in Devices" in the view: message boxes answered and logged, the constant test source
// (device 1 refuses to open) in place of the sound card.
class LineInViewTest : public ViewFixture<>
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        SetEnvironment("RXDESK_TEST_LINE_IN", "128,1000");
        boxes->Rules({});
        Open();
        ASSERT_TRUE(view->Desk().Recorder().Open(view->Desk().Env().lineInDevice));
    }

    // Runs the command with the dialog answered: the row chosen, then OK.
    void ChooseInDialog(int row)
    {
        bool answered = false;
        // Queued before the command because the command blocks in the modal dialog; the timer
        // fires in that dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<LineInDeviceDialog*>(QApplication::activeModalWidget());
            // A failed assert leaves only this lambda, so answered stays false and the check after
            // the command fails too.
            ASSERT_NE(dialog, nullptr);
            dialog->DeviceCombo()->setCurrentIndex(row);
            dialog->accept();
            answered = true;
        });
        view->Session().OnSettingLineIn();
        EXPECT_TRUE(answered);
    }

    QString Boxes() const { return BoxLog(); }
};

TEST_F(LineInViewTest, WhileRecordingTheDeviceStays)
{
    view->Desk().State().recording = 1;
    view->Session().OnSettingLineIn(); // no dialog: it would wait here
    EXPECT_EQ(Boxes(), "Now Recording\n");
    EXPECT_EQ(view->Desk().Env().lineInDevice, -1);
}

TEST_F(LineInViewTest, RefusedDeviceKeepsThePreviousOneAndSaysSo)
{
    // The device number serves as the row here, so the device must be listed at the row of its own
    // number.
    ChooseInDialog(ConstantLineIn::kRefusingDevice);
    EXPECT_EQ(Boxes(), "Can not change.\n");
    EXPECT_EQ(view->Desk().Env().lineInDevice, -1);
    EXPECT_TRUE(view->Desk().Recorder().Capturing());
    EXPECT_EQ(view->Desk().Recorder().Device(), -1);

    ChooseInDialog(0);
    // The log adds up over the test, so the unchanged text shows that the accepted change raised
    // no box.
    EXPECT_EQ(Boxes(), "Can not change.\n");
    EXPECT_EQ(view->Desk().Env().lineInDevice, 0);
    EXPECT_EQ(view->Desk().Recorder().Device(), 0);
}

} // namespace
