/*
 * Checks how ScheduleClock turns a schedule row and a moment into whole minutes until the entry is
 * due: positive before, 0 during its minute, negative afterwards. The fixture fixes the process's
 * time zone, so the helpers that build moments from local or UTC dates give the same results on
 * any machine. Tables of entries, moments and expected delays then cover the periods, clock
 * changes, hour 24 and odd cells. The moment is passed in or comes from an injected function, so
 * no result depends on when the tests run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "controllers/ScheduleClock.h"
#include "data/ListColumns.h"

namespace {

// Central European time: UTC+1, daylight saving from the last Sunday of March to the last
// Sunday of October. Restores the process's zone afterwards.
class ScheduleClockTest : public ::testing::Test
{
protected:
    // The sign in the zone rule counts westward, so CET-1 means one hour ahead of UTC. Spelling
    // out the rule avoids the need for an installed zone database.
    void SetUp() override
    {
        // Copied into a string, since the pointer from getenv need not survive the setenv that
        // follows.
        if (const char* tz = std::getenv("TZ")) {
            saved_ = tz;
        }
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    void TearDown() override
    {
        // An unset variable is removed again rather than set to an empty text, which is a
        // different setting.
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

struct Entry
{
    const char* zone;
    const char* period;
    const char* week;
    const char* month;
    const char* day;
    const char* hour;
    const char* minute;
};

ScheduleClock::Row MakeRow(const Entry& e)
{
    // All cells exist but start empty; those not filled below stay that way.
    ScheduleClock::Row row(15);
    row[SCHEDULE_NO] = "00";
    row[SCHEDULE_TIME_ZONE] = e.zone;
    row[SCHEDULE_ACTIVATE_PERIOD] = e.period;
    row[SCHEDULE_WEEK] = e.week;
    row[SCHEDULE_MONTH] = e.month;
    row[SCHEDULE_DAY] = e.day;
    row[SCHEDULE_HOUR] = e.hour;
    row[SCHEDULE_MINUTE] = e.minute;
    row[SCHEDULE_ACTION] = "VFO";
    row[SCHEDULE_RUN] = "Ready";
    return row;
}

std::time_t Local(int y, int mo, int d, int h, int mi, int s)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // Lets mktime decide whether summer time applies. With 0, 10:30 in May would be taken as
    // winter time and come out as 11:30.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::time_t Utc(int y, int mo, int d, int h, int mi, int s)
{
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // Ignores the process's zone, which makes it possible to name moments that local time shows
    // twice.
    return timegm(&t);
}

// Minutes in a day, the unit of the delays.
constexpr int kDay = 24 * 60;

} // namespace

TEST_F(ScheduleClockTest, DelayByPeriodZoneAndMinute)
{
    const Entry day1030{"LOCAL", "Day", "", "", "", "10", "30"};
    // Only the minute counts, within the current hour: at 11:45 the entry is 15 minutes past, not
    // 45 minutes ahead.
    const Entry hour30{"LOCAL", "Hour", "", "", "", "", "30"};
    // Weeks run from Sunday to Saturday and the entry stays in the current one: from Saturday,
    // Tuesday is 4 days back, not 3 ahead.
    const Entry tue0800{"LOCAL", "Week", "Tue", "", "", "08", "00"};
    const Entry sat0800{"LOCAL", "Week", "Sat", "", "", "08", "00"};
    // A day the month lacks runs over into the next: from 30 April the entry is one day off, on 1
    // May. On 1 May itself the month is May, so the target is the 31st, 30 days ahead.
    const Entry month31{"LOCAL", "Month", "", "", "31", "10", "30"};
    const Entry month29{"LOCAL", "Month", "", "", "29", "00", "00"};
    const Entry once{"LOCAL", "One Time", "", "05", "15", "10", "30"};
    // The entry holds no year, so the current one is used: one minute after it was due, in the new
    // year, it is almost a full year away again.
    const Entry newYearsEve{"LOCAL", "One Time", "", "12", "31", "23", "59"};
    const Entry utc1030{"UTC", "Day", "", "", "", "10", "30"};
    struct Case
    {
        const char* what;
        Entry entry;
        std::time_t now;
        int delay;
    };
    // 2024-05-15 is a Wednesday.
    const Case cases[] = {
        {"a second before the minute", day1030, Local(2024, 5, 15, 10, 29, 59), 1},
        {"first second of the minute", day1030, Local(2024, 5, 15, 10, 30, 0), 0},
        {"last second of the minute", day1030, Local(2024, 5, 15, 10, 30, 59), 0},
        {"the minute after", day1030, Local(2024, 5, 15, 10, 31, 0), -1},
        {"earlier in the day", day1030, Local(2024, 5, 15, 8, 0, 0), 150},
        {"hour: due in any hour", hour30, Local(2024, 5, 15, 23, 30, 30), 0},
        {"hour: before", hour30, Local(2024, 5, 15, 11, 29, 0), 1},
        {"hour: after", hour30, Local(2024, 5, 15, 11, 45, 0), -15},
        {"week: on the day", tue0800, Local(2024, 5, 14, 8, 0, 10), 0},
        {"week: a day later", tue0800, Local(2024, 5, 15, 8, 0, 0), -kDay},
        {"week: the Monday before", tue0800, Local(2024, 5, 13, 8, 0, 0), kDay},
        {"week: from Sunday", tue0800, Local(2024, 5, 12, 8, 0, 0), 2 * kDay},
        {"week: from Saturday, back in the week", tue0800, Local(2024, 5, 18, 8, 0, 0), -4 * kDay},
        {"week: Saturday from Sunday", sat0800, Local(2024, 5, 12, 8, 0, 0), 6 * kDay},
        {"month: due on the 31st", month31, Local(2024, 5, 31, 10, 30, 5), 0},
        {"month: the 31st of April is May 1st", month31, Local(2024, 4, 30, 10, 30, 0), kDay},
        {"month: so not due on May 1st", month31, Local(2024, 5, 1, 10, 30, 0), 30 * kDay},
        {"month: leap day", month29, Local(2024, 2, 29, 0, 0, 0), 0},
        {"month: no leap day", month29, Local(2023, 2, 28, 0, 0, 0), kDay},
        {"one time: due", once, Local(2024, 5, 15, 10, 30, 40), 0},
        {"one time: passed", once, Local(2024, 5, 15, 10, 31, 0), -1},
        {"one time: year end", newYearsEve, Local(2024, 12, 31, 23, 59, 30), 0},
        {"one time: the year stays the current one", newYearsEve, Local(2025, 1, 1, 0, 0, 0),
         364 * kDay + 23 * 60 + 59},
        {"utc: due at the UTC time", utc1030, Utc(2024, 5, 15, 10, 30, 0), 0},
        {"utc: local 10:30 is 08:30 UTC", utc1030, Local(2024, 5, 15, 10, 30, 0), 120},
        {"utc: winter", utc1030, Utc(2024, 1, 15, 10, 30, 59), 0},
        {"local in winter", day1030, Utc(2024, 1, 15, 9, 30, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleClock::DelayMinutes(MakeRow(c.entry), c.now), c.delay) << c.what;
    }
}

TEST_F(ScheduleClockTest, ClockChangesAndHour24)
{
    // The delay counts real minutes, not the 180 that the clock faces suggest.
    const Entry day0400{"LOCAL", "Day", "", "", "", "04", "00"};
    // The autumn cases use UTC because a local 02:30 would not say which of the two is meant.
    const Entry day0230{"LOCAL", "Day", "", "", "", "02", "30"};
    // Hour 24 is taken as 00:00 of the same day, so at 23:59 the entry is 1439 minutes past.
    const Entry day2400{"LOCAL", "Day", "", "", "", "24", "00"};
    // The extra day also moves the weekday on, from Saturday to the Sunday that begins the week;
    // seen from Saturday 00:15, that is six days back.
    const Entry sat2415{"LOCAL", "Week", "Sat", "", "", "24", "15"};
    const Entry once2400{"LOCAL", "One Time", "", "05", "15", "24", "00"};
    struct Case
    {
        const char* what;
        Entry entry;
        std::time_t now;
        int delay;
    };
    const Case cases[] = {
        // The clocks go forward at 02:00 on 2024-03-31: 01:00 to 04:00 is two real hours.
        {"across the spring change", day0400, Local(2024, 3, 31, 1, 0, 0), 120},
        // 02:30 comes twice on 2024-10-27; it is due both times.
        {"autumn, first 02:30", day0230, Utc(2024, 10, 27, 0, 30, 0), 0},
        {"autumn, second 02:30", day0230, Utc(2024, 10, 27, 1, 30, 0), 0},
        {"every day at 24:00 is due at midnight", day2400, Local(2024, 5, 16, 0, 0, 30), 0},
        {"every day at 24:00 has passed at 23:59", day2400, Local(2024, 5, 15, 23, 59, 0),
         1 - kDay},
        {"Saturday 24:15 is Sunday 00:15", sat2415, Local(2024, 5, 12, 0, 15, 0), 0},
        {"Saturday 24:15 is not Saturday 00:15", sat2415, Local(2024, 5, 18, 0, 15, 0), -6 * kDay},
        {"one time 24:00 is the next day", once2400, Local(2024, 5, 16, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduleClock::DelayMinutes(MakeRow(c.entry), c.now), c.delay) << c.what;
    }
}

TEST_F(ScheduleClockTest, OddCellsReadAsTheRunnerReadsThem)
{
    const std::time_t wednesday = Local(2024, 5, 15, 0, 0, 0);
    // Empty cells count as 0; an unknown weekday counts as Sunday; an unknown period is due.
    EXPECT_EQ(ScheduleClock::DelayMinutes(MakeRow({"LOCAL", "Day", "", "", "", "", ""}), wednesday),
              0);
    // Weekday names are case sensitive. "TUE" is read as Sunday, and Wednesday is three days after
    // it.
    EXPECT_EQ(
        ScheduleClock::DelayMinutes(MakeRow({"LOCAL", "Week", "TUE", "", "", "0", "0"}), wednesday),
        -3 * kDay);
    EXPECT_EQ(
        ScheduleClock::DelayMinutes(MakeRow({"", "Every Day", "", "", "", "9", "9"}), wednesday),
        0);
    // "utc" is not "UTC": local time.
    EXPECT_EQ(
        ScheduleClock::DelayMinutes(MakeRow({"utc", "Day", "", "", "", "00", "00"}), wednesday), 0);
    // A short row and absurd numbers neither crash nor overflow.
    EXPECT_EQ(ScheduleClock::DelayMinutes({"00"}, wednesday), 0);
    // Only the sign is checked: a huge day must stay in the future and not wrap round to the past.
    EXPECT_GT(ScheduleClock::DelayMinutes(
                  MakeRow({"UTC", "One Time", "", "1", "99999999999999", "0", "0"}), wednesday),
              0);
    // A leading zero must not switch to octal, where 8 is no digit.
    EXPECT_EQ(ScheduleClock::CellNumber("08"), 8);
    EXPECT_EQ(ScheduleClock::CellNumber("x"), 0);
    EXPECT_EQ(ScheduleClock::WeekdayIndex("Sat"), 6);
}

TEST_F(ScheduleClockTest, InjectedNowAndRunLength)
{
    std::time_t now = Local(2024, 5, 15, 10, 29, 50);
    // Captures now by reference, so changing the variable moves the clock.
    const ScheduleClock clock([&now] { return now; });
    const auto row = MakeRow({"LOCAL", "Day", "", "", "", "10", "30"});
    EXPECT_EQ(clock.DelayMinutes(row), 1);
    // Ten seconds lead from 10:29:50 to 10:30:00, the first second in which the entry is due.
    now += 10;
    EXPECT_EQ(clock.DelayMinutes(row), 0);

    // An "Hour" entry at :50 for 20 minutes runs past the hour and still ends on time.
    const std::time_t started = Local(2024, 5, 15, 10, 50, 5);
    // Counted from the start moment and not from the minute cell: 20 minutes less the 1 that has
    // passed leaves 19.
    EXPECT_EQ(ScheduleClock::MinutesLeft(20, started, started + 60), 19);
    EXPECT_EQ(ScheduleClock::MinutesLeft(20, started, Local(2024, 5, 15, 11, 0, 5)), 10);
    EXPECT_EQ(ScheduleClock::MinutesLeft(20, started, Local(2024, 5, 15, 11, 10, 5)), 0);
    // The result is not held at 0: a length of 0 is one minute over after 60 seconds.
    EXPECT_EQ(ScheduleClock::MinutesLeft(0, started, started + 60), -1);
}
