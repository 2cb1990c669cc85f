#pragma once

#include <ctime>
#include <string>
#include <vector>

class PollingHost;
class PollingWindows;
class RigCore;
class ViewLists;
struct ViewState;

// The view's polling and waterfall timers. Every tick while connected checks the automatic
// switch-off; poll and waterfall ticks also watch for failing polls: the port is reopened and,
// at the third reopen in a row that fails, the receiver dropped. (A receiver that falls silent
// or garbles is taken for lost by the link itself, within seconds, whatever runs; the desk
// then ends the connection.) A poll tick starts and ends squelch-triggered recording, polls the
// receiver by its operating state and logs search and scan hits; a waterfall tick moves the
// waterfall on by one line every waterfallSpeed + 1 ticks. What the polls meet on the line is
// not the user's: a loss they find is told in the status bar only.
class PollingTimer
{
public:
    static constexpr int kReopenAfterFailures = 1;      // above this many failed polls
    static constexpr int kDropAfterReopenFailures = 2;  // above this many failed reopens
    static constexpr int kSquelchClosedTicksToEnd = 20; // above this a recording ends
    static constexpr int kHitPollEvery = 4;
    static constexpr int kPollTickModulo = 65536;

    PollingTimer(RigCore& rig, ViewLists& lists, ViewState& state, PollingHost& host,
                 PollingWindows& windows);

    // What every view timer does first while connected: the sleep timer's switch-off when its
    // time is up, then for the poll and waterfall timers the idle half of the lost-receiver
    // rule (reopen the port after failed polls, drop the receiver after failed reopens). False
    // when the tick ends here (the receiver was switched off or dropped).
    bool CheckSleepTimerAndConnection(int id);
    // IDT_POLL and IDT_WATERFALL, after CheckSleepTimerAndConnection.
    void PollTick();
    void WaterfallTick();

    // "YYYYMMDDhhmmss" of a local time.
    static std::string Timestamp(const std::tm& local);

    // Counters kept across ticks.
    int ReopenFailures() const { return reopenFailures_; }

private:
    bool Connected() const;
    void StartRecording();
    void EndRecording();
    void FollowIqAutoRecording();
    void PollByState();
    void LogHit(const std::vector<std::string>& hit);
    // The Recording row of the recording in progress; -1 when it is gone.
    int RecordingRow() const;

    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    PollingHost& host_;
    PollingWindows& windows_;
    int reopenFailures_ = 0;
    int squelchClosedTicks_ = 0;
    int pollTicks_ = 0;
    int waterfallTicks_ = 0;
    std::string recordingDate_; // the "Date" key of the recording in progress
};
