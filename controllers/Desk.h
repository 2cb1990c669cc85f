#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ConnectHost.h"
#include "controllers/ConnectSequence.h"
#include "controllers/LineInRecorder.h"
#include "controllers/ListTransfer.h"
#include "controllers/PollingHost.h"
#include "controllers/PollingTimer.h"
#include "controllers/RemoteTuningLink.h"
#include "controllers/RunModeController.h"
#include "controllers/RunModeHost.h"
#include "controllers/ScheduleHost.h"
#include "controllers/ScheduleRunner.h"
#include "controllers/SdCloneLoad.h"
#include "controllers/SendAfterExit.h"
#include "controllers/ViewState.h"
#include "data/ChannelDocument.h"
#include "data/EnvironmentSettings.h"
#include "data/ViewLists.h"
#include "receiver/RigCore.h"

class DeskServices;
class DeskWindows;
class RigHost;

// What the program works on, without its windows: the receiver object, the lists, the channel
// data document, the environment settings and the view's state, remote tuning and the line-in
// recorder, and the controllers that act on them. The desk wires the controllers to each other:
// the run modes start the transfers' scans and the connect, the transfers step the run modes,
// the connect loads and saves the files, syncs the lists and backs up and restores the
// receiver's memory, the timers switch the run modes and record. It reaches the user through
// DeskServices and the windows through DeskWindows.
class Desk : private RunModeHost, private ConnectHost, private PollingHost, private ScheduleHost
{
public:
    Desk(RigHost& rigHost, DeskServices& services, DeskWindows& windows);
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    RigCore& Rig() { return rig_; }
    const RigCore& Rig() const { return rig_; }
    ViewLists& Lists() { return lists_; }
    ChannelDocument& Doc() { return doc_; }
    const ChannelDocument& Doc() const { return doc_; }
    EnvironmentSettings& Env() { return env_; }
    ViewState& State() { return state_; }
    const ViewState& State() const { return state_; }
    RemoteTuningLink& RemoteTuning() { return remoteTuning_; }
    LineInRecorder& Recorder() { return recorder_; }
    RunModeController& RunModes() { return runModes_; }
    const RunModeController& RunModes() const { return runModes_; }
    SendAfterExit& AfterExit() { return sendAfterExit_; }
    SdCloneLoad& SdClone() { return sdClone_; }
    PollingTimer& Polling() { return polling_; }
    ScheduleRunner& Schedule() { return schedule_; }

    // A run mode asked for from outside the run-mode switch (menus, panes, lists, timers): the
    // switch, then the windows' title.
    void SetRunMode(int mode) override;
    // How such a request is carried out. A seam for tests of the windows, which note the
    // requests instead.
    std::function<void(int mode)> switchRunMode;
    // The one lost-receiver path for a link the receiver object took for lost (RigHost::
    // LinkLost): the user is told in a box too when something the user asked for met the loss.
    // False while a connect or disconnect is under way: ask again when it is over.
    bool DropLostLink();
    // The rest of a drop that a dialog the user had open held up (RunModeController::
    // EndLostConnection), once it has closed.
    void EndLostConnection();

    // The connect and the end of the connection; they hold the view timers, also under their
    // message boxes: no tick may act inside them.
    void Connect(int port) override;
    void CloseSession() override;
    // The offset band on or off (toolbar "Offset", the mode pane's OFFSET); nothing while
    // disconnected.
    void ToggleOffsetBand();
    // What other programs asked through remote tuning, in the order they asked: a frequency is
    // tuned and the displays redrawn; a step is posted to the view and answered at once.
    void PollRemoteTuning();

    // The document to its current path, the Database list to the database file, the
    // environment file read and written; failures are shown.
    bool SaveChannelFile() override;
    bool SaveDatabaseFile() override;
    std::optional<EnvironmentFirstLine> LoadEnvironment() override;
    void SaveEnvironment() override;
    // Before a connect nobody is there to answer (the schedule's): modified lists go to their
    // files, as the automatic switch-off saves them. False, after a message, when they could
    // not; the connect would replace them.
    bool SaveBeforeConnect() override;
    // Why lists that were not read from the channel data file are not written over it.
    static std::string NotSavedText(const std::string& path);

    // Calendar time in seconds.
    std::time_t Now() override;

private:
    // RunModeHost.
    void LeaveOffset() override { ToggleOffsetBand(); }
    int FinishRecordingFile() override;
    bool StartScan(int kind, int bank) override;
    bool StartListScan(int runMode) override;
    void SetOperatingState(int state) override { rig_.States().SetOperatingState(state); }
    bool StartSearchBank(int bank) override { return rig_.States().StartSearchBank(bank); }
    bool WriteSearchBank(const Row& row) override { return rig_.Stored().WriteSearchBank(row); }
    bool WriteSearchPassList(const std::vector<Row>& rows) override
    {
        return rig_.Stored().WriteSearchPassList(rows);
    }
    bool WriteScanGroup(const Row& row) override { return rig_.Stored().WriteScanGroup(row); }
    void WriteFftSearchBank(double lowerMhz, double upperMhz) override
    {
        rig_.States().WriteFftSearchBank(lowerMhz, upperMhz);
    }
    bool SelectNext() override { return rig_.Tuning().SelectNext(); }

    // ConnectHost.
    int CheckFtdiDriver(std::string& version) override;
    std::vector<int> ListFtdiPorts() override;
    void LoadDatabase() override;
    bool TestOpenPort(int port) override { return rig_.Link().CanOpenPort(port); }
    std::string DescribePortProblem(int port) override;
    std::string DescribeNoPort() override;
    void ConnectReceiver(int port) override;
    void SetArea(int area) override { rig_.Service().SetArea(area); }
    void PowerOff() override { rig_.Link().PowerOff(); }
    void ClosePorts() override { rig_.Link().ClosePorts(); }
    void RestartLineIn() override;
    void ResetTables() override
    {
        lists_.ResetTablesUnmodified();
        doc_.holdsFile = false;
    }
    void LoadChannelFile() override;
    void BackupReceiverMemory() override;
    void SyncTablesToReceiver() override { transfer_.SyncTablesToReceiver(); }
    void EndFailedConnection() override { runModes_.EndConnection(); }
    void RestoreReceiverMemory() override { sendAfterExit_.RestoreReceiverMemory(); }
    bool OpenRemoteTuning() override { return remoteTuning_.Open(); }
    void CloseRemoteTuning() override { remoteTuning_.Close(); }

    // PollingHost.
    void AutoSwitchOff() override { runModes_.AutoSwitchOff(); }
    void DropLostReceiver() override;
    bool BeginRecordingFile(const std::string& path) override { return recorder_.BeginFile(path); }
    int RecordedSeconds() override { return recorder_.RecordedSeconds(); }

    // ScheduleHost.
    bool IsConnected() override { return rig_.State().link.connected; }
    bool RunModeBusy() override { return runModes_.Busy(); }
    bool SetFrequency(const std::string& text) override { return rig_.Tuning().SetFrequency(text); }

    DeskServices& services_;
    DeskWindows& windows_;
    RigCore rig_;
    ViewLists lists_;
    ChannelDocument doc_;
    EnvironmentSettings env_;
    ViewState state_;
    RemoteTuningLink remoteTuning_;
    LineInRecorder recorder_;
    // The run modes come first: the transfers take their scan steps.
    RunModeController runModes_;
    ListTransfer transfer_;
    SendAfterExit sendAfterExit_;
    SdCloneLoad sdClone_;
    ConnectSequence connect_;
    PollingTimer polling_;
    ScheduleRunner schedule_;
};
