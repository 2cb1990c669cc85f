#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// When a Schedule row is due. A row names a minute within its period ("One Time", "Month",
// "Week", "Day", "Hour") in local time or UTC; the delay is the minutes from now to that minute
// of the current period, 0 during the whole minute and negative once it has passed. "Now" comes
// from a clock the caller may replace.
class ScheduleClock
{
public:
    using Row = std::vector<std::string>;
    using NowFunction = std::function<std::time_t()>;

    explicit ScheduleClock(NowFunction now = [] { return std::time(nullptr); });

    std::time_t Now() const { return now_(); }
    // Minutes from now to the row's start in its current period, truncated toward zero.
    int DelayMinutes(const Row& row) const { return DelayMinutes(row, Now()); }
    static int DelayMinutes(const Row& row, std::time_t now);

    // Minutes left of a run of durationMinutes begun at startedAt. Unlike a delay computed
    // afresh each minute, it does not jump when the run crosses into the row's next period.
    static int MinutesLeft(int durationMinutes, std::time_t startedAt, std::time_t now);

    // "Sun" 0 to "Sat" 6; any other text counts as Sunday.
    static int WeekdayIndex(const std::string& name);
    // A cell read as a decimal number; empty or not a number reads 0.
    static int CellNumber(const std::string& text);

private:
    NowFunction now_;
};
