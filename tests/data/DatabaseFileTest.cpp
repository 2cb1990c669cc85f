#include "data/DatabaseFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "tests/data/DataTestSupport.h"

namespace {

TEST(DatabaseFile, LoadEmptiesNormalisesAndSkipsComments)
{
    TempFolder folder;
    DataTable db;
    db.SetColumns({"Frequency", "Mode", "Memo"});
    const std::string path = folder.File("database.qxd");
    WriteText(path, "/ my stations\r\n145,FM,Tower,\r\n0430.5,AM,,\r\n");
    for (int load = 0; load < 2; ++load) { // connecting twice keeps each entry once
        ASSERT_TRUE(DatabaseFile::Load(path, db));
        ASSERT_EQ(db.RowCount(), 2);
    }
    EXPECT_EQ(db.RowAt(0), (DataTable::Row{"0145.000000", "FM", "Tower"}));
    EXPECT_EQ(db.RowAt(1), (DataTable::Row{"0430.500000", "AM", ""}));
    EXPECT_FALSE(db.IsModified());

    db.SetCell(1, DATABASE_MEMO, "Ship");
    ASSERT_TRUE(DatabaseFile::Save(path, db));
    EXPECT_EQ(ReadText(path), "0145.000000,FM,Tower,\n0430.500000,AM,Ship,\n");
    EXPECT_FALSE(db.IsModified());

    EXPECT_FALSE(DatabaseFile::Load(folder.File("absent.qxd"), db));
    EXPECT_EQ(db.RowCount(), 0);
}

// A file an editor saved with a byte order mark lost its first frequency ("0000.000000,FM,Alpha,"
// at the next save), and an empty line came in as a row of its own.
TEST(DatabaseFile, AByteOrderMarkAndEmptyLinesAreNoPartOfTheRows)
{
    TempFolder folder;
    DataTable db;
    db.SetColumns({"Frequency", "Mode", "Memo"});
    const std::string path = folder.File("database.qxd");
    WriteText(path, "\xEF\xBB\xBF"
                    "0145.000000,FM,Alpha,\r\n\r\n0146.000000,AM,Beta,\r\n");
    ASSERT_TRUE(DatabaseFile::Load(path, db));
    ASSERT_EQ(db.RowCount(), 2);
    EXPECT_EQ(db.RowAt(0), (DataTable::Row{"0145.000000", "FM", "Alpha"}));
    EXPECT_EQ(db.RowAt(1), (DataTable::Row{"0146.000000", "AM", "Beta"}));
    ASSERT_TRUE(DatabaseFile::Save(path, db));
    EXPECT_EQ(ReadText(path), "0145.000000,FM,Alpha,\n0146.000000,AM,Beta,\n");
}

// A database file with CR line ends ("0145.000000,FM,Alpha,\r0146...") was one line to the
// reader and lost every row but the first at the next save.
TEST(DatabaseFile, EveryLineEndKeepsEveryRowThroughALoadAndASave)
{
    TempFolder folder;
    const std::string path = folder.File("database.qxd");
    const std::string rows = "0145.000000,FM,Alpha,\n0146.000000,AM,Bravo,\n"
                             "0147.000000,AM,Charlie,\n";
    for (const LineEndStyle& style : LineEndStyles()) {
        SCOPED_TRACE(style.name);
        WriteText(path, WithLineEnds("/ stations\n\n" + rows, style.ends));
        DataTable db;
        db.SetColumns({"Frequency", "Mode", "Memo"});
        ASSERT_TRUE(DatabaseFile::Load(path, db));
        EXPECT_EQ(db.RowCount(), 3);
        db.SetModified(true);
        ASSERT_TRUE(DatabaseFile::Save(path, db));
        EXPECT_EQ(ReadText(path), rows);
    }
}

// Read as 8-bit text a UTF-16 file gave rows of garbage, and the next save replaced it with them.
TEST(DatabaseFile, Utf16IsRefusedAndNeverOverwritten)
{
    // "0145.000000,FM,Alpha," and a line end, in UTF-16, after the lines before.
    const auto utf16 = [](const std::string& bom, bool bigEndian, const std::string& before = "") {
        std::string text = bom;
        for (const char c : before + "0145.000000,FM,Alpha,\r\n") {
            text += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        }
        return text;
    };
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"little-endian with its byte order mark", utf16("\xFF\xFE", false)},
        {"big-endian with its byte order mark", utf16("\xFE\xFF", true)},
        {"little-endian without a mark", utf16("", false)},
        {"big-endian without a mark", utf16("", true)},
        // Judged on the first line alone, these were read as rows of frequency 0 and replaced.
        {"little-endian without a mark, its first line empty", utf16("", false, "\n")},
        {"big-endian without a mark, its first lines empty", utf16("", true, "\r\n\r")},
    };
    TempFolder folder;
    const std::string path = folder.File("database.qxd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(path, c.bytes);
        DataTable db;
        db.SetColumns({"Frequency", "Mode", "Memo"});
        std::string refusal;
        EXPECT_FALSE(DatabaseFile::Load(path, db, &refusal));
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(db.RowCount(), 0);

        EXPECT_TRUE(DatabaseFile::Save(path, db)) << "nothing to write: nothing lost";
        EXPECT_EQ(ReadText(path), c.bytes);
        db.AppendRow({"0146.000000", "AM", "Beta"}, {0, 1, 2});
        std::string error;
        EXPECT_FALSE(DatabaseFile::Save(path, db, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadText(path), c.bytes);
        EXPECT_TRUE(db.IsModified());
    }

    // A NUL inside one cell is kept, as an import may bring it.
    const std::string nul("0145.000000,FM,A\0B,\n", 20);
    WriteText(path, nul);
    DataTable db;
    db.SetColumns({"Frequency", "Mode", "Memo"});
    ASSERT_TRUE(DatabaseFile::Load(path, db));
    EXPECT_EQ(db.GetCell(0, DATABASE_MEMO), std::string("A\0B", 3));
    ASSERT_TRUE(DatabaseFile::Save(path, db));
    EXPECT_EQ(ReadText(path), nul);
}

} // namespace
