#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controllers/ListRowCommands.h"
#include "data/CsvTransfer.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

// Notes what the stand-in receiver had received when the run mode was switched.
class RunModeOrderHost : public FakeListHost
{
public:
    // Takes a function instead of a list, because the receiver's log grows and has to be read anew
    // at each switch.
    explicit RunModeOrderHost(std::function<std::vector<std::string>()> sent)
        : sent_(std::move(sent))
    {
    }
    void SetRunMode(int mode) override
    {
        // The base notes the mode and the next line the log, so entry i of sentBeforeRunMode
        // belongs to entry i of runModes.
        FakeListHost::SetRunMode(mode);
        sentBeforeRunMode.push_back(sent_());
    }
    std::vector<std::vector<std::string>> sentBeforeRunMode;

private:
    std::function<std::vector<std::string>()> sent_;
};

// Adds the object under test to the list fixture. The one listHost fills both host parameters, so
// questions and mode switches end up in the same fake.
class ListRowCommandsTest : public ListRulesFixture
{
protected:
    // Walks the table itself and not rowIndexMap, so rows hidden by a filter are included, in
    // table order.
    std::vector<std::string> Column(int list, int column)
    {
        std::vector<std::string> cells;
        for (int row = 0; row < lists.Table(list).RowCount(); ++row) {
            cells.push_back(lists.Table(list).GetCell(row, column));
        }
        return cells;
    }

    ListRowCommands commands{Rig(), lists, state, listHost, listHost};
};

// The number stays text with its leading zero, since the delete command repeats it that way: "05"
// gives "DE22 05".
std::vector<std::string> SearchBank(const std::string& number)
{
    return {number, "0118.000000",        "0137.000000", "025.000", "OFF",
            "AM",   "RF Amp:OFF Att:0dB", "Ant 1",       "AIR",     ""};
}

} // namespace

TEST_F(ListRowCommandsTest, MemoryDeleteRemovesTheReceiversChannelsHighestTableRowFirst)
{
    AddRows(LIST_MEMORY, {Channel("0145.000000", "00", "001"), Channel("0146.000000", "00", "002"),
                          Channel("0147.000000", "", "005"), Channel("0148.000000", "01", "005")});
    // The selection comes unsorted. Taken from the top index down, row 3 sends 01+005 as "0105",
    // row 2 has no bank and sends nothing, then rows 1 and 0 send "0002" and "0001".
    commands.OnMemoryDelete({1, 3, 0, 2});
    EXPECT_EQ(Sent({"DE23"}),
              (std::vector<std::string>{"DE23 0105\\r", "DE23 0002\\r", "DE23 0001\\r"}))
        << "the row without a bank goes without a command";
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 0);
    // Four rows removed in one call cost a single refresh.
    EXPECT_EQ(listHost.refreshes, 1);

    AddRows(LIST_MEMORY,
            {Channel("0145.000000", "00", "001"), Channel("0146.000000", "00", "002"),
             Channel("0147.000000", "00", "003"), Channel("0148.000000", "00", "004")});
    // Removing row 1 first would move channel 004 from index 3 to 2, and index 3 would then miss
    // it. Going downward leaves 001 and 003.
    commands.OnMemoryDelete({3, 1});
    EXPECT_EQ(Column(LIST_MEMORY, MEMORY_CHANNEL), (std::vector<std::string>{"001", "003"}));
}

TEST_F(ListRowCommandsTest, MemoryExportGivesABanklessRowNoReceiverChannelToDelete)
{
    // Bank "1" and channel "5" are left unpadded on purpose: if the export wrote its formatting
    // back into the table, the comparison with the earlier rows would show it.
    AddRows(LIST_MEMORY, {Channel("0147.000000", "", "5"), Channel("0148.000000", "1", "5")});
    const std::vector<DataTable::Row> before = lists.Table(LIST_MEMORY).Rows();
    TempFolder folder;
    ASSERT_TRUE(CsvTransfer::Export(CsvTransfer::MEMORY, lists, folder.File("memory.csv")));
    EXPECT_EQ(lists.Table(LIST_MEMORY).Rows(), before) << "only the file is formatted";
    EXPECT_FALSE(lists.Table(LIST_MEMORY).IsModified());

    // Had the export turned the empty bank into "00", this delete would send "DE23 0005" and
    // remove an unrelated channel.
    commands.OnMemoryDelete({0});
    EXPECT_TRUE(Sent({"DE23"}).empty()) << "the row never had a copy in the receiver";
}

// An import used to make an empty Bank and Channel "00" and "000", so that Delete then removed
// the user's real channel 00/000 from the receiver, and an export followed by an import made
// the bank-less rows duplicates of it.
TEST_F(ListRowCommandsTest, ABanklessImportedRowIsDeletedWithoutACommand)
{
    TempFolder folder;
    const std::string typed = folder.File("typed.csv");
    {
        std::ofstream out(typed, std::ios::binary);
        // Two heading lines, then one row for each combination: neither bank nor channel, channel
        // alone, bank alone, and both.
        out << "\"Memory File. Vintrel, LTD.\"\r\n"
               "Frequency,Bank,Channel,...\r\n"
               "145,,,FM,,,,,,,Tower,,,OFF,2000,\r\n"
               "146,,7,FM,,,,,,,Ship,,,OFF,2000,\r\n"
               "147,3,,FM,,,,,,,Mast,,,OFF,2000,\r\n"
               "148,2,9,FM,,,,,,,Air,,,OFF,2000,\r\n";
    }
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::MEMORY, lists, typed));
    // Filled cells are padded, bank 3 to "03" and channel 7 to "007", while empty ones stay empty.
    const std::vector<std::string> banks = {"", "", "03", "02"};
    const std::vector<std::string> channels = {"", "007", "", "009"};
    EXPECT_EQ(Column(LIST_MEMORY, MEMORY_BANK), banks);
    EXPECT_EQ(Column(LIST_MEMORY, MEMORY_CHANNEL), channels);

    // Through an export and an import the rows keep what they had and gain nothing.
    const std::string exported = folder.File("exported.csv");
    ASSERT_TRUE(CsvTransfer::Export(CsvTransfer::MEMORY, lists, exported));
    // Emptied first, so the cells compared below can come from the exported file alone.
    lists.Table(LIST_MEMORY).RawClear();
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::MEMORY, lists, exported));
    EXPECT_EQ(Column(LIST_MEMORY, MEMORY_BANK), banks);
    EXPECT_EQ(Column(LIST_MEMORY, MEMORY_CHANNEL), channels);

    commands.OnMemoryDelete({0, 1, 2, 3});
    // Just the last row has both parts, 02 and 009. A bank or a channel alone does not name a
    // receiver channel, so those rows go silently.
    EXPECT_EQ(Sent({"DE23"}), std::vector<std::string>{"DE23 0209\\r"});
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 0);
}

TEST_F(ListRowCommandsTest, SearchBankDeleteEndsASearchOfThatBankFirst)
{
    RunModeOrderHost host([this] { return Sent({"DE22"}); });
    ListRowCommands withOrder(Rig(), lists, state, host, host);
    AddRows(LIST_SEARCH_BANK, {SearchBank("03"), SearchBank("05")});
    state.runMode = RUN_SEARCH;
    // The receiver reports the bank as the number 5 while the table holds "05"; the two have to
    // match for the search to end first.
    RigStatePreset::Of(Rig()).status.searchBank = 5;

    // One queued answer covers one question, so the same call further down gets past the question
    // and deletes.
    host.answers = {IDCANCEL};
    withOrder.OnSearchBankDelete(1);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Delete Search Bank 05 ?"}));
    EXPECT_TRUE(Sent({"DE22"}).empty());
    EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).RowCount(), 2);

    withOrder.OnSearchBankDelete(1);
    ASSERT_EQ(host.runModes, (std::vector<int>{RUN_VFO}));
    EXPECT_TRUE(host.sentBeforeRunMode[0].empty()) << "VFO before the bank goes";
    EXPECT_EQ(Sent({"DE22"}), (std::vector<std::string>{"DE22 05\\r"}));
    EXPECT_EQ(Column(LIST_SEARCH_BANK, SEARCHBANK_NO), (std::vector<std::string>{"03"}));

    // Another bank, but the last one: the search ends after it is gone.
    withOrder.OnSearchBankDelete(0);
    ASSERT_EQ(host.runModes, (std::vector<int>{RUN_VFO, RUN_VFO}));
    // Both deletes are already in the log at the second switch, which proves that here the bank
    // went before the mode changed.
    EXPECT_EQ(host.sentBeforeRunMode[1], (std::vector<std::string>{"DE22 05\\r", "DE22 03\\r"}));

    // Without a search nothing switches.
    AddRows(LIST_SEARCH_BANK, {SearchBank("07")});
    // Bank 07 is again the last one in the table, so the run mode is what makes the difference
    // from the step before.
    state.runMode = RUN_VFO;
    withOrder.OnSearchBankDelete(0);
    EXPECT_EQ(host.runModes.size(), 2u);
}

TEST_F(ListRowCommandsTest, SearchPassDeleteWritesTheWholeListAgain)
{
    AddRows(LIST_SEARCH_PASS, {{"03", "00", "0120.000000", "", "ON"},
                               {"03", "01", "0121.000000", "", "ON"},
                               {"05", "00", "0150.000000", "", "ON"}});
    commands.DeleteSelectedSearchPass({0, 2});
    const std::vector<std::string> sent = Sent({"PD", "PW"});
    // Two rows are removed, yet there is one PD for the whole list and one PW for the single row
    // that remains.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "PD%%\\r");
    // Compares the start of the string, so just the bank is pinned down and the rest of the PW
    // command is left open.
    EXPECT_EQ(sent[1].rfind("PW03", 0), 0u) << sent[1];
    EXPECT_EQ(Column(LIST_SEARCH_PASS, SEARCHPASS_FREQUENCY),
              (std::vector<std::string>{"0121.000000"}));
}

TEST_F(ListRowCommandsTest, LogDeleteAllTakesTheRowsTheFilterShows)
{
    AddRows(LIST_LOG, {{"0120.000000", "AM"},
                       {"0145.000000", "FM"},
                       {"0146.000000", "AM"},
                       {"0147.000000", "FM"}});
    lists.currentTab = LIST_LOG;
    // Position in the map is the shown row, the value is the table row: the view shows table rows
    // 1 and 3, the two FM entries.
    lists.display[LIST_LOG].rowIndexMap = {1, 3}; // a filter on "FM"

    listHost.answers = {IDCANCEL};
    commands.OnLogDeleteAll();
    EXPECT_EQ(listHost.messages, (std::vector<std::string>{" Do you want to delete all really?"}));
    EXPECT_EQ(lists.Table(LIST_LOG).RowCount(), 4);

    commands.OnLogDeleteAll();
    EXPECT_EQ(Column(LIST_LOG, LOG_FREQUENCY),
              (std::vector<std::string>{"0120.000000", "0146.000000"}));

    // Two rows are left by now, so index 1 means 0146.000000.
    commands.DeleteSelectedLog({1});
    EXPECT_EQ(Column(LIST_LOG, LOG_FREQUENCY), (std::vector<std::string>{"0120.000000"}));
    EXPECT_EQ(listHost.messages.size(), 2u) << "a selected row goes without a question";
}

TEST_F(ListRowCommandsTest, ScheduleStopAndDeleteEndWhatARunningEntryStarted)
{
    struct Case
    {
        const char* name;
        const char* run;
        bool remove; // Delete, else Stop
        int answer;
        // True when the command must both switch the host to VFO and clear autoRecArmed; the two
        // are checked together.
        bool vfo;
        bool timerKilled;
        const char* runAfter; // "" when the row is gone
    };
    const Case cases[] = {
        {"Stop on a ready entry only marks it", "Ready", false, IDOK, false, false, "Stop"},
        {"Stop on a running entry disarms and returns to VFO", "RUNNING", false, IDOK, true, false,
         "Stop"},
        {"Delete on a ready entry only removes it", "Ready", true, IDOK, false, false, ""},
        {"Delete on a running entry stops it and kills its timer", "RUNNING", true, IDOK, true,
         true, ""},
        {"Delete cancelled changes nothing", "RUNNING", true, IDCANCEL, false, false, "RUNNING"},
    };
    for (const Case& c : cases) {
        // Table, host and armed flag are set up again for each case, so row 0 is the case's own
        // row and no notes carry over.
        lists.Table(LIST_SCHEDULE).RawClear();
        AddRows(LIST_SCHEDULE, {{"07", "LOCAL", "", "", "05", "01", "12", "30", "VFO",
                                 "0433.920000", "WAV", "Day", "10", "t", c.run}});
        FakeListHost host;
        host.answers = {c.answer};
        ListRowCommands rows(Rig(), lists, state, host, host);
        state.autoRecArmed = true;
        if (c.remove) {
            rows.OnScheduleDelete(0);
        } else {
            rows.OnScheduleStop(0);
        }
        EXPECT_EQ(host.runModes, c.vfo ? std::vector<int>{RUN_VFO} : std::vector<int>{}) << c.name;
        EXPECT_EQ(state.autoRecArmed, !c.vfo) << c.name;
        // The timer id is the base plus the entry number in the first cell, "07" giving base + 7.
        // Stop on a running entry leaves that timer alone.
        EXPECT_EQ(host.killedTimers,
                  c.timerKilled ? std::vector<int>{IDT_SCHEDULE_RUN_BASE + 7} : std::vector<int>{})
            << c.name;
        // After a delete the table is empty, and reading row 0 must then give "" and not fail.
        EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_RUN), c.runAfter) << c.name;
        EXPECT_EQ(host.messages.size(), c.remove ? 1u : 0u) << c.name;
    }

    // Relies on the last case being the cancelled delete, which leaves its RUNNING row in the
    // table. A case added after it that removes the row would break this step.
    commands.OnScheduleRun(0);
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_RUN), "Ready");
}

TEST_F(ListRowCommandsTest, RecordingDeleteRemovesOnlyPlainNamedUnprotectedFiles)
{
    const TempProgramFolder folder;
    std::filesystem::create_directory("inner");
    // Working one level down lets "../x.wav" name a real file that still lies in the outer folder,
    // so its survival can be checked.
    std::filesystem::current_path("inner");
    for (const char* name : {"a.wav", "b.wav", "c.wav", "../x.wav"}) {
        std::ofstream(name) << "RIFF";
    }
    // One row for each outcome: a plain file that may go, a protected one, one still marked
    // "Recording", and a name that leads out of the folder.
    AddRows(LIST_RECORDING, {{"0145.000000", "d1", "40", "12", "OFF", "a.wav"},
                             {"0145.000000", "d2", "40", "12", "ON", "b.wav"},
                             {"0145.000000", "d3", "40", "Recording", "OFF", "c.wav"},
                             {"0145.000000", "d4", "40", "12", "OFF", "../x.wav"}});

    listHost.answers = {IDCANCEL};
    commands.OnRecordingDelete({0, 1, 2, 3});
    EXPECT_EQ(listHost.messages, (std::vector<std::string>{" Do you want to remove really?"}));
    EXPECT_EQ(lists.Table(LIST_RECORDING).RowCount(), 4);
    EXPECT_TRUE(std::filesystem::exists("a.wav"));

    commands.OnRecordingDelete({0, 1, 2, 3});
    // The "../x.wav" row leaves the list although its file stays on disk; the protected row and
    // the one being recorded keep both.
    EXPECT_EQ(Column(LIST_RECORDING, RECORDING_WAV_FILE),
              (std::vector<std::string>{"b.wav", "c.wav"}));
    EXPECT_FALSE(std::filesystem::exists("a.wav"));
    EXPECT_TRUE(std::filesystem::exists("b.wav"));
    EXPECT_TRUE(std::filesystem::exists("c.wav"));
    EXPECT_TRUE(std::filesystem::exists("../x.wav")) << "a crafted cell names no file to delete";

    // Nothing left that may go: no question.
    commands.OnRecordingDeleteAll();
    EXPECT_EQ(listHost.messages.size(), 2u);

    // While a recording runs, both commands refuse with a notice before looking at the rows, which
    // brings the count from 2 to 4.
    state.recording = 1;
    commands.OnRecordingDelete({0});
    commands.OnRecordingDeleteAll();
    EXPECT_EQ(listHost.messages.back(), "Can not delete. Now recording");
    EXPECT_EQ(listHost.messages.size(), 4u);
    EXPECT_EQ(lists.Table(LIST_RECORDING).RowCount(), 2);
}

TEST_F(ListRowCommandsTest, RecordingDeleteAllTakesRowsAFilterHidesAndProtectToggles)
{
    const TempProgramFolder folder;
    AddRows(LIST_RECORDING, {{"0145.000000", "d1", "40", "12", "OFF", "a.wav"},
                             {"0146.000000", "d2", "40", "12", "OFF", "b.wav"}});
    // The filter shows table row 1 alone, but Delete All must take both rows, unlike the log's
    // Delete All, which keeps to the filter.
    lists.display[LIST_RECORDING].rowIndexMap = {1};

    commands.OnRecordingProtect(0);
    EXPECT_EQ(lists.Table(LIST_RECORDING).GetCell(0, RECORDING_PROTECT), "ON");
    commands.OnRecordingProtect(0);
    // Switching protection off writes an empty cell and not the "OFF" the row began with; the
    // delete below treats both as unprotected.
    EXPECT_EQ(lists.Table(LIST_RECORDING).GetCell(0, RECORDING_PROTECT), "");

    // The protect calls may have refreshed already, so Cancel is measured against the count at
    // this point.
    const int refreshes = listHost.refreshes;
    listHost.answers = {IDCANCEL};
    commands.OnRecordingDeleteAll();
    EXPECT_EQ(listHost.refreshes, refreshes) << "no refresh after Cancel";
    commands.OnRecordingDeleteAll();
    EXPECT_EQ(lists.Table(LIST_RECORDING).RowCount(), 0);
}

TEST_F(ListRowCommandsTest, AntennaDeleteTakesTheRowItsContextMenuSet)
{
    AddRows(LIST_ANTENNA,
            {{"0100.000000", "0200.000000", "Ant 1"}, {"0300.000000", "0400.000000", "Ant 2"}});
    // Neither a cell without a row nor a cell of another list may delete an antenna.
    commands.OnAntennaDelete(Cell(LIST_ANTENNA, -1, -1));
    commands.OnAntennaDelete(Cell(LIST_MEMORY, 0, 0));
    EXPECT_EQ(lists.Table(LIST_ANTENNA).RowCount(), 2);
    // The row index decides: row 1 is "Ant 2", so "Ant 1" stays.
    commands.OnAntennaDelete(Cell(LIST_ANTENNA, 1, 2));
    EXPECT_EQ(Column(LIST_ANTENNA, ANTENNA_NUMBER), (std::vector<std::string>{"Ant 1"}));
    EXPECT_TRUE(Sent({"AD", "AP"}).empty()) << "the receiver's program is not written here";
}
