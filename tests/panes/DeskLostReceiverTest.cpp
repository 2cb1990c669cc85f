#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "controllers/Desk.h"
#include "controllers/MemoryBackup.h"
#include "controllers/RunMode.h"
#include "controllers/ScheduleEntryEdit.h"
#include "data/EnvironmentFile.h"
#include "data/ListColumns.h"
#include "panes/ModePaneActions.h"
#include "panes/OptionDialogRules.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigError.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/DeskRun.h"
#include "tests/common/FakePaneContext.h"

namespace {

constexpr int kPort = DeskRun::kPort;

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
        // The click waited behind the poll that was judging the link, and was handled after
        // the drop: it sent nothing and got no box.
        {"SEARCH, next bank while a poll judges the silence", RUN_SEARCH, 0, Kind::Mute, 0, 300,
         NextBank, 3000, false},
        {"SCAN, next bank while a poll judges the silence", RUN_SCAN, 0, Kind::Mute, 0, 300,
         SelectNext, 3000, false},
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
            run.ClickAt(start + c.clickAfterMs, [&] { c.click(run, pane, actions); });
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

// The lists a dialog on their rows (such as the Schedule dialog) is editing, as the desk sees
// them.
class QuietListHost : public ListHost
{
public:
    void RefreshList() override {}
    void SetRunMode(int) override {}
    void PostToPane(int, unsigned) override {}
    void InvalidateBandScope() override {}
    void OpenRecording(const std::string&) override {}
};

// A run with a dialog the user has open: its rules on the desk's lists and receiver.
struct DialogRun : DeskRun
{
    QuietListHost listHost;
    ScheduleClock clock;
    ScheduleEntryEdit schedule{desk.Rig(), desk.Lists(), desk.State(), around, listHost, clock};
};

ScheduleEntryEdit::Fields DailyEntry(const char* memo)
{
    ScheduleEntryEdit::Fields fields = ScheduleEntryEdit::Defaults(std::time(nullptr));
    fields.activation = ScheduleEntryEdit::EVERY_DAY;
    fields.duration = "5";
    fields.frequency = "433.92";
    fields.memo = memo;
    return fields;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DialogCase
{
    const char* name;
    // What the dialog does when it opens.
    std::function<void(DialogRun&)> open;
    // The user's move in it half a second into the silence; without one the polls meet it.
    std::function<void(DialogRun&)> inDialog;
    // Its OK once the loss is shown, with what the user typed.
    std::function<void(DialogRun&)> ok;
    const char* savedMemo; // the Schedule row's memo in the channel data file at the end
};

// A silence while a dialog is open is shown within 3 s all the same: the status bar, the title
// and, when the user's move met it, the box. The dialog stays open with the lists it may be
// editing; its receiver calls send nothing, its OK keeps what was typed, and the lists go to the
// file only once it has closed.
TEST(DeskLostReceiverTest, ASilenceUnderAnOpenDialogIsShownAndTheDialogKeepsItsEdits)
{
    const DialogCase cases[] = {
        {"AF,Balance, the AF slider moved",
         {},
         [](DialogRun& run) { run.desk.Rig().Gains().SetAfGain(120); },
         [](DialogRun& run) { run.desk.Rig().Gains().SetAfGain(60); },
         "daily"},
        {"Option",
         [](DialogRun& run) { run.desk.Rig().Service().GetVersion(); },
         {},
         [](DialogRun& run) {
             OptionDialogEntries entries;
             entries.interval = "2";
             entries.hysteresis = 1;
             entries.area = 0;
             OptionDialogRules::Ok(run.desk.Rig(), entries);
         },
         "daily"},
        {"Schedule, an entry edited",
         [](DialogRun& run) { run.schedule.BeginEdit(0); },
         {},
         [](DialogRun& run) { EXPECT_TRUE(run.schedule.Ok(0, DailyEntry("typed"))); },
         "typed"},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRun run;
        ASSERT_TRUE(run.Connect());
        ASSERT_TRUE(run.schedule.Ok(-1, DailyEntry("daily")));
        run.RunTimers(run.host.nowMs + 1000);
        run.around.dialogOpen = true;
        if (c.open) {
            run.Handle([&] { c.open(run); });
        }

        const std::int64_t start = run.host.nowMs;
        run.link.Fault(SimFaultKind::Mute, "", 0);
        if (c.inDialog) {
            run.ClickAt(start + 500, [&] { c.inDialog(run); });
        }
        run.RunTimers(start + 10000);

        const std::string text = RunModeController::LostReceiverText(kPort);
        EXPECT_EQ(run.desk.State().runMode, RUN_OFF);
        EXPECT_FALSE(run.desk.Rig().State().link.connected);
        EXPECT_LT(run.host.nowMs - start, 3000);
        EXPECT_EQ(run.around.status, text);
        EXPECT_GE(run.around.lastTitleMs, start);
        EXPECT_EQ(run.around.boxes,
                  c.inDialog ? std::vector<std::string>{text} : std::vector<std::string>{});
        // The dialog is still open on the lists as they were.
        EXPECT_TRUE(run.desk.RunModes().LostConnectionPending());
        EXPECT_EQ(run.around.lostConnectionsToEnd, 1);
        ASSERT_EQ(run.desk.Lists().Table(LIST_SCHEDULE).RowCount(), 1);

        const double lastCommandMs = run.LastCommandMs();
        run.Handle([&] { c.ok(run); });
        EXPECT_EQ(run.LastCommandMs(), lastCommandMs);
        run.around.dialogOpen = false;
        run.desk.EndLostConnection();

        EXPECT_FALSE(run.desk.RunModes().LostConnectionPending());
        EXPECT_EQ(run.desk.Lists().Table(LIST_SCHEDULE).RowCount(), 0);
        const std::string saved = FileText(run.desk.Doc().channelFilePath);
        EXPECT_NE(saved.find(c.savedMemo), std::string::npos) << saved;
        EXPECT_EQ(run.around.boxes.size(), c.inDialog ? 1U : 0U);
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
