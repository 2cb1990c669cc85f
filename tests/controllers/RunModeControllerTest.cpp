/*
 * Drives RunModeController through its mode changes against a fake host and checks the run mode,
 * the running timers, the operating states and the order of the host calls. The fixture holds the
 * receiver core, the lists and the view state that the controller works on; a test presets them,
 * asks for a change and reads the same objects afterwards. One fake object takes every host role,
 * so calls made through different interfaces land in one ordered list. Hooks in the fake play the
 * receiver's part and may call the controller back in the middle of a change, which is how nested
 * requests are tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "controllers/RunModeController.h"
#include "controllers/RunModeHost.h"
#include "controllers/RunModeWindows.h"
#include "controllers/ViewMessages.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"
#include "receiver/RigError.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/FakeRigHost.h"

namespace {

// Records every call as a line of text and keeps the running timers.
class FakeRunModeHost : public RunModeHost, public RunModeWindows, public FakeDeskServices
{
public:
    // Entries stand in the order of the calls. Timers, operating states and scan groups are kept
    // in their own members, so an empty list here says nothing about those.
    std::vector<std::string> calls;
    // Being a set, it shows only which timers run: starting a running timer again changes nothing,
    // and the interval is dropped.
    std::set<int> timers;
    std::vector<int> states;
    std::vector<Row> scanGroups;
    bool scanGroupAccepted = true;
    // When false, both scan starts are still recorded, but they skip onScanStarted and return
    // false.
    bool scanStarts = true;
    bool saveAnswer = true;
    bool dialogOpen = false;
    int recordedSeconds = 7;
    int beeps = 0;
    // What Connect does (the receiver answering, or a nested request).
    std::function<void(int)> onConnect;
    // What a scan does once it started (the transfers call the controller back).
    std::function<void(int)> onScanStarted;

    void SetTimer(int id, int) override { timers.insert(id); }
    void KillTimer(int id) override { timers.erase(id); }
    void LeaveDualBand() override { calls.push_back("LeaveDualBand"); }
    void LeaveOffset() override { calls.push_back("LeaveOffset"); }
    void PostPanelsRefresh() override { calls.push_back("PanelsRefresh"); }
    void PostBandScopeControlPaneRefresh() override { calls.push_back("BandScopeControlRefresh"); }
    void EnableViewControls(bool enable) override
    {
        calls.push_back(enable ? "EnableControls" : "DisableControls");
    }
    void HideAllPanes() override { calls.push_back("HideAllPanes"); }
    void ShowProgress(const std::string& text) override { calls.push_back("Progress " + text); }
    void HideProgress() override { calls.push_back("HideProgress"); }
    void RepaintView() override { calls.push_back("Repaint"); }
    void RefreshList() override { calls.push_back("RefreshList"); }
    int MessageBox(const std::string& text, int, const std::string&) override
    {
        // Only the text is kept, so tests cannot tell boxes apart by style or title, and the
        // answer is IDOK each time.
        calls.push_back("Box " + text);
        return IDOK;
    }
    void Beep() override
    {
        ++beeps;
        calls.push_back("Beep");
    }
    void Sleep(int ms) override { calls.push_back("Sleep " + std::to_string(ms)); }
    int FinishRecordingFile() override
    {
        calls.push_back("FinishRecording");
        return recordedSeconds;
    }
    bool SaveChannelFile() override
    {
        calls.push_back("SaveChannelFile");
        return true;
    }
    bool SaveDatabaseFile() override
    {
        calls.push_back("SaveDatabaseFile");
        return true;
    }
    void ShowLinkStatus(const std::string& text) override { calls.push_back("Status " + text); }
    void TitleChanged() override { calls.push_back("Title"); }
    bool DialogOpen() override { return dialogOpen; }
    void EndLostConnectionAfterDialogs() override { calls.push_back("EndAfterDialogs"); }
    bool SaveModifiedLists() override
    {
        calls.push_back("SaveQuestion");
        return saveAnswer;
    }
    // The receiver error a named call raises, as many times as throwTimes says.
    std::string throwIn;
    // Counts down with each throw: with 1 the first matching call fails and a second attempt gets
    // through, with 2 the second attempt fails as well.
    int throwTimes = 0;
    // The name must match what the caller passes here, not the line it records: "StartScan" has no
    // numbers, while "SetOperatingState 6" includes the state.
    void MaybeThrow(const std::string& call)
    {
        if (call == throwIn && throwTimes > 0) {
            --throwTimes;
            throw RigError{RIGERR_SPLITSTR};
        }
    }

    bool StartScan(int kind, int bank) override
    {
        // Comes before the recording, so a call that throws leaves no line in calls.
        MaybeThrow("StartScan");
        calls.push_back("StartScan " + std::to_string(kind) + " " + std::to_string(bank));
        // The hook runs before the return, so the controller is entered again while it is still
        // waiting for this result.
        if (scanStarts && onScanStarted) {
            onScanStarted(RUN_SCAN);
        }
        return scanStarts;
    }
    bool StartListScan(int runMode) override
    {
        calls.push_back("StartListScan " + std::to_string(runMode));
        if (scanStarts && onScanStarted) {
            onScanStarted(runMode);
        }
        return scanStarts;
    }
    // Returns nothing: whether the connect worked shows only in the receiver's connected flag,
    // which the hook has to set. Without a hook the receiver stays as it was.
    void Connect(int port) override
    {
        calls.push_back("Connect " + std::to_string(port));
        if (onConnect) {
            onConnect(port);
        }
    }
    void CloseSession() override { calls.push_back("CloseSession"); }
    void SetOperatingState(int state) override
    {
        // A state that throws is not added to states, so that list holds only the switches that
        // took effect.
        MaybeThrow("SetOperatingState " + std::to_string(state));
        states.push_back(state);
    }
    bool StartSearchBank(int bank) override
    {
        MaybeThrow("StartSearchBank");
        calls.push_back("StartSearchBank " + std::to_string(bank));
        return true;
    }
    bool WriteSearchBank(const Row& row) override
    {
        // Only the bank number is recorded. An empty row would make at() throw.
        calls.push_back("WriteSearchBank " + row.at(0));
        return true;
    }
    bool WriteSearchPassList(const std::vector<Row>& rows) override
    {
        calls.push_back("WriteSearchPassList " + std::to_string(rows.size()));
        return true;
    }
    bool WriteScanGroup(const Row& row) override
    {
        // The row is kept even when the answer is a refusal, so a test can look at what was
        // offered.
        scanGroups.push_back(row);
        return scanGroupAccepted;
    }
    void WriteFftSearchBank(double lower, double upper) override
    {
        // The casts cut off the fraction, so 100.0 and 100.9 would both be recorded as 100.
        calls.push_back("FftSearchBank " + std::to_string(static_cast<int>(lower)) + " " +
                        std::to_string(static_cast<int>(upper)));
    }
    bool SelectNext() override
    {
        calls.push_back("SelectNext");
        return true;
    }

    bool Called(const std::string& call) const
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    std::size_t IndexOf(const std::string& call) const
    {
        // Gives the first match, and calls.size() for a call that was not made, which is larger
        // than any real index. EXPECT_LT(IndexOf(a), IndexOf(b)) therefore proves that a happened;
        // that b happened takes a separate Called(b).
        return static_cast<std::size_t>(std::find(calls.begin(), calls.end(), call) -
                                        calls.begin());
    }
};

// What a connected mode without a scan leaves running. The three scan modes in the table below run
// without IDT_WATERFALL.
const std::set<int> kAllTimers = {IDT_POLL, IDT_WATERFALL, IDT_SCHEDULE};

class RunModeControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lists.InitTableColumns();
        // Takes the place of the transfers: it runs inside StartScan and StartListScan and reports
        // the started scan through EnterScanMode. A refused scan does not get here, so its mode is
        // not entered.
        host.onScanStarted = [this](int mode) { runModes.EnterScanMode(mode); };
    }

    // Connected in VFO with the three timers running.
    void Connected()
    {
        // Presets the state without going through a connect, so no host call is recorded. It also
        // sets RUN_VFO, so a test that starts from another mode must set that mode after calling
        // this.
        RigStatePreset::Of(rig).link.connected = true;
        state.runMode = RUN_VFO;
        host.timers = kAllTimers;
    }

    void AddSearchBank(const std::string& no, const std::string& step = "010.000")
    {
        DataTable& banks = lists.Table(LIST_SEARCH_BANK);
        // Every bank gets the same range; only the number and the step tell the rows apart in the
        // checks.
        banks.AppendRow({no, "0100.000000", "0200.000000", step}, {0, 1, 2, 3});
    }

    void AddSearchGroup(const std::string& delay, const std::string& free,
                        const std::string& enable, const std::string& link)
    {
        // The link cell is text such as "01, 05, 07", the form ParseBankLink reads.
        lists.Table(LIST_SEARCH_GROUP)
            .AppendRow({"00", delay, free, "OFF", enable, link}, {0, 1, 2, 3, 4, 5});
    }

    // Members are built in the order they are declared: the core needs the address of rigHost, and
    // the controller is handed all the others, so it must stay last. The fixture is built anew for
    // each test.
    FakeRigHost rigHost;
    RigCore rig{&rigHost};
    ViewLists lists;
    ViewState state;
    FakeRunModeHost host;
    // The fake is passed once for each interface the controller asks for, which puts their calls
    // into one common order.
    RunModeController runModes{rig, lists, state, host, host, host};
};

// One requested mode and what must be seen after it. Timers and states are compared exactly; the
// calls need only be present, in any order and among others.
struct ModeCase
{
    const char* name;
    int mode;
    int runMode;                 // afterwards
    std::set<int> timers;        // running afterwards
    std::vector<int> states;     // operating states set
    std::vector<std::string> in; // calls that must have happened
};

class RunModeControllerTable : public RunModeControllerTest,
                               public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(RunModeControllerTable, FromVfoWhileConnected)
{
    // Bank 5 is both in the list and current at the receiver, which is why the search case expects
    // "StartSearchBank 5".
    const ModeCase& c = GetParam();
    AddSearchBank("05");
    RigStatePreset::Of(rig).status.searchBank = 5;
    lists.currentTab = LIST_MEMORY;
    Connected();

    runModes.SetRunMode(c.mode);

    EXPECT_EQ(state.runMode, c.runMode);
    EXPECT_EQ(host.timers, c.timers);
    EXPECT_EQ(host.states, c.states);
    for (const std::string& call : c.in) {
        EXPECT_TRUE(host.Called(call)) << call;
    }
}

// The first field becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores. Three groups differ in their timers: the scans drop the waterfall timer,
// off and hold stop all three, and the others end with all of them running. Hold keeps the mode at
// RUN_VFO, as do the connect requests on a live connection and the numbers outside the known
// modes, 13 and -1.
INSTANTIATE_TEST_SUITE_P(
    Modes, RunModeControllerTable,
    ::testing::Values(
        ModeCase{"Vfo", RUN_VFO, RUN_VFO, kAllTimers, {STATE_VFO}, {"PanelsRefresh"}},
        ModeCase{"Search",
                 RUN_SEARCH,
                 RUN_SEARCH,
                 kAllTimers,
                 {},
                 {"StartSearchBank 5", "Sleep 300", "BandScopeControlRefresh", "PanelsRefresh"}},
        ModeCase{"List",
                 RUN_LIST,
                 RUN_LIST,
                 {IDT_POLL, IDT_SCHEDULE},
                 {},
                 {"StartListScan 2", "PanelsRefresh"}},
        ModeCase{"Scan",
                 RUN_SCAN,
                 RUN_SCAN,
                 {IDT_POLL, IDT_SCHEDULE},
                 {},
                 {"StartScan 3 -1", "PanelsRefresh"}},
        ModeCase{"SelectScan",
                 RUN_SSCAN,
                 RUN_SSCAN,
                 {IDT_POLL, IDT_SCHEDULE},
                 {},
                 {"StartListScan 4", "BandScopeControlRefresh"}},
        ModeCase{"Wsp", RUN_WSP, RUN_WSP, kAllTimers, {STATE_RAPIX}, {"FftSearchBank 100 500"}},
        ModeCase{"Off",
                 RUN_OFF,
                 RUN_OFF,
                 {},
                 {},
                 {"DisableControls", "HideAllPanes", "Progress Disconnecting..", "CloseSession",
                  "Sleep 3000", "HideProgress"}},
        ModeCase{"OnWhileConnected", RUN_ON, RUN_VFO, kAllTimers, {}, {}},
        ModeCase{"ReconnectWhileConnected", RUN_RECONNECT, RUN_VFO, kAllTimers, {}, {}},
        ModeCase{"Memory", RUN_MEM, RUN_MEM, kAllTimers, {STATE_MEMORY}, {}},
        ModeCase{"Hold", RUN_HOLD, RUN_VFO, {}, {}, {}},
        ModeCase{"Rapix",
                 RUN_RAPIX,
                 RUN_RAPIX,
                 kAllTimers,
                 {STATE_RAPIX},
                 {"Sleep 300", "BandScopeControlRefresh", "PanelsRefresh"}},
        ModeCase{"OutOfRange", 13, RUN_VFO, kAllTimers, {}, {}},
        ModeCase{"Negative", -1, RUN_VFO, kAllTimers, {}, {}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(RunModeControllerTest, ConnectedModesDoNothingWhileDisconnected)
{
    // A schedule entry after a failed connect asks for a search: the program must stay in
    // RUN_OFF, or Power On would do nothing afterwards.
    AddSearchBank("05");
    // Only the schedule timer runs while disconnected. The check after the loop shows that a
    // refused mode neither stops it nor starts the poll.
    host.timers = {IDT_SCHEDULE};
    for (const int mode :
         {RUN_VFO, RUN_SEARCH, RUN_LIST, RUN_SCAN, RUN_SSCAN, RUN_WSP, RUN_MEM, RUN_RAPIX}) {
        runModes.SetRunMode(mode);
        EXPECT_EQ(state.runMode, RUN_OFF) << mode;
    }
    // The refusal is silent: no message box and no panel refresh, even for a search that has a
    // bank to start.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(host.states.empty());
    EXPECT_EQ(host.timers, std::set<int>{IDT_SCHEDULE});

    host.onConnect = [this](int) { RigStatePreset::Of(rig).link.connected = true; };
    runModes.SetRunMode(RUN_ON);
    EXPECT_EQ(state.runMode, RUN_VFO);
}

TEST_F(RunModeControllerTest, OffWhileOffOnlyDisarmsTheSwitchOff)
{
    // The armed switch-off must be cleared even though there is no connection to end; the
    // disconnect steps themselves are left out.
    state.autoOffOn = true;
    runModes.SetRunMode(RUN_OFF);
    EXPECT_FALSE(state.autoOffOn);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(RunModeControllerTest, ResumeRestartsTheTimersWithoutChangingTheMode)
{
    Connected();
    // Set to something other than VFO so that a resume which fell back to VFO would be noticed.
    state.runMode = RUN_SEARCH;
    // Hold stops the timers but leaves the run mode alone, so resume needs no memory of the mode
    // that was interrupted.
    runModes.SetRunMode(RUN_HOLD);
    EXPECT_TRUE(host.timers.empty());
    runModes.SetRunMode(RUN_RESUME);
    EXPECT_EQ(host.timers, kAllTimers);
    EXPECT_EQ(state.runMode, RUN_SEARCH);
}

TEST_F(RunModeControllerTest, OffEndsARecordingIntoItsRowBeforeEndingTheConnection)
{
    Connected();
    DataTable& recordings = lists.Table(LIST_RECORDING);
    // Starts with values that must change: the protect cell goes from ON to OFF, and the time cell
    // takes the 7 seconds the fake returns from FinishRecordingFile.
    recordings.AppendRow({"0145.000000", "20240101120000", "30", "Recording", "ON", "a.wav"},
                         {0, 1, 2, 3, 4, 5});
    state.recording = 1;
    // Tells the controller which row of the recording list belongs to the running recording.
    state.recordingRow = 0;
    state.autoOffOn = true;

    runModes.SetRunMode(RUN_OFF);

    EXPECT_EQ(recordings.GetCell(0, RECORDING_TIME), "7");
    EXPECT_EQ(recordings.GetCell(0, RECORDING_PROTECT), "OFF");
    EXPECT_EQ(state.recording, 0);
    EXPECT_FALSE(state.autoOffOn);
    EXPECT_LT(host.IndexOf("FinishRecording"), host.IndexOf("CloseSession"));
    EXPECT_LT(host.IndexOf("Progress Disconnecting.."), host.IndexOf("CloseSession"));
    EXPECT_LT(host.IndexOf("CloseSession"), host.IndexOf("Sleep 3000"));
}

TEST_F(RunModeControllerTest, SearchWithoutBanksOnlyTellsTheUser)
{
    Connected();
    runModes.SetRunMode(RUN_SEARCH);
    // The whole list is compared: the missing bank is found before any band is left, any bank
    // written or any panel refreshed, so nothing has to be undone.
    EXPECT_EQ(host.calls, std::vector<std::string>{"Box No Search Bank"});
    EXPECT_EQ(host.timers, kAllTimers);
    EXPECT_EQ(state.runMode, RUN_VFO);

    // Rapix needs a bank as well and must stop at the same message, before a scan group is offered
    // to the receiver.
    runModes.SetRunMode(RUN_RAPIX);
    EXPECT_EQ(host.calls.back(), "Box No Search Bank");
    EXPECT_TRUE(host.scanGroups.empty());
}

TEST_F(RunModeControllerTest, SearchOfABankNotInTheListWritesTheFirstRowAndThePassList)
{
    AddSearchBank("03");
    AddSearchBank("08");
    lists.Table(LIST_SEARCH_PASS).AppendRow({"03", "00", "0120.000000"}, {0, 1, 2});
    // Bank 12 matches neither row, so the search has to take the first one, 03, and write it to
    // the receiver before starting it.
    RigStatePreset::Of(rig).status.searchBank = 12;
    RigStatePreset::Of(rig).status.dualBand = true;
    RigStatePreset::Of(rig).status.offsetBand = true;
    Connected();

    runModes.SetRunMode(RUN_SEARCH);

    // The order matters here: dual band and offset are left first, and the bank and its pass list
    // are written before the search starts on them. The count 1 is the single pass row added
    // above.
    const std::vector<std::string> expected = {
        "LeaveDualBand",     "LeaveOffset", "WriteSearchBank 03",      "WriteSearchPassList 1",
        "StartSearchBank 3", "Sleep 300",   "BandScopeControlRefresh", "PanelsRefresh"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(state.runMode, RUN_SEARCH);
}

TEST_F(RunModeControllerTest, NextSearchBankWrapsAndRapixSelectsNext)
{
    AddSearchBank("01");
    AddSearchBank("04");
    AddSearchBank("09");
    Connected();
    // Comes after Connected(), which would otherwise put the mode back to VFO.
    state.runMode = RUN_SEARCH;

    struct Case
    {
        int current;
        const char* started;
    };
    // The next bank is the next row, not the next number: 1 leads to 4. Bank 9 is the last row and
    // wraps to 1, and 30 is not in the list, so it starts at the first row too.
    for (const Case c : {Case{1, "StartSearchBank 4"}, Case{9, "StartSearchBank 1"},
                         Case{30, "StartSearchBank 1"}}) {
        host.calls.clear();
        // Preset for each case, as the fake only records a bank start and does not update the
        // receiver's status.
        RigStatePreset::Of(rig).status.searchBank = c.current;
        runModes.NextSearchBank();
        EXPECT_EQ(host.calls, std::vector<std::string>{c.started}) << c.current;
    }

    host.calls.clear();
    // In rapix the step is left to the receiver by SelectNext, with no bank started from the list.
    state.runMode = RUN_RAPIX;
    runModes.NextSearchBank();
    EXPECT_EQ(host.calls, std::vector<std::string>{"SelectNext"});

    host.calls.clear();
    // Outside search and rapix, as in VFO here, the request is ignored.
    state.runMode = RUN_VFO;
    runModes.NextSearchBank();
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(RunModeControllerTest, RapixTakesTheBankChainOfTheFirstEnabledGroup)
{
    AddSearchBank("02", "012.500");
    AddSearchBank("05", "025.000");
    // Comes first but is switched off, so neither its banks 9 and 8 nor its times may show up
    // below.
    AddSearchGroup("10", "05", "OFF", "09, 08");
    AddSearchGroup("20", "30", "ON", "01, 05, 07");
    RigStatePreset::Of(rig).status.searchBank = 5;
    Connected();

    runModes.SetRunMode(RUN_RAPIX);

    EXPECT_EQ(rig.State().rapix.bank, 5);
    // Read from the step cell "025.000" of bank 5, not from the first row, which has 12.5.
    EXPECT_DOUBLE_EQ(rig.State().rapix.stepKhz, 25.0);
    EXPECT_EQ(rig.State().rapix.chain[0], 1);
    EXPECT_EQ(rig.State().rapix.chain[1], 5);
    EXPECT_EQ(rig.State().rapix.chain[2], 7);
    // Places behind the end of the chain hold -1.
    EXPECT_EQ(rig.State().rapix.chain[3], -1);
    // The chain is 1, 5, 7 and the search starts on bank 5, which is at index 1.
    EXPECT_EQ(rig.State().rapix.chainIndex, 1);
    ASSERT_EQ(host.scanGroups.size(), 1u);
    // The second and third cells are the delay and free times of the enabled group; the next test
    // shows that the other cells stay the same without one.
    EXPECT_EQ(host.scanGroups[0], (RunModeHost::Row{"19", "20", "30", "ON", "38"}));
    EXPECT_EQ(state.runMode, RUN_RAPIX);
}

TEST_F(RunModeControllerTest, RapixWithoutAnEnabledGroupWritesEmptyTimes)
{
    AddSearchBank("02");
    AddSearchGroup("10", "05", "OFF", "09");
    RigStatePreset::Of(rig).status.searchBank = 7; // not in the list: the first row
    // A leftover from an earlier chain; it must go back to 0, as the new chain is empty.
    RigStatePreset::Of(rig).rapix.chainIndex = 4;
    Connected();

    runModes.SetRunMode(RUN_RAPIX);

    EXPECT_EQ(rig.State().rapix.bank, 2);
    // With no enabled group there is no link to follow, so every place in the chain must read as
    // unused.
    EXPECT_TRUE(std::all_of(rig.State().rapix.chain.begin(), rig.State().rapix.chain.end(),
                            [](int bank) { return bank == -1; }));
    EXPECT_EQ(rig.State().rapix.chainIndex, 0);
    ASSERT_EQ(host.scanGroups.size(), 1u);
    EXPECT_EQ(host.scanGroups[0], (RunModeHost::Row{"19", "", "", "ON", "38"}));
}

TEST_F(RunModeControllerTest, RefusedRapixGroupBeepsAndPollsOnInThePreviousMode)
{
    AddSearchBank("02");
    Connected();
    // The mode to return to; it differs from VFO to show that a refusal is not handled like a
    // receiver error, which ends in VFO.
    state.runMode = RUN_SEARCH;
    host.scanGroupAccepted = false;

    runModes.SetRunMode(RUN_RAPIX);

    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(state.runMode, RUN_SEARCH);
    // The timers must be running whatever the answer was, or polling would stay stopped after a
    // refusal.
    EXPECT_EQ(host.timers, kAllTimers);
    // The group is offered before the state switch, so after a refusal the receiver has not been
    // put into STATE_RAPIX.
    EXPECT_TRUE(host.states.empty());
}

TEST_F(RunModeControllerTest, BankLinkReadsTwoDigitsAtEveryFourthCharacter)
{
    struct Case
    {
        std::string link;
        std::vector<int> banks;
    };
    // Numbers are read at offsets 0, 4 and 8, and the two characters between them are not checked,
    // so ", " and "->" both work. "1" is too short for two digits and gives no bank. In "01, x5,
    // 07" the pair at offset 4 is no number, so 07 is dropped as well.
    const Case cases[] = {
        {"01, 05, 07", {1, 5, 7}}, {"01->05->39", {1, 5, 39}}, {"12", {12}}, {"", {}}, {"1", {}},
        {"01, x5, 07", {1}}, // the chain ends at a bank that is not two digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunModeController::ParseBankLink(c.link), c.banks) << c.link;
    }
}

TEST_F(RunModeControllerTest, ListScanOnAnotherTabOnlyRefreshesThePanels)
{
    Connected();
    lists.currentTab = LIST_SCHEDULE;
    host.scanStarts = false; // the transfer beeps and refuses

    runModes.SetRunMode(RUN_LIST);

    // A refused scan does not reach EnterScanMode, so the mode stays VFO and the waterfall timer
    // keeps running.
    EXPECT_EQ(state.runMode, RUN_VFO);
    EXPECT_EQ(host.calls.back(), "PanelsRefresh");
    EXPECT_EQ(host.timers, kAllTimers);
}

TEST_F(RunModeControllerTest, FallBackToVfoRestartsEveryTimer)
{
    Connected();
    // Leaves the waterfall timer alone, so the fall-back has to cope with one timer still running.
    runModes.StopPollAndSchedule();
    EXPECT_EQ(host.timers, std::set<int>{IDT_WATERFALL});
    runModes.FallBackToVfo();
    EXPECT_EQ(host.timers, kAllTimers);
    EXPECT_EQ(state.runMode, RUN_VFO);
    // Falling back also asks for the waterfall to be cleared.
    EXPECT_EQ(state.waterfallClear, 1);
    EXPECT_EQ(host.states, std::vector<int>{STATE_VFO});
}

// A receiver error inside a change (a malformed reply, say) must not leave the timers stopped:
// the receiver goes back to VFO, every timer runs and the error counts as a failed poll.
TEST_F(RunModeControllerTest, AReceiverErrorInsideAChangeEndsInVfoWithTheTimersRunning)
{
    struct Case
    {
        const char* name;
        int mode;
        const char* throwIn;
        int throwTimes;
        std::vector<int> states; // operating states set that took
        int failures;
    };
    // Each throw counts as one failed poll. With one throw the fall-back sets STATE_VFO and that
    // is the only state recorded. In the fourth case the requested switch to VFO throws and so
    // does the one in the fall-back: no state is recorded and the count is 2, yet the timers must
    // still run.
    const Case cases[] = {
        {"search: the bank cannot be read", RUN_SEARCH, "StartSearchBank", 1, {STATE_VFO}, 1},
        {"rapix: the state switch", RUN_RAPIX, "SetOperatingState 6", 1, {STATE_VFO}, 1},
        {"vfo: the state switch", RUN_VFO, "SetOperatingState 1", 1, {STATE_VFO}, 1},
        {"vfo: the fall-back too", RUN_VFO, "SetOperatingState 1", 2, {}, 2},
        {"memory scan: the scan-list write", RUN_SCAN, "StartScan", 1, {STATE_VFO}, 1},
        {"memory state", RUN_MEM, "SetOperatingState 3", 1, {STATE_VFO}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddSearchBank("03");
        Connected();
        state.runMode = RUN_SEARCH;
        // The fixture lives through all the cases, so the count and the states are reset in each
        // round. The calls are not, which is why only the last one is checked.
        RigStatePreset::Of(rig).link.failureCount = 0;
        host.states.clear();
        host.throwIn = c.throwIn;
        host.throwTimes = c.throwTimes;
        // The error must be dealt with inside the controller and not reach whoever asked for the
        // mode.
        EXPECT_NO_THROW(runModes.SetRunMode(c.mode));
        EXPECT_EQ(state.runMode, RUN_VFO);
        EXPECT_EQ(host.timers, kAllTimers);
        EXPECT_EQ(host.states, c.states);
        EXPECT_EQ(rig.State().link.failureCount, c.failures);
        EXPECT_EQ(host.calls.back(), "PanelsRefresh");
    }
}

TEST_F(RunModeControllerTest, ConnectRequestsConnectOnceAndGoOnIntoVfo)
{
    // The selected port must reach Connect unchanged.
    state.selectedPort = 7;
    std::vector<int> ports;
    // A schedule tick inside the connect's pumps asks for a connect and a search again.
    host.onConnect = [&](int port) {
        ports.push_back(port);
        // These three requests come while the outer connect is still running. They must be
        // ignored: ports would otherwise hold a second entry, or the mode would not end in VFO.
        runModes.SetRunMode(RUN_ON);
        runModes.SetRunMode(RUN_SEARCH);
        runModes.SetRunMode(RUN_OFF);
        RigStatePreset::Of(rig).link.connected = true;
    };

    // Without a connection, reconnect takes the same way as Power On and goes on into VFO by
    // itself.
    runModes.SetRunMode(RUN_RECONNECT);
    EXPECT_EQ(ports, std::vector<int>{7});
    EXPECT_EQ(state.runMode, RUN_VFO);
    EXPECT_EQ(host.timers, kAllTimers);
    // The word on the last lost receiver goes first.
    EXPECT_EQ(std::vector<std::string>(host.calls.begin(), host.calls.begin() + 2),
              (std::vector<std::string>{"Status ", "EnableControls"}));

    // Power On afterwards, when connected, does nothing.
    runModes.SetRunMode(RUN_ON);
    EXPECT_EQ(ports.size(), 1u);
}

TEST_F(RunModeControllerTest, FailedConnectStaysOff)
{
    // Returns without setting the connected flag, which is how a failed connect looks to the
    // controller.
    host.onConnect = [](int) {};
    runModes.SetRunMode(RUN_ON);
    // Nothing follows the failed connect: no operating state, no panel refresh. The -1 is passed
    // because this test selects no port.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Status ", "EnableControls", "Connect -1"}));
    EXPECT_EQ(state.runMode, RUN_OFF);
    EXPECT_TRUE(host.timers.empty());
}

TEST_F(RunModeControllerTest, EndSessionAsksAboutModifiedListsAndCancelKeepsTheConnection)
{
    Connected();
    // Stands for a cancel at the save question; the request then returns false and the session
    // stays open.
    host.saveAnswer = false;
    EXPECT_FALSE(runModes.RequestEndSession());
    EXPECT_EQ(state.runMode, RUN_VFO);
    EXPECT_FALSE(host.Called("CloseSession"));

    host.saveAnswer = true;
    EXPECT_TRUE(runModes.RequestEndSession());
    EXPECT_EQ(state.runMode, RUN_OFF);
    EXPECT_LT(host.IndexOf("SaveQuestion"), host.IndexOf("CloseSession"));

    // Disconnected there is nothing to ask about.
    host.calls.clear();
    // Returns true, as there is no session left that could stop the caller.
    EXPECT_TRUE(runModes.RequestEndSession());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(RunModeControllerTest, AutomaticSwitchOffSavesTheChannelFileFirst)
{
    Connected();
    state.autoOffOn = true;
    runModes.AutoSwitchOff();
    EXPECT_FALSE(state.autoOffOn);
    EXPECT_EQ(state.runMode, RUN_OFF);
    EXPECT_LT(host.IndexOf("SaveChannelFile"), host.IndexOf("CloseSession"));
    // A question would hold up the switch-off until somebody answered it, so the channel file is
    // saved without asking.
    EXPECT_FALSE(host.Called("SaveQuestion"));
}

// The one lost-receiver path: the lists are saved before anything ends, the status bar names the
// port, and only a loss the user met gets a message box. Either way the connection then ends as
// RUN_OFF ends it, without restore or switch-off (the receiver object is already disconnected,
// so nothing is sent), and without the disconnect's pause: nobody is there to wait for.
TEST_F(RunModeControllerTest, ALostReceiverIsSavedToldAndDisconnectedInOnePath)
{
    const std::string text = "The receiver on COM4 does not answer. Disconnected.";
    EXPECT_EQ(RunModeController::LostReceiverText(4), text);
    for (const bool inOperation : {false, true}) {
        SCOPED_TRACE(inOperation ? "met by the user" : "met by the polls");
        host.calls.clear();
        // The first round ends in RUN_OFF with the timers stopped, so the second needs the
        // connection and the other presets again.
        Connected();
        RigStatePreset::Of(rig).link.comPort = 4;
        state.autoOffOn = true;
        state.recording = 1;
        // Leftovers of the last trace: the list must end empty and the pixel entry at -1, so
        // nothing old is drawn without a receiver.
        RigStatePreset::Of(rig).bandScope.peakList = {100, 300};
        RigStatePreset::Of(rig).bandScope.peakPixels[0] = 300;

        // True means the loss has been dealt with; during a connect the same call returns false.
        EXPECT_TRUE(runModes.DropLostReceiver(inOperation));
        EXPECT_FALSE(rig.State().link.connected);
        EXPECT_TRUE(rig.State().bandScope.peakList.empty());
        EXPECT_EQ(rig.State().bandScope.peakPixels[0], -1);
        EXPECT_EQ(state.runMode, RUN_OFF);
        EXPECT_FALSE(state.autoOffOn);
        EXPECT_TRUE(host.timers.empty());
        EXPECT_LT(host.IndexOf("FinishRecording"), host.IndexOf("SaveChannelFile"));
        EXPECT_LT(host.IndexOf("SaveChannelFile"), host.IndexOf("SaveDatabaseFile"));
        EXPECT_LT(host.IndexOf("SaveDatabaseFile"), host.IndexOf("Status " + text));
        EXPECT_LT(host.IndexOf("Status " + text), host.IndexOf("CloseSession"));
        // The box must appear in exactly one of the two rounds, while the status text is expected
        // in both.
        EXPECT_EQ(host.Called("Box " + text), inOperation);
        EXPECT_FALSE(host.Called("Sleep 3000"));
        if (inOperation) {
            // The title names no port any more behind the box.
            EXPECT_LT(host.IndexOf("Title"), host.IndexOf("Box " + text));
            // Told before the disconnect's pause, so the user has control back at once.
            EXPECT_LT(host.IndexOf("Box " + text), host.IndexOf("Progress Disconnecting.."));
            // The band scope area says "No Connect" behind the box, not the last trace.
            EXPECT_LT(host.IndexOf("Repaint"), host.IndexOf("Box " + text));
        }
    }
}

// Under a dialog the user has open the loss is told at once, but the lists it may be editing are
// neither saved nor reset until it has closed; a connect asked for before that saves them first.
TEST_F(RunModeControllerTest, ALossUnderADialogLeavesTheListsToItUntilItHasClosed)
{
    Connected();
    RigStatePreset::Of(rig).link.comPort = 3;
    const std::string text = RunModeController::LostReceiverText(3);
    // With this set, the loss is handled in two parts: the telling now, the saving and closing
    // later.
    host.dialogOpen = true;

    EXPECT_TRUE(runModes.DropLostReceiver(true));
    EXPECT_EQ(state.runMode, RUN_OFF);
    EXPECT_FALSE(rig.State().link.connected);
    EXPECT_TRUE(host.timers.empty());
    // The title, the status bar and the panes say it behind the box.
    EXPECT_LT(host.IndexOf("Status " + text), host.IndexOf("Box " + text));
    EXPECT_LT(host.IndexOf("Title"), host.IndexOf("Box " + text));
    EXPECT_LT(host.IndexOf("HideAllPanes"), host.IndexOf("Box " + text));
    // The host is asked to come back once the dialogs have closed; until then
    // LostConnectionPending stays true.
    EXPECT_TRUE(host.Called("EndAfterDialogs"));
    EXPECT_FALSE(host.Called("SaveChannelFile"));
    EXPECT_FALSE(host.Called("CloseSession"));
    EXPECT_TRUE(runModes.LostConnectionPending());

    host.dialogOpen = false;
    host.calls.clear();
    // The host has not come back yet, so the connect itself must finish the pending end: save both
    // files, close the old session, and only then open the new one.
    runModes.SetRunMode(RUN_ON);
    EXPECT_FALSE(runModes.LostConnectionPending());
    EXPECT_LT(host.IndexOf("SaveChannelFile"), host.IndexOf("SaveDatabaseFile"));
    EXPECT_LT(host.IndexOf("SaveDatabaseFile"), host.IndexOf("CloseSession"));
    EXPECT_LT(host.IndexOf("CloseSession"), host.IndexOf("Connect -1"));
    EXPECT_FALSE(host.Called("Sleep 3000"));
}

TEST_F(RunModeControllerTest, ALossNoticedAfterTheConnectionEndedIsOnlyTold)
{
    RigStatePreset::Of(rig).link.comPort = 2;
    state.runMode = RUN_OFF; // a Power Off whose restore found the receiver gone
    EXPECT_TRUE(runModes.DropLostReceiver(true));
    const std::string text = RunModeController::LostReceiverText(2);
    // No saving and no CloseSession, since the disconnect is already being done. The progress
    // window is hidden before the box, so it does not stand behind it.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"Status " + text, "Title", "HideProgress", "Box " + text}));
}

TEST_F(RunModeControllerTest, ALossWaitsWhileAConnectIsUnderWayAndTheNextConnectClearsTheStatus)
{
    bool askedInside = true;
    host.onConnect = [&](int) {
        RigStatePreset::Of(rig).link.connected = true; // identified, then lost in the backup
        // Asked from inside Connect, the controller must refuse: ending the session here would
        // take it away from the connect that is still using it.
        askedInside = runModes.DropLostReceiver(true);
    };
    runModes.SetRunMode(RUN_ON);
    EXPECT_FALSE(askedInside);
    EXPECT_EQ(host.calls.front(), "Status ");
    EXPECT_FALSE(host.Called("CloseSession"));

    // The connect has returned, so the same request now goes through and closes the session.
    EXPECT_TRUE(runModes.DropLostReceiver(true));
    EXPECT_TRUE(host.Called("CloseSession"));
    EXPECT_EQ(state.runMode, RUN_OFF);
}

TEST_F(RunModeControllerTest, EndingAFailedConnectionRunsTheDisconnectInRunOff)
{
    // The run mode is still RUN_OFF here, yet a session is open. EndConnection must close it in
    // spite of that mode.
    RigStatePreset::Of(rig).link.connected = true; // identified, but the connect failed after that
    runModes.EndConnection();
    EXPECT_TRUE(host.Called("CloseSession"));
    EXPECT_EQ(state.runMode, RUN_OFF);
    EXPECT_TRUE(host.timers.empty());
}

} // namespace
