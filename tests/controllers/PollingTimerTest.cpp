/*
 * Steps PollingTimer by hand, without real timers, against a simulated receiver and a fake host. A
 * tick first passes the sleep timer and connection check, and goes on to polling or the waterfall
 * when that check allows it. The outcome is read from the host's events and counters, the
 * ViewState shared with the timer, the list tables and the receiver's command log. Squelch, level
 * and operating state are mostly written straight into the rig's state, so recording rules can be
 * tested without an exchange; the search test lets the simulator find a real signal instead. Time
 * and recorded seconds move when a test sets them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "controllers/PollingHost.h"
#include "controllers/PollingTimer.h"
#include "controllers/PollingWindows.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "receiver/RigStatePreset.h"
#include "tests/receiver/ConnectedRigFixture.h"

namespace {

// Records what the timers ask of the desk and the windows; the recorder's seconds are set by
// the test.
class FakePollingHost : public PollingHost, public PollingWindows
{
public:
    std::time_t Now() override { return now; }
    // Also clears the connected flag, so the code that called it finds the link closed as after a
    // real switch-off. The rig pointer is null until SetUp fills it in.
    void AutoSwitchOff() override
    {
        events.push_back("switch off");
        if (rig != nullptr) {
            RigStatePreset::Of(*rig).link.connected = false;
        }
    }
    // Records the call and leaves the link state alone. A connected flag found cleared after it
    // was therefore cleared by the code under test.
    void DropLostReceiver() override { events.push_back("lost receiver"); }
    void SetRunMode(int mode) override { events.push_back("mode " + std::to_string(mode)); }
    // Restarts the seconds even when the file cannot be opened, so a recording without a file is
    // still timed from its own start.
    bool BeginRecordingFile(const std::string& path) override
    {
        events.push_back("begin " + path);
        seconds = 0;
        return fileOpens;
    }
    // Hands back the seconds and sets them to 0, so a test can see from the count that the
    // recording was really finished.
    int FinishRecordingFile() override
    {
        events.push_back("finish");
        const int recorded = seconds;
        seconds = 0;
        return recorded;
    }
    int RecordedSeconds() override { return seconds; }
    bool IqAutoRecording() override { return iqAuto; }
    void PostIqAutoRec(int start) override { events.push_back("iq " + std::to_string(start)); }
    void PostMainPanelRefresh() override { ++panelRefreshes; }
    // Shares one counter with the waterfall, so the number has a clear meaning in tests that run
    // one kind of tick.
    void InvalidateBandScope() override { ++invalidations; }
    void InvalidateWaterfall() override { ++invalidations; }
    int BandScopeHeight() override { return height; }
    void RefreshList() override { ++listRefreshes; }

    int Count(const std::string& event) const
    {
        int n = 0;
        for (const std::string& e : events) {
            // The comparison adds 1 or 0. The whole text has to match: "begin" would not count
            // "begin a.wav".
            n += e == event;
        }
        return n;
    }

    // Not owned; it points to the fixture's rig.
    RigCore* rig = nullptr;
    std::time_t now = 1700000000;
    std::vector<std::string> events;
    int seconds = 0;
    bool fileOpens = true;
    bool iqAuto = false;
    int panelRefreshes = 0;
    int invalidations = 0;
    int listRefreshes = 0;
    int height = 100;
};

class PollingTimerTest : public ConnectedRigFixture
{
protected:
    // Used for both the simulator's stored bank and the bank chosen in the rig's state, which must
    // agree for the search to run.
    static constexpr int kSearchBank = 5;

    void SetUp() override
    {
        // Has to come first, since the lines below use rig_, which the base fixture provides.
        ConnectedRigFixture::SetUp();
        lists_.InitTableColumns();
        // Empties each list, so the row numbers and counts in the tests start at 0.
        for (int list = 0; list < kListCount; ++list) {
            lists_.Table(list).RawClear();
        }
        host.rig = rig_.get();
        RigStatePreset::Of(*rig_).status.operatingState = STATE_VFO;
        timer_ = std::make_unique<PollingTimer>(*rig_, lists_, state_, host, host);
    }

    // A tick of the view's timer as the view runs it.
    void Tick(int id)
    {
        // False ends the tick, for example after the link was dropped or switched off. Ids other
        // than the two below, such as IDT_SCHEDULE, do nothing beyond this check.
        if (!timer_->CheckSleepTimerAndConnection(id)) {
            return;
        }
        if (id == IDT_POLL) {
            timer_->PollTick();
        } else if (id == IDT_WATERFALL) {
            timer_->WaterfallTick();
        }
    }

    // Poll ticks without a receiver exchange: the operating state polls nothing.
    void QuietTicks(int n, bool busy)
    {
        // State 0 stays set after the call; a test that needs polling later has to set another
        // state itself.
        RigStatePreset::Of(*rig_).status.operatingState = 0;
        for (int i = 0; i < n; ++i) {
            RigStatePreset::Of(*rig_).mainBand.busy = busy;
            Tick(IDT_POLL);
        }
    }

    const DataTable& Table(int list) { return lists_.Table(list); }

    ViewLists lists_;
    ViewState state_;
    FakePollingHost host;
    // Declared last and so destroyed first, before the lists, the view state and the host that it
    // was given.
    std::unique_ptr<PollingTimer> timer_;
};

TEST_F(PollingTimerTest, SilentReceiverIsReopenedThenDroppedAtTheThirdFailedReopen)
{
    Tick(IDT_POLL);
    EXPECT_EQ(rig_->State().link.failureCount, 0);
    Fault(SimFaultKind::Silent, "");

    // Each failed frame counts; above one failure the next tick reopens the port, which
    // resets the count, and the reopen's ping goes unanswered.
    std::vector<int> reopenFailures;
    // The limit of 20 keeps a failing test from running on for ever. Poll and waterfall ticks
    // alternate because both go through the connection check.
    for (int i = 0; i < 20 && rig_->State().link.connected; ++i) {
        Tick(i % 2 == 0 ? IDT_POLL : IDT_WATERFALL);
        // Noted after each tick, because the count is back at 0 once the receiver is dropped; the
        // values 1 and 2 can be seen along the way alone.
        reopenFailures.push_back(timer_->ReopenFailures());
    }
    EXPECT_FALSE(rig_->State().link.connected);
    EXPECT_EQ(timer_->ReopenFailures(), 0);
    // The view's one lost-receiver path takes over (it saves the lists and ends the connection).
    EXPECT_EQ(host.events, (std::vector<std::string>{"lost receiver"}));
    // Counted up one failed reopen at a time.
    EXPECT_NE(std::find(reopenFailures.begin(), reopenFailures.end(), 1), reopenFailures.end());
    EXPECT_NE(std::find(reopenFailures.begin(), reopenFailures.end(), 2), reopenFailures.end());
}

TEST_F(PollingTimerTest, ReceiverThatAnswersAgainAfterAReopenStaysConnected)
{
    // Two frames lost, then the reopen's ping is answered.
    Fault(SimFaultKind::Silent, "FD", 4);
    // The fault covers four FD commands and then runs out, and it does not touch the reopen's
    // ping, which is a bare carriage return. Six ticks leave room for the loss, the reopen and
    // normal polling after it.
    for (int i = 0; i < 6; ++i) {
        Tick(IDT_POLL);
    }
    EXPECT_TRUE(rig_->State().link.connected);
    EXPECT_EQ(timer_->ReopenFailures(), 0);
    EXPECT_EQ(rig_->State().link.failureCount, 0);
    EXPECT_TRUE(host.events.empty());
    // The reopen pinged the receiver.
    EXPECT_GE(Count("\\r"), 1);
}

TEST_F(PollingTimerTest, ScheduleTicksNeitherReopenNorDrop)
{
    // Five failures are more than enough to make a poll tick reopen the port, so the unchanged
    // count shows that the schedule ids skip that step.
    RigStatePreset::Of(*rig_).link.failureCount = 5;
    Tick(IDT_SCHEDULE);
    Tick(IDT_SCHEDULE_RUN_BASE + 3);
    EXPECT_EQ(rig_->State().link.failureCount, 5);
    EXPECT_TRUE(rig_->State().link.connected);
    EXPECT_TRUE(Received().empty());
}

TEST_F(PollingTimerTest, AutomaticSwitchOffAtTheFirstTickPastItsDelay)
{
    state_.autoOffOn = true;
    state_.autoOffStart = host.now;
    state_.autoOffSeconds = 600;
    host.now += 600;
    // Exactly 600 seconds after the start is still too early; the delay has to be exceeded, so
    // second 601 switches off.
    Tick(IDT_SCHEDULE);
    EXPECT_EQ(host.Count("switch off"), 0);
    host.now += 1;
    Tick(IDT_SCHEDULE);
    EXPECT_EQ(host.Count("switch off"), 1);
    // The flag is cleared with the first switch-off, so later ticks cannot ask for another.
    EXPECT_FALSE(state_.autoOffOn);
    // Disconnected by it: the tick goes no further.
    ClearLog();
    Tick(IDT_POLL);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(host.Count("switch off"), 1);
}

TEST_F(PollingTimerTest, SquelchRecordingStartsAndEndsAfterMoreThanTwentyClosedTicks)
{
    state_.autoRecArmed = true;
    RigStatePreset::Of(*rig_).mainBand.frequencyText = "0145.125000";
    RigStatePreset::Of(*rig_).level.sLevel = 87;
    QuietTicks(1, true);
    ASSERT_EQ(state_.recording, 1);
    ASSERT_EQ(Table(LIST_RECORDING).RowCount(), 1);
    std::tm local{};
    // The expected stamp is made from the same clock value in local time, so the test holds in any
    // time zone.
    localtime_r(&host.now, &local);
    const std::string stamp = PollingTimer::Timestamp(local);
    // The dot of the frequency becomes an underscore: 0145.125000 gives 0145_125000, followed by
    // the stamp.
    const std::string name = "0145_125000-" + stamp + ".wav";
    // The word "Recording" holds the place of the length until the recording ends. The level 87 is
    // the one set before the tick.
    EXPECT_EQ(Table(LIST_RECORDING).RowAt(0),
              (DataTable::Row{"0145.125000", stamp, "87", "Recording", "OFF", name}));
    EXPECT_EQ(host.events, (std::vector<std::string>{"begin " + name}));

    // Squelch open for a while, then closed: exactly twenty closed ticks keep it going.
    host.seconds = 3;
    QuietTicks(5, true);
    // Twenty closed ticks in a row are still tolerated, and the one after them ends the recording.
    // Short gaps in a transmission thus stay in one file.
    QuietTicks(20, false);
    EXPECT_EQ(state_.recording, 1);
    QuietTicks(1, false);
    EXPECT_EQ(state_.recording, 0);
    EXPECT_EQ(host.Count("finish"), 1);
    // The 3 is what FinishRecordingFile returned; it replaces the word "Recording" in the same
    // row.
    EXPECT_EQ(Table(LIST_RECORDING).GetCell(0, RECORDING_TIME), "3");
    EXPECT_EQ(Table(LIST_RECORDING).GetCell(0, RECORDING_PROTECT), "OFF");
    EXPECT_EQ(host.seconds, 0);

    // Still armed: the squelch opening again starts the next one.
    host.now += 5;
    // The clock was moved on by 5 seconds, so the second recording gets another stamp and with it
    // another file name.
    QuietTicks(1, true);
    EXPECT_EQ(state_.recording, 1);
    EXPECT_EQ(Table(LIST_RECORDING).RowCount(), 2);
}

TEST_F(PollingTimerTest, RecordingEndsOnlyOnceASecondIsRecorded)
{
    state_.autoRecArmed = true;
    QuietTicks(1, true);
    ASSERT_EQ(state_.recording, 1);
    // Disarmed, but nothing recorded yet: it goes on.
    state_.autoRecArmed = false;
    // The squelch stays open, so the closed ticks cannot end the recording. Disarming does, but
    // not while the recorded length is 0 seconds.
    QuietTicks(3, true);
    EXPECT_EQ(state_.recording, 1);
    host.seconds = 1;
    QuietTicks(1, true);
    EXPECT_EQ(state_.recording, 0);
    EXPECT_EQ(Table(LIST_RECORDING).GetCell(0, RECORDING_TIME), "1");
}

TEST_F(PollingTimerTest, RecordingWhoseFileCannotBeMadeStillTimesFromItsStart)
{
    state_.autoRecArmed = true;
    host.fileOpens = false;
    host.seconds = 42; // counted before this recording
    QuietTicks(1, true);
    EXPECT_EQ(state_.recording, 1);
    // The old 42 are gone, which shows that the begin call was made although it failed. The
    // recording goes on in the list regardless.
    EXPECT_EQ(host.seconds, 0);
    EXPECT_EQ(Table(LIST_RECORDING).GetCell(0, RECORDING_TIME), "Recording");
    host.seconds = 2;
    // 21 closed ticks, one more than is tolerated, end it in the usual way.
    QuietTicks(21, false);
    EXPECT_EQ(state_.recording, 0);
    EXPECT_EQ(Table(LIST_RECORDING).GetCell(0, RECORDING_TIME), "2");
}

TEST_F(PollingTimerTest, RecordingRowIsFoundAgainAfterEarlierRowsWentAway)
{
    DataTable& recordings = lists_.Table(LIST_RECORDING);
    recordings.RawAppendRow({"0100.000000", "20230101000000", "10", "5", "OFF", "a.wav"},
                            {0, 1, 2, 3, 4, 5});
    state_.autoRecArmed = true;
    QuietTicks(1, true);
    ASSERT_EQ(state_.recordingRow, 1);
    // The recording's row moves from 1 to 0 while state_.recordingRow still says 1. The ending has
    // to look for the row again, or the length would be lost.
    recordings.DeleteRow(0);
    host.seconds = 4;
    state_.autoRecArmed = false;
    QuietTicks(1, false);
    ASSERT_EQ(recordings.RowCount(), 1);
    EXPECT_EQ(recordings.GetCell(0, RECORDING_TIME), "4");
}

TEST_F(PollingTimerTest, IqAutoRecordingFollowsTheSquelch)
{
    QuietTicks(1, true);
    EXPECT_TRUE(host.events.empty()); // the pane's flag is clear
    host.iqAuto = true;
    QuietTicks(3, true);
    QuietTicks(2, false);
    host.events.clear();
    // The squelch opens and posts a start. Then the pane's flag is cleared with the squelch still
    // open, which posts one stop over two ticks: messages go out on a change, not on each tick.
    QuietTicks(1, true);
    host.iqAuto = false;
    QuietTicks(2, true);
    EXPECT_EQ(host.events, (std::vector<std::string>{"iq 1", "iq 0"}));
    EXPECT_EQ(state_.iqAutoRecOn, 0);
}

TEST_F(PollingTimerTest, PollsByOperatingState)
{
    struct Case
    {
        int state;
        int ticks;
        std::vector<std::string> prefixes; // the commands the ticks may send
        int invalidations;
    };
    const Case cases[] = {
        {STATE_VFO, 2, {"FD", "LM", "RX"}, 2},
        {STATE_MEMORY, 2, {"FD", "LM"}, 2},
        {0, 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ClearLog();
        host.invalidations = 0;
        // Sets the state in the program without telling the receiver, so the log holds the
        // commands of the ticks alone.
        RigStatePreset::Of(*rig_).status.operatingState = c.state;
        for (int i = 0; i < c.ticks; ++i) {
            Tick(IDT_POLL);
        }
        const std::vector<std::string> sent = Received();
        for (const std::string& command : sent) {
            bool known = false;
            for (const std::string& p : c.prefixes) {
                // A match at position 0 means the command begins with the prefix. The list says
                // what may be sent; a listed command that is missing does not fail the test.
                known = known || command.rfind(p, 0) == 0;
            }
            EXPECT_TRUE(known) << command;
        }
        // State 0 must send nothing, and the other two states must send at least one command.
        EXPECT_EQ(sent.empty(), c.prefixes.empty());
        EXPECT_EQ(host.invalidations, c.invalidations);
    }
}

TEST_F(PollingTimerTest, SearchHitsGoIntoTheLogOncePerOpening)
{
    Sim([](SimReceiver& rx) {
        SimStoredData::SearchBank bank;
        // The bank runs from 144.7 to 144.9 MHz, and the carrier set below lies between, at 144.8
        // MHz, so the search is bound to pass it.
        bank.lowerHz = 144700000;
        bank.upperHz = 144900000;
        bank.stepKhz = 10.0;
        bank.mode = "24";
        rx.State().stored.searchBanks[kSearchBank] = bank;
        rx.State().status.carriers = {{144800000, 120}};
        rx.State().run.restMs = 1e9; // the search stays on the signal it finds
    });
    // The same frequency as the carrier; its third cell is expected in the log's database column.
    lists_.Table(LIST_DATABASE).RawAppendRow({"0144.800000", "FM", "Repeater"}, {0, 1, 2});
    lists_.currentTab = LIST_LOG;
    RigStatePreset::Of(*rig_).status.searchBank = kSearchBank;
    // Goes through the rig, not the preset, because the simulated receiver itself has to start
    // searching.
    rig_->States().SetOperatingState(STATE_SEARCH);
    ASSERT_EQ(rig_->State().status.operatingState, STATE_SEARCH);
    // Gives the search simulated time to reach the carrier before the first poll.
    AdvanceSim(5000.0);

    // The hit poll runs on every fourth tick only.
    ClearLog();
    for (int i = 0; i < 8; ++i) {
        Tick(IDT_POLL);
    }
    // Eight ticks hold two hit polls. Both see the same open squelch, yet the log counts one hit.
    EXPECT_EQ(host.panelRefreshes, 2);
    EXPECT_EQ(host.invalidations, 2);
    // A reference, so the checks further down see the row as it is after the later ticks.
    const DataTable& log = Table(LIST_LOG);
    ASSERT_EQ(log.RowCount(), 1);
    EXPECT_EQ(log.GetCell(0, LOG_FREQUENCY), "0144.800000");
    // The count is right-aligned in five characters.
    EXPECT_EQ(log.GetCell(0, LOG_HIT_COUNT), "    1");
    EXPECT_EQ(log.GetCell(0, LOG_DATABASE), "Repeater");
    EXPECT_EQ(host.listRefreshes, 1);

    // The squelch closes and opens again on the same frequency: the same row, counted twice.
    Sim([](SimReceiver& rx) { rx.State().status.level = 0; });
    // Four ticks hold one hit poll, enough to notice the closed squelch. Without it the next
    // opening would look like the same hit.
    for (int i = 0; i < 4; ++i) {
        Tick(IDT_POLL);
    }
    Sim([](SimReceiver& rx) {
        rx.State().status.level = 45;
        rx.State().status.levelLetters = "Q";
    });
    for (int i = 0; i < 8; ++i) {
        Tick(IDT_POLL);
    }
    ASSERT_EQ(log.RowCount(), 1);
    EXPECT_EQ(log.GetCell(0, LOG_HIT_COUNT), "    2");
    EXPECT_EQ(log.GetCell(0, LOG_LEVEL), "- 45");
}

TEST_F(PollingTimerTest, WaterfallLineEverySpeedPlusOneTicks)
{
    struct Case
    {
        int speed;
        int height;
        int ticks;
        int lines;
        int lastLine;
    };
    // The first tick of a new timer draws nothing. After it, speed s gives a line every s + 1
    // ticks: at speed 7, 33 ticks are 1 + 4 * 8, so 4 lines. With height 4 the nine lines wrap to
    // 9 mod 4 = 1.
    const Case cases[] = {
        {0, 100, 10, 9, 9}, // every tick once started
        {7, 100, 33, 4, 4}, // every eighth
        {0, 4, 10, 9, 1},   // wraps at the area's height
        {0, 0, 5, 4, 0},    // no area: line 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // A new timer for each case, so the ticks counted in one case do not shift the next. The
        // view's state is shared and is set again below.
        PollingTimer timer(*rig_, lists_, state_, host, host);
        state_.waterfallSpeed = c.speed;
        state_.waterfallLine = 0;
        host.height = c.height;
        host.invalidations = 0;
        for (int i = 0; i < c.ticks; ++i) {
            timer.WaterfallTick();
        }
        EXPECT_EQ(host.invalidations, c.lines);
        EXPECT_EQ(state_.waterfallLine, c.lastLine);
    }
    // The waterfall ticks ask the receiver for nothing.
    EXPECT_TRUE(Received().empty());
}

} // namespace
