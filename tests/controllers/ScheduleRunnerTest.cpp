/*
 * Drives a ScheduleRunner with a hand-moved clock and a fake host, and checks what it asks for and
 * in which order. ScheduleTick looks for a due entry, connects if needed, starts its action and
 * sets a one-minute timer; RunTimerTick renews that timer until the duration is used up, then ends
 * the run. The run cell of the schedule table carries the state between the two, as "Ready",
 * "RUNNING" or "ERROR". Lists, view state and host are shared with the runner, so a test can
 * change them between ticks as a user or a reconnect would.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ScheduleHost.h"
#include "controllers/ScheduleRunner.h"
#include "controllers/ScheduleWindows.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigError.h"
#include "tests/common/FakeDeskServices.h"

namespace {

// Records what the runner asks of the services and the view, in order.
class FakeScheduleHost : public ScheduleHost, public ScheduleWindows, public FakeDeskServices
{
public:
    bool IsConnected() override { return connected; }
    bool RunModeBusy() override { return busy; }
    void SetRunMode(int mode) override
    {
        // Logged before it takes effect, so a connect or search that fails still shows up in the
        // events.
        events.push_back("mode " + std::to_string(mode));
        // With searchEnters false a search request leaves the old mode in place, which the runner
        // can notice only by looking at the view state afterwards.
        if (state != nullptr && (mode == RUN_VFO || (mode == RUN_SEARCH && searchEnters))) {
            state->runMode = mode;
        }
        if (mode == RUN_ON) {
            connected = connectSucceeds;
            // Runs before SetRunMode returns, so the lists are already replaced when the runner
            // carries on with its entry.
            if (onConnect) {
                onConnect();
            }
        }
    }
    bool SaveBeforeConnect() override
    {
        events.push_back("save");
        return saveSucceeds;
    }
    bool SetFrequency(const std::string& text) override
    {
        events.push_back("tune " + text);
        return true;
    }
    bool StartSearchBank(int bank) override
    {
        events.push_back("search " + std::to_string(bank));
        // The tests call ScheduleTick without a handler, so the runner itself has to catch this
        // and treat it as a failed start.
        if (throwOnStart) {
            throw RigError{RIGERR_SPLITSTR};
        }
        return startSucceeds;
    }
    bool StartScan(int kind, int bank) override
    {
        events.push_back("scan " + std::to_string(kind) + " " + std::to_string(bank));
        return startSucceeds;
    }
    void SetTimer(int id, int periodMs) override
    {
        events.push_back("timer " + std::to_string(id) + " " + std::to_string(periodMs));
    }
    void KillTimer(int id) override { events.push_back("kill " + std::to_string(id)); }
    int MessageBox(const std::string& text, int, const std::string&) override
    {
        events.push_back("box " + text);
        return IDOK;
    }
    void PostOptionPaneRefresh() override { events.push_back("option pane"); }
    void RefreshList() override { events.push_back("list"); }

    std::vector<std::string> Take()
    {
        // Swapping empties the log, so each check sees only what happened since the last Take.
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    // The defaults describe a connected, idle receiver whose requests succeed; a test changes just
    // the part it is about.
    bool connected = true;
    bool connectSucceeds = true;
    bool saveSucceeds = true;
    bool busy = false;
    bool startSucceeds = true;
    bool throwOnStart = false;
    bool searchEnters = true; // a search request ends in RUN_SEARCH
    ViewState* state = nullptr;
    std::function<void()> onConnect;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// 2024-03-12 (a Tuesday) 10:29:50 UTC; the tests run in UTC.
constexpr std::time_t kStart = 1710239390;

class ScheduleRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ")) {
            // Copied into a string because the setenv below may invalidate the pointer that getenv
            // returned.
            savedTz_ = tz;
        }
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        lists_.InitTableColumns();
        lists_.Table(LIST_SCHEDULE).RawClear();
        host_.state = &state_;
    }
    void TearDown() override
    {
        // An unset TZ is not the same as an empty one, so the variable is removed again if it did
        // not exist before.
        if (savedTz_) {
            ::setenv("TZ", savedTz_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    // A row as the Schedule dialog writes it.
    void AddEntry(const std::string& no, const std::string& period, const std::string& hour,
                  const std::string& minute, const std::string& action, const std::string& target,
                  const std::string& recording, const std::string& duration,
                  const std::string& run = "Ready")
    {
        // The second list names the column of each cell, 0 to 14. Only a weekly entry gets a
        // weekday, "Tue" to match kStart. Month and day stay empty, so a test with a "One Time"
        // entry fills them in afterwards.
        lists_.Table(LIST_SCHEDULE)
            .RawAppendRow({no, "LOCAL", "", period == "Week" ? "Tue" : "", "", "", hour, minute,
                           action, target, recording, period, duration, "", run},
                          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    }

    std::string Run(int row) const
    {
        return lists_.Table(LIST_SCHEDULE).GetCell(row, SCHEDULE_RUN);
    }

    // The schedule timer ticks every ten seconds from now on.
    void ScheduleTicks(int n)
    {
        // The tick comes before the clock moves: starting at 10:29:50, one tick is judged at
        // 10:29:50 and leaves the clock at 10:30:00.
        for (int i = 0; i < n; ++i) {
            runner_.ScheduleTick();
            now_ += 10;
        }
    }
    // The entry's minute timer fires a minute later.
    void MinuteTick(int key)
    {
        // Here the clock moves first, since the timer fires at the end of its minute. key is the
        // entry's number, not its row.
        now_ += 60;
        runner_.RunTimerTick(IDT_SCHEDULE_RUN_BASE + key);
    }

    std::optional<std::string> savedTz_;
    std::time_t now_ = kStart;
    ViewLists lists_;
    ViewState state_;
    FakeScheduleHost host_;
    // Declared last because it is built from the members above. One fake fills three parameters,
    // so the calls end up in a single log in their real order. The clock reads now_ on each call,
    // so assigning now_ is enough to move time.
    ScheduleRunner runner_{lists_, state_, host_,
                           host_,  host_,  ScheduleClock([this] { return now_; })};
};

TEST_F(ScheduleRunnerTest, DueEntryStartsOnceDuringItsMinute)
{
    AddEntry("00", "Day", "10", "30", "VFO", "0145.125000", "NONE", "5");
    ScheduleTicks(1); // 10:29:50
    EXPECT_TRUE(host_.Take().empty());
    EXPECT_EQ(Run(0), "Ready");
    ScheduleTicks(1); // 10:30:00
    EXPECT_EQ(Run(0), "RUNNING");
    // The timer ID is the schedule base plus the entry's number, here 4 + 0, and 60000 ms is the
    // minute by which the run is counted.
    EXPECT_EQ(host_.Take(), (Events{"tune 0145.125000", "timer 4 60000", "option pane", "list"}));
    // Marking an entry "RUNNING" does not count as a change that needs saving.
    EXPECT_FALSE(lists_.Table(LIST_SCHEDULE).IsModified());
    ScheduleTicks(5); // the rest of the minute: it runs already
    EXPECT_TRUE(host_.Take().empty());
}

TEST_F(ScheduleRunnerTest, OnlyReadyEntriesStartAndOnlyOneATick)
{
    // The lower-case "ready" shows that the run cell is compared exactly.
    for (const char* state : {"Stop", "Edit", "ready"}) {
        AddEntry("00", "Day", "10", "30", "VFO", "0145.000000", "NONE", "5", state);
    }
    AddEntry("05", "Day", "10", "30", "VFO", "0146.000000", "NONE", "5");
    AddEntry("06", "Day", "10", "30", "VFO", "0147.000000", "NONE", "5");
    now_ = kStart + 10;
    ScheduleTicks(1);
    // The first three rows are passed over. Number "05" gives timer 4 + 5 = 9, while "06", equally
    // due, has to wait for the next tick, which is still within the minute.
    EXPECT_EQ(host_.Take(), (Events{"tune 0146.000000", "timer 9 60000", "option pane", "list"}));
    ScheduleTicks(1);
    EXPECT_EQ(host_.Take(), (Events{"tune 0147.000000", "timer 10 60000", "option pane", "list"}));
    for (int row = 0; row < 3; ++row) {
        EXPECT_NE(Run(row), "RUNNING");
    }
}

TEST_F(ScheduleRunnerTest, DisconnectedEntryConnectsFirst)
{
    AddEntry("00", "Day", "10", "30", "VFO", "0145.125000", "NONE", "5");
    host_.connected = false;
    now_ = kStart + 10;
    ScheduleTicks(1);
    // The order matters: the save has to come before the connect (mode 7), which can replace the
    // lists, and the tuning has to come after it.
    EXPECT_EQ(host_.Take(), (Events{"save", "mode 7", "tune 0145.125000", "timer 4 60000",
                                    "option pane", "list"}));
    EXPECT_EQ(Run(0), "RUNNING");
}

// The connect replaces the lists; nobody is there to be asked, so they are saved first. When
// that fails the entry does not connect.
TEST_F(ScheduleRunnerTest, ListsThatCannotBeSavedKeepTheEntryFromConnecting)
{
    AddEntry("00", "Day", "10", "30", "VFO", "0145.125000", "NONE", "5");
    host_.connected = false;
    host_.saveSucceeds = false;
    now_ = kStart + 10;
    ScheduleTicks(1);
    // Neither "mode 7" nor a timer follows the refused save, so the lists in memory stay as they
    // are and no run is counted.
    EXPECT_EQ(host_.Take(), (Events{"save", "box Timer Error", "list"}));
    EXPECT_EQ(Run(0), "ERROR");
}

TEST_F(ScheduleRunnerTest, FailedConnectMarksTheEntryWithTimerError)
{
    AddEntry("00", "Day", "10", "30", "Memory Scan", "03", "WAV", "5");
    host_.connected = false;
    host_.connectSucceeds = false;
    now_ = kStart + 10;
    // The three ticks fall in the due minute, yet one attempt and one message box are expected: a
    // failed entry is not tried again within that minute.
    ScheduleTicks(3);
    EXPECT_EQ(host_.Take(), (Events{"save", "mode 7", "box Timer Error", "list"}));
    EXPECT_EQ(Run(0), "ERROR");
    // The entry asks for WAV, but a start that failed must not leave recording armed.
    EXPECT_FALSE(state_.autoRecArmed);
}

// An entry that met a lost receiver used to stay "ERROR", and so off, for good.
TEST_F(ScheduleRunnerTest, AFailedRepeatingEntryRunsAgainAtItsNextTime)
{
    AddEntry("00", "Day", "10", "30", "VFO", "0145.125000", "NONE", "5");
    // As a file saved it: a run-once entry that failed waits for the user's Run.
    AddEntry("01", "One Time", "10", "30", "VFO", "0146.000000", "NONE", "5", "ERROR");
    // With month 03 and day 13 this entry is due at 10:30 on the next day, together with the daily
    // one. It therefore stays "ERROR" because it runs once, not because its time never comes.
    lists_.Table(LIST_SCHEDULE).RawSetCell(1, SCHEDULE_MONTH, "03");
    lists_.Table(LIST_SCHEDULE).RawSetCell(1, SCHEDULE_DAY, "13");
    host_.connected = false;
    host_.connectSucceeds = false;
    now_ = kStart + 10; // 10:30:00
    ScheduleTicks(6);
    EXPECT_EQ(host_.Take(), (Events{"save", "mode 7", "box Timer Error", "list"}))
        << "one try in the minute it failed";
    EXPECT_EQ(Run(0), "ERROR") << "the failure shows until its next time";

    host_.connectSucceeds = true; // the receiver is back the next day
    // This is 10:29:00 on the next day. Six ticks cover 10:29:00 to 10:29:50 and must do nothing;
    // the six after them begin at 10:30:00.
    now_ = kStart + 10 + 86400 - 60;
    ScheduleTicks(6);
    EXPECT_TRUE(host_.Take().empty());
    EXPECT_EQ(Run(0), "ERROR");
    ScheduleTicks(6); // 10:30 again
    EXPECT_EQ(Run(0), "RUNNING");
    EXPECT_EQ(Run(1), "ERROR");
    EXPECT_EQ(host_.Take(), (Events{"save", "mode 7", "tune 0145.125000", "timer 4 60000",
                                    "option pane", "list"}));
}

TEST_F(ScheduleRunnerTest, ConnectThatReloadsTheListsStartsTheSameEntry)
{
    AddEntry("00", "Day", "10", "30", "VFO", "0145.125000", "NONE", "5");
    host_.connected = false;
    // The connect loads the channel data file: another entry comes first now.
    host_.onConnect = [this] {
        DataTable& schedule = lists_.Table(LIST_SCHEDULE);
        // Copied before the table is cleared. The entry then returns as row 1, behind another one
        // also numbered "00", so neither the old row index nor the number alone leads the runner
        // back to it.
        const DataTable::Row entry = schedule.RowAt(0);
        schedule.RawClear();
        AddEntry("00", "Hour", "", "45", "VFO", "0430.000000", "NONE", "5");
        schedule.RawAppendRow(entry, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    };
    now_ = kStart + 10;
    ScheduleTicks(1);
    EXPECT_EQ(Run(0), "Ready");
    EXPECT_EQ(Run(1), "RUNNING");
    EXPECT_EQ(host_.Take(), (Events{"save", "mode 7", "tune 0145.125000", "timer 4 60000",
                                    "option pane", "list"}));
}

TEST_F(ScheduleRunnerTest, FailedStartsMarkTheEntry)
{
    struct Case
    {
        const char* name;
        const char* action;
        bool searchEnters;
        bool throws;
        Events events;
    };
    const Case cases[] = {
        {"search bank refused",
         "Search",
         true,
         false,
         {"mode 1", "search 7", "box Timer Error", "list"}},
        {"search bank unreadable",
         "Search",
         true,
         true,
         {"mode 1", "search 7", "box Timer Error", "list"}},
        // The search never started (the receiver went back to VFO): no bank is started in VFO.
        {"search mode not entered", "Search", false, false, {"mode 1", "box Timer Error", "list"}},
        {"scan refused", "Memory Scan", true, false, {"scan 3 7", "box Timer Error", "list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lists_.Table(LIST_SCHEDULE).RawClear();
        AddEntry("00", "Day", "10", "30", c.action, "07", "WAV", "5");
        // The view state outlives a case, so the search mode entered by an earlier one has to be
        // undone.
        state_.runMode = RUN_VFO;
        host_.searchEnters = c.searchEnters;
        // The start would succeed only in the case where search mode is not entered, so that case
        // can fail through the mode alone. In the others the start itself is refused or throws.
        host_.startSucceeds = c.searchEnters ? false : true;
        host_.throwOnStart = c.throws;
        now_ = kStart + 10;
        ScheduleTicks(1);
        // No expected list holds a timer event: an entry that failed to start is not counted down.
        EXPECT_EQ(host_.Take(), c.events);
        EXPECT_EQ(Run(0), "ERROR");
        EXPECT_FALSE(state_.autoRecArmed);
    }
}

TEST_F(ScheduleRunnerTest, SearchAndMemoryScanStartWithTheirBank)
{
    AddEntry("00", "Day", "10", "30", "Search", "07", "NONE", "5");
    AddEntry("01", "Day", "10", "30", "Memory Scan", "12", "NONE", "5");
    now_ = kStart + 10;
    // The first tick starts the search and the second the scan, although the search entry is still
    // running. A search asks for its mode first, while the scan is requested directly with its
    // kind and bank.
    ScheduleTicks(2);
    EXPECT_EQ(host_.Take(), (Events{"mode 1", "search 7", "timer 4 60000", "option pane", "list",
                                    "scan 3 12", "timer 5 60000", "option pane", "list"}));
}

TEST_F(ScheduleRunnerTest, RunEndsWhenItsDurationIsUsedUp)
{
    struct Case
    {
        const char* period;
        const char* recording;
        const char* duration;
        int minutes;     // minute ticks until it ends
        Events ending;   // what the last one does
        const char* run; // afterwards; "" = deleted
    };
    // A zero duration still ends at the first minute tick but asks for no mode change. A finished
    // "One Time" entry is deleted, while a daily one goes back to "Ready".
    const Case cases[] = {
        {"Day", "WAV", "3", 3, {"kill 4", "mode 0", "list"}, "Ready"},
        {"One Time", "NONE", "2", 2, {"kill 4", "mode 0", "list"}, ""},
        {"Day", "NONE", "0", 1, {"kill 4", "list"}, "Ready"}, // no duration: mode unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.period) + " " + c.duration);
        lists_.Table(LIST_SCHEDULE).RawClear();
        AddEntry("00", c.period, "10", "30", "VFO", "0145.125000", c.recording, c.duration);
        if (std::string(c.period) == "One Time") {
            // A one-time entry needs a month and day to be due, so it gets the date of kStart, 12
            // March.
            lists_.Table(LIST_SCHEDULE).RawSetCell(0, SCHEDULE_MONTH, "03");
            lists_.Table(LIST_SCHEDULE).RawSetCell(0, SCHEDULE_DAY, "12");
        }
        now_ = kStart + 15; // 10:30:05
        ScheduleTicks(1);
        ASSERT_EQ(Run(0), "RUNNING");
        EXPECT_EQ(state_.autoRecArmed, std::string(c.recording) == "WAV");
        // ScheduleTicks moved the clock on by 10 seconds. Setting it back puts the minute ticks at
        // whole minutes after the start: 10:31:05, 10:32:05 and so on.
        now_ = kStart + 15;
        host_.Take();
        // A minute before the last one only renews the timer. With duration 3 this loop runs
        // twice, and the third tick, after it, ends the run.
        for (int m = 1; m < c.minutes; ++m) {
            MinuteTick(0);
            EXPECT_EQ(host_.Take(), (Events{"kill 4", "timer 4 60000"}));
        }
        MinuteTick(0);
        EXPECT_EQ(host_.Take(), c.ending);
        EXPECT_FALSE(state_.autoRecArmed);
        if (*c.run == '\0') {
            EXPECT_EQ(lists_.Table(LIST_SCHEDULE).RowCount(), 0);
        } else {
            EXPECT_EQ(Run(0), c.run);
        }
    }
}

TEST_F(ScheduleRunnerTest, RunCrossingIntoTheNextHourStillEndsInTime)
{
    // An hourly entry at :59 for five minutes: a delay taken afresh would point at the next
    // hour's :59 once the hour turns, and the run would go on for another hour.
    AddEntry("02", "Hour", "", "59", "VFO", "0145.125000", "NONE", "5");
    now_ = kStart + 29 * 60 + 15; // 10:59:05
    ScheduleTicks(1);
    ASSERT_EQ(Run(0), "RUNNING");
    now_ = kStart + 29 * 60 + 15;
    host_.Take();
    // These four ticks run from 11:00:05 to 11:03:05, past the turn of the hour. The fifth, at
    // 11:04:05, completes the five minutes and must end the run.
    for (int m = 1; m < 5; ++m) {
        MinuteTick(2);
    }
    EXPECT_EQ(Run(0), "RUNNING");
    MinuteTick(2);
    EXPECT_EQ(Run(0), "Ready");
}

TEST_F(ScheduleRunnerTest, StoppedEntryIsLeftAloneWhenItsTimeRunsOut)
{
    AddEntry("00", "Day", "10", "30", "Search", "07", "WAV", "2");
    now_ = kStart + 10;
    ScheduleTicks(1);
    ASSERT_EQ(Run(0), "RUNNING");
    // The user stops it, then starts a scan of their own with recording armed.
    lists_.Table(LIST_SCHEDULE).RawSetCell(0, SCHEDULE_RUN, "Stop");
    state_.autoRecArmed = true;
    host_.Take();
    MinuteTick(0);
    MinuteTick(0); // its duration is used up
    // Both ticks kill the timer without setting it again, and no mode change is requested, so the
    // user's own scan and its armed recording carry on.
    EXPECT_EQ(host_.Take(), (Events{"kill 4", "kill 4"}));
    EXPECT_EQ(Run(0), "Stop");
    EXPECT_TRUE(state_.autoRecArmed);
}

TEST_F(ScheduleRunnerTest, NothingStartsWhileAConnectIsUnderWay)
{
    AddEntry("00", "Day", "10", "30", "VFO", "0145.125000", "NONE", "5");
    now_ = kStart + 10;
    host_.busy = true;
    // A tick that finds the host busy must pass without marking the entry as failed. The next one,
    // at 10:30:10, is still inside the due minute and starts it.
    ScheduleTicks(1);
    EXPECT_TRUE(host_.Take().empty());
    host_.busy = false;
    ScheduleTicks(1);
    EXPECT_EQ(Run(0), "RUNNING");
}

TEST_F(ScheduleRunnerTest, NegativeNumberWouldTakeAViewTimerAndIsRefused)
{
    // Number -2 would give timer ID 4 - 2 = 2, which lies below the IDs meant for schedule
    // entries.
    AddEntry("-2", "Day", "10", "30", "VFO", "0145.125000", "NONE", "5");
    now_ = kStart + 10;
    ScheduleTicks(1);
    // There is no "tune" event, so the number is refused before the receiver is touched.
    EXPECT_EQ(host_.Take(), (Events{"box Timer Error", "list"}));
    EXPECT_EQ(Run(0), "ERROR");
}

} // namespace
