/*
 * Drives the receiver from timer ticks: it polls, records while the squelch is open, logs search
 * and scan hits and moves the waterfall on. CheckSleepTimerAndConnection comes first and may end
 * the tick; PollTick then settles recording from the busy flag as it stands before its own poll,
 * and polls last. The recording in progress is shared through ViewState, while recordingDate_
 * keeps the key by which its row is found again. A failed poll is only counted here; a later tick
 * acts on that count by reopening the port.
 */
#include "controllers/PollingTimer.h"

#include <cstdio>

#include "controllers/LineInRecorder.h"
#include "controllers/PollingHost.h"
#include "controllers/PollingWindows.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigError.h"

namespace {

const DataTable::ColumnList kLogHitColumns = {LOG_FREQUENCY, LOG_MODE,  LOG_ATTENUATOR,
                                              LOG_ANTENNA,   LOG_LEVEL, LOG_LAST_HEARD};
// StartRecording passes its values in this same order, so the two must change together.
const DataTable::ColumnList kRecordingColumns = {RECORDING_FREQUENCY, RECORDING_DATE,
                                                 RECORDING_LEVEL,     RECORDING_TIME,
                                                 RECORDING_PROTECT,   RECORDING_WAV_FILE};

std::tm LocalTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

} // namespace

PollingTimer::PollingTimer(RigCore& rig, ViewLists& lists, ViewState& state, PollingHost& host,
                           PollingWindows& windows)
    : rig_(rig), lists_(lists), state_(state), host_(host), windows_(windows)
{
}

bool PollingTimer::Connected() const
{
    return rig_.State().link.connected;
}

std::string PollingTimer::Timestamp(const std::tm& local)
{
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0: 124, 2, 5 with 07:08:09 gives "20240305070809".
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

bool PollingTimer::CheckSleepTimerAndConnection(int id)
{
    // True is harmless here because PollTick and WaterfallTick test the connection again
    // themselves.
    if (!Connected()) {
        return true;
    }
    // The comparison is strict: armed at 1000 for 60 seconds, it fires at 1061, not at 1060.
    if (state_.autoOffOn && host_.Now() > state_.autoOffStart + state_.autoOffSeconds) {
        // Disarmed before the call, so that later ticks do not ask for the same switch-off again.
        state_.autoOffOn = false;
        host_.AutoSwitchOff();
        if (!Connected()) {
            return true;
        }
    }
    if (id != IDT_POLL && id != IDT_WATERFALL) {
        return true;
    }
    // The link is lost and the desk is ending the connection: nothing more is tried.
    if (rig_.Link().LinkLost()) {
        return false;
    }
    // With the limit at 1, a count of 2 is the first that leads to a reopen.
    if (rig_.State().link.failureCount > kReopenAfterFailures) {
        const RigLink::PollScope poll(rig_.Link());
        bool reopened = false;
        try {
            reopened = rig_.Link().Reopen();
        } catch (const RigError&) {
            return false; // lost on the way: the desk ends the connection
        }
        if (reopened) {
            reopenFailures_ = 0;
        } else {
            ++reopenFailures_;
        }
    }
    if (reopenFailures_ > kDropAfterReopenFailures) {
        // The link is marked first because the host's drop relies on a disconnected receiver
        // object to send nothing.
        rig_.Link().MarkDisconnected();
        // The next connection must start with its full number of reopen attempts.
        reopenFailures_ = 0;
        host_.DropLostReceiver();
        return false;
    }
    return true;
}

void PollingTimer::PollTick()
{
    if (!Connected()) {
        return;
    }
    // Counts ticks in a row without a signal; one busy tick sets it back to 0, so short pauses
    // stay within one recording.
    squelchClosedTicks_ = rig_.State().mainBand.busy ? 0 : squelchClosedTicks_ + 1;
    // Starting needs the arming, a signal and no recording under way. Ending needs at least one
    // recorded second and either the 21st closed tick in a row or the arming taken away.
    if (state_.autoRecArmed && rig_.State().mainBand.busy && state_.recording == 0) {
        StartRecording();
    } else if (state_.recording == 1 && host_.RecordedSeconds() >= 1 &&
               (squelchClosedTicks_ > kSquelchClosedTicksToEnd || !state_.autoRecArmed)) {
        EndRecording();
    }
    FollowIqAutoRecording();
    try {
        const RigLink::PollScope poll(rig_.Link());
        PollByState();
    } catch (const RigError& error) {
        // A reply the poll could not take apart is a failed poll like any other; a lost link is
        // the desk's to end.
        if (error.code != RIGERR_LINK_LOST) {
            rig_.Link().CountFailedPoll();
        }
    }
    // 65536 is a multiple of kHitPollEvery, so the rhythm of every fourth tick survives the wrap
    // from 65535 to 0.
    pollTicks_ = (pollTicks_ + 1) % kPollTickModulo;
}

void PollingTimer::StartRecording()
{
    // The clock is read once, so the file name and the row's date key come from the same second.
    const std::time_t now = host_.Now();
    const std::tm local = LocalTime(now);
    const std::string name =
        LineInRecorder::MakeWavFileName(rig_.State().mainBand.frequencyText, local);
    recordingDate_ = Timestamp(local);
    DataTable& recordings = lists_.Table(LIST_RECORDING);
    recordings.PutRowByKey(RECORDING_DATE, 1,
                           {rig_.State().mainBand.frequencyText, recordingDate_,
                            std::to_string(rig_.State().level.sLevel), "Recording", "OFF", name},
                           kRecordingColumns);
    // The remembered index still belongs to an earlier recording here; RecordingRow checks it
    // against the new date and otherwise searches for the row just put in.
    state_.recordingRow = RecordingRow();
    // The count starts again even when the file cannot be made, so the row's Time is right.
    host_.BeginRecordingFile(name);
    // Set even without a file: it keeps the next busy tick from adding a second row and lets
    // EndRecording complete this one.
    state_.recording = 1;
    windows_.RefreshList();
}

int PollingTimer::RecordingRow() const
{
    const DataTable& recordings = lists_.Table(LIST_RECORDING);
    const int row = state_.recordingRow;
    // The remembered index counts only while its row still carries the recording's date.
    if (row >= 0 && row < recordings.RowCount() &&
        recordings.GetCell(row, RECORDING_DATE) == recordingDate_) {
        return row;
    }
    // Rows before it may have been deleted meanwhile.
    for (int r = 0; r < recordings.RowCount(); ++r) {
        if (recordings.GetCell(r, RECORDING_DATE) == recordingDate_) {
            return r;
        }
    }
    return -1;
}

void PollingTimer::EndRecording()
{
    // Finished before the row is looked up, so the file is closed even if the user has deleted the
    // row meanwhile.
    const int seconds = host_.FinishRecordingFile();
    const int row = RecordingRow();
    if (row >= 0) {
        DataTable& recordings = lists_.Table(LIST_RECORDING);
        recordings.SetCell(row, RECORDING_TIME, std::to_string(seconds));
        recordings.SetCell(row, RECORDING_PROTECT, "OFF");
    }
    state_.recording = 0;
    windows_.RefreshList();
}

void PollingTimer::FollowIqAutoRecording()
{
    // iqAutoRecOn remembers what was last posted, so the pane gets one message per change and not
    // one per tick. Losing the signal or switching the pane's option off both post the stop.
    const bool paneAuto = windows_.IqAutoRecording();
    if (paneAuto && rig_.State().mainBand.busy && state_.iqAutoRecOn == 0) {
        state_.iqAutoRecOn = 1;
        windows_.PostIqAutoRec(1);
    } else if (state_.iqAutoRecOn == 1 && (!rig_.State().mainBand.busy || !paneAuto)) {
        windows_.PostIqAutoRec(0);
        state_.iqAutoRecOn = 0;
    }
}

void PollingTimer::PollByState()
{
    switch (rig_.State().status.operatingState) {
    case STATE_VFO:
        rig_.States().PollVfo();
        break;
    case STATE_MEMORY:
        rig_.BandScope().GetFrame();
        break;
    case STATE_RAPIX:
        rig_.States().PollRapix();
        break;
    case STATE_SEARCH:
    case STATE_SCAN:
    case STATE_RAPIX_SCAN: {
        // Hits are asked for on ticks 0, 4, 8 and so on; the ticks between return without a
        // redraw.
        if (pollTicks_ % kHitPollEvery != 0) {
            return;
        }
        const std::vector<std::string> hit = rig_.States().PollSearchScan();
        if (!hit.empty()) {
            LogHit(hit);
        }
        windows_.PostMainPanelRefresh();
        break;
    }
    default:
        return;
    }
    windows_.InvalidateBandScope();
}

void PollingTimer::LogHit(const std::vector<std::string>& hit)
{
    DataTable& log = lists_.Table(LIST_LOG);
    const std::string& frequency = hit[LOG_FREQUENCY];
    // The old count is read before the row is rewritten, then stored one higher: 12 becomes "
    // 13". The padding makes counts up to 99999 compare as text in number order.
    const int count = NumberText::LeadingInt(log.Lookup(LOG_FREQUENCY, LOG_HIT_COUNT, frequency));
    log.PutRowByKey(LOG_FREQUENCY, 0, hit, kLogHitColumns);
    char countText[32];
    std::snprintf(countText, sizeof countText, "%5d", count + 1);
    log.PutCellByKey(LOG_FREQUENCY, LOG_HIT_COUNT, frequency, countText);
    const std::string memo =
        lists_.Table(LIST_DATABASE)
            .Lookup(DATABASE_FREQUENCY, DATABASE_MEMO, rig_.State().mainBand.frequencyText);
    log.PutCellByKey(LOG_FREQUENCY, LOG_DATABASE, frequency, memo);
    if (lists_.currentTab == LIST_LOG) {
        windows_.RefreshList();
    }
}

void PollingTimer::WaterfallTick()
{
    if (!Connected()) {
        return;
    }
    // The increment below also follows a reset, so the count restarts at 1: with waterfallSpeed 2
    // it runs 1, 2, 3 and a line comes every third tick.
    if (waterfallTicks_ > state_.waterfallSpeed) {
        const int height = windows_.BandScopeHeight();
        state_.waterfallLine = height > 0 ? (state_.waterfallLine + 1) % height : 0;
        waterfallTicks_ = 0;
        windows_.InvalidateWaterfall();
    }
    ++waterfallTicks_;
}
