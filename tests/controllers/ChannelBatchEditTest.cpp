/*
 * Checks how rows picked in the Log or the Database become new memory channels. LoadSelection
 * builds the rows and numbers them, the pages show them as lines, StorePage takes typed lines
 * back, and Ok puts the result into the memory list. Rows not yet confirmed live in the batch, so
 * the tests read them through Rows and look at the memory table only after Ok. The same load also
 * prepares the report of used channels for each bank.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/ChannelBatchEdit.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

class ChannelBatchEditTest : public ListRulesFixture
{
protected:
    // Only frequency and mode differ between the rows, so the other expected columns can be traced
    // to these fixed values.
    static std::vector<std::string> LogRow(const std::string& frequency,
                                           const std::string& mode = "AM")
    {
        return {frequency, mode, "RF Amp:OFF Att:0dB", "Ant 1", "40", "12:00", "3"};
    }

    // The page's lines as shown, given back as typed.
    std::vector<ChannelBatchEdit::Entry> Shown()
    {
        // A test changes single entries of this copy and stores it, which leaves the other lines
        // as they were.
        std::vector<ChannelBatchEdit::Entry> entries;
        for (int line = 0; line < ChannelBatchEdit::kLines; ++line) {
            const ChannelBatchEdit::Line l = batch.LineAt(line);
            entries.push_back({l.bank, l.channel, l.frequency, l.memo});
        }
        return entries;
    }

    std::string Cell(int row, int column) { return batch.Rows().GetCell(row, column); }

    ChannelBatchEdit batch{lists};
};

} // namespace

TEST_F(ChannelBatchEditTest, LogRowsBecomeChannelsNumberedOnInBankZero)
{
    // The highest channel in bank 00 is 012, so the new rows start at 013. Neither the free
    // numbers below it nor 030 in bank 01 count.
    AddRows(LIST_MEMORY, {Channel("0145.100000", "00", "012"), Channel("0150.000000", "00", "003"),
                          Channel("0146.000000", "01", "030")});
    // The first selected row has the same frequency as this channel and takes over its memo.
    lists.Table(LIST_MEMORY).RawSetCell(0, MEMORY_MEMO, "Tower");
    AddRows(LIST_DATABASE, {{"0145.200000", "FM", "Airport"}});

    batch.LoadSelection(
        LIST_LOG, {LogRow("0145.100000"), LogRow("0145.200000", "FM"), LogRow("0145.300000")});
    ASSERT_EQ(batch.Rows().RowCount(), 3);
    EXPECT_EQ(batch.Rows().GetRow(0),
              (std::vector<std::string>{"0145.100000", "00", "013", "AM", "OFF",
                                        "RF Amp:OFF Att:0dB", "Ant 1", "OFF", "OFF", "OFF", "Tower",
                                        "", "", "OFF", "OFF", "OFF", "2000"}));
    EXPECT_EQ(Cell(1, MEMORY_CHANNEL), "014");
    EXPECT_EQ(Cell(1, MEMORY_DATABASE), "Airport");
    EXPECT_EQ(Cell(2, MEMORY_CHANNEL), "015");
    EXPECT_EQ(Cell(2, MEMORY_MEMO), "");

    // The line is made for reading: the bank is a number and the frequency loses its leading zero,
    // while the row keeps 0145.100000.
    EXPECT_EQ(batch.LineAt(0), (ChannelBatchEdit::Line{true, 0, "013", "145.100000", "Tower", ""}));
    EXPECT_FALSE(batch.LineAt(3).exists);

    // The three rows of the load before must go as well, so a list that gives no rows still
    // empties the batch.
    batch.LoadSelection(LIST_MEMORY, {LogRow("0145.100000")});
    EXPECT_EQ(batch.Rows().RowCount(), 0) << "only the Log and the Database give rows";
}

TEST_F(ChannelBatchEditTest, DatabaseRowsTakeModeAndMemoAndWhatTheLogKnows)
{
    AddRows(LIST_LOG, {LogRow("0120.000000", "AM")});
    AddRows(LIST_DATABASE, {{"0120.000000", "FM", "Tower"}, {"0430.000000", "FM", "Repeater"}});
    // 120 MHz is in the Log, so the Log's AM wins over the Database's FM. 430 MHz is not, so its
    // mode comes from the Database and its antenna and attenuator stay empty.
    batch.LoadSelection(LIST_DATABASE, lists.Table(LIST_DATABASE).Rows());
    ASSERT_EQ(batch.Rows().RowCount(), 2);
    EXPECT_EQ(Cell(0, MEMORY_MODE), "AM") << "the Log's mode of that frequency";
    EXPECT_EQ(Cell(0, MEMORY_ANTENNA), "Ant 1");
    EXPECT_EQ(Cell(1, MEMORY_MODE), "FM");
    EXPECT_EQ(Cell(1, MEMORY_DATABASE), "Repeater");
    EXPECT_EQ(Cell(1, MEMORY_ANTENNA), "");
    EXPECT_EQ(Cell(1, MEMORY_ATTENUATOR), "");
}

TEST_F(ChannelBatchEditTest, TwelveRowsShowOnTwoPages)
{
    std::vector<std::vector<std::string>> selected;
    for (int i = 0; i < 12; ++i) {
        selected.push_back(LogRow("01" + std::to_string(10 + i) + ".000000"));
    }
    batch.LoadSelection(LIST_LOG, selected);
    EXPECT_FALSE(batch.PrevPage());
    // Storing the page unchanged must not disturb the rows that follow on the next one.
    batch.StorePage(Shown());
    ASSERT_TRUE(batch.NextPage());
    // Ten lines fit on a page, so row 10 comes first on the second page with channel 010, and row
    // 11 with 121 MHz is the last.
    EXPECT_EQ(batch.LineAt(0).channel, "010");
    EXPECT_EQ(batch.LineAt(1).frequency, "121.000000");
    for (int line = 2; line < ChannelBatchEdit::kLines; ++line) {
        EXPECT_EQ(batch.LineAt(line), ChannelBatchEdit::Line{}) << line;
    }
    EXPECT_FALSE(batch.NextPage()) << "no third page";
    EXPECT_TRUE(batch.PrevPage());
    EXPECT_EQ(batch.Page(), 0);
}

TEST_F(ChannelBatchEditTest, PageEditsSetAllAndOk)
{
    AddRows(LIST_MEMORY, {Channel("0300.000000", "00", "000")});
    batch.LoadSelection(LIST_LOG, {LogRow("0145.100000"), LogRow("0145.200000")});

    std::vector<ChannelBatchEdit::Entry> typed = Shown();
    typed[0] = {7, "5", "145.5", "ÄÖÜäöüßÄÖÜäöüß more"}; // 19 characters, 2 bytes each first
    batch.StorePage(typed);
    EXPECT_EQ(Cell(0, MEMORY_FREQUENCY), "0145.500000");
    EXPECT_EQ(Cell(0, MEMORY_BANK), "07");
    EXPECT_EQ(Cell(0, MEMORY_CHANNEL), "005");
    EXPECT_EQ(Cell(0, MEMORY_MEMO), "ÄÖÜäöüßÄÖÜäö") << "12 characters, none cut in two";

    // A new bank numbers the rows again from its first free channel, which replaces the 005 typed
    // before. Bank 05 is empty, so they get 000 and 001.
    batch.SetAllBank(5);
    EXPECT_EQ(Cell(0, MEMORY_BANK), "05");
    EXPECT_EQ(Cell(0, MEMORY_CHANNEL), "000");
    EXPECT_EQ(Cell(1, MEMORY_CHANNEL), "001");

    EXPECT_FALSE(batch.SetAllMemo("a,b"));
    EXPECT_EQ(Cell(1, MEMORY_MEMO), "");
    const std::string longMemo(40, 'm');
    EXPECT_TRUE(batch.SetAllMemo(longMemo));
    EXPECT_EQ(Cell(1, MEMORY_MEMO), longMemo) << "a page never stored keeps the whole text";

    // Bank 00 already holds 000, so the two rows become 001 and 002 and are added behind it.
    batch.SetAllBank(0);
    batch.Ok();
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 3);
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(2, MEMORY_CHANNEL), "002");
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(2, MEMORY_MEMO), longMemo);

    // Over an existing channel: replaced without a question.
    batch.LoadSelection(LIST_LOG, {LogRow("0160.000000")});
    std::vector<ChannelBatchEdit::Entry> over = Shown();
    over[0].channel = "000";
    batch.StorePage(over);
    batch.Ok();
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 3);
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_FREQUENCY), "0160.000000");
}

TEST_F(ChannelBatchEditTest, ReportCountsChannelsPerBank)
{
    lists.ResetTables();
    lists.Table(LIST_BANK_TITLE).RawSetCell(5, BANKTITLE_TITLE, "Tower");
    AddRows(LIST_MEMORY, {Channel("0145.000000", "05", "000"), Channel("0146.000000", "05", "001"),
                          Channel("0147.000000", "06", "000")});
    batch.LoadSelection(LIST_LOG, {});
    const std::string& report = batch.Report();
    // The expected total is read from the table, and the check with rfind at position 0 asks that
    // the report begins with it.
    const std::string count =
        "Usage Channels:" + std::to_string(lists.Table(LIST_MEMORY).RowCount()) + "\r\n";
    EXPECT_EQ(report.rfind(count, 0), 0u) << report;
    EXPECT_NE(report.find("\r\nBank     5, Title:Tower,     2 channels\r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\r\nBank    39, Title:"), std::string::npos) << report;
    std::size_t lines = 0;
    for (std::size_t at = report.find("\r\n"); at != std::string::npos;
         at = report.find("\r\n", at + 2)) {
        ++lines;
    }
    // One line for the total and one for each of the banks 0 to 39, empty banks included.
    EXPECT_EQ(lines, 41u);
    EXPECT_EQ(batch.BankEntries()[5], " 5:Tower");
}
