/*
 * Runs ListTransfer against a simulated receiver and checks both the commands that reach it and
 * the state left in the lists. A test fills tables with AddRows, calls a transfer method, then
 * reads the logged commands, the channels the simulator holds and what the fake host recorded.
 * Where commands are counted or must be absent, Link().Forget() comes first, so that earlier
 * traffic does not mix in. The tests follow the order of use: the sync after connect, the writing
 * of scan channels, then the scan starts that depend on such a write. Position in the bank
 * rotation is kept in transfer.nextScanBank between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/ListTransfer.h"
#include "controllers/RunMode.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/ListTransferFixture.h"

namespace {

// Group 19 as it is expected when no group link applies: after BK come two-digit bank numbers, 00
// to 37 without a gap. The doubled backslash makes the text end in a backslash and the letter r,
// the form in which the log shows a carriage return.
constexpr const char* kGroup19Default =
    "MG19 DL10 FR00 BK000102030405060708091011121314151617181920212223242526272829303132333435"
    "3637\\r";

class ListTransferTest : public TransferFixture
{
protected:
    // The one fake host fills two interface arguments, so calls made through either are recorded
    // in the same object. The base fixture is built before this member, which is why Rig(), lists
    // and host can be used here.
    ListTransfer transfer{Rig(), lists, host, host};
};

// The model whose range reaches above 3150 MHz, where only antenna 1 serves.
class ListTransferWideTest : public TransferFixture
{
protected:
    // The model has to reach the base constructor, because the transfer member is built on the
    // base's rig straight afterwards.
    ListTransferWideTest() : TransferFixture(QX9350) {}
    ListTransfer transfer{Rig(), lists, host, host};
};

// ---------------------------------------------------------------------------------------------
// After connect
// ---------------------------------------------------------------------------------------------

TEST_F(ListTransferWideTest, SyncRepairsOrRemovesRefusedSearchBanksWithoutMarkingTheList)
{
    // One row for each outcome: 00 and 03 pass unchanged, 01 is repaired in place and 02 is taken
    // out of the list.
    AddRows(LIST_SEARCH_BANK, {
                                  {"00", "0118.000000", "0137.000000", "025.000", "OFF", "AM",
                                   "RF Amp:OFF Att:0dB", "Ant 1", "AIR", ""},
                                  // Antenna 2 cannot go above 3150 MHz; antenna 1 can.
                                  {"01", "3200.000000", "3300.000000", "100.000", "OFF", "FM",
                                   "RF Amp:OFF Att:0dB", "Ant 2", "HIGH", ""},
                                  // Below the lower limit: no repair helps.
                                  {"02", "0000.001000", "0001.000000", "001.000", "OFF", "AM",
                                   "RF Amp:OFF Att:0dB", "Ant 1", "LOW", ""},
                                  {"03", "0430.000000", "0440.000000", "012.500", "OFF", "FM",
                                   "RF Amp:OFF Att:0dB", "Ant 1", "UHF", ""},
                              });
    // Drops the traffic so far; the exact count of four commands below depends on it.
    Link().Forget();
    transfer.SyncTablesToReceiver();

    const DataTable& banks = lists.Table(LIST_SEARCH_BANK);
    ASSERT_EQ(banks.RowCount(), 3);
    // Row 1 is still bank 01 because a repair keeps the row. Row 2 is now bank 03, moved up one
    // place by the removal of bank 02.
    EXPECT_EQ(banks.GetCell(1, SEARCHBANK_NO), "01");
    EXPECT_EQ(banks.GetCell(1, SEARCHBANK_MODE), "AM(IF6k)");
    EXPECT_EQ(banks.GetCell(1, SEARCHBANK_ANTENNA), "Ant 1");
    EXPECT_EQ(banks.GetCell(2, SEARCHBANK_NO), "03");
    EXPECT_FALSE(banks.IsModified());
    EXPECT_EQ(host.messages, (std::vector<std::string>{"Illegal Search Bank 01 -> AM(IF6k),Ant 1",
                                                       "Illegal Search Bank 02"}));
    const std::vector<std::string> sent = Link().Received({"DE27", "SE"});
    // Four commands leave no room for an SE02 or for a second SE01: one DE27 comes first, then the
    // three remaining banks in list order.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], "DE27\\r");
    EXPECT_EQ(sent[1].substr(0, 4), "SE00");
    EXPECT_EQ(sent[2].substr(0, 4), "SE01");
    EXPECT_EQ(sent[3].substr(0, 4), "SE03");
}

TEST_F(ListTransferTest, SyncRemovesRefusedAntennaProgramItemsAndSelectsTheLastEnabledGroup)
{
    // The middle row, index 1, is the refused one; the same index appears in the message "Antenna
    // Program Error:1". After its removal the 100 MHz row takes index 1.
    AddRows(LIST_ANTENNA, {{"0030.000000", "0100.000000", "Ant 1"},
                           {"0020.000000", "0030.000000", "Ant 1"}, // 20 MHz needs antenna 2
                           {"0100.000000", "0500.000000", "Ant 1"}});
    // Two groups are ON, 03 and 07, and the later one must win the selection. Group 05 is OFF but
    // is still written. In the command, "2.0" turns into DL20 and "00->01->" into BK0001.
    AddRows(LIST_SEARCH_GROUP, {{"03", "2.0", "00", "", "ON", "00->01->"},
                                {"05", "2.0", "00", "", "OFF", ""},
                                {"07", "2.0", "00", "", "ON", "02->"}});
    Link().Forget();
    transfer.SyncTablesToReceiver();

    const DataTable& program = lists.Table(LIST_ANTENNA);
    ASSERT_EQ(program.RowCount(), 2);
    EXPECT_EQ(program.GetCell(1, ANTENNA_LOWER_FREQ), "0100.000000");
    EXPECT_FALSE(program.IsModified());
    EXPECT_EQ(host.messages, std::vector<std::string>{"Antenna Program Error:1"});

    const std::vector<std::string> groups = Link().Received({"SG"});
    ASSERT_EQ(groups.size(), 24u); // 20 reset, 3 rows, the selection
    EXPECT_EQ(groups[0], "SG00 DL20 FR00 BK\\r");
    // Indexes 0 to 19 are the reset of the twenty groups, so index 20 is the first row of the
    // list. The selection has to be last, after the group it names has been written.
    EXPECT_EQ(groups[20], "SG03 DL20 FR00 BK0001\\r");
    EXPECT_EQ(groups.back(), "SG07 !\\r");

    // The vector is compared whole, so a step that is added, dropped or moved fails here.
    EXPECT_EQ(host.progress,
              (std::vector<std::string>{"Write Search Bank...", "Write Pass Freq.(Search)...",
                                        "Write Antenna Program...", "Write Search Group..."}));
    EXPECT_EQ(host.events.back(), "hide");
}

// ---------------------------------------------------------------------------------------------
// Scan lists
// ---------------------------------------------------------------------------------------------

TEST_F(ListTransferTest, MemoryScansWithoutLinkVisitTheBanksThatHoldChannelsInTurn)
{
    AddRows(LIST_MEMORY,
            {MemoryRow("0145.000000", "03", "000"), MemoryRow("0146.000000", "03", "001"),
             MemoryRow("0430.000000", "10", "005")});
    // Banks 03 and 10 hold channels. The first call finds 03, the second goes on from 4 and finds
    // 10, and the third runs past the end and wraps round to 03.
    const std::vector<std::int64_t> expectedFirst = {145000000, 430000000, 145000000};
    for (const std::int64_t hz : expectedFirst) {
        Link().Forget();
        ASSERT_TRUE(transfer.WriteScanChannels(ListTransfer::kMemoryScan));
        // The channels land in receiver bank 0 from channel 0 on, whatever bank they have in the
        // list; that is why position 0/0 is read in each pass.
        EXPECT_EQ(ChannelHz(0, 0), hz);
        EXPECT_EQ(Link().Received({"MG"}), std::vector<std::string>{kGroup19Default});
    }
    EXPECT_EQ(ChannelCount(), 2); // bank 03 again
    // The view's own rows keep their banks; only the copies were renumbered.
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(2, MEMORY_BANK), "10");
    // One past bank 03, the bank used last, so a further call would start its search at 4.
    EXPECT_EQ(transfer.nextScanBank, 4);
}

TEST_F(ListTransferTest, AnEnabledGroupLinkChainsItsBanksFromReceiverBankZero)
{
    // Group 00 is OFF, and of the two that are ON the first one, 01, is used. Its cells "3.0" and
    // "07" show up again as DL30 and FR07 in the group command.
    AddRows(LIST_MEMORY_GROUP, {{"00", "1.0", "05", "OFF", "01->"},
                                {"01", "3.0", "07", "ON", "07->02->"},
                                {"02", "1.0", "05", "ON", "05->"}});
    AddRows(LIST_MEMORY,
            {MemoryRow("0145.000000", "02", "000"), MemoryRow("0430.000000", "07", "000"),
             MemoryRow("0431.000000", "07", "001"), MemoryRow("0146.000000", "05", "000")});
    ASSERT_TRUE(transfer.WriteScanChannels(ListTransfer::kMemoryScan));
    EXPECT_EQ(host.progress, std::vector<std::string>{"Bank Link: 07->02->"});
    // The order of the link counts, not the order of the rows or bank numbers: bank 07 fills
    // channels 0 and 1, then bank 02 goes on at channel 2. Bank 05 belongs to the unused group, so
    // the total stays at 3.
    EXPECT_EQ(ChannelHz(0, 0), 430000000);
    EXPECT_EQ(ChannelHz(0, 1), 431000000);
    EXPECT_EQ(ChannelHz(0, 2), 145000000);
    EXPECT_EQ(ChannelCount(), 3);
    const std::vector<std::string> group = Link().Received({"MG"});
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].substr(0, 15), "MG19 DL30 FR07 ");
}

TEST_F(ListTransferTest, ListScanTakesTheDisplayedRowsOfItsTab)
{
    // The log rows say FM, yet the channels below must carry MD27: a list scan takes its mode from
    // the receiver's main band.
    RigStatePreset::Of(Rig()).mainBand.modeName = "AM";
    AddRows(LIST_LOG, {{"0120.500000", "FM"}, {"0121.500000", "FM"}, {"0122.500000", "FM"}});
    // Maps displayed positions to table rows. Position 0 shows table row 2, so 122.5 MHz becomes
    // the first channel.
    lists.display[LIST_LOG].rowIndexMap = {2, 0, 1};
    lists.currentTab = LIST_LOG;
    ASSERT_TRUE(transfer.WriteScanChannels(ListTransfer::kListScan));
    EXPECT_EQ(ChannelCount(), 3);
    EXPECT_EQ(ChannelHz(0, 0), 122500000);
    const std::vector<std::string> channels = Link().Received({"MX"});
    ASSERT_EQ(channels.size(), 3u);
    for (const std::string& sent : channels) {
        EXPECT_NE(sent.find(" MD27 "), std::string::npos) << sent; // AM at 120 MHz
    }

    Link().Forget();
    lists.currentTab = LIST_SCHEDULE;
    // The schedule tab counts as success although no channel is sent, so a true result alone does
    // not prove a write.
    EXPECT_TRUE(transfer.WriteScanChannels(ListTransfer::kListScan));
    EXPECT_TRUE(Link().Received({"MX", "DE26"}).empty());

    lists.currentTab = LIST_DATABASE;
    EXPECT_FALSE(transfer.WriteScanChannels(ListTransfer::kListScan)); // nothing displayed
}

TEST_F(ListTransferTest, SelectScanWithoutSelectedRowsWritesNothing)
{
    AddRows(LIST_MEMORY, {MemoryRow("0145.000000", "00", "000")});
    Link().Forget();
    // The refusal has to come before the first command; neither a DE26 nor an MX may leave for a
    // scan that has no channels.
    EXPECT_FALSE(transfer.WriteScanChannels(ListTransfer::kSelectScan));
    EXPECT_TRUE(Link().Received({"MX", "DE26"}).empty());
    EXPECT_TRUE(transfer.WriteScanChannels(7)); // not a scan kind
}

TEST_F(ListTransferTest, ScanListStopsAt1950ChannelsAndNeverWritesBank39)
{
    std::vector<std::vector<std::string>> rows;
    // Ten rows more than fit: 39 banks of 50 channels make 1950.
    for (int k = 0; k < 1960; ++k) {
        char mhz[32];
        // Width 11 with leading zeros gives the list's frequency form: k = 1 prints 400.0125 as
        // "0400.012500".
        std::snprintf(mhz, sizeof mhz, "%011.6f", 400.0 + 0.0125 * k);
        // All rows share bank 00 and channel 000, so the places checked below can come from the
        // renumbering alone.
        std::vector<std::string> row = MemoryRow(mhz, "00", "000");
        row[MEMORY_SELECT] = "ON";
        rows.push_back(row);
    }
    AddRows(LIST_MEMORY, rows);
    ASSERT_TRUE(transfer.WriteScanChannels(ListTransfer::kSelectScan));
    EXPECT_EQ(ChannelCount(), 1950);
    // Bank 38, channel 49 is index 38 * 50 + 49 = 1949, the last channel that fits: 424.3625 MHz.
    EXPECT_EQ(ChannelHz(38, 49), 400000000 + 12500 * 1949);
    EXPECT_EQ(ChannelHz(39, 0), 0);
    // The count in the state covers the selected rows, including the ten that were not written.
    EXPECT_EQ(Rig().State().sweep.scanChannelCount, 1960);
}

TEST_F(ListTransferTest, GroupScanOfOneBankGoesOnWhenGroup19IsRefused)
{
    AddRows(LIST_MEMORY,
            {MemoryRow("0145.000000", "04", "000"), MemoryRow("0146.000000", "05", "000")});
    // Makes the receiver refuse commands that start with MG19, while the channel writes still go
    // through.
    Link().Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Refuse, "MG19"); });
    EXPECT_TRUE(transfer.WriteGroupScanChannels(3, 5));
    EXPECT_EQ(ChannelHz(0, 0), 146000000);
    EXPECT_EQ(ChannelCount(), 1);
    // Bank 6 holds no channel, so this false comes from the empty bank and not from the refused
    // group.
    EXPECT_FALSE(transfer.WriteGroupScanChannels(3, 6));
    // The same refusal stops a scan over every bank.
    EXPECT_FALSE(transfer.WriteScanChannels(ListTransfer::kMemoryScan));
}

// ---------------------------------------------------------------------------------------------
// Starting a scan
// ---------------------------------------------------------------------------------------------

TEST_F(ListTransferTest, ScanStartsOnlyWhenTheMemoryWriteWasTaken)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> row;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"written",
         MemoryRow("0145.000000", "00", "000"),
         {"leave dual band", "progress Memory writing ...", "stop timers", "hide",
          "scan " + std::to_string(RUN_SCAN)}},
        // FM cannot be stored at 10 MHz: the receiver's memory was cleared, so never scan it.
        {"refused mode",
         MemoryRow("0010.000000", "00", "000", "FM"),
         {"leave dual band", "progress Memory writing ...", "stop timers", "beep", "hide", "vfo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on one fixture, so the rows, the records and the bank rotation are put
        // back before each.
        lists.Table(LIST_MEMORY).RawClear();
        AddRows(LIST_MEMORY, {c.row});
        host.events.clear();
        host.messages.clear();
        transfer.nextScanBank = 0;
        // The expected result is read from the last event: a case that ends in "vfo" must return
        // false, the other true.
        EXPECT_EQ(transfer.StartScan(3, -1), c.events.back() != "vfo");
        std::vector<std::string> events;
        for (const std::string& e : host.events) {
            // A match at position 0 means the event starts with "box ". Those entries are left
            // out, so the comparison covers the order of the remaining steps.
            if (e.rfind("box ", 0) != 0) {
                events.push_back(e);
            }
        }
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(ListTransferTest, MemoryWriteErrorFallsBackToVfoWithoutBeep)
{
    AddRows(LIST_MEMORY, {MemoryRow("0145.000000", "02", "000")});
    // Here the receiver refuses the channel write itself, unlike the refused mode above, which
    // ends with a beep.
    Link().Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Refuse, "MX"); });
    // Taken before the start, so the check at the end measures the one failure this call adds,
    // whatever was counted earlier.
    const int failures = Rig().State().link.failureCount;
    EXPECT_FALSE(transfer.StartScan(3, 2));
    EXPECT_FALSE(host.Saw("beep"));
    EXPECT_EQ(host.events.back(), "vfo");
    EXPECT_EQ(Rig().State().link.failureCount, failures + 1);
}

TEST_F(ListTransferTest, ListScanOnAnotherTabOnlyBeeps)
{
    lists.currentTab = LIST_SEARCH_BANK;
    Link().Forget();
    EXPECT_FALSE(transfer.StartListScan(RUN_LIST));
    EXPECT_EQ(host.events, (std::vector<std::string>{"leave dual band", "beep"}));
    // Not one command may go out: the tab is checked before the receiver is touched, and leaving
    // dual band is just a call on the fake host here.
    EXPECT_TRUE(Link().Received().empty());

    AddRows(LIST_MEMORY, {MemoryRow("0145.000000", "00", "000")});
    lists.Table(LIST_MEMORY).RawSetCell(0, MEMORY_SELECT, "ON");
    EXPECT_TRUE(transfer.StartListScan(RUN_SSCAN)); // a select scan ignores the tab
    EXPECT_EQ(host.events.back(), "scan " + std::to_string(RUN_SSCAN));
}

} // namespace
