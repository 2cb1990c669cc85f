/*
 * Drives the writers behind `rig.Stored()` against a simulated receiver and compares the bytes it
 * received with the command text the rows should become. A test opens a rig, may inject a fault or
 * preset some state, calls a writer with rows of text, then looks at the receive log, the data the
 * simulator now holds, and the state and messages on the host side. Rows are positional lists of
 * strings, so the order of their columns matters throughout. The log shows a carriage return as a
 * backslash and an r, hence the doubled backslash in the expected strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/StoredTestRig.h"

namespace {

using stored_test::StoredTestRig;
using Row = StoredRow;
using Strings = std::vector<std::string>;

// Builds a full 17-column memory row. Columns 1 and 2 hold "07" and "007" on purpose: a test can
// then tell whether WriteAllMemory renumbered a row or left it alone. The non-empty default memo
// in column 10 serves the same end, as that writer blanks it.
Row MemoryRow(double mhz, std::string mode = "FM", std::string memo = "memo",
              std::string scramble = "OFF", std::string scrambleHz = "2000")
{
    char frequency[32];
    // Eleven characters with zeros in front, the width the commands carry: 145.0 becomes
    // "0145.000000".
    std::snprintf(frequency, sizeof frequency, "%011.6f", mhz);
    return {frequency, "07", "007", mode, "OFF", "",    "",       "OFF",     "OFF",
            "OFF",     memo, "",    "",   "OFF", "OFF", scramble, scrambleHz};
}

// Spaces the rows 12.5 kHz apart so that each has its own frequency and a misplaced channel shows.
// Row 59 is 145.0 + 59 * 0.0125 = 145.7375 MHz.
std::vector<Row> MemoryRows(int n)
{
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        rows.push_back(MemoryRow(145.0 + i * 0.0125));
    }
    return rows;
}

// Counts occupied channels over all banks of the simulator, which holds an unused channel as an
// empty optional.
int StoredChannels(const SimStoredData& stored)
{
    int n = 0;
    for (const auto& bank : stored.memory) {
        n += static_cast<int>(
            std::count_if(bank.begin(), bank.end(), [](const auto& c) { return c.has_value(); }));
    }
    return n;
}

TEST(StoredDataCommandsTest, DeletesClearsAndSelectionSendTheirBytes)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    RigCore& rig = t.Rig();
    struct Case
    {
        const char* sent;
        std::function<bool()> act;
    };
    // The lambdas run only inside the loop below, after the log has been cleared, so each
    // comparison sees the bytes of one call. They hold `rig` by reference, which stays valid
    // because `t` outlives the table.
    const Case cases[] = {
        {"DE26\\r", [&] { return rig.Stored().DeleteAllMemory(); }},
        {"DE23 0105\\r", [&] { return rig.Stored().DeleteMemoryChannel(1, 5); }},
        {"DE22 03\\r", [&] { return rig.Stored().DeleteSearchBank(3); }},
        {"DE27\\r", [&] { return rig.Stored().DeleteAllSearchBanks(); }},
        {"PD%%\\r", [&] { return rig.Stored().ClearSearchPassList(); }},
        {"AD%%\\r", [&] { return rig.Stored().ClearAntennaProgram(); }},
        {"SG04 !\\r", [&] { return rig.Stored().SelectSearchGroup(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        t.ClearLog();
        EXPECT_TRUE(c.act());
        EXPECT_EQ(t.Received(), Strings{c.sent});
    }
    // The simulator acted on the last case as well as logging it.
    EXPECT_EQ(t.Stored().selectedSearchGroup, 4);

    // The direct exchanges judge their three bytes; a refusal is false after one attempt.
    t.Fault(SimFaultKind::Refuse, "DE23");
    t.Fault(SimFaultKind::Refuse, "SG");
    t.ClearLog();
    EXPECT_FALSE(rig.Stored().DeleteMemoryChannel(1, 5));
    EXPECT_FALSE(rig.Stored().SelectSearchGroup(4));
    // One entry per call shows that neither command was repeated after its refusal.
    EXPECT_EQ(t.Received(), (Strings{"DE23 0105\\r", "SG04 !\\r"}));
}

TEST(StoredDataCommandsTest, ResetSearchGroupsOnEveryModel)
{
    // A fresh rig per model keeps the log of one model out of the comparison for the next. The
    // expected lines are the same for all three: groups 00 to 19 in rising order, each with the
    // same default values.
    for (int model : {QX7150, QX8250E, QX9350}) {
        SCOPED_TRACE(model);
        StoredTestRig t(model);
        ASSERT_TRUE(t.Opened());
        EXPECT_TRUE(t.Rig().Stored().ResetSearchGroups());
        Strings expected;
        for (int g = 0; g < 20; ++g) {
            char line[32];
            std::snprintf(line, sizeof line, "SG%02d DL20 FR00 BK\\r", g);
            expected.push_back(line);
        }
        EXPECT_EQ(t.Received(), expected);
    }
}

TEST(StoredDataCommandsTest, AllMemoryNumbersTheRowsAndPausesEveryTwentyChannels)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    std::vector<Row> rows = MemoryRows(60);
    EXPECT_TRUE(t.Rig().Stored().WriteAllMemory(rows));

    // 60 channels with a pause after every 20 give three pauses, the last one after the final
    // channel.
    EXPECT_EQ(t.host.sleeps, (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(rows[0][1], "00");
    EXPECT_EQ(rows[0][2], "00");
    // Banks hold 50 channels, so row 49 is the last of bank 00 and row 59 becomes bank 01, channel
    // 59 - 50 = 09. The numbers are written back into the caller's rows, which is why `rows` is
    // not const.
    EXPECT_EQ(rows[49][2], "49");
    EXPECT_EQ(rows[59][1], "01");
    EXPECT_EQ(rows[59][2], "09");
    EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r[10].empty(); }));
    // The same call also fills the scan list in the rig state, so that list and the receiver's
    // channels describe the same 60 frequencies.
    EXPECT_EQ(t.Rig().State().sweep.scanChannelCount, 60);
    ASSERT_EQ(t.Rig().State().sweep.scanFrequencies.size(), 60u);
    EXPECT_DOUBLE_EQ(t.Rig().State().sweep.scanFrequencies[59], 145.0 + 59 * 0.0125);

    const SimStoredData stored = t.Stored();
    EXPECT_EQ(StoredChannels(stored), 60);
    ASSERT_TRUE(stored.memory[1][9].has_value());
    EXPECT_EQ(stored.memory[1][9]->frequencyHz, 145737500);
    EXPECT_EQ(stored.memory[1][9]->memo, "");
    const Strings sent = t.ReceivedStarting({"DE", "MX"});
    // One delete followed by 60 channel writes. The delete has to come first, or it would wipe the
    // channels just written.
    ASSERT_EQ(sent.size(), 61u);
    EXPECT_EQ(sent[0], "DE26\\r");
    EXPECT_EQ(sent[60], "MX0109 GA0 MP0 MF0145.737500 MD24 AT0 AN0 MT\\r");
}

TEST(StoredDataCommandsTest, AllMemoryStopsBeforeBankThirtyNine)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    // Two limits apply to 2100 rows. The scan list and the numbering take the first 2000, while
    // the receiver gets banks 00 to 38 only, which is 39 * 50 = 1950 channels. The call still
    // returns true and shows a message.
    std::vector<Row> rows = MemoryRows(2100);
    EXPECT_TRUE(t.Rig().Stored().WriteAllMemory(rows));
    EXPECT_EQ(t.host.messages, Strings{"Number of channels < 2000"});
    EXPECT_EQ(StoredChannels(t.Stored()), 1950);
    EXPECT_FALSE(t.Stored().memory[39][0].has_value());
    EXPECT_EQ(t.Rig().State().sweep.scanChannelCount, 2000);
    EXPECT_EQ(t.Rig().State().sweep.scanFrequencies.size(), 2000u);
    EXPECT_EQ(rows[1950][1], "39"); // numbered, but never written
    EXPECT_EQ(rows[2099][1], "07"); // beyond the first 2000: untouched
}

TEST(StoredDataCommandsTest, AllMemoryRefusesModesInvalidAtTheirFrequency)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    std::vector<Row> rows = {MemoryRow(145.0), MemoryRow(10.0, "FM"), MemoryRow(12.0, "")};
    EXPECT_FALSE(t.Rig().Stored().WriteAllMemory(rows));
    // Both bad rows are named in one message, run together without a separator, and still under
    // their own "07,007" because the check reports them as they came in.
    EXPECT_EQ(t.host.messages,
              Strings{"Memory Channel Error:07,007:0010.00000007,007:0012.000000"});
    // The memory has already been deleted when the modes are refused, and the valid row at 145 MHz
    // is not written either: one bad row stops the whole list.
    EXPECT_EQ(t.Received(), Strings{"DE26\\r"});

    // A mode the table does not know counts as FM: above 25 MHz the channel is written with
    // the band plan's mode.
    t.host.messages.clear();
    t.ClearLog();
    rows = {MemoryRow(145.0, ""), MemoryRow(146.0, "NFM")};
    EXPECT_TRUE(t.Rig().Stored().WriteAllMemory(rows));
    EXPECT_TRUE(t.host.messages.empty());
    const Strings sent = t.ReceivedStarting({"MX"});
    EXPECT_EQ(sent, (Strings{"MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MT\\r",
                             "MX0001 GA0 MP0 MF0146.000000 MD24 AT0 AN0 MT\\r"}));
}

// The receiver keeps 12 bytes of a memo; a character that does not fit whole stays out.
TEST(StoredDataCommandsTest, MemoryChannelMemoGoesOutAsWholeCharacters)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    EXPECT_TRUE(
        t.Rig().Stored().WriteMemoryChannel(MemoryRow(145.0, "FM", "Flughafen Z\xC3\xBCrich")));
    // "Flughafen Z" takes 11 bytes and the next letter is two bytes in UTF-8, which would make 13,
    // so the memo ends at 11. Unlike WriteAllMemory, this writer uses the row's own numbers: "07"
    // and "007" give MX0707.
    EXPECT_EQ(t.Received(), Strings{"MX0707 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTFlughafen Z\\r"});
}

// An empty list is an error raised as an exception, not a false result. The delete goes out before
// that, so the receiver's memory is erased even so.
TEST(StoredDataCommandsTest, AllMemoryOfAnEmptyListRaises)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    std::vector<Row> rows;
    try {
        t.Rig().Stored().WriteAllMemory(rows);
        ADD_FAILURE() << "no RigError";
    } catch (const RigError& e) {
        EXPECT_EQ(e.code, RIGERR_MEMORY_WRITE);
    }
    EXPECT_EQ(t.Received(), Strings{"DE26\\r"});
}

TEST(StoredDataCommandsTest, ScramblePassRecallsScrambledChannelsWithTheAudioMuted)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    // A gain other than zero makes it visible that the old value, and not a default, is restored
    // at the end.
    t.Sim([](SimReceiver& rx) { rx.State().settings.afGain = 35; });
    std::vector<Row> rows = {MemoryRow(145.0), MemoryRow(146.0, "FM", "", "ON", "3000")};
    t.ClearLog();
    EXPECT_TRUE(t.Rig().Stored().WriteAllMemory(rows));
    const Strings sent = t.ReceivedStarting({"AG", "MR", "SC"});
    // The number of SC commands is left open, so the test checks the first entries and the last
    // one. Only the second row has its scramble switch ON, hence the first recall is MR0001 and
    // not MR0000.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0], "AG\\r"); // the gain is read first
    EXPECT_EQ(sent[1], "AG000\\r");
    EXPECT_EQ(sent[2], "MR0001\\r");
    EXPECT_EQ(sent[3].substr(0, 2), "SC");
    EXPECT_EQ(sent.back(), "AG035\\r");
    EXPECT_EQ(t.Rig().State().settings.afGain, 35);
}

TEST(StoredDataCommandsTest, RefusedScrambleRecallRaisesWithTheAudioBack)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    t.Sim([](SimReceiver& rx) { rx.State().settings.afGain = 35; });
    t.Fault(SimFaultKind::Refuse, "MR");
    std::vector<Row> rows = {MemoryRow(146.0, "FM", "", "ON", "3000")};
    t.ClearLog();
    try {
        t.Rig().Stored().WriteAllMemory(rows);
        ADD_FAILURE() << "no RigError";
    } catch (const RigError& e) {
        EXPECT_EQ(e.code, RIGERR_MEMORY_WRITE);
    }
    const Strings sent = t.ReceivedStarting({"AG", "MR", "SC"});
    // No SC follows the refused recall, but the gain is restored before the exception leaves the
    // writer. Without that step a failure would leave the receiver muted.
    EXPECT_EQ(sent, (Strings{"AG\\r", "AG000\\r", "MR0000\\r", "AG035\\r"}));
}

TEST(StoredDataCommandsTest, SearchBankChecksLimitsAndAntennas)
{
    StoredTestRig t(QX9350);
    ASSERT_TRUE(t.Opened());
    RigCore& rig = t.Rig();
    // The row below is for bank 04 as well; the limits in the state follow a row because it
    // describes the current bank.
    RigStatePreset::Of(rig).status.searchBank = 4;
    const Row refused = {"04", "3200.000000", "3300.000000", "010.000", "OFF", "FM",
                         "",   "Ant 2",       "Satellite",   ""};
    EXPECT_FALSE(rig.Stored().WriteSearchBank(refused));
    // The refusal is decided on the host, as nothing reached the receiver. Only the antenna keeps
    // this row back: the same limits pass with "Ant 1" below.
    EXPECT_TRUE(t.Received().empty());
    // The current bank's limits follow the row even when it is refused.
    EXPECT_DOUBLE_EQ(rig.State().sweep.lowerMhz, 3200.0);
    EXPECT_DOUBLE_EQ(rig.State().sweep.upperMhz, 3300.0);
    EXPECT_DOUBLE_EQ(rig.State().sweep.pollFrequencyMhz, 3200.0);

    Row accepted = refused;
    accepted[7] = "Ant 1";
    accepted[8] = "A text longer than twelve";
    EXPECT_TRUE(rig.Stored().WriteSearchBank(accepted));
    // The text is cut to 12 bytes: "A text longer than twelve" goes out as "A text longe".
    EXPECT_EQ(t.Received(), Strings{"SE04 SL3200.000000 SU3300.000000 ST010.000 AU0 MD00 AT0 "
                                    "AN1 TTA text longe\\r"});

    // The receiver keeps 12 bytes of a text; what goes out ends on a whole character.
    t.ClearLog();
    accepted[8] = "Flughafen Z\xC3\xBCrich";
    EXPECT_TRUE(rig.Stored().WriteSearchBank(accepted));
    EXPECT_EQ(t.Received(), Strings{"SE04 SL3200.000000 SU3300.000000 ST010.000 AU0 MD00 AT0 "
                                    "AN1 TTFlughafen Z\\r"});

    t.ClearLog();
    EXPECT_FALSE(rig.Stored().WriteSearchBank(
        {"05", "0010.000000", "0030.000000", "010.000", "OFF", "AM", "", "Ant 1", "", ""}));
    EXPECT_FALSE(rig.Stored().WriteSearchBank(
        {"05", "0000.001000", "0030.000000", "010.000", "OFF", "AM", "", "Ant 2", "", ""}));
    // The carriage return inside the text is what matters here. It ends a command on this link, so
    // sending it would split the row into two commands.
    EXPECT_FALSE(rig.Stored().WriteSearchBank(
        {"05", "0030.000000", "0040.000000", "010.000", "OFF", "AM", "", "Ant 1", "x\ry", ""}));
    EXPECT_TRUE(t.Received().empty());
}

TEST(StoredDataCommandsTest, PassListSkipsDisabledRowsSilently)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    EXPECT_TRUE(t.Rig().Stored().WriteSearchPassList({
        {"00", "1", "0145.000000", "", "ON"},
        {"00", "2", "0146.000000", "", "OFF"},
        {"01", "1", "0430.000000", "0430.100000", "ON"},
    }));
    // The old list is cleared first, so the rows replace it rather than add to it. A row with an
    // empty second frequency sends one value, and a row with both sends the pair.
    EXPECT_EQ(t.Received(),
              (Strings{"PD%%\\r", "PW00 0145.000000\\r", "PW01 0430.000000 0430.100000\\r"}));
    const SimStoredData stored = t.Stored();
    ASSERT_EQ(stored.passes[0].size(), 1u);
    ASSERT_EQ(stored.passes[1].size(), 1u);
    EXPECT_EQ(stored.passes[1][0].bandHz, 430100000);
}

TEST(StoredDataCommandsTest, ScanGroupIsWrittenDirectly)
{
    StoredTestRig t(QX8250E);
    ASSERT_TRUE(t.Opened());
    RigCore& rig = t.Rig();
    EXPECT_TRUE(rig.Stored().WriteScanGroup({"02", "1.5", "10", "ON", "03->04->"}));
    EXPECT_FALSE(rig.Stored().WriteScanGroup({"02", "1.5", "61", "ON", ""}));
    // The delay of 1.5 goes out in tenths as DL15, ON becomes ML1, and the link "03->04->" loses
    // its arrows to become BK0304. The second row, with 61 in the third column, is refused without
    // sending anything, so one command is logged for two calls.
    EXPECT_EQ(t.Received(), Strings{"MG02 DL15 FR10 XMFF ML1 BK0304\\r"});
    EXPECT_EQ(t.Stored().memoryGroups[2].link, "0304");

    t.Fault(SimFaultKind::Refuse, "MG");
    EXPECT_FALSE(rig.Stored().WriteScanGroup({"02", "1.5", "10", "ON", ""}));
    // Only a "?" counts: an unanswered write is taken as done.
    t.Sim([](SimReceiver& rx) { rx.Faults().Clear(); });
    t.Fault(SimFaultKind::Silent, "MG");
    EXPECT_TRUE(rig.Stored().WriteScanGroup({"02", "1.5", "10", "ON", ""}));
}

TEST(StoredDataCommandsTest, AntennaProgramReportsEachRefusedItem)
{
    StoredTestRig t(QX8250E);
    ASSERT_TRUE(t.Opened());
    // The result is true although one item was refused: the message reports that item and the
    // others are still written.
    EXPECT_TRUE(t.Rig().Stored().WriteAntennaProgram({
        {"0025.000000", "0100.000000", "Ant 1"},
        {"0020.000000", "0030.000000", "Ant 1"}, // 20 MHz is below 25 MHz
        {"0100.000000", "0200.000000", "Ant 3"},
    }));
    EXPECT_EQ(t.host.messages, Strings{"Ant Prg Error"});
    EXPECT_EQ(t.Received(), (Strings{"AD%%\\r", "AP1 0025.000000 0100.000000\\r",
                                     "AP3 0100.000000 0200.000000\\r"}));

    // The same "Ant 3" item that the QX8250E accepted is refused on the rig's default model,
    // before anything is sent.
    StoredTestRig model0;
    ASSERT_TRUE(model0.Opened());
    EXPECT_FALSE(
        model0.Rig().Stored().WriteAntennaProgramEntry({"0100.000000", "0200.000000", "Ant 3"}));
    EXPECT_TRUE(model0.Received().empty());
}

} // namespace
