/*
 * Checks that stored data read from the simulated receiver comes back as command lines which, sent
 * again, rebuild the same data. `Fill` writes a varied data set through the writers and keeps the
 * command texts; the tests then run `ReadAllForBackup`, and in places `SendBackupLines`, and
 * compare the lines. Other tests put data straight into the simulator or inject cut, refused and
 * silent replies, to show when a backup counts as complete and whether later lists still line up
 * with their requests. The last one covers reading and starting a single search bank.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/text/NumberText.h"
#include "receiver/RigStatePreset.h"
#include "tests/receiver/StoredTestRig.h"

namespace {

using stored_test::StoredTestRig;
using Row = StoredRow;
using Strings = std::vector<std::string>;

// Two digits with a leading zero, the form in which banks and groups are numbered in the commands.
std::string Two(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A text shorter than `head` compares unequal and does not throw, so short lines such as "?" can
// be tested too.
bool StartsWith(const std::string& text, const std::string& head)
{
    return text.compare(0, head.size(), head) == 0;
}

// Keeps the order of the lines, so the result can be compared with an ordered list.
Strings Starting(const Strings& lines, const std::string& head)
{
    Strings picked;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(picked),
                 [&](const std::string& l) { return StartsWith(l, head); });
    return picked;
}

// A receiver full of stored data, written through the writers; the texts they sent are kept
// so the read-back can be compared with them.
struct Filled
{
    // Each list is in the order in which the read-back returns it, so a test can join them end to
    // end. Search banks have no list, because their read-back lines carry more fields than the
    // written command; the test spells those out.
    Strings memory, titles, searchGroups, memoryGroups, passes, antennas;
};

// Returns the texts without the closing carriage return, as the read-back lines have none. The
// edge cases are chosen on purpose: lists filled to their limit beside short ones, linked groups,
// and channels at the start and end of banks.
Filled Fill(StoredTestRig& t)
{
    RigCore& rig = t.Rig();
    Filled f;
    std::string errors;

    std::vector<Row> banks = {
        {"00", "0118.000000", "0137.000000", "025.000", "OFF", "AM(IF6k)", "RF Amp:OFF Att:-10dB",
         "Ant 1", "Air band", ""},
        {"03", "0430.000000", "0440.000000", "012.500", "ON", "NFM(IF15k)", "RF Amp:ON Att:0dB",
         "Ant 2", "UHF", ""},
    };
    for (const Row& row : banks) {
        EXPECT_TRUE(rig.Stored().WriteSearchBank(row));
    }

    // A full pass list (30) on bank 00 and a short one on bank 01.
    std::vector<Row> passRows;
    // A full list is the case where a reader that relies on a free slot to find the end would
    // fail. The frequencies run from 120.000 to 120.725 MHz in steps of 25 kHz, so no two entries
    // are alike.
    for (int k = 0; k < 30; ++k) {
        passRows.push_back({"00", "", NumberText::Frequency(120.0 + k * 0.025), "", "ON"});
    }
    passRows.push_back({"01", "", "0433.000000", "0433.100000", "ON"});
    EXPECT_TRUE(rig.Stored().WriteSearchPassList(passRows));
    for (const Row& row : passRows) {
        f.passes.push_back(rig.Stored().BuildSearchPassCommand(row, errors));
    }

    // Groups go from 19 down to 0 because the read-back returns them in that order; counting up
    // would make `f.searchGroups` differ from the lines. Group 5 has its own delay, time and
    // links, so a mix-up between groups shows.
    for (int g = 19; g >= 0; --g) {
        const Row row = {Two(g), g == 5 ? "3.5" : "2.0", g == 5 ? "12" : "00",
                         "OFF",  g == 0 ? "ON" : "OFF",  g == 5 ? "00->03->" : ""};
        EXPECT_TRUE(rig.Stored().WriteSearchGroup(row));
        f.searchGroups.push_back(rig.Stored().BuildSearchGroupCommand(row, errors));
    }

    for (int b = 0; b < 40; ++b) {
        const Row row = {Two(b), b == 2 ? "Marine" : "Bank" + Two(b), "50"};
        const std::string text = rig.Stored().BuildBankTitleCommand(row, errors);
        // The title is built and sent in two steps here. The carriage return is added for sending
        // only, and `f.titles` keeps the text without it.
        EXPECT_TRUE(rig.Link().SendCommand(text + "\r"));
        f.titles.push_back(text);
    }

    // Listed by rising bank and channel, as the read-back finds them. The gaps between 00, 02 and
    // 15 check that unused channels give no line, and bank 38, channel 49 is the last one that
    // WriteAllMemory would also reach.
    const std::vector<Row> channels = {
        {"0145.000000", "00", "00", "FM", "", "RF Amp:OFF Att:0dB", "Ant 1", "", "", "", "Tower",
         "", "", "OFF", "", "", ""},
        {"0156.800000", "00", "02", "FM", "", "", "Ant 2", "", "", "", "Ch16", "", "", "ON", "", "",
         ""},
        {"0000.594000", "00", "15", "AM", "", "", "", "", "", "", "Radio", "", "", "OFF", "", "",
         ""},
        {"1296.000000", "38", "49", "", "", "", "", "", "", "", "23cm", "", "", "OFF", "", "", ""},
    };
    for (const Row& row : channels) {
        EXPECT_TRUE(rig.Stored().WriteMemoryChannel(row));
        f.memory.push_back(rig.Stored().BuildMemoryCommand(row, errors));
    }

    for (int g = 19; g >= 0; --g) {
        const Row row = {Two(g), "2.0", "05", g == 0 ? "ON" : "OFF", g == 1 ? "00->38->" : ""};
        EXPECT_TRUE(rig.Stored().WriteScanGroup(row));
        f.memoryGroups.push_back(rig.Stored().BuildScanGroupCommand(row, errors));
    }

    // A full antenna program (10) for antenna 1 and two items for antenna 2.
    std::vector<Row> items;
    // Ten ranges that do not overlap, from 25 to 124 MHz up to 925 to 1024 MHz.
    for (int k = 0; k < 10; ++k) {
        items.push_back({NumberText::Frequency(25.0 + k * 100.0),
                         NumberText::Frequency(124.0 + k * 100.0), "Ant 1"});
    }
    items.push_back({NumberText::Frequency(1100.0), NumberText::Frequency(1200.0), "Ant 2"});
    items.push_back({NumberText::Frequency(1300.0), NumberText::Frequency(1400.0), "Ant 2"});
    EXPECT_TRUE(rig.Stored().WriteAntennaProgram(items));
    for (const Row& row : items) {
        f.antennas.push_back(rig.Stored().BuildAntennaProgramCommand(row));
    }
    EXPECT_EQ(errors, "");
    EXPECT_TRUE(t.host.messages.empty());
    return f;
}

TEST(StoredDataReadBackTest, ReadBackGivesTheWrittenCommandsInRestoreOrder)
{
    StoredTestRig t(QX8250E);
    ASSERT_TRUE(t.Opened());
    const Filled f = Fill(t);

    bool complete = false;
    const Strings lines = t.Rig().ReadBack().ReadAllForBackup(&complete);
    EXPECT_TRUE(complete);

    // These are the settings from `Fill` as codes: "RF Amp:OFF Att:-10dB" reads back as AT2, "RF
    // Amp:ON Att:0dB" as AT0, and the ON in the fifth column as AU1. IF and SH are present
    // although the written rows have no column for them.
    Strings expected = {
        "SE00 SL0118.000000 SU0137.000000 ST025.000 AU0 MD27 IF05 SH+00.000 AT2 AN1TTAir band",
        "SE03 SL0430.000000 SU0440.000000 ST012.500 AU1 MD24 IF05 SH+00.000 AT0 AN2TTUHF",
    };
    // The order is part of the check: search banks, passes, search groups, titles, channels,
    // memory groups, antenna program. The lines are sent back in this same order.
    expected.insert(expected.end(), f.passes.begin(), f.passes.end());
    expected.insert(expected.end(), f.searchGroups.begin(), f.searchGroups.end());
    expected.insert(expected.end(), f.titles.begin(), f.titles.end());
    expected.insert(expected.end(), f.memory.begin(), f.memory.end());
    expected.insert(expected.end(), f.memoryGroups.begin(), f.memoryGroups.end());
    expected.insert(expected.end(), f.antennas.begin(), f.antennas.end());
    EXPECT_EQ(lines, expected);

    // Each list was read to its end line and one line more, nothing beyond.
    const Strings sent = t.Received();
    const auto pr00 = std::find(sent.begin(), sent.end(), "PR00\\r");
    ASSERT_NE(pr00, sent.end());
    // Bank 00 has the full list of 30 passes, and the next command after its request is already
    // the one for bank 01.
    EXPECT_EQ(*(pr00 + 1), "PR01\\r");
}

TEST(StoredDataReadBackTest, FullBackupRestoresToTheSameData)
{
    StoredTestRig t(QX9350);
    ASSERT_TRUE(t.Opened());
    Fill(t);
    bool complete = false;
    const Strings backup = t.Rig().ReadBack().ReadAllForBackup(&complete);
    ASSERT_TRUE(complete);

    // The connection wrote scan lists over it meanwhile.
    RigCore& rig = t.Rig();
    // Replaces the whole memory with a single channel, and the next call replaces the pass list,
    // so the restore has real damage to undo.
    std::vector<Row> scan = {
        {"0100.000000", "", "", "FM", "", "", "", "", "", "", "", "", "", "", "", "", ""}};
    rig.Stored().WriteAllMemory(scan);
    rig.Stored().WriteSearchPassList({{"05", "", "0200.000000", "", "ON"}});

    // What the view does at disconnect.
    rig.Stored().DeleteAllSearchBanks();
    rig.Stored().ClearAntennaProgram();
    rig.Stored().DeleteAllMemory();
    // Reset here so that the count covers the restore alone: ten pumps for each line sent, which
    // keeps the host responsive during a long restore.
    t.host.pumped = 0;
    EXPECT_TRUE(rig.ReadBack().SendBackupLines(backup));
    EXPECT_EQ(t.host.pumped, 10 * static_cast<int>(backup.size()));

    const Strings again = rig.ReadBack().ReadAllForBackup(&complete);
    EXPECT_TRUE(complete);
    EXPECT_EQ(again, backup);
}

TEST(StoredDataReadBackTest, SearchBankLinesTakeTheWriteForms)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    // Set directly in the simulator because the test needs a raw attenuator value. The receiver
    // reports it as "11", while the write command for the same setting is AT4; a line that kept
    // the 11 would not be in the form a restore sends.
    t.Sim([](SimReceiver& rx) {
        SimStoredData::SearchBank bank;
        bank.lowerHz = 76000000;
        bank.upperHz = 90000000;
        bank.stepKhz = 100.0;
        bank.mode = "21";
        bank.attenuator = 6; // automatic, read back as "11"
        bank.antenna = 1;
        bank.text = "FM";
        rx.State().stored.searchBanks[7] = bank;
    });
    const Strings lines = t.Rig().ReadBack().ReadAllForBackup();
    EXPECT_EQ(Starting(lines, "SE"),
              Strings{"SE07 SL0076.000000 SU0090.000000 ST100.000 AU0 MD21 IF05 SH+00.000 AT4 "
                      "AN1TTFM"});
}

TEST(StoredDataReadBackTest, RefusedSearchBankEndsTheReadBack)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    t.Sim([](SimReceiver& rx) {
        for (int b = 0; b < 5; ++b) {
            SimStoredData::SearchBank bank;
            bank.lowerHz = 100000000;
            bank.upperHz = 110000000;
            bank.mode = "24";
            rx.State().stored.searchBanks[b] = bank;
        }
    });
    t.Fault(SimFaultKind::Refuse, "SR03");
    // Starts as true, so the check below passes only if the read-back itself sets it to false.
    bool complete = true;
    const Strings lines = t.Rig().ReadBack().ReadAllForBackup(&complete);
    EXPECT_FALSE(complete);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Starting(lines, "SE").size(), 3u);
    // Banks 00 to 02 gave their lines, and nothing was asked after the refusal: neither bank 04
    // nor the passes, groups and titles that normally follow.
    EXPECT_EQ(t.Received().back(), "SR03\\r");
}

TEST(StoredDataReadBackTest, EmptyListsGiveNoLinesAndStayInStep)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    bool complete = false;
    const Strings lines = t.Rig().ReadBack().ReadAllForBackup(&complete);
    EXPECT_TRUE(complete);
    // Only the one-line replies: 20 search groups, 40 titles, 20 memory groups.
    ASSERT_EQ(lines.size(), 80u);
    // The first line is group 19, as groups are read downwards, while titles run upwards from 00.
    // With 20 groups and 40 titles in front, the memory groups start at index 20 + 40 = 60.
    EXPECT_EQ(lines[0], "SG19 DL20 FR00 BK");
    EXPECT_EQ(lines[20], "MW00 MC50 TT");
    EXPECT_EQ(lines[60], "MG19 DL20 FR00 BK");
}

TEST(StoredDataReadBackTest, CutOrRefusedListsAreReportedIncompleteAndTheRestStaysInStep)
{
    struct Case
    {
        const char* name;
        SimFaultKind kind;
        const char* target;
        int amount;
        Strings pass00;
    };
    const Case cases[] = {
        {"end line cut", SimFaultKind::Short, "PR00", 7, {"PW00 0120.000000", "PW00 0120.025000"}},
        // The end line and part of the line before are lost: the list ends on the silence.
        {"last entry cut", SimFaultKind::Short, "PR00", 25, {"PW00 0120.000000"}},
        {"list refused", SimFaultKind::Refuse, "PR00", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredTestRig t;
        ASSERT_TRUE(t.Opened());
        // Bank 01 has an entry of its own, so the test can see whether the list after the damaged
        // one is still matched to its own request.
        t.Rig().Stored().WriteSearchPassList({{"00", "", "0120.000000", "", "ON"},
                                              {"00", "", "0120.025000", "", "ON"},
                                              {"01", "", "0121.000000", "", "ON"}});
        t.Fault(c.kind, c.target, c.amount);
        bool complete = true;
        const Strings lines = t.Rig().ReadBack().ReadAllForBackup(&complete);
        EXPECT_FALSE(complete);
        Strings passes = c.pass00;
        passes.push_back("PW01 0121.000000");
        // A damaged list keeps the entries that arrived whole, and the pass of bank 01 follows as
        // usual. Unlike a refused search bank, this does not end the read-back.
        EXPECT_EQ(Starting(lines, "PW"), passes);
        EXPECT_EQ(Starting(lines, "SG").size(), 20u);
        EXPECT_EQ(lines.back(), "MG00 DL20 FR00 BK");
    }
}

// A refusal is the receiver's answer for that item and is restored as it came; only what did
// not come whole leaves the backup incomplete.
TEST(StoredDataReadBackTest, OnlyALostChannelOrTitleMakesTheBackupIncomplete)
{
    struct Case
    {
        const char* name;
        SimFaultKind kind;
        const char* target;
        int amount;
        std::size_t lines;
        bool complete;
    };
    // An undisturbed backup has 80 fixed lines plus the two channels, so 82. The cut channel is
    // dropped, which leaves 81. The silent title ends the run after 20 search groups and titles 00
    // to 04, which makes 25.
    const Case cases[] = {
        {"channel cut short", SimFaultKind::Short, "MA0003", 4, 81, false},
        {"title refused", SimFaultKind::Refuse, "MW05", 0, 82, true}, // kept as "?"
        {"title silent", SimFaultKind::Silent, "MW05", 0, 25, false}, // the receiver is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredTestRig t;
        ASSERT_TRUE(t.Opened());
        EXPECT_TRUE(t.Rig().Stored().WriteMemoryChannel(
            {"0145.000000", "00", "03", "FM", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
        EXPECT_TRUE(t.Rig().Stored().WriteMemoryChannel(
            {"0146.000000", "00", "04", "FM", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
        t.Fault(c.kind, c.target, c.amount);
        // Starts as the opposite of the expected value, so a read-back that leaves the flag alone
        // fails the case.
        bool complete = !c.complete;
        const Strings lines = t.Rig().ReadBack().ReadAllForBackup(&complete);
        EXPECT_EQ(complete, c.complete);
        EXPECT_EQ(lines.size(), c.lines);
    }
}

TEST(StoredDataReadBackTest, ChannelListOfABank)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    t.Sim([](SimReceiver& rx) {
        for (int c : {0, 2, 15, 49}) {
            rx.State().stored.memory[6][c] = SimStoredData::Channel{};
        }
    });
    EXPECT_EQ(t.Rig().ReadBack().ReadBankChannelList(6), (std::vector<int>{0, 2, 15, 49}));
    EXPECT_TRUE(t.Rig().ReadBack().ReadBankChannelList(7).empty());
    t.Fault(SimFaultKind::Refuse, "MZ");
    // A refused map gives the same empty list as a bank without channels, so a caller cannot tell
    // the two apart by the result.
    EXPECT_TRUE(t.Rig().ReadBack().ReadBankChannelList(6).empty());

    // The map has bits up to channel 103; those past channel 49 name no channel.
    t.Sim([](SimReceiver& rx) {
        // The refusal set above has to go first, or the replacement handler's reply would not be
        // the one received.
        rx.Faults().Clear();
        rx.Commands().Add("MZ", [](SimReceiver&, const SimCommand&) {
            // The map is in hex with the lowest bit of each byte first. Byte 0 is 05, bits 0 and
            // 2, so channels 0 and 2. Byte 6 is 0E, bits 1 to 3, so channels 6 * 8 + 1 = 49 to 51,
            // of which only 49 exists. The twelve F digits cover channels 56 to 103. In all, 26
            // digits make 104 bits.
            return SimReply::Bytes("MZ06 04 0500000000000E" + std::string(12, 'F') + "\r\n");
        });
    });
    EXPECT_EQ(t.Rig().ReadBack().ReadBankChannelList(6), (std::vector<int>{0, 2, 49}));
}

TEST(StoredDataReadBackTest, RestoreSendsEveryLineAndReportsARefusal)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    t.Fault(SimFaultKind::Refuse, "MW01");
    const Strings lines = {"MW00 MC50 TTa", "MW01 MC50 TTb", "MW02 MC50 TTc", "MW03 MC50 TTd",
                           std::string(1500, 'x')};
    // One refused line makes the result false but does not stop the restore: the lines after it
    // are still sent, and title 03 arrives.
    EXPECT_FALSE(t.Rig().ReadBack().SendBackupLines(lines));
    const Strings sent = t.Received();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[3], "MW03 MC50 TTd\\r");
    // An overlong line is cut to 1022 characters, and the carriage return is added after the cut,
    // so the command is still ended properly.
    EXPECT_EQ(sent[4], std::string(1022, 'x') + "\\r");
    EXPECT_EQ(t.host.pumped, 50);
    EXPECT_EQ(t.Stored().titles[3].title, "d");
}

// A receiver that has stopped answering ends a read-back or a restore within seconds: not a
// second per line for minutes, and a restore nobody heard is not reported as done.
TEST(StoredDataReadBackTest, ASilentReceiverEndsReadBackAndRestoreWithinSeconds)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    t.Fault(SimFaultKind::Silent, "");

    std::int64_t start = t.host.nowMs;
    bool complete = true;
    EXPECT_TRUE(t.Rig().ReadBack().ReadAllForBackup(&complete).empty());
    EXPECT_FALSE(complete);
    // Measured on the host's simulated clock, so the test does not have to wait for the timeouts
    // itself.
    EXPECT_LE(t.host.nowMs - start, 3000);

    // The restore takes the second silent line for a lost link.
    start = t.host.nowMs;
    t.ClearLog();
    try {
        t.Rig().ReadBack().SendBackupLines(Strings(400, "MW00 MC50 TTa"));
        ADD_FAILURE() << "the lost link was not raised";
    } catch (const RigError& error) {
        EXPECT_EQ(error.code, RIGERR_LINK_LOST);
    }
    // Two of the 400 lines were sent before the exception. A refusal would only have made the
    // result false, whereas silence ends the restore.
    EXPECT_EQ(t.Received().size(), 2u);
    EXPECT_LE(t.host.nowMs - start, 3000);
}

TEST(StoredDataReadBackTest, SearchBankFieldsAndStart)
{
    StoredTestRig t;
    ASSERT_TRUE(t.Opened());
    RigCore& rig = t.Rig();
    ASSERT_TRUE(rig.Stored().WriteSearchBank({"03", "0430.000000", "0440.000000", "012.500", "OFF",
                                              "NFM(IF15k)", "", "Ant 1", "UHF", ""}));
    // The fields are returned as the receiver's codes and not as the labels that were written:
    // "NFM(IF15k)" comes back as "24" and "05". The antenna keeps its trailing blank.
    EXPECT_EQ(rig.ReadBack().ReadSearchBank(3),
              (Strings{"03", "0430.000000", "0440.000000", "012.500", "0", "24", "05", "+00.000",
                       "00", "1 ", "UHF"}));
    // A bank with nothing stored and a bank number out of range both give an empty list.
    EXPECT_TRUE(rig.ReadBack().ReadSearchBank(4).empty());
    EXPECT_TRUE(rig.ReadBack().ReadSearchBank(40).empty());

    t.ClearLog();
    EXPECT_FALSE(rig.States().StartSearchBank(40));
    EXPECT_TRUE(t.ReceivedStarting({"SS"}).empty());

    RigStatePreset::Of(rig).status.operatingState = STATE_SEARCH;
    // The counter and the clock get known values here, so the checks below can tell that the start
    // made one status poll and stamped `pollClock` with the current time.
    t.Rig().statusPolls = 0;
    t.host.nowMs = 5000;
    t.ClearLog();
    EXPECT_TRUE(rig.States().StartSearchBank(3));
    // The bank is read before it is started, because its limits and step go into the sweep state.
    // The SS command comes last, so a bank that cannot be read is not started.
    EXPECT_EQ(t.Received(), (Strings{"SR03\\r", "IF\\r", "SS03\\r"}));
    EXPECT_EQ(rig.State().status.searchBank, 3);
    EXPECT_EQ(rig.State().status.operatingState, STATE_SEARCH);
    EXPECT_DOUBLE_EQ(rig.State().sweep.lowerMhz, 430.0);
    EXPECT_DOUBLE_EQ(rig.State().sweep.pollFrequencyMhz, 430.0);
    EXPECT_DOUBLE_EQ(rig.State().sweep.upperMhz, 440.0);
    EXPECT_DOUBLE_EQ(rig.State().sweep.stepKhz, 12.5);
    EXPECT_EQ(rig.State().sweep.pollClock, 5000);
    EXPECT_EQ(t.Rig().statusPolls, 1);

    // An empty bank leaves the search where it was.
    EXPECT_FALSE(rig.States().StartSearchBank(4));
    EXPECT_EQ(rig.State().status.searchBank, 3);
}

} // namespace
