#pragma once

#include <string>
#include <vector>

#include "controllers/ScanSteps.h"

class DeskServices;
class RigCore;
class RunModeHost;
class RunModeWindows;
class ViewLists;
struct ViewState;

// The view's run modes: the one state variable of a connection (ViewState::runMode), changed
// only here. Each change puts the receiver into the matching operating state, writes what the
// operation needs first, starts or stops the view timers and has the panels refreshed.
class RunModeController : public ScanSteps
{
public:
    static constexpr int kStartPauseMs = 300;       // after starting a search or RAPIX
    static constexpr int kDisconnectPauseMs = 3000; // after ending a connection
    static constexpr int kRapixScanGroup = 19;
    static constexpr int kWspLowerMhz = 100;
    static constexpr int kWspUpperMhz = 500;
    static constexpr int kMemoryScanKind = 3; // StartScan's kind for a memory scan
    static constexpr int kAllChannels = -1;   // StartScan's bank for all channels

    RunModeController(RigCore& rig, ViewLists& lists, ViewState& state, DeskServices& services,
                      RunModeHost& host, RunModeWindows& windows);

    // The state machine; modes outside RUN_VFO to RUN_RAPIX do nothing. While disconnected only
    // RUN_OFF, RUN_ON, RUN_RECONNECT, RUN_HOLD and RUN_RESUME act, and while a connect or a
    // disconnect is under way nothing does. A receiver error inside a change ends in RUN_VFO
    // with the timers running; nothing is thrown to the caller. RUN_ON and RUN_RECONNECT ask
    // the save question first when a list is modified (Cancel: no connect).
    void SetRunMode(int mode);
    // UM_NEXT_SEARCH_BANK: the next search bank, or the next RAPIX bank.
    void NextSearchBank();

    // Power Off and Select Device: ends a running recording, asks to save modified lists, then
    // goes to RUN_OFF. False when the user kept the connection.
    bool RequestEndSession();
    // The same question without going to RUN_OFF, for what ends the session its own way (a
    // receiver reset). False when the user cancelled.
    bool ConfirmEndSession();
    // The automatic switch-off: the lists are saved to the channel data file first, as when
    // the receiver is lost, then the connection ends.
    void AutoSwitchOff();
    // The receiver is gone: the link took it for lost (it fell silent, its line hung up, or
    // its replies came garbled or late), or the idle check could not reopen it. The lists go to
    // the channel data file and the database file, the port is closed, and the connection ends
    // at once: without the restore, the switch-off, the environment save, and without the
    // pause of an ordinary disconnect, for nothing is there to wait for. The status bar says
    // why until the next connect; tellInBox (the user met the loss) also says it in a message
    // box. A loss noticed after the connection is over is only told. False, and nothing done,
    // while a connect or disconnect is under way: ask again when it is over.
    // Under a dialog the user has open, which may be editing the lists, the user is told and the
    // mode is RUN_OFF at once, but the lists are saved and reset only once it has closed
    // (EndLostConnection), with what was typed in it.
    bool DropLostReceiver(bool tellInBox);
    // The rest of a drop made under a dialog: the lists to their files, then the disconnect.
    // Nothing when no drop waits for it, or while a connect or disconnect is under way.
    void EndLostConnection();
    bool LostConnectionPending() const { return lostConnectionPending_; }
    // "The receiver on COM1 does not answer. Disconnected."
    static std::string LostReceiverText(int comPort);
    // "The receiver on COM1 answers garbled or late: check cable, adapter, line settings.
    // Disconnected."
    static std::string GarbledLineText(int comPort);
    // Ends a connection that the connect could not complete; the mode stays RUN_OFF.
    void EndConnection();

    // ScanSteps: the steps around the transfers' scan-list writes.
    void LeaveDualBandAndOffset() override;
    void FallBackToVfo() override;
    void StopPollAndSchedule() override;
    void EnterScanMode(int runMode) override;

    bool Busy() const { return busy_; }
    // A long operation that pumps messages or shows a box (a connect, a disconnect, a scan-list
    // write) is under way while one lives, however it ends: a request that comes with the pump
    // is not started inside it.
    class BusyHold
    {
    public:
        explicit BusyHold(RunModeController& modes) : modes_(modes), was_(modes.busy_)
        {
            modes_.busy_ = true;
        }
        ~BusyHold() { modes_.busy_ = was_; }
        BusyHold(const BusyHold&) = delete;
        BusyHold& operator=(const BusyHold&) = delete;

    private:
        RunModeController& modes_;
        bool was_;
    };

    // The RAPIX bank chain in a Search Group's "Link": two digits at every fourth character.
    static std::vector<int> ParseBankLink(const std::string& link);

private:
    bool Connected() const;
    void StartTimers();
    void StopTimers();
    // A receiver error inside a change: back to VFO with the timers running, the error
    // counted as a failed poll.
    void RecoverFromReceiverError();
    void EnterVfo();
    void StartSearch();
    void StartListScan(int mode);
    void StartRapix();
    void StartWsp();
    void StartMemory();
    void Connect(int mode);
    // receiverGone: nothing is there to switch off or to wait for.
    void Disconnect(bool receiverGone = false);
    // The connection has ended: the band scope area says so at once, its peaks gone.
    void ShowConnectionEnded();
    void FinishRecording();
    // What a lost receiver leaves: the channel data file and the database saved.
    void SaveLostConnectionLists();
    // The first Search Bank row whose "No" is the receiver's search bank; -1 when none.
    int CurrentSearchBankRow() const;

    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    DeskServices& services_;
    RunModeHost& host_;
    RunModeWindows& windows_;
    bool busy_ = false;
    bool lostConnectionPending_ = false;
};
