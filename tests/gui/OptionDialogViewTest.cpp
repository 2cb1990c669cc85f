// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/SimLink.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/CommandIds.h"
#include "data/ListColumns.h"
#include "panes/OptionDialog.h"
#include "panes/OptionPane.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigStatePreset.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "tests/gui/FileBytes.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"

namespace {

// The view with its run-mode changes and pauses recorded instead of made, and the option
// dialog answered by the test.
class OptionView : public MainView
{
public:
    using MainView::TimerTick;
    // Puts recorders in place of three hooks. Run modes and pauses go into lists, and the option
    // dialog is handed to answer instead of being run. What the view passed in is noted before
    // answer can change it, and with no answer set the dialog counts as cancelled.
    OptionView()
    {
        Desk().switchRunMode = [this](int mode) { modes.push_back(mode); };
        Services().sleep = [this](int ms) { sleeps.push_back(ms); };
        Session().runOptionDialog = [this](OptionDialog& dialog) {
            shownRunning = dialog.sleepRunning;
            shownMinutes = dialog.sleepMinutes;
            // Read at the moment the dialog would be on screen, so it tells whether the view has
            // suspended its switch-off by then.
            autoOffWhileOpen = Desk().State().autoOffOn;
            return answer ? answer(dialog) : QDialog::Rejected;
        };
    }

    std::vector<int> modes;
    std::vector<int> sleeps;
    std::function<int(OptionDialog&)> answer;
    bool shownRunning = false;
    int shownMinutes = -1;
    // Starts as true, and shownMinutes as -1, so that a test expecting false or a real number of
    // minutes fails if the dialog was never reached.
    bool autoOffWhileOpen = true;
};

class OptionDialogViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        boxes.emplace(QString::fromStdString(link.Home().string()), "Save changes -> NO\n");
        // The window is given the view, and TearDown resets only the window. The tests use this
        // raw pointer while the window lives and do not delete it.
        view = new OptionView();
        frame = std::make_unique<MainWindow>(view);
        view->OnInitialUpdate();
        // Lets queued start-up work run before the receiver is linked; the assertion below stops
        // the test if the view is not ready.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(view->Initialised());
        RigCore& rig = view->Desk().Rig();
        ASSERT_TRUE(link.OpenOn(rig, 2000));
        RigStatePreset::Of(rig).link.connected = true;
        RigStatePreset::Of(rig).link.interactive = true;
        RigStatePreset::Of(rig).status.operatingState = STATE_VFO;
        view->Desk().State().runMode = RUN_VFO;
        // Start-up and linking may have recorded modes and sent commands. Clearing both lists lets
        // a test count from nothing.
        view->modes.clear();
        link.ClearLog();
    }
    void TearDown() override
    {
        // The window goes while the scripted boxes are still in place, so a save question on
        // closing would get the NO from SetUp.
        frame.reset();
        boxes.reset();
    }
    // Posts the command as a pane would, then processes events so that it has been handled, dialog
    // included, when this returns.
    void Command(unsigned id)
    {
        PostedMessage::PostCommand(view, id);
        QCoreApplication::processEvents();
    }

    // Declared first and so destroyed last: the receiver object inside the view uses this link
    // until the window is gone.
    SimLink link{7};
    std::optional<ScriptedBoxes> boxes;
    OptionView* view = nullptr;
    std::unique_ptr<MainWindow> frame;
};

TEST_F(OptionDialogViewTest, OffsetTogglesTheOffsetBandAndTheToolbarFollows)
{
    QAction* offset = frame->Action(ID_OFFSET);
    ASSERT_NE(offset, nullptr);
    ASSERT_TRUE(offset->isEnabled());
    offset->trigger();
    EXPECT_EQ(link.Received(), std::vector<std::string>{"WR1\\r"});
    EXPECT_TRUE(offset->isChecked());

    // The mode pane's OFFSET posts the command to the view; leaving the offset runs it too.
    link.ClearLog();
    Command(ID_OFFSET);
    EXPECT_EQ(link.Received(), std::vector<std::string>{"WR0\\r"});
    EXPECT_FALSE(offset->isChecked());
    // Turns the offset on again so that leaving has something to end. The log is cleared next,
    // which leaves only the WR0 sent by leaving.
    Command(ID_OFFSET);
    link.ClearLog();
    view->Desk().RunModes().LeaveDualBandAndOffset();
    EXPECT_EQ(link.Received(), std::vector<std::string>{"WR0\\r"});

    // Disconnected the command sends nothing and the button stays up; a poll tick shows what
    // the receiver reports.
    link.ClearLog();
    RigStatePreset::Of(view->Desk().Rig()).link.connected = false;
    view->Desk().State().runMode = RUN_OFF;
    // Triggering a checkable action flips its check mark by itself, so an unchecked button
    // afterwards shows that the view set it back.
    offset->trigger();
    EXPECT_TRUE(link.Received().empty());
    EXPECT_FALSE(offset->isChecked());
    RigStatePreset::Of(view->Desk().Rig()).status.dualBand = true;
    // The dual-band flag was changed in the receiver object alone; the tick carries it over to the
    // toolbar button.
    view->TimerTick(IDT_POLL);
    EXPECT_TRUE(frame->Action(ID_DUAL_BAND)->isChecked());
}

TEST_F(OptionDialogViewTest, TheDialogShowsTheSleepTimerAndCancelKeepsIt)
{
    struct Case
    {
        bool armed;
        std::int64_t seconds;
        int shown;
    };
    // 90 * 60 seconds are shown as 90 minutes. 25 * 3600 seconds would be 1500 minutes, more than
    // the dialog accepts, and are shown as 60. A timer that is off shows 0.
    const Case cases[] = {{true, 90 * 60, 90}, {true, 25 * 3600, 60}, {false, 0, 0}};
    for (const Case& c : cases) {
        ViewState& state = view->Desk().State();
        state.autoOffOn = c.armed;
        state.autoOffSeconds = c.seconds;
        // Compared again after Cancel: a timer started anew would carry the current time here
        // instead of 1234.
        state.autoOffStart = 1234;
        view->modes.clear();
        Command(ID_SETTING_OPTION);
        EXPECT_EQ(view->shownRunning, c.armed) << c.seconds;
        EXPECT_EQ(view->shownMinutes, c.shown) << c.seconds;
        EXPECT_FALSE(view->autoOffWhileOpen) << "no switch-off while the dialog is open";
        EXPECT_EQ(state.autoOffOn, c.armed) << "Cancel restores it";
        EXPECT_EQ(state.autoOffSeconds, c.seconds);
        EXPECT_EQ(state.autoOffStart, 1234);
        EXPECT_EQ(view->modes, std::vector<int>{RUN_VFO}) << "a search or scan ends";
    }
    EXPECT_TRUE(link.Received().empty()) << "Cancel sends nothing";

    RigStatePreset::Of(view->Desk().Rig()).link.connected = false;
    view->modes.clear();
    Command(ID_SETTING_OPTION);
    EXPECT_TRUE(view->modes.empty()) << "disconnected: no run mode";
}

// Cancel armed the switch-off again after a receiver lost under the dialog had ended it, and it
// struck at the next connect.
TEST_F(OptionDialogViewTest, CancelAfterAReceiverLostUnderTheDialogLeavesTheSwitchOffEnded)
{
    ViewState& state = view->Desk().State();
    state.autoOffOn = true;
    state.autoOffSeconds = 600;
    // The connection drops while the dialog is open, so the view must look at it again after
    // Cancel before it puts the saved timer back.
    view->answer = [this](OptionDialog&) {
        RigStatePreset::Of(view->Desk().Rig()).link.connected = false; // as the lost receiver
        return QDialog::Rejected;
    };
    Command(ID_SETTING_OPTION);
    EXPECT_FALSE(state.autoOffOn);
}

TEST_F(OptionDialogViewTest, OkStartsTheSleepTimerNowAndRefreshesTheOptionPane)
{
    view->answer = [](OptionDialog& dialog) {
        dialog.sleepRunning = true;
        dialog.sleepMinutes = 5;
        return QDialog::Accepted;
    };
    RigStatePreset::Of(view->Desk().Rig()).settings.cwPitch = 45;
    const std::time_t before = std::time(nullptr);
    Command(ID_SETTING_OPTION);
    // Gives messages posted while the command ran a further chance to reach the panes before a
    // list is read.
    QCoreApplication::processEvents();
    // A reference, not a copy, so the checks after the second command see the updated state.
    const ViewState& state = view->Desk().State();
    // RUN_VFO is recorded after Cancel too; RUN_HOLD and RUN_RESUME are what OK adds.
    EXPECT_EQ(view->modes, (std::vector<int>{RUN_VFO, RUN_HOLD, RUN_RESUME}));
    EXPECT_TRUE(state.autoOffOn);
    // The dialog counts in minutes and the state in seconds: 5 * 60 = 300. The start time must lie
    // between the clock readings taken before and after.
    EXPECT_EQ(state.autoOffSeconds, 300);
    EXPECT_GE(state.autoOffStart, before);
    EXPECT_LE(state.autoOffStart, std::time(nullptr));
    // The pitch was changed in the receiver object only, so finding 450 for the stored 45 tells
    // that the pane was refreshed.
    EXPECT_EQ(view->Panes().Pane<OptionPane>()->List(OptionPane::IDC_CW_PITCH)->currentText(),
              "450");

    view->answer = [](OptionDialog& dialog) {
        dialog.sleepRunning = false;
        dialog.sleepMinutes = 0;
        return QDialog::Accepted;
    };
    Command(ID_SETTING_OPTION);
    EXPECT_FALSE(state.autoOffOn);
    EXPECT_EQ(state.autoOffSeconds, 0);
}

TEST_F(OptionDialogViewTest, AResetReconnectsWithoutTheRestore)
{
    view->answer = [](OptionDialog& dialog) {
        dialog.resetRequested = true;
        return QDialog::Accepted;
    };
    view->Desk().State().restoreSkip = false;
    Command(ID_SETTING_OPTION);
    // After a reset RUN_OFF and RUN_ON take the place of RUN_RESUME, so the session is ended and
    // started anew. The pause of 5000 milliseconds is recorded, not waited for.
    EXPECT_EQ(view->modes, (std::vector<int>{RUN_VFO, RUN_HOLD, RUN_OFF, RUN_ON}));
    EXPECT_EQ(view->sleeps, std::vector<int>{5000});
    EXPECT_TRUE(view->Desk().State().restoreSkip);
}

// A reset clears the lists: "Initialize" used to send it past the save question, and the new
// memory channel was gone after the reconnect.
TEST_F(OptionDialogViewTest, AResetAsksToSaveTheListsFirst)
{
    const std::string path = (link.Home() / "mine.qxc").string();
    ASSERT_TRUE(view->Desk().Doc().SaveAs(path));
    // Taken before the new row is added, so it can prove that a cancelled reset wrote nothing to
    // the file.
    const QByteArray saved = FileBytes(path);
    // Values and columns pair up by position. The added row makes the lists differ from the saved
    // file, which leads to the save question.
    view->Desk()
        .Lists()
        .Table(LIST_MEMORY)
        .AppendRow({"0145.000000", "01", "007", "FM", "New"},
                   {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE, MEMORY_MEMO});
    // Runs the dialog's own reset handler, and its result tells the view whether the reset went
    // through or was called off.
    view->answer = [](OptionDialog& dialog) {
        dialog.OnInitialize();
        return dialog.result();
    };
    const auto reset = [&](const char* answer) {
        // The first rule agrees to the reset itself, so the answer passed in decides only the save
        // question.
        boxes->Rules(QByteArray("Reset Receiver -> OK\nSave changes -> ") + answer + "\n");
        view->modes.clear();
        link.ClearLog();
        Command(ID_SETTING_OPTION);
        return link.Received();
    };

    EXPECT_TRUE(reset("CANCEL").empty()) << "no reset";
    EXPECT_TRUE(boxes->Log().contains("Save changes to " + QString::fromStdString(path)));
    EXPECT_EQ(view->modes, std::vector<int>{RUN_VFO}) << "the session goes on";
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).RowCount(), 1);
    EXPECT_EQ(FileBytes(path), saved);

    EXPECT_EQ(reset("YES"), std::vector<std::string>{"RS!"});
    EXPECT_EQ(view->modes, (std::vector<int>{RUN_VFO, RUN_HOLD, RUN_OFF, RUN_ON}));
    // The row that was missing from the first save is now in the file, so YES saved the lists
    // before the reconnect could clear them.
    EXPECT_TRUE(FileBytes(path).contains("0145.000000,01,007,FM,"));
}

} // namespace
