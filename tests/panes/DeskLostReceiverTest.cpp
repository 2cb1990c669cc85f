#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controllers/Desk.h"
#include "controllers/MemoryBackup.h"
#include "controllers/RunMode.h"
#include "data/EnvironmentFile.h"
#include "data/ListColumns.h"
#include "panes/ModePaneActions.h"
#include "panes/SdCardActions.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigError.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/FakeDeskWindows.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

namespace {

constexpr int kPort = 1;
constexpr int kProgramReadTimeoutMs = 80;
constexpr int kWaterfallTickMs = 10; // the view runs its 1 ms waterfall ticks in batches

// What the program around the desk does, on the fake clock: boxes and the status bar recorded,
// pauses taken on the clock, the view timers kept for the test to run.
class DeskSurroundings : public FakeDeskWindows, public FakeDeskServices, public SdCardHost
{
public:
    explicit DeskSurroundings(FakeRigHost& host) : host_(host)
    {
        bandScopeHeight = 100;
        workArea = {1024, 768};
    }

    int MessageBox(const std::string& text, int, const std::string&) override
    {
        boxes.push_back(text);
        return IDOK;
    }
    void Sleep(int ms) override
    {
        sleeps.push_back(ms);
        host_.Sleep(ms);
    }
    void SetTimer(int id, int periodMs) override { timers[id] = periodMs; }
    void KillTimer(int id) override { timers.erase(id); }

    void PostRunModeVfo() override {}
    std::string ConfirmRecordingName(const std::string& proposed) override { return proposed; }

    std::vector<std::string> boxes;
    std::vector<int> sleeps;
    std::map<int, int> timers; // id -> period

private:
    FakeRigHost& host_;
};

// The desk as the view runs it, against the stand-in receiver on COM1 in memory, on the fake
// clock: the timers tick when they are due, every handler the event loop calls ends receiver
// errors as the view's guard does, and a link the receiver object took for lost is handed to
// the desk after the handler that noticed it.
class DeskRun
{
public:
    DeskRun() : around(host), desk(host, around, around)
    {
        link.Attach(desk.Rig());
        RigStatePreset::Of(desk.Rig()).link.readTimeoutMs = kProgramReadTimeoutMs;
        desk.Lists().InitTableColumns();
        desk.Lists().ResetTables();
        const std::string folder = link.Home().string() + "/";
        desk.State().programFolder = folder;
        EnvironmentFile::SetDefaultPaths(folder, desk.Env(), desk.Doc());
    }

    bool Connect()
    {
        if (!desk.Rig().Link().OpenPort(kPort) || !desk.Rig().Connect()) {
            return false;
        }
        desk.State().runMode = RUN_VFO; // where the connect leaves it
        desk.SetRunMode(RUN_VFO);
        return desk.State().runMode == RUN_VFO;
    }

    // One call from the event loop; the longest stretch in it that let no message through
    // (between its start, the pumps inside it and its end) is kept.
    void Handle(const std::function<void()>& handler)
    {
        const std::int64_t start = host.nowMs;
        const std::size_t pumpsBefore = host.pumpedAtMs.size();
        try {
            handler();
        } catch (const RigError&) {
            desk.Rig().Link().CountFailedPoll();
        }
        std::int64_t since = start;
        for (std::size_t k = pumpsBefore; k < host.pumpedAtMs.size(); ++k) {
            longestBlockMs = std::max(longestBlockMs, host.pumpedAtMs[k] - since);
            since = host.pumpedAtMs[k];
        }
        longestBlockMs = std::max(longestBlockMs, host.nowMs - since);
        if (host.linksLost > linksHandled) {
            linksHandled = host.linksLost;
            const std::int64_t dropStart = host.nowMs;
            EXPECT_TRUE(desk.DropLostLink());
            dropMs = host.nowMs - dropStart;
        }
    }

    // The view's timers, each when it is due, until the connection ends or the clock passes
    // untilMs.
    void RunTimers(std::int64_t untilMs)
    {
        std::map<int, std::int64_t> due;
        while (host.nowMs < untilMs && desk.State().runMode != RUN_OFF) {
            int next = -1;
            for (const auto& [id, period] : around.timers) {
                if (id != IDT_POLL && id != IDT_WATERFALL) {
                    continue;
                }
                if (due.count(id) == 0) {
                    due[id] = host.nowMs + (id == IDT_POLL ? period : kWaterfallTickMs);
                }
                if (next < 0 || due[id] < due[next]) {
                    next = id;
                }
            }
            if (next < 0) {
                return;
            }
            host.nowMs = std::max(host.nowMs, due[next]);
            due[next] =
                host.nowMs + (next == IDT_POLL ? around.timers[IDT_POLL] : kWaterfallTickMs);
            Handle([&] {
                if (!desk.Polling().CheckSleepTimerAndConnection(next)) {
                    return;
                }
                if (next == IDT_POLL) {
                    desk.Polling().PollTick();
                } else {
                    desk.Polling().WaterfallTick();
                }
            });
        }
    }

    // When the stand-in last took a command; -1 when it took none.
    double LastCommandMs()
    {
        double last = -1.0;
        link.Sim([&](SimReceiver& rx) {
            for (const std::string& line : rx.Log().Lines()) {
                if (line.find("> ") != std::string::npos) {
                    last = std::strtod(line.c_str(), nullptr);
                }
            }
        });
        return last;
    }

    SimLink link{kPort};
    FakeRigHost host;
    DeskSurroundings around;
    Desk desk;
    std::int64_t longestBlockMs = 0;
    std::int64_t dropMs = -1;
    int linksHandled = 0;
};

StoredRow SearchBankRow(const char* bank, const char* low, const char* high)
{
    return {bank, low, high, "012.500", "OFF", "FM", "RF Amp:OFF Att:0dB", "Ant 1", "TEST", ""};
}

// Two search banks in the list and in the receiver, two memory channels to scan.
void GiveBanksAndChannels(DeskRun& run)
{
    DataTable& banks = run.desk.Lists().Table(LIST_SEARCH_BANK);
    const DataTable::ColumnList bankColumns = {
        SEARCHBANK_NO,        SEARCHBANK_LOW_FREQ, SEARCHBANK_HIGH_FREQ,  SEARCHBANK_STEP,
        SEARCHBANK_AUTO_MODE, SEARCHBANK_MODE,     SEARCHBANK_ATTENUATOR, SEARCHBANK_ANTENNA,
        SEARCHBANK_TEXT,      SEARCHBANK_PSMEMO};
    for (const StoredRow& row : {SearchBankRow("03", "0430.000000", "0440.000000"),
                                 SearchBankRow("04", "0440.000000", "0450.000000")}) {
        banks.RawAppendRow(row, bankColumns);
        ASSERT_TRUE(run.desk.Rig().Stored().WriteSearchBank(row));
    }
    DataTable& memory = run.desk.Lists().Table(LIST_MEMORY);
    memory.RawAppendRow({"0145.000000", "00", "000", "FM"},
                        {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE});
    memory.RawAppendRow({"0145.025000", "00", "001", "FM"},
                        {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE});
}

struct LossCase
{
    const char* name;
    int runMode;
    int operatingState; // set over what the run mode entered; 0 leaves it
    SimFaultKind fault; // what the receiver does from the start of the trouble on
    int amount;         // bytes cut
    int clickAfterMs;   // into the trouble
    // What the user clicks; without it the polls meet the trouble.
    std::function<void(DeskRun&, FakePaneContext&, ModePaneActions&)> click;
    int withinMs; // from the start of the trouble to the end of the connection
    bool garbled;
};

void NextBank(DeskRun& run, FakePaneContext&, ModePaneActions&)
{
    run.desk.RunModes().NextSearchBank();
}

void SelectNext(DeskRun& run, FakePaneContext&, ModePaneActions&)
{
    run.desk.Rig().Tuning().SelectNext();
}

// A receiver lost in any run mode, by the polls or in the user's own click, ends the connection
// within 3 s through the one lost-receiver path: the UI thread is never held 3 s, nothing more
// goes to the line, the disconnect waits for nobody, and the user's click gets a box as well as
// the status bar. A line whose replies come cut ends alike, with its own words.
TEST(DeskLostReceiverTest, EveryRunModeAndEveryClickGivesUpWithinSecondsOfTheSilence)
{
    using Kind = SimFaultKind;
    const LossCase cases[] = {
        {"VFO, polls", RUN_VFO, 0, Kind::Mute, 0, 0, {}, 3000, false},
        {"SEARCH, polls", RUN_SEARCH, 0, Kind::Mute, 0, 0, {}, 3000, false},
        {"SCAN, polls", RUN_SCAN, 0, Kind::Mute, 0, 0, {}, 3000, false},
        {"MEMORY, polls", RUN_MEM, 0, Kind::Mute, 0, 0, {}, 3000, false},
        {"RAPIX, polls", RUN_RAPIX, 0, Kind::Mute, 0, 0, {}, 3000, false},
        {"RAPIX SCAN, polls", RUN_RAPIX, STATE_RAPIX_SCAN, Kind::Mute, 0, 0, {}, 3000, false},
        {"VFO, next VFO", RUN_VFO, 0, Kind::Mute, 0, 0,
         [](DeskRun&, FakePaneContext& pane, ModePaneActions& actions) {
             actions.Press(pane, ModePaneActions::IDC_VFO);
         },
         3000, false},
        {"SEARCH, next bank", RUN_SEARCH, 0, Kind::Mute, 0, 0, NextBank, 3000, false},
        {"SCAN, next bank", RUN_SCAN, 0, Kind::Mute, 0, 0, SelectNext, 3000, false},
        {"MEMORY, next bank", RUN_MEM, 0, Kind::Mute, 0, 0,
         [](DeskRun&, FakePaneContext& pane, ModePaneActions& actions) {
             actions.Press(pane, ModePaneActions::IDC_MEM);
         },
         3000, false},
        {"RAPIX, next bank", RUN_RAPIX, 0, Kind::Mute, 0, 0, NextBank, 3000, false},
        {"RAPIX SCAN, next bank", RUN_RAPIX, STATE_RAPIX_SCAN, Kind::Mute, 0, 0, NextBank, 3000,
         false},
        {"a mode button", RUN_VFO, 0, Kind::Mute, 0, 0,
         [](DeskRun&, FakePaneContext& pane, ModePaneActions& actions) {
             actions.Press(pane, ModePaneActions::kModeButtons[2].id); // AM
         },
         3000, false},
        {"the AF slider", RUN_VFO, 0, Kind::Mute, 0, 0,
         [](DeskRun& run, FakePaneContext&, ModePaneActions&) {
             run.desk.Rig().Gains().SetAfGain(120);
         },
         3000, false},
        {"the SD card pane's list", RUN_VFO, 0, Kind::Mute, 0, 0,
         [](DeskRun& run, FakePaneContext&, ModePaneActions&) {
             SdCardActions(run.desk.Rig(), run.around, run.around).Update();
         },
         3000, false},
        {"Dual Band a second into the silence", RUN_VFO, 0, Kind::Mute, 0, 1000,
         [](DeskRun& run, FakePaneContext&, ModePaneActions&) {
             run.desk.Rig().Service().SetAntenna(1);
             run.desk.Rig().Tuning().SetDualBand(true);
         },
         3000, false},
        {"VFO, polls, every reply cut short", RUN_VFO, 0, Kind::Short, 2, 0, {}, 3000, true},
        {"SEARCH, polls, every reply cut short", RUN_SEARCH, 0, Kind::Short, 2, 0, {}, 3000, true},
        {"the connect's backup, every reply cut short", RUN_VFO, 0, Kind::Short, 2, 0,
         [](DeskRun& run, FakePaneContext&, ModePaneActions&) {
             MemoryBackup(run.desk.Rig(), run.around)
                 .BackupReceiverMemory(run.desk.State().programFolder,
                                       run.desk.AfterExit().Target());
         },
         5000, true},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeskRun run;
        ASSERT_TRUE(run.Connect());
        GiveBanksAndChannels(run);
        run.desk.SetRunMode(c.runMode);
        ASSERT_EQ(run.desk.State().runMode, c.runMode);
        if (c.operatingState != 0) {
            RigStatePreset::Of(run.desk.Rig()).status.operatingState = c.operatingState;
        }
        // A while of healthy polling first.
        run.RunTimers(run.host.nowMs + 1000);
        ASSERT_EQ(run.desk.State().runMode, c.runMode);
        ASSERT_TRUE(run.around.boxes.empty());
        run.longestBlockMs = 0;

        const std::int64_t start = run.host.nowMs;
        run.link.Fault(c.fault, "", c.amount);
        FakePaneContext pane(run.desk.Rig(), run.desk.Lists().listTables.data());
        ModePaneActions actions([](const std::string&) {});
        if (c.click) {
            run.RunTimers(start + c.clickAfterMs);
            run.Handle([&] { c.click(run, pane, actions); });
        }
        run.RunTimers(start + 10000);

        EXPECT_EQ(run.desk.State().runMode, RUN_OFF);
        EXPECT_FALSE(run.desk.Rig().State().link.connected);
        EXPECT_LT(run.host.nowMs - start, c.withinMs);
        EXPECT_LT(run.LastCommandMs() - static_cast<double>(start), c.withinMs);
        if (c.withinMs <= 3000) {
            EXPECT_LT(run.longestBlockMs, 3000);
        }
        // The lost-receiver path waits for nobody.
        EXPECT_EQ(std::count(run.around.sleeps.begin(), run.around.sleeps.end(),
                             RunModeController::kDisconnectPauseMs),
                  0);
        if (run.dropMs >= 0) {
            EXPECT_EQ(run.dropMs, 0);
        }
        const std::string text = c.garbled ? RunModeController::GarbledLineText(kPort)
                                           : RunModeController::LostReceiverText(kPort);
        EXPECT_EQ(run.around.status, text);
        EXPECT_EQ(run.around.boxes,
                  c.click ? std::vector<std::string>{text} : std::vector<std::string>{});
        EXPECT_FALSE(run.desk.Rig().Link().Port().IsOpen(kPort));
    }
}

// A hundred FM channels on the Memory tab, shown in list order, for L.SCAN to write.
void GiveListToScan(DeskRun& run, int count)
{
    DataTable& memory = run.desk.Lists().Table(LIST_MEMORY);
    std::vector<int>& shown = run.desk.Lists().display[LIST_MEMORY].rowIndexMap;
    shown.clear();
    for (int i = 0; i < count; ++i) {
        char mhz[16];
        std::snprintf(mhz, sizeof mhz, "%011.6f", 146.0 + 0.025 * i);
        memory.RawAppendRow({mhz, "00", "000", "FM"},
                            {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE});
        shown.push_back(memory.RowCount() - 1);
    }
    run.desk.Lists().currentTab = LIST_MEMORY;
}

void ListScan(DeskRun& run)
{
    run.desk.SetRunMode(RUN_LIST);
}

void MemoryScan(DeskRun& run)
{
    run.desk.SetRunMode(RUN_SCAN);
}

void BackUpTheReceiver(DeskRun& run)
{
    MemoryBackup(run.desk.Rig(), run.around)
        .BackupReceiverMemory(run.desk.State().programFolder, run.desk.AfterExit().Target());
}

struct SpoiledRepliesCase
{
    const char* name;
    std::function<void(DeskRun&)> click;
    bool writes;                       // a list write: the window must answer all along
    const char* fault;                 // a control line for the stand-in, given as the user clicks
    const char* mark;                  // how its log marks a reply the fault spoiled
    bool lost;                         // false: the operation goes its own way
    std::vector<std::string> messages; // the receiver object's boxes on the way
};

// A line whose replies keep coming late, cut or of another kind is given up within 4 s of the
// first spoiled reply, with the garbled line's message; one slow or refused reply keeps a list
// write's own path, row by row. A list write keeps the window answering all along: no stretch of
// 2.5 s without a pump.
// L.SCAN's write used to freeze the window for 6.6 - 8.6 s and give a late line up after 7.7 -
// 10.4 s, and ran on row by row when the write's replies came cut; the backup took lines of
// another kind as its data, and the scan switch's replies went unjudged.
TEST(DeskLostReceiverTest, ALineThatSpoilsItsRepliesIsGivenUpWithinSecondsOfTheFirst)
{
    const SpoiledRepliesCase cases[] = {
        {"L.SCAN, every reply 0.5 s late", ListScan, true, "delay 500", "[delay", true, {}},
        {"L.SCAN, the write's replies 0.5 s late",
         ListScan,
         true,
         "delay MX 500",
         "[delay",
         true,
         {}},
        {"L.SCAN, every reply cut by a byte", ListScan, true, "short 1", "[short", true, {}},
        {"L.SCAN, the write's replies cut by a byte",
         ListScan,
         true,
         "short MX 1",
         "[short",
         true,
         {}},
        {"L.SCAN, one row's reply 0.5 s late",
         ListScan,
         true,
         "next 1 delay MX0010 500",
         "[delay",
         false,
         {}},
        {"L.SCAN, one row refused",
         ListScan,
         true,
         "refuse MX0010",
         "[refuse",
         false,
         {"Write Error: 146.250000 \n"}},
        {"SCAN, its banks answered with lines of another kind",
         MemoryScan,
         true,
         "junk MS #?!x7Qz\\r\\n",
         "[junk]",
         true,
         {}},
        {"the connect's backup, every reply a line of another kind",
         BackUpTheReceiver,
         false,
         "junk #?!x7Qz\\r\\n",
         "[junk]",
         true,
         {}},
        {"the connect's backup, its lists answered with noise",
         BackUpTheReceiver,
         false,
         "junk PR #?!x7Qz",
         "[junk]",
         true,
         {}},
    };
    for (const SpoiledRepliesCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeskRun run;
        ASSERT_TRUE(run.Connect());
        GiveListToScan(run, 100);
        run.RunTimers(run.host.nowMs + 1000);
        run.longestBlockMs = 0;

        ASSERT_TRUE(run.link.Control(c.fault));
        run.Handle([&] { c.click(run); });
        run.RunTimers(run.host.nowMs + 3000);

        const double firstBad = run.link.FirstMarkedMs(c.mark);
        ASSERT_GE(firstBad, 0.0);
        if (c.writes) {
            EXPECT_LT(run.longestBlockMs, 2500);
        }
        EXPECT_EQ(run.host.messages, c.messages);
        if (!c.lost) {
            EXPECT_NE(run.desk.State().runMode, RUN_OFF);
            EXPECT_FALSE(run.desk.Rig().Link().LinkLost());
        } else {
            EXPECT_EQ(run.desk.State().runMode, RUN_OFF);
            EXPECT_EQ(run.desk.Rig().Link().LossKind(), RigLink::Loss::Garbled);
            EXPECT_LT(run.LastCommandMs() - firstBad, 4000.0);
            const std::string text = RunModeController::GarbledLineText(kPort);
            EXPECT_EQ(run.around.status, text);
            EXPECT_EQ(run.around.boxes, std::vector<std::string>{text});
        }
    }
}

} // namespace
