#include "controllers/ScheduleRunner.h"

#include "controllers/DeskServices.h"
#include "controllers/ScheduleHost.h"
#include "controllers/ScheduleWindows.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ScheduleWords.h"
#include "data/ViewLists.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigError.h"

namespace {

constexpr int kMinuteSeconds = 60;

std::time_t MinuteStart(std::time_t at)
{
    return at - at % kMinuteSeconds;
}

} // namespace

ScheduleRunner::ScheduleRunner(ViewLists& lists, ViewState& state, DeskServices& services,
                               ScheduleHost& host, ScheduleWindows& windows, ScheduleClock clock)
    : lists_(lists), state_(state), services_(services), host_(host), windows_(windows),
      clock_(std::move(clock))
{
}

int ScheduleRunner::GetScheduleDelay(int row) const
{
    return clock_.DelayMinutes(lists_.Table(LIST_SCHEDULE).GetRow(row));
}

bool ScheduleRunner::Startable(int row) const
{
    const DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    const std::string run = schedule.GetCell(row, SCHEDULE_RUN);
    if (run == ScheduleWords::kReady) {
        return true;
    }
    // A repeating entry that failed (the receiver was away, a search would not start) runs
    // again at its next time; its "ERROR" shows until then. Not in the minute it failed in.
    if (run != ScheduleWords::kError ||
        schedule.GetCell(row, SCHEDULE_ACTIVATE_PERIOD) == ScheduleWords::kOneTime) {
        return false;
    }
    const auto failed = failedAt_.find(schedule.GetCell(row, SCHEDULE_NO));
    return failed == failedAt_.end() || failed->second != MinuteStart(clock_.Now());
}

int ScheduleRunner::DueRow() const
{
    const DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    for (int row = 0; row < schedule.RowCount(); ++row) {
        if (Startable(row) && GetScheduleDelay(row) == 0) {
            return row;
        }
    }
    return -1;
}

void ScheduleRunner::ScheduleTick()
{
    // A tick that comes while a connect is under way waits: the entry is still due on the
    // next tick of its minute.
    if (host_.RunModeBusy()) {
        return;
    }
    const int row = DueRow();
    if (row >= 0) {
        Start(row);
    }
}

void ScheduleRunner::Start(int row)
{
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    if (ScheduleClock::CellNumber(schedule.GetCell(row, SCHEDULE_NO)) < 0) {
        // Its timer id would be one of the view's own timers.
        Fail(row);
        return;
    }
    if (!host_.IsConnected()) {
        if (!host_.SaveBeforeConnect()) {
            Fail(row);
            return;
        }
        const DataTable::Row entry = schedule.GetRow(row);
        host_.SetRunMode(RUN_ON);
        // The connect reloads the lists from the channel data file: find the entry again.
        row = -1;
        for (int r = 0; r < schedule.RowCount(); ++r) {
            if (schedule.RowAt(r) == entry) {
                row = r;
                break;
            }
        }
        if (row < 0) {
            return;
        }
        if (!host_.IsConnected()) {
            Fail(row);
            return;
        }
    }
    schedule.RawSetCell(row, SCHEDULE_RUN, ScheduleWords::kRunning);
    const std::string action = schedule.GetCell(row, SCHEDULE_ACTION);
    const std::string target = schedule.GetCell(row, SCHEDULE_FREQUENCY_BANK);
    try {
        if (action == "VFO") {
            host_.SetFrequency(target);
        } else if (action == "Search") {
            host_.SetRunMode(RUN_SEARCH);
            // A search that did not start (no search banks, or a receiver error that sent the
            // receiver back to VFO) is a failed start: the receiver must not search in VFO mode.
            if (state_.runMode != RUN_SEARCH ||
                !host_.StartSearchBank(ScheduleClock::CellNumber(target))) {
                Fail(row);
                return;
            }
        } else if (action == "Memory Scan") {
            if (!host_.StartScan(kMemoryScanKind, ScheduleClock::CellNumber(target))) {
                Fail(row);
                return;
            }
        }
    } catch (const RigError&) {
        // Left "RUNNING" without its timer the entry would never run again.
        Fail(row);
        return;
    }
    if (schedule.GetCell(row, SCHEDULE_AUTO_RECORDING) == "WAV") {
        state_.autoRecArmed = true;
    }
    const int key = ScheduleClock::CellNumber(schedule.GetCell(row, SCHEDULE_NO));
    startedAt_[key] = MinuteStart(clock_.Now());
    services_.SetTimer(IDT_SCHEDULE_RUN_BASE + key, kRunTimerMs);
    windows_.PostOptionPaneRefresh();
    windows_.RefreshList();
}

void ScheduleRunner::Fail(int row)
{
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    failedAt_[schedule.GetCell(row, SCHEDULE_NO)] = MinuteStart(clock_.Now());
    schedule.RawSetCell(row, SCHEDULE_RUN, ScheduleWords::kError);
    services_.MessageBox(kTimerError, MB_OK);
    windows_.RefreshList();
}

int ScheduleRunner::MinutesLeft(int row, int key) const
{
    const int duration =
        ScheduleClock::CellNumber(lists_.Table(LIST_SCHEDULE).GetCell(row, SCHEDULE_DURATION));
    const auto started = startedAt_.find(key);
    if (started == startedAt_.end()) {
        return GetScheduleDelay(row) + duration;
    }
    return ScheduleClock::MinutesLeft(duration, started->second, clock_.Now());
}

void ScheduleRunner::RunTimerTick(int id)
{
    services_.KillTimer(id);
    const int key = id - IDT_SCHEDULE_RUN_BASE;
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    // Only a running entry ends: one the user stopped (or ran again) is left alone.
    int row = -1;
    for (int r = 0; r < schedule.RowCount(); ++r) {
        if (ScheduleClock::CellNumber(schedule.GetCell(r, SCHEDULE_NO)) == key &&
            schedule.GetCell(r, SCHEDULE_RUN) == ScheduleWords::kRunning) {
            row = r;
            break;
        }
    }
    if (row < 0) {
        startedAt_.erase(key);
        return;
    }
    if (MinutesLeft(row, key) > 0) {
        services_.SetTimer(id, kRunTimerMs);
        return;
    }
    startedAt_.erase(key);
    if (schedule.GetCell(row, SCHEDULE_AUTO_RECORDING) == "WAV") {
        state_.autoRecArmed = false;
    }
    if (ScheduleClock::CellNumber(schedule.GetCell(row, SCHEDULE_DURATION)) != 0) {
        host_.SetRunMode(RUN_VFO);
    }
    if (schedule.GetCell(row, SCHEDULE_ACTIVATE_PERIOD) == ScheduleWords::kOneTime) {
        schedule.DeleteRow(row);
    } else {
        schedule.RawSetCell(row, SCHEDULE_RUN, ScheduleWords::kReady);
    }
    windows_.RefreshList();
}
