#pragma once

#include <ctime>
#include <map>
#include <string>

#include "controllers/ScheduleClock.h"

class DeskServices;
class ScheduleHost;
class ScheduleWindows;
class ViewLists;
struct ViewState;

// The Schedule list at work. Every IDT_SCHEDULE tick (10 s, also while disconnected) starts the
// first "Ready" entry whose minute has come, connecting first when needed: it tunes, searches
// or scans, arms line-in recording for "WAV" and starts the entry's own one-minute timer
// (IDT_SCHEDULE_RUN_BASE + its "Schd. No"), which ends the entry once its duration is used up.
// A repeating entry whose start failed ("ERROR") starts again at its next time.
class ScheduleRunner
{
public:
    static constexpr int kRunTimerMs = 60000;
    static constexpr int kMemoryScanKind = 3;
    static constexpr const char* kTimerError = "Timer Error";

    ScheduleRunner(ViewLists& lists, ViewState& state, DeskServices& services, ScheduleHost& host,
                   ScheduleWindows& windows, ScheduleClock clock = ScheduleClock());

    // IDT_SCHEDULE.
    void ScheduleTick();
    // IDT_SCHEDULE_RUN_BASE + key.
    void RunTimerTick(int id);

    // Minutes from now to the row's start (negative once passed).
    int GetScheduleDelay(int row) const;

    const ScheduleClock& Clock() const { return clock_; }

private:
    // "Ready", or a repeating entry's "ERROR" from before the current minute.
    bool Startable(int row) const;
    // The first startable row that is due; -1 when none.
    int DueRow() const;
    void Start(int row);
    void Fail(int row);
    // Minutes left of a running entry's duration; the run is measured from the minute it
    // started, so a run that crosses into the entry's next period still ends in time.
    int MinutesLeft(int row, int key) const;

    ViewLists& lists_;
    ViewState& state_;
    DeskServices& services_;
    ScheduleHost& host_;
    ScheduleWindows& windows_;
    ScheduleClock clock_;
    std::map<int, std::time_t> startedAt_;        // by key: the start minute of a running entry
    std::map<std::string, std::time_t> failedAt_; // by "Schd. No": the minute a start failed
};
