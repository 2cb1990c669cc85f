/*
 * Checks how the fields of a schedule entry become a row of the schedule table, and how a row
 * becomes fields again. The clock is pinned to one instant, so what counts as past or due does not
 * shift between runs. Tests pass Fields to Ok, with -1 for a new entry or a row index for an edit,
 * then look at the table, the recorded messages and beeps, and the text ChannelDocument would
 * save. BeginEdit marks the row "Edit" and remembers its former run in lists; Ok or Cancel ends
 * the edit and finds the entry by its number, even when rows have moved.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "controllers/ScheduleEntryEdit.h"
#include "controllers/ViewMessages.h"
#include "data/ChannelDocument.h"
#include "platform/text/NumberText.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

using Fields = ScheduleEntryEdit::Fields;
using Row = ScheduleEntryEdit::Row;

// 2026-03-10 14:30:20 in the test's local time zone.
std::time_t FixedNow()
{
    // struct tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026. The -1 in
    // tm_isdst lets mktime work out daylight saving for the local zone.
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 10;
    t.tm_hour = 14;
    t.tm_min = 30;
    t.tm_sec = 20;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class ScheduleEntryEditTest : public ListRulesFixture
{
protected:
    // One Time now, 1 minute, VFO 433.92 MHz, no recording, memo "t".
    Fields Now() const
    {
        // The date and time come from the fixed clock, so an entry left unchanged is due in the
        // current minute, 14:30, of which 20 seconds have already passed.
        Fields f = ScheduleEntryEdit::Defaults(FixedNow());
        f.duration = "1";
        f.frequency = "433.92";
        f.memo = "t";
        return f;
    }
    Row Stored(int row) const { return lists.Table(LIST_SCHEDULE).GetRow(row); }

    // Members are built in declaration order, so clock must stand above edit, which takes it in
    // its constructor.
    ScheduleClock clock{[] { return FixedNow(); }};
    ScheduleEntryEdit edit{Rig(), lists, state, listHost, listHost, clock};
};

} // namespace

TEST_F(ScheduleEntryEditTest, RowsPerActivation)
{
    struct Case
    {
        int activation;
        int action;
        Row row;
    };
    // Date cells an activation does not use stay blank: Month keeps the day, Week the weekday,
    // Hour just the minute. The target cell follows the action: a frequency with four digits and
    // six decimals (433.92 gives 0433.920000) or a two-digit bank.
    const Case cases[] = {
        {ScheduleEntryEdit::ONE_TIME,
         ScheduleEntryEdit::ACTION_VFO,
         {"00", "LOCAL", "", "", "03", "10", "14", "30", "VFO", "0433.920000", "NONE", "One Time",
          "1", "t", "Ready"}},
        {ScheduleEntryEdit::EVERY_MONTH,
         ScheduleEntryEdit::ACTION_MEMORY_SCAN,
         {"00", "LOCAL", "", "", "", "10", "14", "30", "Memory Scan", "04", "NONE", "Month", "1",
          "t", "Ready"}},
        {ScheduleEntryEdit::EVERY_WEEK,
         ScheduleEntryEdit::ACTION_SEARCH,
         {"00", "LOCAL", "", "Tue", "", "", "14", "30", "Search", "02", "NONE", "Week", "1", "t",
          "Ready"}},
        {ScheduleEntryEdit::EVERY_DAY,
         ScheduleEntryEdit::ACTION_VFO,
         {"00", "LOCAL", "", "", "", "", "14", "30", "VFO", "0433.920000", "NONE", "Day", "1", "t",
          "Ready"}},
        {ScheduleEntryEdit::EVERY_HOUR,
         ScheduleEntryEdit::ACTION_VFO,
         {"00", "LOCAL", "", "", "", "", "", "30", "VFO", "0433.920000", "NONE", "Hour", "1", "t",
          "Ready"}},
    };
    for (const Case& c : cases) {
        // Emptying the table makes the numbering start at "00" again, and clearing the modified
        // marks means that Ok must have set the one checked below.
        lists.Table(LIST_SCHEDULE).RawClear();
        lists.ClearModified();
        Fields f = Now();
        f.activation = c.activation;
        f.action = c.action;
        // The two banks differ, so the target cell shows which one the action picked: 04 for
        // Memory Scan, 02 for Search.
        f.bank = 4;
        f.searchBank = 2;
        ASSERT_TRUE(edit.Ok(-1, f)) << c.activation;
        EXPECT_EQ(Stored(0), c.row) << c.activation;
        EXPECT_TRUE(lists.Table(LIST_SCHEDULE).IsModified()) << "the entry must be saved";
        // Loading the row gives back the entries it was made of.
        Fields loaded = ScheduleEntryEdit::LoadEntry(Stored(0), Fields{});
        EXPECT_EQ(loaded.activation, c.activation);
        EXPECT_EQ(loaded.action, c.action);
        EXPECT_EQ(loaded.minute, 30);
    }
    // A weekly entry has three of the five date fields open, matching the three cells its row
    // fills above: weekday, hour and minute.
    EXPECT_EQ(ScheduleEntryEdit::EnabledDates(ScheduleEntryEdit::EVERY_WEEK),
              (ScheduleEntryEdit::DateFields{false, false, true, true, true}));
}

TEST_F(ScheduleEntryEditTest, ChecksAndTheirMessages)
{
    struct Case
    {
        const char* name;
        std::function<void(Fields&)> change;
        const char* message; // null: accepted; "" refused with a beep
        // The duration cell expected after an accepted entry. Text that is not a number is
        // accepted too, but stored as "0".
        const char* duration = "1";
    };
    // Each case starts from an entry that is accepted as it stands and changes just what it names,
    // so the outcome can be put down to that change.
    const std::vector<Case> cases = {
        {"the current minute", [](Fields&) {}, nullptr},
        {"the previous minute", [](Fields& f) { f.minute = 29; }, ScheduleEntryEdit::kDateError},
        {"the previous minute every day is the next day",
         [](Fields& f) {
             // At 14:30:20 a one-time 14:29 is past and refused, while a daily 14:29 next comes
             // round tomorrow.
             f.minute = 29;
             f.activation = ScheduleEntryEdit::EVERY_DAY;
         },
         nullptr},
        {"last minute of the day",
         [](Fields& f) {
             f.hour = 23;
             f.minute = 59;
         },
         nullptr},
        {"hour 24", [](Fields& f) { f.hour = 24; }, nullptr},
        {"empty duration", [](Fields& f) { f.duration.clear(); },
         ScheduleEntryEdit::kDurationError},
        {"duration not a number", [](Fields& f) { f.duration = "x"; }, nullptr, "0"},
        {"VFO above the range", [](Fields& f) { f.frequency = "3150.5"; },
         "(f<0.040000)||(f>3150.000000)"},
        {"VFO at the lowest", [](Fields& f) { f.frequency = "0.04"; }, nullptr},
        {"memo with the field separator", [](Fields& f) { f.memo = "a,b"; }, ""},
    };
    for (const Case& c : cases) {
        // Table and host records are emptied for each case, so row 0, the beep count and the
        // message list belong to this case alone.
        lists.Table(LIST_SCHEDULE).RawClear();
        listHost.messages.clear();
        listHost.beeps = 0;
        Fields f = Now();
        c.change(f);
        EXPECT_EQ(edit.Ok(-1, f), c.message == nullptr) << c.name;
        if (c.message == nullptr) {
            EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_DURATION), c.duration)
                << c.name;
        } else if (*c.message == '\0') {
            EXPECT_EQ(listHost.beeps, 1) << c.name;
        } else {
            // The whole list is compared, so a second message would fail as well, and a refused
            // entry must not add a row.
            EXPECT_EQ(listHost.messages, std::vector<std::string>{c.message}) << c.name;
            EXPECT_EQ(lists.Table(LIST_SCHEDULE).RowCount(), 0) << c.name;
        }
    }
    lists.Table(LIST_SCHEDULE).RawClear();
    Fields late = Now();
    late.hour = 24;
    ASSERT_TRUE(edit.Ok(-1, late));
    // Hour 24 is stored as entered and not turned into "00".
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_HOUR), "24");

    // In UTC the minute is the same, the hour the UTC one.
    const std::time_t now = FixedNow();
    std::tm utc{};
    gmtime_r(&now, &utc);
    Fields inUtc = Now();
    inUtc.timeZone = 1;
    // Fields counts month and day from 0, the cells count from 1: 10 March is month 2 and day 9
    // here, but "03" and "10" in a row.
    inUtc.month = utc.tm_mon;
    inUtc.day = utc.tm_mday - 1;
    inUtc.hour = utc.tm_hour;
    // The result is in minutes: from 30 minutes 20 seconds to minute 32 is 100 seconds, reported
    // as 2.
    EXPECT_EQ(edit.CheckNextTime(Row{"", "UTC", "", "", NumberText::ZeroPadded(utc.tm_mon + 1, 2),
                                     NumberText::ZeroPadded(utc.tm_mday, 2),
                                     NumberText::ZeroPadded(utc.tm_hour, 2), "32", "VFO", "",
                                     "NONE", "One Time", "1", "", "Ready"}),
              2);
    EXPECT_TRUE(edit.Ok(-1, inUtc));
}

TEST_F(ScheduleEntryEditTest, NumbersStayUniqueAndAnEditKeepsItsOwn)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(edit.Ok(-1, Now()));
    }
    lists.Table(LIST_SCHEDULE).DeleteRow(1); // "00" and "02" are left
    ASSERT_TRUE(edit.Ok(-1, Now()));
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(2, SCHEDULE_NO), "03")
        << "the row count 02 is taken";
    Fields changed = Now();
    changed.memo = "edited";
    edit.BeginEdit(0);
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_RUN), "Edit");
    // Given a row index, Ok rewrites that entry and keeps its number instead of appending, so
    // three rows remain: "00", "02" and "03".
    ASSERT_TRUE(edit.Ok(0, changed));
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_NO), "00");
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_MEMO), "edited");
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_RUN), "Ready");
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).RowCount(), 3);
}

// Cancel used to make every edited entry "Ready", so a stopped entry ran at its next time, and
// a save while the dialog was open wrote "Edit", which nothing ever ends.
TEST_F(ScheduleEntryEditTest, CancelGivesBackTheRunTheEntryHadAndASaveMeanwhileWritesIt)
{
    ASSERT_TRUE(edit.Ok(-1, Now()));
    ASSERT_TRUE(edit.Ok(-1, Now()));
    DataTable& schedule = lists.Table(LIST_SCHEDULE);
    const ChannelDocument doc(lists);
    // Returns the run that a save made at this moment would write for a row. The search begins at
    // <SCHEDULE>, so an equal number in an earlier section is not taken. The line's last character
    // is left out of both the comma search and the result: a line ending in ",Ready" plus one
    // closing character gives "Ready".
    const auto savedRun = [&](int row) {
        const std::string file = doc.FormatChannelFile();
        const std::string number = schedule.GetCell(row, SCHEDULE_NO);
        const std::size_t at = file.find("\n" + number + ",", file.find("<SCHEDULE>"));
        const std::size_t end = file.find('\n', at + 1);
        const std::string line = file.substr(at + 1, end - at - 1);
        const std::size_t last = line.rfind(',', line.size() - 2);
        return line.substr(last + 1, line.size() - last - 2);
    };

    // A running entry is stopped by the edit, and then waits for its next time.
    schedule.RawSetCell(1, SCHEDULE_RUN, "RUNNING");
    // With the armed flag below, this puts the entry in the middle of a recording run, so stopping
    // it must also disarm the recording.
    schedule.RawSetCell(1, SCHEDULE_AUTO_RECORDING, "WAV");
    state.autoRecArmed = true;
    edit.BeginEdit(1);
    EXPECT_EQ(listHost.killedTimers, std::vector<int>{IDT_SCHEDULE_RUN_BASE + 1});
    EXPECT_EQ(listHost.runModes, std::vector<int>{RUN_VFO});
    EXPECT_FALSE(state.autoRecArmed);
    EXPECT_EQ(schedule.GetCell(1, SCHEDULE_RUN), "Edit");
    // The edit has ended the run, so a save must write "Ready" and not "RUNNING", and Cancel gives
    // back the same.
    EXPECT_EQ(savedRun(1), "Ready");
    edit.Cancel(1);
    EXPECT_EQ(schedule.GetCell(1, SCHEDULE_RUN), "Ready");

    // None of these entries is running, so BeginEdit has nothing to stop, and Cancel must return
    // the text exactly as it was.
    for (const char* run : {"ERROR", "Stop", "Ready", "off"}) {
        SCOPED_TRACE(run);
        listHost.runModes.clear();
        listHost.killedTimers.clear();
        schedule.RawSetCell(0, SCHEDULE_RUN, run);
        // Cleared after the cell is prepared, so the check below proves that BeginEdit followed by
        // Cancel leaves nothing new to save.
        schedule.SetModified(false);
        edit.BeginEdit(0);
        EXPECT_TRUE(listHost.runModes.empty());
        EXPECT_TRUE(listHost.killedTimers.empty());
        EXPECT_EQ(schedule.GetCell(0, SCHEDULE_RUN), "Edit") << "the runner leaves it alone";
        EXPECT_EQ(savedRun(0), run) << "an automatic save while the dialog is open";
        edit.Cancel(0);
        EXPECT_EQ(schedule.GetCell(0, SCHEDULE_RUN), run);
        EXPECT_FALSE(schedule.IsModified());
        EXPECT_FALSE(lists.scheduleRunBeforeEdit.has_value());
    }

    // OK makes the entry "Ready", as a new one.
    schedule.RawSetCell(0, SCHEDULE_RUN, "Stop");
    edit.BeginEdit(0);
    ASSERT_TRUE(edit.Ok(0, Now()));
    EXPECT_EQ(schedule.GetCell(0, SCHEDULE_RUN), "Ready");
    EXPECT_FALSE(lists.scheduleRunBeforeEdit.has_value());
}

TEST_F(ScheduleEntryEditTest, OkAndCancelFindTheEditedEntryByItsNumber)
{
    DataTable& schedule = lists.Table(LIST_SCHEDULE);
    // Builds the numbers "00" to "03" with the memos "", A, B and C. C is set to "Stop" so that an
    // Ok or Cancel landing on its row would show in its run.
    const auto reset = [&] {
        schedule.RawClear();
        for (const char* memo : {"", "A", "B", "C"}) {
            Fields f = Now();
            f.memo = memo;
            ASSERT_TRUE(edit.Ok(-1, f));
        }
        schedule.RawSetCell(3, SCHEDULE_RUN, "Stop");
    };
    // Condenses a row to number:memo:run, so one comparison covers the order, the edited entry and
    // the rows that must stay untouched.
    const auto memos = [&] {
        std::vector<std::string> cells;
        for (int row = 0; row < schedule.RowCount(); ++row) {
            cells.push_back(schedule.GetCell(row, SCHEDULE_NO) + ":" +
                            schedule.GetCell(row, SCHEDULE_MEMO) + ":" +
                            schedule.GetCell(row, SCHEDULE_RUN));
        }
        return cells;
    };
    Fields changed = Now();
    changed.memo = "B2";

    // The runner deletes the finished "A" above "B" while B's dialog is open.
    reset();
    edit.BeginEdit(2);
    // Row 2 now holds C, so the index given to Ok is out of date. Writing by index would overwrite
    // "03" and leave B in "Edit".
    schedule.DeleteRow(1);
    ASSERT_TRUE(edit.Ok(2, changed));
    EXPECT_EQ(memos(), (std::vector<std::string>{"00::Ready", "02:B2:Ready", "03:C:Stop"}));

    reset();
    edit.BeginEdit(2);
    schedule.DeleteRow(1);
    // Cancel gets the same outdated index and must restore B without touching C's "Stop".
    edit.Cancel(2);
    EXPECT_EQ(memos(), (std::vector<std::string>{"00::Ready", "02:B:Ready", "03:C:Stop"}));
    EXPECT_TRUE(listHost.messages.empty());

    // The list emptied meanwhile (a lost receiver resets the lists): said, nothing written.
    for (const bool ok : {true, false}) {
        reset();
        edit.BeginEdit(2);
        schedule.RawClear();
        listHost.messages.clear();
        if (ok) {
            // True lets the dialog close although nothing was stored; the message is what tells
            // the user that the entry is gone.
            EXPECT_TRUE(edit.Ok(2, changed)) << "the dialog closes";
        } else {
            edit.Cancel(2);
        }
        EXPECT_EQ(schedule.RowCount(), 0) << ok;
        EXPECT_EQ(listHost.messages, std::vector<std::string>{ScheduleEntryEdit::kEntryGone}) << ok;
    }
}

TEST_F(ScheduleEntryEditTest, LoadingKeepsThePreselectionForCellsThatNameNoEntry)
{
    const Fields preset = Now();
    // Day 32 and minute 75 are numbers out of range, "Xyz" is no weekday, and month and hour are
    // empty, so these five keep the preset. The valid cells replace it.
    Row row = {"03",     "UTC", "",   "Xyz",  "",  "32", "",     "75",
               "Search", "07",  "IQ", "Week", "5", "m",  "Ready"};
    const Fields loaded = ScheduleEntryEdit::LoadEntry(row, preset);
    EXPECT_EQ(loaded.timeZone, 1);
    EXPECT_EQ(loaded.month, preset.month) << "empty";
    EXPECT_EQ(loaded.day, preset.day) << "day 32";
    EXPECT_EQ(loaded.week, preset.week) << "no weekday";
    EXPECT_EQ(loaded.hour, preset.hour) << "empty";
    EXPECT_EQ(loaded.minute, preset.minute) << "minute 75";
    EXPECT_EQ(loaded.activation, ScheduleEntryEdit::EVERY_WEEK);
    EXPECT_EQ(loaded.action, ScheduleEntryEdit::ACTION_SEARCH);
    // The target "07" is read as a search bank because the action cell says Search.
    EXPECT_EQ(loaded.searchBank, 7);
    EXPECT_EQ(loaded.rec, 2);
    EXPECT_EQ(loaded.duration, "5");
    EXPECT_EQ(loaded.memo, "m");
}
