#include "controllers/ScheduleClock.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "data/ListColumns.h"
#include "data/ScheduleWords.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr long kCellLimit = 1000000;
constexpr int kHoursPerDay = 24;
constexpr int kDaysPerWeek = 7;

const std::string& Cell(const ScheduleClock::Row& row, int col)
{
    static const std::string empty;
    return col < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(col)] : empty;
}

bool SameMinute(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min;
}

} // namespace

ScheduleClock::ScheduleClock(NowFunction now) : now_(std::move(now)) {}

int ScheduleClock::CellNumber(const std::string& text)
{
    // Clamped so that no cell can push the time arithmetic out of range.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp(value, -kCellLimit, kCellLimit));
}

int ScheduleClock::WeekdayIndex(const std::string& name)
{
    static const std::array<const char*, 7> names = {"Sun", "Mon", "Tue", "Wed",
                                                     "Thu", "Fri", "Sat"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int ScheduleClock::DelayMinutes(const Row& row, std::time_t now)
{
    const bool utc = Cell(row, SCHEDULE_TIME_ZONE) == "UTC";
    std::tm n{};
    if (utc) {
        gmtime_r(&now, &n);
    } else {
        localtime_r(&now, &n);
    }
    std::tm t = n;
    const std::string& period = Cell(row, SCHEDULE_ACTIVATE_PERIOD);
    const int month = CellNumber(Cell(row, SCHEDULE_MONTH));
    const int day = CellNumber(Cell(row, SCHEDULE_DAY));
    int hour = CellNumber(Cell(row, SCHEDULE_HOUR));
    int weekday = WeekdayIndex(Cell(row, SCHEDULE_WEEK));
    if ((period == "Day" || period == "Week") && hour >= kHoursPerDay) {
        // "24:30" every day (or week) is 00:30 of the day after; kept as hour 24 it would be
        // moved to the next period every time and never come due.
        weekday = (weekday + hour / kHoursPerDay) % kDaysPerWeek;
        hour %= kHoursPerDay;
    }
    const int minute = CellNumber(Cell(row, SCHEDULE_MINUTE));
    if (period == ScheduleWords::kOneTime) {
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
    } else if (period == "Month") {
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
    } else if (period == "Day") {
        t.tm_hour = hour;
        t.tm_min = minute;
    } else if (period == "Week") {
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_mday = n.tm_mday + (weekday - n.tm_wday);
    } else if (period == "Hour") {
        t.tm_min = minute;
    }
    // Within the named minute the row is due, also in the hour a clock change repeats.
    if (SameMinute(t, n)) {
        return 0;
    }
    std::time_t target = 0;
    if (utc) {
        target = timegm(&t);
    } else {
        // The target may lie on the other side of a daylight-saving change.
        t.tm_isdst = -1;
        target = std::mktime(&t);
    }
    const long long minutes = static_cast<long long>(target - now) / kSecondsPerMinute;
    return static_cast<int>(std::clamp<long long>(minutes, INT_MIN, INT_MAX));
}

int ScheduleClock::MinutesLeft(int durationMinutes, std::time_t startedAt, std::time_t now)
{
    const auto elapsed = static_cast<long long>(now - startedAt) / kSecondsPerMinute;
    return static_cast<int>(durationMinutes - elapsed);
}
