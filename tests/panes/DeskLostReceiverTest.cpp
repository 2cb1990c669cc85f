#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controllers/Desk.h"
#include "controllers/MemoryBackup.h"
#include "controllers/RunMode.h"
#include "data/ListColumns.h"
#include "panes/ModePaneActions.h"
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

} // namespace
