/*
 * Checks the panel's cached texts for one frequency, gathered from the memory, database and log
 * lists, and the marquee that scrolls the database memo. Init sizes the cached rows, LookUp fills
 * them, and RefreshMemos later updates just the memos. MarqueeTick moves marqueeOffset through the
 * memo, and ScrolledMemo returns the text from that offset on. Init comes first because the cells
 * are read by column index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "panes/PanelMemoryInfo.h"

namespace {

TEST(PanelMemoryInfoTest, LooksUpTheListsOfTheFrequency)
{
    ViewLists lists;
    lists.InitTableColumns();
    DataTable& memory = lists.Table(LIST_MEMORY);
    std::vector<std::string> row(17);
    row[MEMORY_FREQUENCY] = "0145.000000";
    row[MEMORY_MEMO] = "calling";
    row[MEMORY_SELECT] = "ON";
    memory.RawAppendRow(row, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    lists.Table(LIST_DATABASE).RawAppendRow({"0145.000000", "FM", "two metres"}, {0, 1, 2});
    lists.Table(LIST_LOG).RawAppendRow({"0145.000000", "FM", "", "", "-50"}, {0, 1, 2, 3, 4});

    PanelMemoryInfo info;
    info.Init(memory.ColumnCount(), lists.Table(LIST_LOG).ColumnCount());
    info.LookUp(lists.listTables.data(), "0145.000000");
    EXPECT_EQ(info.MemoryCell(MEMORY_MEMO), "calling");
    EXPECT_EQ(info.MemoryCell(MEMORY_DATABASE), "two metres");
    // The length belongs to the database memo, "two metres", and not to the memory memo "calling",
    // which has 7 characters.
    EXPECT_EQ(info.memoTextLength, 10);
    EXPECT_EQ(info.LogCell(LOG_LEVEL), "-50");

    // A miss blanks the cells but keeps the row at 17 columns, so reading a cell by index stays
    // valid afterwards.
    info.LookUp(lists.listTables.data(), "0146.000000");
    EXPECT_EQ(info.memoryRow, std::vector<std::string>(17));
    EXPECT_EQ(info.LogCell(LOG_LEVEL), "");
    EXPECT_EQ(info.memoTextLength, 0);

    // The periodic look-up refreshes only the two memos.
    info.LookUp(lists.listTables.data(), "0145.000000");
    memory.RawSetCell(0, MEMORY_MEMO, "repeater");
    info.RefreshMemos(lists.listTables.data(), "0145.000000");
    EXPECT_EQ(info.MemoryCell(MEMORY_MEMO), "repeater");
    EXPECT_EQ(info.MemoryCell(MEMORY_SELECT), "ON");
}

TEST(PanelMemoryInfoTest, MarqueeScrollsLongMemosAndWraps)
{
    ViewLists lists;
    lists.InitTableColumns();
    DataTable& database = lists.Table(LIST_DATABASE);
    database.RawAppendRow({"0145.000000", "FM", std::string(42, 'a')}, {0, 1, 2});
    PanelMemoryInfo info;
    info.Init(17, 9);
    info.RefreshMemos(lists.listTables.data(), "0145.000000");
    info.MarqueeTick();
    EXPECT_EQ(info.marqueeOffset, 0); // 42 characters fit

    // The memo is now 43 characters, one more than fits. Each tick adds 2 modulo the length, so
    // tick 21 reaches 42 and tick 22 wraps to 1.
    database.RawSetCell(0, DATABASE_MEMO, std::string(40, 'a') + "bcd");
    info.RefreshMemos(lists.listTables.data(), "0145.000000");
    std::vector<int> offsets;
    for (int i = 0; i < 22; ++i) {
        info.MarqueeTick();
        offsets.push_back(info.marqueeOffset);
    }
    EXPECT_EQ(offsets[0], 2);
    EXPECT_EQ(offsets[19], 40);
    EXPECT_EQ(offsets[20], 42);
    EXPECT_EQ(offsets[21], 1); // wrapped: 44 mod 43
    EXPECT_EQ(info.ScrolledMemo(), std::string(39, 'a') + "bcd");

    // A memo that got shorter than the offset starts again from its beginning.
    for (int i = 0; i < 20; ++i) {
        info.MarqueeTick();
    }
    ASSERT_GT(info.marqueeOffset, 30);
    database.RawSetCell(0, DATABASE_MEMO, std::string(20, 'x') + std::string(25, 'y'));
    info.RefreshMemos(lists.listTables.data(), "0145.000000");
    EXPECT_LT(info.marqueeOffset, info.memoTextLength);
    database.RawSetCell(0, DATABASE_MEMO, "short");
    info.RefreshMemos(lists.listTables.data(), "0145.000000");
    EXPECT_EQ(info.marqueeOffset, 0);
    EXPECT_EQ(info.ScrolledMemo(), "short");

    // Even an offset set beyond the text draws nothing rather than failing.
    info.marqueeOffset = 99;
    EXPECT_EQ(info.ScrolledMemo(), "");
}

TEST(PanelMemoryInfoTest, ScrollingNeverCutsACharacter)
{
    PanelMemoryInfo info;
    info.Init(17, 9);
    info.memoryRow[MEMORY_DATABASE] = "\xe6\x9d\xb1\xe4\xba\xac tower"; // two 3-byte characters
    // The offset counts bytes. Byte 1 lies inside the first character, so drawing moves on to the
    // next boundary, byte 3, and gives the same text as offset 3.
    info.marqueeOffset = 1;
    EXPECT_EQ(info.ScrolledMemo(), "\xe4\xba\xac tower");
    info.marqueeOffset = 3;
    EXPECT_EQ(info.ScrolledMemo(), "\xe4\xba\xac tower");
}

} // namespace
