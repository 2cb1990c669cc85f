/*
 * Checks a table of text cells by building small tables and looking at the rows, return values and
 * modified flag after a call. Successful edits set the flag, while lookups, sorting and formatting
 * leave it. Reading a section or a database file clears it on success, as does writing the
 * database file; a failure keeps it. Values and column numbers are passed as two parallel lists,
 * so a call can fill or write columns in any order. Stored text is read through a LineReader, over
 * a string or over a file.
 */
#include "data/DataTable.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "data/LineReader.h"
#include "tests/data/DataTestSupport.h"

namespace {

using Row = DataTable::Row;

// The columns get the names c0, c1 and so on, but the tests address them by number, so only the
// count matters.
DataTable MakeTable(int columns)
{
    DataTable table;
    std::vector<std::string> names;
    for (int i = 0; i < columns; ++i)
        names.push_back("c" + std::to_string(i));
    table.SetColumns(names);
    return table;
}

// Indexes the rows directly, without the range check that GetCell makes, so each row must hold at
// least col + 1 cells.
std::vector<std::string> Column(const DataTable& table, int col)
{
    std::vector<std::string> out;
    for (const Row& row : table.Rows())
        out.push_back(row[static_cast<std::size_t>(col)]);
    return out;
}

TEST(DataTableEdits, SetCellAndDeleteRowRefuseOutOfRange)
{
    DataTable table = MakeTable(3);
    table.RawAppendRow({"a", "b", "c"}, {0, 1, 2});
    // Column 3, row 1 and row -1 lie just outside a table of one row and three columns. A refused
    // edit returns false and leaves the flag clear, and reading outside the table gives an empty
    // string.
    EXPECT_FALSE(table.SetCell(0, 3, "x"));
    EXPECT_FALSE(table.SetCell(1, 0, "x"));
    EXPECT_FALSE(table.SetCell(-1, 0, "x"));
    EXPECT_FALSE(table.DeleteRow(1));
    EXPECT_FALSE(table.IsModified());
    EXPECT_TRUE(table.SetCell(0, 2, "z"));
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(table.GetCell(0, 2), "z");
    EXPECT_EQ(table.GetCell(0, 3), "");
    EXPECT_TRUE(table.DeleteRow(0));
    EXPECT_EQ(table.RowCount(), 0);
}

TEST(DataTableEdits, SetCellReachesColumnsAddedAfterTheRowWasMade)
{
    DataTable table = MakeTable(2);
    table.RawAppendRow({"a", "b"}, {0, 1});
    // The row was made with two cells and the table now has four columns. Reading column 3 gives
    // an empty string, and writing it leaves an empty cell in column 2, so the cells keep their
    // column numbers.
    table.SetColumns({"c0", "c1", "c2", "c3"});
    EXPECT_EQ(table.GetCell(0, 3), "");
    EXPECT_TRUE(table.SetCell(0, 3, "x"));
    EXPECT_EQ(table.RowAt(0), (Row{"a", "b", "", "x"}));
}

TEST(DataTableEdits, AppendRowFillsChosenColumnsOfAFullWidthRow)
{
    DataTable table = MakeTable(4);
    // Values and columns pair up by position: x goes to column 3 and y to column 1. Columns that
    // are not listed get empty cells, so the row still has all four.
    table.AppendRow({"x", "y"}, {3, 1});
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.RowAt(0), (Row{"", "y", "", "x"}));
    EXPECT_TRUE(table.IsModified());
}

TEST(DataTableEdits, PutCellByKeyAppendsThenUpdates)
{
    DataTable table = MakeTable(4);
    // The result tells which path was taken: false for an appended row, true for an updated one.
    // The first call finds no k in column 1 and adds a row holding just the key and the value; the
    // second changes column 3 of that same row.
    EXPECT_FALSE(table.PutCellByKey(1, 3, "k", "v1"));
    EXPECT_EQ(table.RowAt(0), (Row{"", "k", "", "v1"}));
    EXPECT_TRUE(table.PutCellByKey(1, 3, "k", "v2"));
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.RowAt(0)[3], "v2");
}

// Where PutCellByKey would append a row, this call returns false when the key is not found and
// leaves the flag clear.
TEST(DataTableEdits, SetCellByKeyMatchesColumnZeroAndKeepsFlagWithoutMatch)
{
    DataTable table = MakeTable(3);
    table.RawAppendRow({"a", "k", ""}, {0, 1, 2});
    EXPECT_FALSE(table.SetCellByKey("k", 2, "v")); // "k" is in column 1, not 0
    EXPECT_FALSE(table.IsModified());
    EXPECT_TRUE(table.SetCellByKey("a", 2, "v"));
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(table.GetCell(0, 2), "v");
}

TEST(DataTableEdits, KeyWritersUpdateFirstMatchOrAppend)
{
    DataTable table = MakeTable(3);
    table.RawAppendRow({"f1", "a", "1"}, {0, 1, 2});
    table.RawAppendRow({"f1", "b", "2"}, {0, 1, 2});

    // The second argument is the position of the key within the values: value 1 is f1, which is
    // searched for in column 0. Both rows hold f1, and only the first of them gets x in column 2.
    table.PutRowByKey(0, 1, {"x", "f1"}, {2, 0});
    EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"x", "2"}));

    const int keyCols[2] = {0, 1};
    const int keyIndexes[2] = {0, 1};
    // Both keys must match in the same row. Looking for f1 alone would stop at row 0, while f1
    // with b reaches row 1; f1 with c matches neither row and becomes the third.
    table.PutRowByTwoKeys(keyCols, keyIndexes, {"f1", "b", "two"}, {0, 1, 2});
    EXPECT_EQ(table.RowAt(1)[2], "two");
    table.PutRowByTwoKeys(keyCols, keyIndexes, {"f1", "c", "three"}, {0, 1, 2});
    EXPECT_EQ(table.RowCount(), 3);
}

TEST(DataTableEdits, CellsCompareAsExactBytes)
{
    DataTable table = MakeTable(2);
    table.RawAppendRow({"0145.000000", "a"}, {0, 1});
    // Frequencies are compared as text, so 145.000000 and 0145.000000 are different keys, and so
    // is one with a trailing space. Callers have to format a value before they look it up. Without
    // a match FindRow returns a row of full width with empty cells.
    EXPECT_EQ(table.Lookup(0, 1, "145.000000"), "");
    EXPECT_EQ(table.Lookup(0, 1, "0145.000000"), "a");
    EXPECT_EQ(table.FindRow(0, "0145.000000 "), (Row{"", ""}));
}

TEST(FillColumnFrom, LaterRowOfOtherWinsAndUnmatchedRowsKeepTheirCell)
{
    DataTable memory = MakeTable(3);
    memory.RawAppendRow({"f1", "", "old"}, {0, 1, 2});
    memory.RawAppendRow({"f2", "", "keep"}, {0, 1, 2});
    DataTable database = MakeTable(3);
    database.RawAppendRow({"f1", "", "first"}, {0, 1, 2});
    database.RawAppendRow({"f1", "", "second"}, {0, 1, 2});

    // Keys are compared in column 0 of both tables, and column 2 of the database goes into column
    // 2 here. f1 occurs twice in the database, so the later value, second, is the one that stays;
    // f2 has no partner and keeps its cell.
    memory.FillColumnFrom(0, 2, 2, database);
    EXPECT_EQ(Column(memory, 2), (std::vector<std::string>{"second", "keep"}));
    EXPECT_TRUE(memory.IsModified());

    DataTable empty = MakeTable(3);
    // The flag is set although there is no row to fill, so after this call it does not prove that
    // a cell changed.
    empty.FillColumnFrom(0, 2, 2, database);
    EXPECT_TRUE(empty.IsModified());
}

TEST(FillColumnFrom, FromItselfReadsTheValuesAsTheyWereBefore)
{
    DataTable table = MakeTable(2);
    table.RawAppendRow({"a", "b"}, {0, 1});
    table.RawAppendRow({"b", "c"}, {0, 1});
    // Key column 1 against other's column 0, written into column 0.
    table.FillColumnFrom(1, 0, 1, table);
    // Row 0 has the key b, which column 0 held in row 1, so it takes c from there. Row 1 has the
    // key c, which was nowhere in column 0 before the call, so it keeps b.
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"c", "b"}));
}

TEST(DataTableLookups, GetRowIsEmptyOutOfRange)
{
    DataTable table = MakeTable(3);
    table.RawAppendRow({"a", "b", "c"}, {0, 1, 2});
    // The result has no cells at all, unlike the full-width row of empty cells that FindRow gives
    // without a match, so a caller must check its size before indexing it.
    EXPECT_TRUE(table.GetRow(5).empty());
}

TEST(DataTableLookups, FindRowsAndIndexes)
{
    DataTable table = MakeTable(3);
    table.RawAppendRow({"1", "A", "x"}, {0, 1, 2});
    table.RawAppendRow({"2", "B", "y"}, {0, 1, 2});
    table.RawAppendRow({"3", "A", "z"}, {0, 1, 2});
    EXPECT_EQ(table.FindRows(1, "A").size(), 2u);
    // A row must match on each value and column pair: row 0 has A but holds x in column 2, so only
    // row 2 is left. Without pairs there is nothing to fail, and all rows come back.
    EXPECT_EQ(table.FindRowIndexes({"A", "z"}, {1, 2}), (std::vector<int>{2}));
    EXPECT_EQ(table.FindRowIndexes({}, {}), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(table.IsModified());
}

TEST(DataTableLookups, FindMaxRowTiesAndOtherBanks)
{
    // Cells: 0 frequency, 1 bank, 2 channel.
    DataTable table = MakeTable(3);
    table.RawAppendRow({"f-a", "05", "003"}, {0, 1, 2});
    table.RawAppendRow({"f-b", "07", "049"}, {0, 1, 2});
    table.RawAppendRow({"f-c", "05", "010"}, {0, 1, 2});
    table.RawAppendRow({"f-d", "05", ""}, {0, 1, 2});
    table.RawAppendRow({"f-e", "05", "010"}, {0, 1, 2});
    table.RawAppendRow({"f-f", "06", "099"}, {0, 1, 2});

    struct Case
    {
        std::string bank;
        bool found;
        std::string frequency;
    };
    // Bank 05 holds the channels 003, 010, an empty one and 010 again. The empty channel does not
    // win, and between equal ones the later row does. Channels 049 and 099 belong to other banks
    // and must not count.
    const Case cases[] = {
        {"05", true, "f-e"}, // the later of the two 010 rows
        {"07", true, "f-b"},
        {"08", false, ""},
    };
    for (const Case& c : cases) {
        Row out;
        EXPECT_EQ(table.FindMaxRow(2, out, c.bank), c.found) << c.bank;
        // The row passed in gets its three cells even when nothing is found, so reading out[0] is
        // valid after a false result too.
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0], c.frequency) << c.bank;
    }
}

TEST(FilterRowIndexes, SubstringCaseSensitiveAndOccupancy)
{
    DataTable table = MakeTable(3);
    table.RawAppendRow({"0120.000000", "AM", "memo"}, {0, 1, 2});
    table.RawAppendRow({"0145.120000", "FM", ""}, {0, 1, 2});
    table.RawAppendRow({"0200.000000", "", ""}, {0, 1, 2}); // nothing in the occupancy columns

    struct Case
    {
        int filterCol;
        std::string text;
        std::vector<int> rows;
    };
    // Row 2 has a frequency but no text in columns 1 and 2, so it is left out even with an empty
    // filter text, which matches any cell.
    const Case cases[] = {
        {0, "12", {0, 1}},                                // substring, not prefix
        {1, "am", {}},                                    // case-sensitive
        {1, "AM", {0}},    {0, "", {0, 1}}, {7, "x", {}}, // a column the table lacks reads as ""
    };
    for (const Case& c : cases) {
        // The old entries show that the call replaces the map and does not add to it, whatever
        // size it had before.
        std::vector<int> map = {99, 99, 99, 99};
        table.FilterRowIndexes({1, 2}, c.filterCol, c.text, map);
        EXPECT_EQ(map, c.rows) << c.filterCol << " " << c.text;
    }

    std::vector<int> map = {99};
    table.FilterRowIndexes({}, 0, "", map);
    EXPECT_TRUE(map.empty()); // no occupancy column
}

TEST(FilterRowIndexes, RowMapGrowsPastAnyCapacity)
{
    DataTable log = MakeTable(2);
    for (int i = 0; i < 6000; ++i)
        log.RawAppendRow({std::to_string(i), "x"}, {0, 1});
    // The map starts with 10 entries and must come back with 6000, one for each row; row numbers
    // count from 0, so the last is 5999.
    std::vector<int> map(10);
    log.FilterRowIndexes({1}, 0, "", map);
    ASSERT_EQ(map.size(), 6000u);
    EXPECT_EQ(map.back(), 5999);
}

TEST(SortByColumn, UnsignedBytesShorterPrefixFirstFlagUnchanged)
{
    // These cells tell byte order from other orders. 9 sorts after 100 because the comparison is
    // textual, and bytes above 0x7F come last, where a signed comparison would put them first. The
    // zero byte after an a counts as content, so that cell stands between the plain a and the a
    // followed by byte 1; its length is given explicitly because the literal would otherwise end
    // at the zero.
    const std::vector<std::string> cells = {
        "9",           "100",         "10",        "\xE3\x81\x82",        "A",     "a",    "",
        "0145.000100", "0145.000010", "0145.0001", std::string("a\0", 2), "a\xFF", "a\x01"};
    DataTable table = MakeTable(2);
    for (const std::string& cell : cells)
        table.RawAppendRow({cell, "x"}, {0, 1});
    table.SortByColumn(0);
    EXPECT_EQ(Column(table, 0),
              (std::vector<std::string>{"", "0145.000010", "0145.0001", "0145.000100", "10", "100",
                                        "9", "A", "a", std::string("a\0", 2), "a\x01", "a\xFF",
                                        "\xE3\x81\x82"}));
    EXPECT_FALSE(table.IsModified());
}

TEST(RowLines, OnlyRowsWithTextAfterTheFirstCellAndNoLineBreaksInCells)
{
    DataTable table = MakeTable(3);
    table.RawAppendRow({"f1", "", ""}, {0, 1, 2}); // only the first cell: dropped
    table.RawAppendRow({"f2", "", "m"}, {0, 1, 2});
    table.RawAppendRow({"f3", "a\r\nb", "100%s"}, {0, 1, 2});
    std::string out;
    // A line break inside a cell would split the row when it is read back, so the carriage return
    // and the newline each become a space, which gives two spaces between a and b. The percent
    // sign passes through unchanged.
    table.AppendRowLines(out, {0, 1, 2});
    EXPECT_EQ(out, "f2,,m,\nf3,a  b,100%s,\n");

    out.clear();
    table.AppendRowLines(out, {0});    // one column: nothing
    table.AppendRowLines(out, {0, 3}); // a column the table lacks: nothing
    EXPECT_EQ(out, "");
}

TEST(Sections, ReadSkipsCommentsAndEmptyLinesEndsAtFullStopAndKeepsTheRest)
{
    const std::string text = "<OTHER>\r\n"
                             "x,y,\r\n"
                             ".\r\n"
                             "<T>\r\n"
                             "a,b,c,d,e,\r\n"
                             "/ comment,z,\r\n"
                             "short\r\n"
                             "p,q.,\r\n" // ends in ".," : a row, not the end
                             "\r\n"      // empty: no row
                             "ends here.\r\n"
                             "after,end,\r\n";
    LineReader file = ReaderOf(text);
    DataTable table = MakeTable(3);
    table.SetModified(true);
    // Reading starts after the tag line, so the row of the earlier section is not taken. Fields
    // beyond the three listed columns are dropped and absent ones become empty cells. A line
    // ending in a full stop closes the section even when it holds other text.
    ASSERT_TRUE(table.ReadSection(file, "<T>", {0, 1, 2}));
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(table.Rows(),
              (std::vector<Row>{{"a", "b", "c"}, {"short", "", ""}, {"p", "q.", ""}}));

    DataTable missing = MakeTable(3);
    missing.SetModified(true);
    // The tag is nowhere in the text, so the read fails and the flag stays set; clearing it would
    // make unsaved changes look saved.
    EXPECT_FALSE(missing.ReadSection(file, "<NONE>", {0, 1, 2}));
    EXPECT_TRUE(missing.IsModified());
}

TEST(Sections, WithoutEndLineReadsToEndAndAppendsToExistingRows)
{
    TempFolder folder;
    // The section has no end line, and its last row has no newline after it; both rows must still
    // be read.
    WriteText(folder.File("f.qxc"), "<T>\nb,2,\nc,3,");
    DataTable table = MakeTable(2);
    table.RawAppendRow({"a", "1"}, {0, 1});
    LineReader file(folder.File("f.qxc"));
    // The column list swaps the fields: from "b,2," the b goes to column 1 and the 2 to column 0.
    // The new rows follow the one already in the table.
    ASSERT_TRUE(table.ReadSection(file, "<T>", {1, 0}));
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"a", "2", "3"}));
    LineReader absent(folder.File("absent.qxc"));
    EXPECT_FALSE(table.ReadSection(absent, "<T>", {0, 1}));
}

TEST(Sections, TagLineAloneWinsOverACellHoldingTheTag)
{
    LineReader file = ReaderOf("<M>\nf,memo <L>,\n.\n<L>\nlog,1,\n.\n");
    DataTable table = MakeTable(2);
    // The tag first appears inside the memo of the section before. Starting there would meet the
    // full stop at once and give no rows, so a line made of the tag alone must be preferred even
    // when it comes later.
    ASSERT_TRUE(table.ReadSection(file, "<L>", {0, 1}));
    EXPECT_EQ(table.Rows(), (std::vector<Row>{{"log", "1"}}));

    // A tag that only stands inside another line is still found there.
    LineReader loose = ReaderOf("x <L> y\nr,1,\n.\n");
    DataTable other = MakeTable(2);
    ASSERT_TRUE(other.ReadSection(loose, "<L>", {0, 1}));
    EXPECT_EQ(other.RowCount(), 1);
}

TEST(Sections, LongLinesAreReadWhole)
{
    const std::string memo(5000, 'm');
    LineReader file = ReaderOf("<T>\nf," + memo + ",\n.\n");
    DataTable table = MakeTable(2);
    ASSERT_TRUE(table.ReadSection(file, "<T>", {0, 1}));
    ASSERT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.RowAt(0)[1], memo);
}

TEST(Sections, FormatSectionAppendsAndKeepsTheFlag)
{
    DataTable table = MakeTable(2);
    table.AppendRow({"a", "1"}, {0, 1});
    std::string out;
    // Formatting adds to the string without clearing it, so several sections can be put together
    // in one text. The second call lists column 1 before column 0 and so writes "1,a,". The flag
    // stays set because nothing has reached a file yet.
    table.FormatSection(out, "<T>", {0, 1});
    table.FormatSection(out, "<U>", {1, 0});
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(out, "<T>\na,1,\n.\n<U>\n1,a,\n.\n");
}

TEST(DatabaseFileRows, ReadSkipsCommentsAndWriteReplacesTheFile)
{
    TempFolder folder;
    const std::string path = folder.File("database.qxd");
    // A database file has neither a tag nor an end line. The fourth field, extra, is beyond the
    // listed columns and dropped, and short becomes a row with two empty cells.
    WriteText(path, "/ header\r\n0145.000000,FM,Tower,extra,\r\nshort\r\n");
    DataTable table = MakeTable(3);
    table.SetModified(true);
    LineReader file(path);
    ASSERT_TRUE(table.ReadDatabaseFile(file, {0, 1, 2}));
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(table.Rows(), (std::vector<Row>{{"0145.000000", "FM", "Tower"}, {"short", "", ""}}));

    table.SetModified(true);
    ASSERT_TRUE(table.WriteDatabaseFile(path, {0, 1, 2}));
    EXPECT_FALSE(table.IsModified());
    // The comment line is gone because the file is written anew from the rows, and short is left
    // out because it has no text after its first cell.
    EXPECT_EQ(ReadText(path), "0145.000000,FM,Tower,\n");

    DataTable absent = MakeTable(3);
    absent.SetModified(true);
    LineReader none(folder.File("none.qxd"));
    EXPECT_FALSE(absent.ReadDatabaseFile(none, {0, 1, 2}));
    EXPECT_TRUE(absent.IsModified());
}

TEST(DatabaseFileRows, AFailedWriteKeepsTheOldFileAndTheFlag)
{
    TempFolder folder;
    DataTable table = MakeTable(3);
    table.AppendRow({"1", "2", "3"}, {0, 1, 2});
    std::string error;
    // The directories in this path do not exist, so the write cannot succeed. The flag has to stay
    // set, or the row would count as saved while no file holds it.
    EXPECT_FALSE(table.WriteDatabaseFile(folder.File("no/such/dir/db.qxd"), {0, 1, 2}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(table.IsModified());
}

} // namespace

// Within one merging import each row is matched at most once: the k-th line with a frequency
// updates the k-th row that held it, further lines are appended.
TEST(DataTableCsv, MergingImportMatchesEachRowOnce)
{
    struct Case
    {
        const char* name;
        std::vector<Row> existing;
        std::vector<Row> lines;
        std::vector<Row> expected;
    };
    // In the first case the lines go to rows 0 and 1 in order; matching row 0 twice would
    // overwrite Alpha with Beta2 and leave Beta as it was. In the third case the table starts
    // empty, and a line must not match a row that the same import has just appended, or y would
    // replace x.
    const Case cases[] = {
        {"two rows at one frequency take the two lines in order",
         {{"0145.000000", "FM", "Alpha"}, {"0145.000000", "FM", "Beta"}},
         {{"0145.000000", "FM", "Alpha"}, {"0145.000000", "AM", "Beta2"}},
         {{"0145.000000", "FM", "Alpha"}, {"0145.000000", "AM", "Beta2"}}},
        {"a line beyond the rows of its frequency is appended",
         {{"0145.000000", "FM", "Alpha"}, {"0430.000000", "AM", "Ship"}},
         {{"0145.000000", "FM", "A2"}, {"0145.000000", "FM", "A3"}},
         {{"0145.000000", "FM", "A2"}, {"0430.000000", "AM", "Ship"}, {"0145.000000", "FM", "A3"}}},
        {"two new lines at one frequency are both appended",
         {},
         {{"0500.000000", "USB", "x"}, {"0500.000000", "LSB", "y"}},
         {{"0500.000000", "USB", "x"}, {"0500.000000", "LSB", "y"}}},
        {"a row holding only the frequency is not matched: no export writes it",
         {{"0145.000000", "", ""}, {"0145.000000", "FM", "Alpha"}},
         {{"0145.000000", "FM", "Alpha2"}},
         {{"0145.000000", "", ""}, {"0145.000000", "FM", "Alpha2"}}},
    };
    TempFolder folder;
    const std::string path = folder.File("rows.csv");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first line has to match the title given to ImportCsv, which is passed without the
        // quotes, and the second is skipped as column names.
        std::string text = "\"Title\"\nnames\n";
        for (const Row& row : c.lines)
            text += row[0] + "," + row[1] + "," + row[2] + ",\n";
        WriteText(path, text);
        DataTable table = MakeTable(3);
        for (const Row& row : c.existing)
            table.RawAppendRow(row, {0, 1, 2});
        ASSERT_TRUE(table.ImportCsv(path, 0, {0, 1, 2}, "Title"));
        // The order of the rows is part of the check: updated rows keep their place, and appended
        // ones follow in the order of their lines.
        EXPECT_EQ(table.Rows(), c.expected);
    }
}
