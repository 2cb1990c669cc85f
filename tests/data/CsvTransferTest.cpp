/*
 * Exercises the exchange of three lists with CSV files: a test fills a list, moves it through a
 * file in a temporary folder, and compares cells, file text and the modified flag. Such a file is
 * a quoted title line that tells the kind, a line of column names, then rows whose fields each end
 * in a comma. Database and Log imports merge by frequency, while a Memory import appends. Setup
 * through the Raw calls leaves the modified flag alone, so a test that needs it set does so with
 * SetModified or AppendRow.
 */
#include "data/CsvTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "tests/data/DataTestSupport.h"

namespace {

using Row = DataTable::Row;

// GoogleTest builds a new fixture for each test, so no rows or flags pass from one test to the
// next.
class CsvTransferTest : public ::testing::Test
{
protected:
    CsvTransferTest()
    {
        lists.InitTableColumns();
        lists.ResetTables();
    }

    DataTable& Table(int list) { return lists.Table(list); }

    TempFolder folder;
    ViewLists lists;
};

TEST_F(CsvTransferTest, DatabaseExportThenImportChangesNothing)
{
    DataTable& db = Table(LIST_DATABASE);
    // Three rows share 0145.000000, and two of them also share the mode, so the import below has
    // to pair lines with rows by their order as well as by frequency.
    db.RawAppendRow({"0145.000000", "FM", "Tower"}, {0, 1, 2});
    db.RawAppendRow({"0430.500000", "", "Ship"}, {0, 1, 2});
    db.RawAppendRow({"0500.000000", "", ""}, {0, 1, 2}); // nothing after the frequency
    db.RawAppendRow({"0145.000000", "FM", "Alpha"}, {0, 1, 2});
    db.RawAppendRow({"0145.000000", "NFM", "Beta"}, {0, 1, 2});
    db.SetModified(true);

    const std::string path = folder.File("db.csv");
    ASSERT_TRUE(CsvTransfer::Export(CsvTransfer::DATABASE, lists, path));
    const std::string exported = ReadText(path);
    // The 0500.000000 row is not in the file, since an export needs text in some cell after the
    // frequency. The empty mode of 0430.500000 stays as an empty field, which keeps the memo in
    // its place.
    EXPECT_EQ(exported, "\"Database File. Vintrel, LTD.\"\n"
                        "Frequency,Mode,Memo\n"
                        "0145.000000,FM,Tower,\n"
                        "0430.500000,,Ship,\n"
                        "0145.000000,FM,Alpha,\n"
                        "0145.000000,NFM,Beta,\n");
    EXPECT_TRUE(db.IsModified()); // an export saves nothing of the document

    // Each row finds itself, also the three that share a frequency.
    const std::vector<Row> before = db.Rows();
    // The 0500.000000 row has no line in the file and must still be there afterwards: a merge
    // updates and appends, but removes nothing.
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::DATABASE, lists, path));
    EXPECT_EQ(db.Rows(), before);
    EXPECT_TRUE(db.IsModified()) << "the rows are in no database file yet";
    ASSERT_TRUE(CsvTransfer::Export(CsvTransfer::DATABASE, lists, path));
    EXPECT_EQ(ReadText(path), exported);
}

// The Database import cleared the list's modified flag, and the saves made while disconnected
// write the database file only when it is set: imported rows reached no file.
TEST_F(CsvTransferTest, DatabaseImportCountsAsAChangeUntilTheDatabaseFileIsWritten)
{
    DataTable& db = Table(LIST_DATABASE);
    db.RawAppendRow({"0121.500000", "AM", "Guard"}, {0, 1, 2});
    const std::string same = folder.File("same.csv");
    WriteText(same, "\"Database File. Vintrel, LTD.\"\nFrequency,Mode,Memo\n"
                    "0121.500000,AM,Guard,\n");
    const std::string more = folder.File("more.csv");
    WriteText(more, "\"Database File. Vintrel, LTD.\"\nFrequency,Mode,Memo\n"
                    "0121.500000,AM,Guard,\n0243.000000,AM,Military Guard,\n");

    // The order of the three imports matters. The list starts clean, so the first shows that a
    // merge without differences leaves the flag clear; the second sets it by adding the
    // 0243.000000 row; the third must not clear what the second set.
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::DATABASE, lists, same));
    EXPECT_FALSE(db.IsModified()) << "nothing changed";
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::DATABASE, lists, more));
    EXPECT_EQ(db.RowCount(), 2);
    EXPECT_TRUE(db.IsModified());
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::DATABASE, lists, same));
    EXPECT_TRUE(db.IsModified()) << "a later import that changes nothing keeps the mark";
}

TEST_F(CsvTransferTest, ExportLeavesACleanFlagClean)
{
    Table(LIST_LOG).RawAppendRow({"0145.000000", "FM"}, {0, 1});
    ASSERT_TRUE(CsvTransfer::Export(CsvTransfer::LOG, lists, folder.File("log.csv")));
    EXPECT_FALSE(Table(LIST_LOG).IsModified());
    // The folder "no" was never created, so the file cannot be opened and the export reports that
    // through its return value.
    EXPECT_FALSE(CsvTransfer::Export(CsvTransfer::LOG, lists, folder.File("no/log.csv")));
}

// Of the 17 columns the export leaves out the two derived ones, the database memo and the bank
// title, which an import refills from other lists; 15 fields remain. The names line has only 13
// names, so the last two fields, here ON and 2900, stand under no name.
TEST_F(CsvTransferTest, MemoryExportWritesFifteenFieldsUnderThirteenNames)
{
    DataTable& memory = Table(LIST_MEMORY);
    Row row(17);
    row[MEMORY_FREQUENCY] = "0145.000000";
    row[MEMORY_BANK] = "5";
    row[MEMORY_CHANNEL] = "7";
    row[MEMORY_MODE] = "FM";
    row[MEMORY_MEMO] = "Tower";
    row[MEMORY_DATABASE] = "derived";
    row[MEMORY_BANK_TITLE] = "derived";
    row[MEMORY_SCRAMBLE_ENABLE] = "ON";
    row[MEMORY_SCRAMBLE_FREQ] = "2900";
    DataTable::ColumnList all;
    for (int i = 0; i < 17; ++i)
        all.push_back(i);
    memory.RawAppendRow(row, all);
    // The second row differs only in its empty bank. The export pads 5 to 05 and 7 to 007, but
    // must not pad an empty bank, because 00 names a bank and the row would belong to it after the
    // next import.
    row[MEMORY_BANK] = "";
    memory.RawAppendRow(row, all);
    const std::vector<Row> before = memory.Rows();

    const std::string path = folder.File("mem.csv");
    ASSERT_TRUE(CsvTransfer::Export(CsvTransfer::MEMORY, lists, path));
    EXPECT_EQ(ReadText(path),
              "\"Memory File. Vintrel, LTD.\"\n"
              "Frequency,Bank,Channel,Mode,Tone,Attenuator,Antenna,Priority,Select,Recording,"
              "Memo,Pass,Voice SQL\n"
              "0145.000000,05,007,FM,,,,,,,Tower,,,ON,2900,\n"
              "0145.000000,,007,FM,,,,,,,Tower,,,ON,2900,\n")
        << "a row without a bank is not written into bank 00";
    EXPECT_EQ(memory.Rows(), before) << "the file is formatted, the list is not";
    EXPECT_FALSE(memory.IsModified());
}

TEST_F(CsvTransferTest, MemoryImportAppendsFormatsAndRefillsDerivedColumns)
{
    // The database row and the title of bank 5 are the sources for the two derived columns. The
    // memory row at 0120.000000 has a bare 3 as its channel, which shows later that the import
    // formats only the rows it adds.
    Table(LIST_DATABASE).RawAppendRow({"0145.000000", "FM", "Tower memo"}, {0, 1, 2});
    Table(LIST_MEMORY).RawAppendRow({"0120.000000", "", "3"}, {0, 1, 2});
    Table(LIST_BANK_TITLE).RawSetCell(5, BANKTITLE_TITLE, "Air");
    const std::string path = folder.File("mem.csv");
    // The second line is skipped without a check of its names, so this shortened one is accepted.
    // The values 145, 5 and 7 have to arrive in the list as 0145.000000, 05 and 007.
    WriteText(path, "\"Memory File. Vintrel, LTD.\"\r\n"
                    "Frequency,Bank,...\r\n"
                    "145,5,7,FM,,,,,,,Tower,,,ON,2900,\r\n");
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::MEMORY, lists, path));
    // One row already present plus one from each import gives 3; a merge by frequency would stop
    // at 2.
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::MEMORY, lists, path));
    const DataTable& memory = Table(LIST_MEMORY);
    ASSERT_EQ(memory.RowCount(), 3); // appended, not merged
    EXPECT_EQ((Row{memory.GetCell(0, MEMORY_BANK), memory.GetCell(0, MEMORY_CHANNEL)}),
              (Row{"", "3"}))
        << "a row already in the list is not the import's to format";
    const Row& row = memory.RowAt(1);
    EXPECT_EQ(row[MEMORY_FREQUENCY], "0145.000000");
    EXPECT_EQ(row[MEMORY_BANK], "05");
    EXPECT_EQ(row[MEMORY_CHANNEL], "007");
    EXPECT_EQ(row[MEMORY_SCRAMBLE_ENABLE], "ON");
    EXPECT_EQ(row[MEMORY_SCRAMBLE_FREQ], "2900");
    EXPECT_EQ(row[MEMORY_DATABASE], "Tower memo");
    EXPECT_EQ(row[MEMORY_BANK_TITLE], "Air");
    EXPECT_TRUE(memory.IsModified());
}

TEST_F(CsvTransferTest, LogImportMergesByFrequencyAndRefillsTheDatabaseColumn)
{
    Table(LIST_DATABASE).RawAppendRow({"0145.000000", "FM", "Tower memo"}, {0, 1, 2});
    // The file gives this frequency as 145, and cells compare as exact bytes, so the import must
    // format the field before it looks for a matching row. Row 0 then goes from AM with 1 hit to
    // FM with 4, and 0200.000000, which matches nothing, is appended.
    Table(LIST_LOG).RawAppendRow({"0145.000000", "AM", "", "", "", "", "1"}, {0, 1, 2, 3, 4, 5, 6});
    const std::string path = folder.File("log.csv");
    WriteText(path, "\"Log File. Vintrel, LTD.\"\n"
                    "Frequency,Mode,Attenuator,Antenna,Level,Last Heard,Hit Count\n"
                    "145,FM,ATT0,ANT1,-50,10:00,4,\n"
                    "0200.000000,AM,,,,,1,\n");
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::LOG, lists, path));
    const DataTable& log = Table(LIST_LOG);
    ASSERT_EQ(log.RowCount(), 2);
    EXPECT_EQ(log.RowAt(0)[LOG_MODE], "FM");
    EXPECT_EQ(log.RowAt(0)[LOG_HIT_COUNT], "4");
    EXPECT_EQ(log.RowAt(0)[LOG_DATABASE], "Tower memo");
    EXPECT_EQ(log.RowAt(1)[LOG_FREQUENCY], "0200.000000");

    const std::string out = folder.File("out.csv");
    // The memo that the import put into the database column is not written: the file has seven
    // fields under seven names.
    ASSERT_TRUE(CsvTransfer::Export(CsvTransfer::LOG, lists, out));
    EXPECT_EQ(ReadText(out), "\"Log File. Vintrel, LTD.\"\n"
                             "Frequency,Mode,Attenuator,Antenna,Level,Last Heard,Hit Count\n"
                             "0145.000000,FM,ATT0,ANT1,-50,10:00,4,\n"
                             "0200.000000,AM,,,,,1,\n");
}

TEST_F(CsvTransferTest, ImportRefusesAnotherKindOrAMissingFile)
{
    DataTable& db = Table(LIST_DATABASE);
    db.AppendRow({"0145.000000", "FM", "x"}, {0, 1, 2});
    const std::string path = folder.File("log.csv");
    // The title line decides whether a file is accepted. A log file is refused by the other two
    // kinds before a row is taken, and an empty file has no title to match. The row already in the
    // database list and its set flag must survive the refusals.
    WriteText(path, "\"Log File. Vintrel, LTD.\"\nnames\n0146.000000,AM,,,,,1,\n");
    EXPECT_FALSE(CsvTransfer::Import(CsvTransfer::DATABASE, lists, path));
    EXPECT_FALSE(CsvTransfer::Import(CsvTransfer::MEMORY, lists, path));
    EXPECT_FALSE(CsvTransfer::Import(CsvTransfer::LOG, lists, folder.File("none.csv")));
    WriteText(folder.File("empty.csv"), "");
    EXPECT_FALSE(CsvTransfer::Import(CsvTransfer::LOG, lists, folder.File("empty.csv")));
    EXPECT_EQ(db.RowCount(), 1);
    EXPECT_TRUE(db.IsModified());
    EXPECT_EQ(Table(LIST_MEMORY).RowCount(), 0);
}

// A row whose frequency reads as 0 used to be written, and its import then skipped the line: the
// file held rows that no import brings back.
TEST_F(CsvTransferTest, ExportWritesOnlyTheRowsItsImportTakes)
{
    struct Case
    {
        CsvTransfer::Kind kind;
        int list;
    };
    for (const Case c :
         {Case{CsvTransfer::DATABASE, LIST_DATABASE}, Case{CsvTransfer::MEMORY, LIST_MEMORY},
          Case{CsvTransfer::LOG, LIST_LOG}}) {
        SCOPED_TRACE(c.list);
        DataTable& table = Table(c.list);
        // Only 0145.000000 counts as a frequency here: "abc" is not a number and reads as 0, and
        // 0.0000001 becomes 0 when rounded to six decimals.
        for (const char* frequency : {"0000.000000", "0145.000000", "abc", "0.0000001"}) {
            Row row(static_cast<std::size_t>(table.ColumnCount()));
            row[0] = frequency;
            row[1] = "05"; // Mode or Bank: a cell every kind writes
            table.RawAppendRow(row, {0, 1});
        }
        const std::string path = folder.File("list.csv");
        ASSERT_TRUE(CsvTransfer::Export(c.kind, lists, path));
        const std::string exported = ReadText(path);
        // Three line ends stand for the title, the names and the one row that was kept.
        EXPECT_EQ(std::count(exported.begin(), exported.end(), '\n'), 3) << exported;

        // With the list cleared, the row found next can only come from the file; a Memory import
        // would otherwise append to the four rows above.
        table.RawClear();
        ASSERT_TRUE(CsvTransfer::Import(c.kind, lists, path));
        ASSERT_EQ(table.RowCount(), 1);
        EXPECT_EQ(table.GetCell(0, 0), "0145.000000");
        ASSERT_TRUE(CsvTransfer::Export(c.kind, lists, path));
        EXPECT_EQ(ReadText(path), exported);
    }
}

// A CSV file with CR line ends was its title line alone to the import, which then took no row;
// mixed line ends joined rows into one.
TEST_F(CsvTransferTest, EveryLineEndKeepsEveryRowThroughAnImportAndAnExport)
{
    // Each text already has the form that an export writes, with padded fields and three rows, so
    // one string serves both as the import's source and as the expected export.
    const struct
    {
        CsvTransfer::Kind kind;
        int list;
        std::string text;
    } files[] = {
        {CsvTransfer::DATABASE, LIST_DATABASE,
         "\"Database File. Vintrel, LTD.\"\nFrequency,Mode,Memo\n0121.500000,AM,Guard,\n"
         "0243.000000,AM,Military Guard,\n0145.000000,FM,Tower,\n"},
        {CsvTransfer::MEMORY, LIST_MEMORY,
         "\"Memory File. Vintrel, LTD.\"\nFrequency,Bank,Channel,Mode,Tone,Attenuator,Antenna,"
         "Priority,Select,Recording,Memo,Pass,Voice SQL\n"
         "0145.000000,05,007,FM,,,,,,,Tower,,,ON,2900,\n0146.000000,05,008,AM,,,,,,,,,,OFF,2000,\n"
         "0147.000000,06,000,AM,,,,,,,Ship,,,OFF,2000,\n"},
        {CsvTransfer::LOG, LIST_LOG,
         "\"Log File. Vintrel, LTD.\"\n"
         "Frequency,Mode,Attenuator,Antenna,Level,Last Heard,Hit Count\n"
         "0145.000000,FM,ATT0,ANT1,-50,10:00,4,\n0200.000000,AM,,,,,1,\n0300.000000,AM,,,,,2,\n"},
    };
    const std::string path = folder.File("in.csv");
    const std::string out = folder.File("out.csv");
    for (const LineEndStyle& style : LineEndStyles()) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(style.name) + ", list " + std::to_string(file.list));
            WriteText(path, WithLineEnds(file.text, style.ends));
            // The lists are used again for each line end style. Without the clear a Memory import
            // would append, giving 3 rows and then 6, and a merge could hide a lost row behind one
            // left from the previous style.
            Table(file.list).RawClear();
            ASSERT_TRUE(CsvTransfer::Import(file.kind, lists, path));
            EXPECT_EQ(Table(file.list).RowCount(), 3);
            ASSERT_TRUE(CsvTransfer::Export(file.kind, lists, out));
            // The export writes plain newlines whatever line ends the imported file had.
            EXPECT_EQ(ReadText(out), file.text);
        }
    }
}

TEST_F(CsvTransferTest, ImportSkipsCommentShortAndZeroFrequencyRowsAndReadsLongRowsWhole)
{
    const std::string memo(5000, 'm');
    const std::string path = folder.File("db.csv");
    // Two of the six data lines become rows. The length limit counts the line end too: "1,FM,ab,"
    // is 8 characters plus the newline, 9 in all, and is dropped, while "1,FM,abc," comes to 10
    // and is taken.
    WriteText(path, "\"Database File. Vintrel, LTD.\"\n"
                    "Frequency,Mode,Memo\n"
                    "/0100.000000,FM,comment,\n"
                    "1,FM,ab,\n"        // nine characters with the line end
                    "1,FM,abc,\n"       // ten
                    "abc,FM,memo,\n"    // not a number
                    "0.0000001,FM,x,\n" // rounds to zero
                    "0200.000000,AM," +
                        memo + ",\n");
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::DATABASE, lists, path));
    const DataTable& db = Table(LIST_DATABASE);
    ASSERT_EQ(db.RowCount(), 2);
    // The frequency 1 is stored with four digits before the point and six after it, the form that
    // later merges compare against.
    EXPECT_EQ(db.RowAt(0), (Row{"0001.000000", "FM", "abc"}));
    EXPECT_EQ(db.RowAt(1)[DATABASE_MEMO], memo);
}

} // namespace
