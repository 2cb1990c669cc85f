#include "controllers/RunModeController.h"

#include <algorithm>

#include "controllers/DeskServices.h"
#include "controllers/RunModeHost.h"
#include "controllers/RunModeWindows.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"
#include "receiver/RigError.h"

namespace {

constexpr const char* kNoSearchBank = "No Search Bank";

// Scan group 19 has no banks of its own for RAPIX; "38" stands where the link goes.
constexpr const char* kRapixGroupLink = "38";

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int BankNumber(const DataTable& banks, int row)
{
    return NumberText::LeadingInt(banks.GetCell(row, SEARCHBANK_NO));
}

} // namespace

RunModeController::RunModeController(RigCore& rig, ViewLists& lists, ViewState& state,
                                     DeskServices& services, RunModeHost& host,
                                     RunModeWindows& windows)
    : rig_(rig), lists_(lists), state_(state), services_(services), host_(host), windows_(windows)
{
}

bool RunModeController::Connected() const
{
    return rig_.State().link.connected && state_.runMode != RUN_OFF;
}

void RunModeController::SetRunMode(int mode)
{
    // A request that arrives while a connect or disconnect pumps messages or shows a box must
    // not start a second one inside it.
    if (busy_) {
        return;
    }
    switch (mode) {
    case RUN_OFF:
        state_.autoOffOn = false;
        if (state_.runMode != RUN_OFF) {
            Disconnect();
        }
        return;
    case RUN_ON:
    case RUN_RECONNECT:
        if (state_.runMode == RUN_OFF) {
            Connect(mode);
        }
        return;
    case RUN_HOLD:
        StopTimers();
        return;
    case RUN_RESUME:
        StartTimers();
        return;
    default:
        break;
    }
    // The modes of a connection: asked for while disconnected (a schedule entry after a failed
    // connect, say) they would leave RUN_OFF without a receiver, and Power On would then do
    // nothing.
    if (!Connected()) {
        return;
    }
    try {
        switch (mode) {
        case RUN_VFO:
            EnterVfo();
            break;
        case RUN_SEARCH:
            StartSearch();
            break;
        case RUN_LIST:
        case RUN_SSCAN:
            StartListScan(mode);
            break;
        case RUN_SCAN:
            host_.StartScan(kMemoryScanKind, kAllChannels);
            break;
        case RUN_WSP:
            StartWsp();
            break;
        case RUN_MEM:
            StartMemory();
            break;
        case RUN_RAPIX:
            StartRapix();
            break;
        default:
            break;
        }
    } catch (const RigError& error) {
        // A receiver that is gone is not sent back to VFO: the desk ends the connection.
        if (error.code != RIGERR_LINK_LOST) {
            RecoverFromReceiverError();
        }
    }
}

void RunModeController::RecoverFromReceiverError()
{
    // Most changes stop the timers first; left stopped, polling, the lost-receiver check and
    // the schedule would end for good.
    rig_.Link().CountFailedPoll();
    FallBackToVfo();
    windows_.PostPanelsRefresh();
}

void RunModeController::StartTimers()
{
    services_.SetTimer(IDT_POLL, state_.pollPeriodMs);
    services_.SetTimer(IDT_WATERFALL, kWaterfallTimerMs);
    services_.SetTimer(IDT_SCHEDULE, kScheduleTimerMs);
}

void RunModeController::StopTimers()
{
    services_.KillTimer(IDT_POLL);
    services_.KillTimer(IDT_WATERFALL);
    services_.KillTimer(IDT_SCHEDULE);
}

void RunModeController::LeaveDualBandAndOffset()
{
    if (rig_.State().status.dualBand) {
        windows_.LeaveDualBand();
    }
    if (rig_.State().status.offsetBand) {
        host_.LeaveOffset();
    }
}

void RunModeController::EnterVfo()
{
    StopTimers();
    host_.SetOperatingState(STATE_VFO);
    state_.runMode = RUN_VFO;
    state_.waterfallClear = 1;
    StartTimers();
    windows_.PostPanelsRefresh();
}

void RunModeController::FallBackToVfo()
{
    services_.HideProgress();
    try {
        host_.SetOperatingState(STATE_VFO);
    } catch (const RigError&) {
        rig_.Link().CountFailedPoll(); // the timers start all the same
    }
    state_.runMode = RUN_VFO;
    state_.waterfallClear = 1;
    StartTimers();
}

void RunModeController::StopPollAndSchedule()
{
    services_.KillTimer(IDT_POLL);
    services_.KillTimer(IDT_SCHEDULE);
}

void RunModeController::EnterScanMode(int runMode)
{
    state_.runMode = runMode;
    // The waterfall stands still while the receiver scans its memory.
    services_.KillTimer(IDT_WATERFALL);
    services_.SetTimer(IDT_POLL, state_.pollPeriodMs);
    services_.SetTimer(IDT_SCHEDULE, kScheduleTimerMs);
    windows_.PostPanelsRefresh();
    if (runMode == RUN_SSCAN) {
        windows_.PostBandScopeControlPaneRefresh();
    }
}

int RunModeController::CurrentSearchBankRow() const
{
    const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    for (int row = 0; row < banks.RowCount(); ++row) {
        if (BankNumber(banks, row) == rig_.State().status.searchBank) {
            return row;
        }
    }
    return -1;
}

void RunModeController::StartSearch()
{
    const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    if (banks.RowCount() == 0) {
        services_.MessageBox(kNoSearchBank, MB_OK);
        return;
    }
    StopTimers();
    LeaveDualBandAndOffset();
    const int row = CurrentSearchBankRow();
    if (row >= 0) {
        host_.StartSearchBank(BankNumber(banks, row));
    } else {
        // The receiver searches a bank the list does not hold: give it the list's first one.
        host_.WriteSearchBank(banks.GetRow(0));
        host_.WriteSearchPassList(lists_.Table(LIST_SEARCH_PASS).Rows());
        host_.StartSearchBank(BankNumber(banks, 0));
    }
    services_.Sleep(kStartPauseMs);
    state_.runMode = RUN_SEARCH;
    StartTimers();
    windows_.PostBandScopeControlPaneRefresh();
    windows_.PostPanelsRefresh();
}

void RunModeController::StartListScan(int mode)
{
    if (host_.StartListScan(mode)) {
        return;
    }
    const int list = lists_.currentTab;
    if (mode == RUN_LIST && list != LIST_MEMORY && list != LIST_LOG && list != LIST_DATABASE) {
        windows_.PostPanelsRefresh();
    }
}

void RunModeController::StartWsp()
{
    host_.WriteFftSearchBank(kWspLowerMhz, kWspUpperMhz);
    host_.SetOperatingState(STATE_RAPIX);
    state_.runMode = RUN_WSP;
}

void RunModeController::StartMemory()
{
    state_.waterfallClear = 1;
    host_.SetOperatingState(STATE_MEMORY);
    state_.runMode = RUN_MEM;
}

std::vector<int> RunModeController::ParseBankLink(const std::string& link)
{
    std::vector<int> banks;
    for (std::size_t at = 0; at + 1 < link.size(); at += 4) {
        // Only banks written as two digits go into the chain the RAPIX poll selects from.
        if (!IsDecimalDigit(link[at]) || !IsDecimalDigit(link[at + 1])) {
            break;
        }
        banks.push_back(10 * (link[at] - '0') + (link[at + 1] - '0'));
    }
    return banks;
}

void RunModeController::StartRapix()
{
    const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    if (banks.RowCount() == 0) {
        services_.MessageBox(kNoSearchBank, MB_OK);
        return;
    }
    const int current = CurrentSearchBankRow();
    const int row = current >= 0 ? current : 0;
    rig_.States().SelectRapixBank(BankNumber(banks, row),
                                  NumberText::LeadingDecimal(banks.GetCell(row, SEARCHBANK_STEP)));
    StopTimers();
    LeaveDualBandAndOffset();

    const DataTable& groups = lists_.Table(LIST_SEARCH_GROUP);
    std::vector<std::string> group(static_cast<std::size_t>(SGROUP_LINK) + 1);
    for (int g = 0; g < groups.RowCount(); ++g) {
        if (groups.GetCell(g, SGROUP_ENABLE) == "ON") {
            group = groups.GetRow(g);
            group.resize(std::max(group.size(), static_cast<std::size_t>(SGROUP_LINK) + 1));
            break;
        }
    }
    rig_.States().SetRapixChain(ParseBankLink(group[SGROUP_LINK]));

    const bool written =
        host_.WriteScanGroup({std::to_string(kRapixScanGroup), group[SGROUP_DELAY_TIME],
                              group[SGROUP_FREE_TIME], "ON", kRapixGroupLink});
    if (!written) {
        // The receiver did not take the group: it goes on as before, and so does the polling.
        services_.Beep();
        StartTimers();
        return;
    }
    host_.SetOperatingState(STATE_RAPIX);
    services_.Sleep(kStartPauseMs);
    state_.runMode = RUN_RAPIX;
    StartTimers();
    windows_.PostBandScopeControlPaneRefresh();
    windows_.PostPanelsRefresh();
}

void RunModeController::NextSearchBank()
{
    const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    if (state_.runMode == RUN_SEARCH && banks.RowCount() > 0) {
        int last = -1;
        for (int row = 0; row < banks.RowCount(); ++row) {
            if (BankNumber(banks, row) == rig_.State().status.searchBank) {
                last = row;
            }
        }
        const int next = last < 0 || last + 1 >= banks.RowCount() ? 0 : last + 1;
        host_.StartSearchBank(BankNumber(banks, next));
    }
    if (state_.runMode == RUN_RAPIX) {
        host_.SelectNext();
    }
}

void RunModeController::Connect(int mode)
{
    // The connect replaces the lists: a lost connection's are saved first.
    EndLostConnection();
    {
        // The connect replaces the lists with the files' (the Database list at once, the
        // others once the receiver answers): lists changed while disconnected are saved first,
        // or dropped because the user said so. Cancel keeps them and stays disconnected.
        const BusyHold busy(*this);
        if (lists_.AnyModified() && !windows_.SaveModifiedLists()) {
            return;
        }
    }
    windows_.ShowLinkStatus({});
    windows_.EnableViewControls(true);
    {
        const BusyHold busy(*this);
        host_.Connect(mode == RUN_ON ? -1 : state_.selectedPort);
    }
    if (rig_.State().link.connected && !rig_.Link().LinkLost()) {
        try {
            EnterVfo();
        } catch (const RigError& error) {
            if (error.code != RIGERR_LINK_LOST) {
                RecoverFromReceiverError();
            }
        }
    }
}

void RunModeController::FinishRecording()
{
    if (state_.recording != 1) {
        return;
    }
    const int seconds = host_.FinishRecordingFile();
    DataTable& recordings = lists_.Table(LIST_RECORDING);
    if (state_.recordingRow >= 0 && state_.recordingRow < recordings.RowCount()) {
        recordings.SetCell(state_.recordingRow, RECORDING_TIME, std::to_string(seconds));
        recordings.SetCell(state_.recordingRow, RECORDING_PROTECT, "OFF");
    }
    state_.recording = 0;
    windows_.RefreshList();
}

void RunModeController::Disconnect(bool receiverGone)
{
    const BusyHold busy(*this);
    FinishRecording();
    state_.recording = 0;
    windows_.EnableViewControls(false);
    StopTimers();
    windows_.HideAllPanes();
    services_.ShowProgress("Disconnecting..");
    host_.CloseSession();
    ShowConnectionEnded();
    if (!receiverGone) {
        services_.Sleep(kDisconnectPauseMs);
    }
    services_.HideProgress();
    state_.runMode = RUN_OFF;
}

void RunModeController::ShowConnectionEnded()
{
    rig_.BandScope().ClearPeaks();
    windows_.RepaintView();
}

void RunModeController::EndConnection()
{
    Disconnect();
}

bool RunModeController::ConfirmEndSession()
{
    if (busy_) {
        return false;
    }
    if (state_.runMode == RUN_OFF) {
        return true;
    }
    // The row of a recording cut short belongs to what the question offers to save.
    FinishRecording();
    return windows_.SaveModifiedLists();
}

bool RunModeController::RequestEndSession()
{
    if (!ConfirmEndSession()) {
        return false;
    }
    SetRunMode(RUN_OFF);
    return true;
}

std::string RunModeController::LostReceiverText(int comPort)
{
    return "The receiver on COM" + std::to_string(comPort) + " does not answer. Disconnected.";
}

std::string RunModeController::GarbledLineText(int comPort)
{
    // Short enough for the status bar of a window of the default size.
    return "The receiver on COM" + std::to_string(comPort) +
           " answers garbled or late: check cable, adapter, line settings. Disconnected.";
}

bool RunModeController::DropLostReceiver(bool tellInBox)
{
    if (busy_) {
        return false;
    }
    // A connect that lost the receiver half way has the link but not the mode yet.
    const bool connectionOpen =
        !lostConnectionPending_ && (rig_.State().link.connected || state_.runMode != RUN_OFF);
    const bool listsInUse = connectionOpen && windows_.DialogOpen();
    const int port = rig_.State().link.comPort;
    const std::string text = rig_.Link().LossKind() == RigLink::Loss::Garbled
                                 ? GarbledLineText(port)
                                 : LostReceiverText(port);
    if (connectionOpen) {
        rig_.Link().MarkDisconnected();
        StopTimers();
        // The row of a recording cut short belongs in the file.
        FinishRecording();
        if (!listsInUse) {
            SaveLostConnectionLists();
        }
        ShowConnectionEnded();
    }
    windows_.ShowLinkStatus(text);
    windows_.TitleChanged();
    rig_.Link().ClosePorts();
    if (connectionOpen) {
        state_.autoOffOn = false;
    }
    if (listsInUse) {
        windows_.EnableViewControls(false);
        windows_.HideAllPanes();
        state_.runMode = RUN_OFF;
        lostConnectionPending_ = true;
        windows_.EndLostConnectionAfterDialogs();
    }
    if (tellInBox) {
        services_.HideProgress();
        services_.MessageBox(text, MB_OK);
    }
    if (connectionOpen && !listsInUse) {
        Disconnect(true);
    }
    return true;
}

void RunModeController::EndLostConnection()
{
    if (!lostConnectionPending_ || busy_) {
        return;
    }
    lostConnectionPending_ = false;
    SaveLostConnectionLists();
    Disconnect(true);
}

void RunModeController::SaveLostConnectionLists()
{
    host_.SaveChannelFile();
    host_.SaveDatabaseFile();
}

void RunModeController::AutoSwitchOff()
{
    state_.autoOffOn = false;
    if (busy_ || state_.runMode == RUN_OFF) {
        return;
    }
    FinishRecording();
    host_.SaveChannelFile();
    SetRunMode(RUN_OFF);
}
