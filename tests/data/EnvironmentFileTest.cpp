/*
 * Tests how the environment file is formatted, saved and loaded again. The fixture gives each test
 * a temporary folder and default settings; a test then either changes those settings and compares
 * the text Format returns, or writes a 52-line file with a few lines altered and looks at what
 * Load made of it. Load can leave a setting untouched when its line is unusable, so tests first
 * give such settings a recognisable value. Round trips go through ReadBack, which starts from
 * fresh defaults, so a value cannot match merely because it was still in memory.
 */
#include "data/EnvironmentFile.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/ChannelDocument.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Both edges count as inside. A coordinate beyond them becomes 0 on its own, without changing the
// other one of the pair.
constexpr WorkArea kArea{1920, 1040};

class EnvironmentFileTest : public ::testing::Test
{
protected:
    EnvironmentFileTest() : doc(lists)
    {
        lists.InitTableColumns();
        // Puts environmentPath inside the temporary folder, where LoadLines and Save then write.
        EnvironmentFile::SetDefaultPaths(folder.Path(), env, doc);
        EnvironmentFile::SetDefaultEnvironment(env, doc);
    }

    // A complete file as the program writes it, lines 1 to 52, for tests to alter.
    static std::vector<std::string> DefaultLines()
    {
        // Counted from 0, as the tests index them: 0 is the port, 1 the visibility digits, 2 the
        // memory columns, 3 to 17 the positions, 18 and 19 the database and channel paths, 20 to
        // 49 the scales with sx and sy in turn, 50 the IQ folder and 51 the line-in device.
        std::vector<std::string> lines = {"com3", "110000100000000",
                                          "1,1,1,-1,-1,-1,-1,-1,-1,-1,1,1,-1,-1,-1,-1,-1,"};
        for (int i = 0; i < 15; ++i)
            lines.push_back("00010,00020");
        lines.push_back("database.qxd");
        lines.push_back("/data/rcv.qxc");
        for (int i = 0; i < 30; ++i)
            lines.push_back("    1.00000");
        lines.push_back("/iq");
        lines.push_back("-1");
        return lines;
    }

    // Goes through a file at environmentPath and loads into the fixture's own env, lists and doc,
    // so whatever a test set beforehand stays wherever a line is not taken.
    std::optional<EnvironmentFirstLine> LoadLines(const std::vector<std::string>& lines,
                                                  const char* lineEnd = "\n")
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + lineEnd;
        WriteText(env.environmentPath, text);
        return EnvironmentFile::Load(env, lists, doc, kArea);
    }

    // A reference into lists, so assigning through it changes the columns that Load and Format
    // work on.
    std::vector<int>& MemoryColumns() { return lists.display[LIST_MEMORY].visibleColumns; }

    // Settings of their own, from their defaults and the environment file in folder.
    struct ReadBack
    {
        explicit ReadBack(const std::string& folder)
        {
            lists.InitTableColumns();
            EnvironmentFile::SetDefaultPaths(folder, env, doc);
            EnvironmentFile::SetDefaultEnvironment(env, doc);
            first = EnvironmentFile::Load(env, lists, doc, kArea);
        }
        std::string Format(int comPort) const
        {
            return EnvironmentFile::Format(comPort, env, lists, doc, kArea);
        }

        // Declared before doc, because members are constructed in the order of their declaration
        // and doc is constructed from lists.
        ViewLists lists;
        ChannelDocument doc{lists};
        EnvironmentSettings env;
        std::optional<EnvironmentFirstLine> first;
    };

    TempFolder folder;
    ViewLists lists;
    ChannelDocument doc;
    EnvironmentSettings env;
};

TEST_F(EnvironmentFileTest, DefaultsAndPaths)
{
    EXPECT_EQ(env.environmentPath, folder.File("rcvenv.qxe"));
    EXPECT_EQ(env.databasePath, folder.File("database.qxd"));
    EXPECT_EQ(doc.channelFilePath, folder.File("untitle.qxc"));
    EXPECT_TRUE(doc.untitled);
    EXPECT_EQ(env.peakCount, 3);
    EXPECT_EQ(env.lineInDevice, -1);
    for (int i = 0; i < kPaneSlotCount; ++i) {
        // Slots 0, 1 and 6 start visible, which matches the digits 110000100000000 in
        // DefaultLines.
        EXPECT_EQ(env.paneVisible[static_cast<std::size_t>(i)], i == 0 || i == 1 || i == 6);
        EXPECT_EQ(env.paneScale[static_cast<std::size_t>(i)].sx, 1.0);
    }
}

TEST_F(EnvironmentFileTest, FirstLine)
{
    struct Case
    {
        std::string line;
        bool hasCom;
        int port;
        int area;
    };
    // A 3 after the comma is refused and gives area -1, the same as no digit, while the port
    // before it still counts. "comx" has the prefix but no number, so hasCom is true with port 0.
    const Case cases[] = {
        {"com5,2", true, 5, 2}, {"com5", true, 5, -1}, {"com12,3", true, 12, -1},
        {"xyz", false, 0, -1},  {"comx", true, 0, -1}, {"com7,0", true, 7, 0},
    };
    for (const Case& c : cases) {
        const EnvironmentFirstLine first = EnvironmentFile::ParseFirstLine(c.line);
        EXPECT_EQ(first.hasCom, c.hasCom) << c.line;
        EXPECT_EQ(first.comPort, c.port) << c.line;
        EXPECT_EQ(first.bandPlanArea, c.area) << c.line;
    }
}

TEST_F(EnvironmentFileTest, WrittenFileHasTheExactLinesAndReadsBack)
{
    env.paneVisible = {1, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    env.panePosition[0] = {12, 34};
    env.panePosition[3] = {1920, 1040}; // on the edge: kept
    env.panePosition[4] = {2000, 100};  // outside: x written as 0
    env.paneScale[2] = {1.25, 0.5};
    env.databasePath = "/elsewhere/my.qxd";
    doc.channelFilePath = "/data/rcv.qxc";
    env.iqFolder = "/home/u/iq";
    env.lineInDevice = 4;
    MemoryColumns()[3] = 1;

    const std::string text = EnvironmentFile::Format(5, env, lists, doc, kArea);
    std::vector<std::string> expected = {
        "com5",        "111100101000000", "1,1,1,1,-1,-1,-1,-1,-1,-1,1,1,-1,-1,-1,-1,-1,",
        "00012,00034", "00000,00000",     "00000,00000",
        "01920,01040", "00000,00100"};
    // Five positions are spelled out above; these ten complete the fifteen slots.
    for (int i = 5; i < 15; ++i)
        expected.push_back("00000,00000");
    expected.push_back("/elsewhere/my.qxd");
    expected.push_back("/data/rcv.qxc");
    // Two lines for each slot, sx first, with five decimals and right-aligned in 11 characters:
    // 1.25 becomes four blanks and 1.25000.
    for (int i = 0; i < 15; ++i) {
        expected.push_back(i == 2 ? "    1.25000" : "    1.00000");
        expected.push_back(i == 2 ? "    0.50000" : "    1.00000");
    }
    expected.push_back("/home/u/iq");
    expected.push_back("4");
    std::string joined;
    for (const std::string& line : expected)
        joined += line + "\n";
    EXPECT_EQ(text, joined);

    ASSERT_TRUE(EnvironmentFile::Save(5, env, lists, doc, kArea));
    const ReadBack back(folder.Path());
    ASSERT_TRUE(back.first.has_value());
    EXPECT_EQ(back.first->comPort, 5);
    // Formatting what was read must give the same text again, including slot 4, whose x of 2000
    // was already 0 in the file.
    EXPECT_EQ(back.Format(5), text);
    EXPECT_EQ(back.env.databasePath, "/elsewhere/my.qxd");
    EXPECT_EQ(back.env.panePosition[4].x, 0);
}

// Lines ending in CR alone were one line to the reader: every setting after the COM port fell
// back to its default, and mixed line ends moved settings to the wrong lines.
TEST_F(EnvironmentFileTest, EveryLineEndReadsTheSameSettings)
{
    env.paneVisible[4] = 1;
    env.panePosition[2] = {30, 40};
    env.paneScale[5] = {1.5, 0.75};
    env.databasePath = folder.File("mine.qxd");
    doc.channelFilePath = "/data/rcv.qxc";
    env.iqFolder = "/home/u/iq";
    env.lineInDevice = 2;
    const std::string text = EnvironmentFile::Format(4, env, lists, doc, kArea);
    for (const LineEndStyle& style : LineEndStyles()) {
        SCOPED_TRACE(style.name);
        WriteText(env.environmentPath, WithLineEnds(text, style.ends));
        // A new ReadBack for each style, so settings left from the style before cannot hide a line
        // that was missed.
        const ReadBack back(folder.Path());
        ASSERT_TRUE(back.first.has_value());
        EXPECT_EQ(back.first->comPort, 4);
        EXPECT_EQ(back.Format(4), text);
    }
}

// A database outside the program folder must come back from there, not as an empty file of
// that name in the program folder; a tiny scale must not turn into one the reader refuses.
TEST_F(EnvironmentFileTest, DatabasePathAndTinyScaleSurviveASaveAndLoad)
{
    struct Case
    {
        std::string databasePath;
        std::string line;
    };
    // Of these, only the file directly in the program folder is shortened to its name. The one in
    // sub keeps its full path, since the bare name would be looked for in the program folder
    // itself.
    const Case cases[] = {
        {folder.File("mine.qxd"), "mine.qxd"},
        {"/elsewhere/mine.qxd", "/elsewhere/mine.qxd"},
        {folder.File("sub/mine.qxd"), folder.File("sub/mine.qxd")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.databasePath);
        env.databasePath = c.databasePath;
        // With five decimals 0.000001 would round to 0.00000, which Load ignores as not positive,
        // so a positive scale is written as at least 0.00001. A scale of exactly 0 stays 0.00000.
        env.paneScale[3] = {0.000001, 0.000004};
        env.paneScale[4] = {0.000002, 0.0};
        ASSERT_TRUE(EnvironmentFile::Save(3, env, lists, doc, kArea));
        const std::string text = ReadText(env.environmentPath);
        EXPECT_NE(text.find("\n" + c.line + "\n"), std::string::npos);
        EXPECT_NE(text.find("\n    0.00001\n    0.00001\n    0.00001\n    0.00000\n"),
                  std::string::npos);

        // Cleared so that the values checked below can come only from the file.
        env.databasePath.clear();
        env.paneScale.fill(PaneScale{});
        ASSERT_TRUE(EnvironmentFile::Load(env, lists, doc, kArea));
        EXPECT_EQ(env.databasePath, c.databasePath);
        EXPECT_EQ(env.paneScale[3].sx, 0.00001);
        EXPECT_EQ(env.paneScale[3].sy, 0.00001);
        EXPECT_EQ(env.paneScale[4].sx, 0.00001);
    }
}

TEST_F(EnvironmentFileTest, BandPlanDigitIsReadButNeverWritten)
{
    auto lines = DefaultLines();
    lines[0] = "com5,2";
    const auto first = LoadLines(lines, "\r\n");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->bandPlanArea, 2);
    // Format is given the port but not the area, so the 2 read from the file is gone after the
    // next save.
    EXPECT_EQ(EnvironmentFile::Format(first->comPort, env, lists, doc, kArea).substr(0, 5),
              "com5\n");
}

TEST_F(EnvironmentFileTest, VisibilityAndPositions)
{
    auto lines = DefaultLines();
    // Seven digits instead of fifteen. Taken digit by digit they would hide slot 1, but it stays
    // visible below: a short line is passed over as a whole.
    lines[1] = "1000001";
    // Here x is 80 beyond the right edge and becomes 0 while y keeps its 100; in the next line
    // both -1 and 1041 are outside.
    lines[3] = "02000,00100";
    lines[4] = "-0001,01041";
    ASSERT_TRUE(LoadLines(lines));
    for (int i = 0; i < kPaneSlotCount; ++i)
        EXPECT_EQ(env.paneVisible[static_cast<std::size_t>(i)], i == 0 || i == 1 || i == 6) << i;
    EXPECT_EQ(env.panePosition[0].x, 0);
    EXPECT_EQ(env.panePosition[0].y, 100);
    EXPECT_EQ(env.panePosition[1].x, 0);
    EXPECT_EQ(env.panePosition[1].y, 0);
    EXPECT_EQ(env.panePosition[2].x, 10);
}

TEST_F(EnvironmentFileTest, MemoryColumnLine)
{
    struct Case
    {
        std::string line;
        std::vector<int> expected; // starting from all 7s
    };
    // No line below contains a 7, so an entry that is still 7 after loading was left alone.
    const std::vector<int> sevens(17, 7);
    std::vector<int> firstOnly = sevens;
    firstOnly[0] = 1;
    std::vector<int> defaults = {1, 1, 1, -1, -1, -1, -1, -1, -1, -1, 1, 1, -1, -1, -1, -1, -1};
    std::vector<int> shortLine = sevens;
    shortLine[0] = -1;
    shortLine[1] = 1;
    std::vector<int> outOfRange = sevens;
    outOfRange[1] = 16;
    // In "1,0,1,1," the 0 ends the reading, so just the first entry changes. In "17,16,-2," the 17
    // and the -2 are skipped singly, and 16 still lands in the second place.
    const Case cases[] = {
        {"1,1,1,-1,-1,-1,-1,-1,-1,-1,1,1,-1,-1,-1,-1,-1,", defaults},
        {"1,0,1,1,", firstOnly},
        {"-1,1,", shortLine}, // stops at the line's end, never reads the position lines
        {"17,16,-2,", outOfRange},
        {"", sevens},
    };
    for (const Case& c : cases) {
        MemoryColumns() = sevens;
        auto lines = DefaultLines();
        lines[2] = c.line;
        lines[3] = "00055,00066";
        ASSERT_TRUE(LoadLines(lines));
        EXPECT_EQ(MemoryColumns(), c.expected) << c.line;
        EXPECT_EQ(env.panePosition[0].x, 55) << c.line;
    }
}

TEST_F(EnvironmentFileTest, DatabaseAndChannelPaths)
{
    struct Case
    {
        std::string dbLine;
        std::string channelLine;
        std::string dbPath;
        std::string channelPath;
        bool untitled;
    };
    const std::string f = folder.Path() + "/";
    // An absolute path is kept and a bare name is placed in the program folder. A wrong ending,
    // even one that differs only in case, gives database.qxd; a wrong ending or an empty line
    // gives rcvdata.qxc, not the untitle.qxc set by SetDefaultPaths. The untitled flag stays true
    // even when a channel path is accepted.
    const Case cases[] = {
        {"/abs/x.qxd", "/abs/c.qxc", "/abs/x.qxd", "/abs/c.qxc", true},
        {"mine.qxd", "mine.qxc", f + "mine.qxd", f + "mine.qxc", true},
        {"mine.txt", "mine.txt", f + "database.qxd", f + "rcvdata.qxc", true},
        {"MINE.QXD", "", f + "database.qxd", f + "rcvdata.qxc", true},
    };
    for (const Case& c : cases) {
        auto lines = DefaultLines();
        lines[18] = c.dbLine;
        lines[19] = c.channelLine;
        ASSERT_TRUE(LoadLines(lines));
        EXPECT_EQ(env.databasePath, c.dbPath);
        EXPECT_EQ(doc.channelFilePath, c.channelPath);
        EXPECT_EQ(doc.untitled, c.untitled);
    }
}

TEST_F(EnvironmentFileTest, ScalesOnlyFromACompleteSetAndOnlyWhenPositive)
{
    auto lines = DefaultLines();
    lines[20] = "    2.00000";
    lines[21] = "0";
    lines[22] = "-1.5";
    lines[23] = "abc";
    // Too large for a double, so it cannot serve as a scale.
    lines[24] = "1e999";
    lines[25] = "    0.75000";
    env.paneScale[1] = {3.0, 3.0};
    env.paneScale[2] = {4.0, 4.0};
    ASSERT_TRUE(LoadLines(lines));
    EXPECT_EQ(env.paneScale[0].sx, 2.0);
    EXPECT_EQ(env.paneScale[0].sy, 1.0); // 0 keeps the default
    EXPECT_EQ(env.paneScale[1].sx, 3.0);
    EXPECT_EQ(env.paneScale[1].sy, 3.0);
    EXPECT_EQ(env.paneScale[2].sx, 4.0);
    EXPECT_EQ(env.paneScale[2].sy, 0.75);
    EXPECT_EQ(env.iqFolder, "/iq");
    EXPECT_EQ(env.lineInDevice, -1);

    // Leaves 10 of the 30 scale lines. Even the valid 2.00000 at the front must not be applied
    // then, and with no folder line left iqFolder keeps its value.
    lines.resize(30); // ends inside the scale lines
    lines[20] = "    2.00000";
    // Puts the scales back to 1.0; slots 0 to 2 still hold 2.0, 3.0 and 4.0 as sx from the first
    // half.
    EnvironmentFile::SetDefaultEnvironment(env, doc);
    env.iqFolder = "kept";
    ASSERT_TRUE(LoadLines(lines));
    for (const PaneScale& s : env.paneScale)
        EXPECT_EQ(s.sx, 1.0);
    EXPECT_EQ(env.iqFolder, "kept");
}

TEST_F(EnvironmentFileTest, MissingFileChangesNothing)
{
    env.panePosition[0] = {5, 6};
    // No file has been written here, so Load returns no value and the position just assigned must
    // survive.
    EXPECT_FALSE(EnvironmentFile::Load(env, lists, doc, kArea).has_value());
    EXPECT_EQ(env.panePosition[0].x, 5);
    EXPECT_EQ(doc.channelFilePath, folder.File("untitle.qxc"));
}

TEST_F(EnvironmentFileTest, SaveReplacesTheFileWhole)
{
    // Far longer than the formatted text, so any remainder of the old file would show in the
    // comparison.
    WriteText(env.environmentPath, std::string(100000, 'x'));
    ASSERT_TRUE(EnvironmentFile::Save(1, env, lists, doc, kArea));
    EXPECT_EQ(ReadText(env.environmentPath), EnvironmentFile::Format(1, env, lists, doc, kArea));
    std::string error;
    // The folder none does not exist, so the file cannot be created and Save must say why.
    env.environmentPath = folder.File("none/rcvenv.qxe");
    EXPECT_FALSE(EnvironmentFile::Save(1, env, lists, doc, kArea, &error));
    EXPECT_FALSE(error.empty());
}

TEST(EnvironmentFirstLine, ReadFromFilesWithCrLf)
{
    const TempProgramFolder folder;
    struct Case
    {
        const char* text;
        int port;
        int area;
    };
    // A file that stops after its first line still loads, and the CR must not spoil the port or
    // the area digit before it.
    for (const Case& c : {Case{"com5,2\r\n", 5, 2}, Case{"com5\r\n", 5, -1},
                          Case{"com5,3\r\n", 5, -1}, Case{"com12,0\r\n", 12, 0}}) {
        ViewLists lists;
        lists.InitTableColumns();
        ChannelDocument doc(lists);
        EnvironmentSettings env;
        EnvironmentFile::SetDefaultPaths(folder.Path() + "/", env, doc);
        WriteText(env.environmentPath, c.text);
        const std::optional<EnvironmentFirstLine> first =
            EnvironmentFile::Load(env, lists, doc, WorkArea{1920, 1040});
        ASSERT_TRUE(first.has_value()) << c.text;
        EXPECT_TRUE(first->hasCom);
        EXPECT_EQ(first->comPort, c.port) << c.text;
        EXPECT_EQ(first->bandPlanArea, c.area) << c.text;
    }
}

} // namespace
