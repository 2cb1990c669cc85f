/*
 * Carries out the commands that start, stop or reconfigure the receiver session. Most of them work
 * by asking Desk for a run mode or by setting flags in the shared view state, then telling panes
 * to refresh. Commands that open a modal dialog first quiet whatever could disturb it, such as the
 * poll timers or the automatic switch-off, and put it back afterwards. The order of the run mode
 * changes matters, above all around a receiver reset.
 */
#include "shell/SessionCommands.h"

#include <QDialog>

#include <cstdint>

#include "controllers/Desk.h"
#include "controllers/DeskServices.h"
#include "controllers/DeskWindows.h"
#include "panes/HfPanel.h"
#include "panes/OptionDialog.h"
#include "panes/SdCardPane.h"
#include "shell/CommandTerminalDialog.h"
#include "shell/LineInDeviceDialog.h"
#include "shell/PaneSet.h"
#include "shell/SelectDeviceDialog.h"

SessionCommands::SessionCommands(Desk& desk, DeskServices& services, DeskWindows& windows,
                                 PaneSet& panes, QWidget& view)
    : desk_(desk), services_(services), windows_(windows), panes_(panes), view_(view),
      rig_(desk.Rig()), state_(desk.State()), env_(desk.Env()), runModes_(desk.RunModes()),
      recorder_(desk.Recorder())
{
    // OnInitDialog is not called by exec(), so it comes first here; a replacement function has to
    // do the same if it needs the controls filled.
    runOptionDialog = [](OptionDialog& dialog) {
        dialog.OnInitDialog();
        return dialog.exec();
    };
}

void SessionCommands::OnPowerOn()
{
    desk_.SetRunMode(RUN_ON);
}

void SessionCommands::OnPowerOff()
{
    runModes_.RequestEndSession();
    windows_.TitleChanged();
}

void SessionCommands::OnFileSelectDevice()
{
    // Building the dialog probes nothing yet: its scan waits for the first paint, which comes with
    // exec() below, after the session has ended.
    SelectDeviceDialog dialog(rig_, &view_);
    // On false the command stops here, before the dialog is shown.
    if (!runModes_.RequestEndSession()) {
        return;
    }
    windows_.TitleChanged();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Stored before the reconnect is requested, since SetRunMode is given no port.
    state_.selectedPort = dialog.ChosenPort();
    desk_.SetRunMode(RUN_RECONNECT);
}

void SessionCommands::OnSettingOption()
{
    constexpr std::int64_t kDaySeconds = 86400;
    constexpr int kResetPauseMs = 5000;
    OptionDialog dialog(&rig_, services_, &view_);
    // A reset ends the session: the question Power Off asks comes first.
    dialog.beforeReset = [this] { return runModes_.ConfirmEndSession(); };
    dialog.sleepRunning = state_.autoOffOn;
    // Whole days are dropped before the change to minutes: 90000 s leaves 3600 s, shown as 60
    // minutes.
    dialog.sleepMinutes = static_cast<int>(state_.autoOffSeconds % kDaySeconds / 60);
    // Both values are taken before the lines below change the state; the cancel branch compares
    // and restores from them.
    const bool autoOffWasOn = state_.autoOffOn;
    const bool wasConnected = rig_.State().link.connected;
    // The switch-off must not strike while the dialog is open.
    state_.autoOffOn = false;
    if (wasConnected) {
        desk_.SetRunMode(RUN_VFO);
    }
    if (runOptionDialog(dialog) != QDialog::Accepted) {
        // A receiver lost under the dialog took its switch-off with it.
        if (rig_.State().link.connected == wasConnected) {
            // Reached only after a cancel with the connection as it was; the switch-off takes up
            // its old setting, and its start time has not been touched.
            state_.autoOffOn = autoOffWasOn;
        }
    } else if (dialog.resetRequested) {
        // The reset receiver comes back with its own memory: nothing of ours to restore.
        desk_.SetRunMode(RUN_HOLD);
        // Set before the receiver goes off and on again, so it is in place when RUN_ON is
        // requested. This branch also leaves the automatic switch-off disabled and returns without
        // the pane refresh.
        state_.restoreSkip = true;
        services_.BeginWaitCursor();
        desk_.SetRunMode(RUN_OFF);
        // Gives the receiver 5 seconds between off and on; the wait cursor covers the pause
        // because this call blocks.
        services_.Sleep(kResetPauseMs);
        desk_.SetRunMode(RUN_ON);
        services_.EndWaitCursor();
        return;
    } else {
        desk_.SetRunMode(RUN_HOLD);
        desk_.SetRunMode(RUN_RESUME);
        state_.autoOffOn = dialog.sleepRunning;
        // Widened to 64 bits before the multiplication. 90 minutes are stored as 5400; a disabled
        // timer stores 0.
        state_.autoOffSeconds = dialog.sleepRunning ? std::int64_t{dialog.sleepMinutes} * 60 : 0;
        // Counted from the closing of the dialog, so the time spent in it does not shorten the
        // sleep period.
        state_.autoOffStart = desk_.Now();
    }
    panes_.PostToPane(SLOT_OPTION, UM_REFRESH);
}

void SessionCommands::OnSettingLineIn()
{
    // The input device is not changed under a running recording.
    if (state_.recording == 1) {
        services_.MessageBox("Now Recording", MB_OK);
        return;
    }
    LineInDeviceDialog dialog(recorder_.ListDevices(), env_.lineInDevice, &view_);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!LineInDeviceDialog::ChangeDevice(recorder_, env_.lineInDevice, dialog.Selection())) {
        services_.MessageBox("Can not change.", MB_OK);
    }
}

void SessionCommands::OnCommandTerminal()
{
    // A modal dialog still runs the event loop, so these timers would go on firing and mix their
    // traffic with the terminal's commands.
    services_.KillTimer(IDT_POLL);
    services_.KillTimer(IDT_WATERFALL);
    services_.KillTimer(IDT_SCHEDULE);
    {
        // The inner block destroys the dialog before the link is tested.
        CommandTerminalDialog dialog(rig_, &view_);
        dialog.exec();
    }
    // What was typed in the terminal may have left the link unresponsive: one failed ping reopens
    // it and pings again. The timers restart whatever the second ping returns.
    if (!rig_.Link().Ping()) {
        rig_.Link().Reopen();
        rig_.Link().Ping();
    }
    services_.SetTimer(IDT_POLL, state_.pollPeriodMs);
    services_.SetTimer(IDT_WATERFALL, kWaterfallTimerMs);
    services_.SetTimer(IDT_SCHEDULE, kScheduleTimerMs);
}

void SessionCommands::OnDualBand()
{
    if (!rig_.State().link.connected) {
        services_.MessageBox("No Power", MB_OK);
        return;
    }
    // May be null, hence the test before isVisible() below.
    const HfPanel* panel = panes_.Pane<HfPanel>();
    // A panel that Show All brought up counts as shown, so leaving dual band hides it.
    if (env_.paneVisible[SLOT_HF_PANEL] == 1 || (panel != nullptr && panel->isVisible())) {
        panes_.ShowHfPanel(false);
        state_.waterfallClear = 1;
    } else {
        // Order on entry: VFO mode, then antenna 1, then the panel.
        if (state_.runMode != RUN_VFO) {
            desk_.SetRunMode(RUN_VFO);
        }
        rig_.Service().SetAntenna(1);
        panes_.ShowHfPanel(true);
    }
    for (const int slot : {SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION, SLOT_AF_RF_SQL}) {
        panes_.PostToPane(slot, UM_REFRESH);
    }
}

// Sets the flag alone; the UM_AUTO_REC_ARM message in ViewEventRouter sets the same flag and also
// repaints the view.
void SessionCommands::OnAutoRecOn()
{
    state_.autoRecArmed = true;
}

void SessionCommands::OnAutoRecOff()
{
    state_.autoRecArmed = false;
}

void SessionCommands::OnBandScopeCalcModeClear()
{
    rig_.BandScope().ShowRawBins();
}

void SessionCommands::OnFileSdCard()
{
    // Read before the toggle, so that only a change from hidden to shown reads the card; hiding
    // the pane, or a toggle that did not show it, reads nothing.
    const bool wasShown = env_.paneVisible[SLOT_SD_CARD] == 1;
    panes_.Toggle(SLOT_SD_CARD);
    if (!wasShown && env_.paneVisible[SLOT_SD_CARD] == 1) {
        panes_.Pane<SdCardPane>()->OnBnClickedUpdate();
    }
}
