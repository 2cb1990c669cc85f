#include "platform/text/NumberText.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/AtomicFile.h"
#include "data/ChannelDocument.h"
#include "data/CsvTransfer.h"
#include "data/DatabaseFile.h"
#include "data/EnvironmentFile.h"
#include "data/LineReader.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "tests/data/DataTestSupport.h"

namespace {

TEST(NumberText, LeadingDoubleReadsLikeAtof)
{
    const std::pair<const char*, double> cases[] = {
        {"145", 145.0}, {" 145.5abc", 145.5}, {"+1.5", 1.5},  {"-2", -2.0},
        {".5", 0.5},    {"1e3", 1000.0},      {"abc", 0.0},   {"", 0.0},
        {"inf", 0.0},   {"nan", 0.0},         {"1e999", 0.0}, {"\t7,5", 7.0},
        {"1.", 1.0},    {"2e", 2.0},          {"-", 0.0},     {"0x10", 0.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberText::LeadingDouble(text), value) << text;
}

TEST(NumberText, LeadingIntReadsLikeAtoi)
{
    const std::pair<const char*, int> cases[] = {
        {"  42x", 42},
        {"-7", -7},
        {"x", 0},
        {"", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"05", 5},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberText::LeadingInt(text), value) << text;
}

TEST(NumberText, FormatsLikePrintf)
{
    EXPECT_EQ(NumberText::Fixed(145, 11, 6, true), "0145.000000");
    EXPECT_EQ(NumberText::Fixed(-1.5, 11, 6, true), "-001.500000");
    EXPECT_EQ(NumberText::Fixed(12345678.5, 11, 6, true), "12345678.500000");
    EXPECT_EQ(NumberText::Fixed(1.25, 11, 5, false), "    1.25000");
    EXPECT_EQ(NumberText::Fixed(-0.5, 11, 5, false), "   -0.50000");
    // The C library under the C locale is the reference.
    for (double value : {0.0, -0.0, 0.1234565, 2.5e-7, 145.0000005, 99999.9999995, -3.25, 1e20}) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%011.6f", value);
        EXPECT_EQ(NumberText::Fixed(value, 11, 6, true), buffer) << value;
        std::snprintf(buffer, sizeof buffer, "%11.5f", value);
        EXPECT_EQ(NumberText::Fixed(value, 11, 5, false), buffer) << value;
    }
    EXPECT_EQ(NumberText::ZeroPadded(5, 2), "05");
    EXPECT_EQ(NumberText::ZeroPadded(123, 2), "123");
    EXPECT_EQ(NumberText::ZeroPadded(-1, 5), "-0001");
    EXPECT_EQ(NumberText::Frequency("430.5"), "0430.500000");
    EXPECT_EQ(NumberText::Frequency("x"), "0000.000000");
}

// Switches the process to a locale whose decimal point is a comma, building it from the
// system's locale sources when it is not installed.
class CommaLocale
{
public:
    CommaLocale()
    {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
            return;
        const std::filesystem::path dir = std::filesystem::path(RXDESK_BINARY_DIR) / "locales";
        const std::filesystem::path built = dir / "de_DE.UTF-8";
        if (!std::filesystem::exists(built)) {
            const std::string temporary = (dir / ("tmp-" + std::to_string(::getpid()))).string();
            std::filesystem::create_directories(temporary);
            const std::string command =
                "localedef -i de_DE -f UTF-8 '" + temporary + "/de_DE.UTF-8' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0) {
                std::error_code ignored;
                std::filesystem::rename(temporary + "/de_DE.UTF-8", built, ignored);
            }
            std::error_code ignored;
            std::filesystem::remove_all(temporary, ignored);
        }
        ::setenv("LOCPATH", dir.c_str(), 1);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return std::localeconv()->decimal_point[0] == ','; }
};

TEST(NumberText, FilesUseAPointUnderACommaLocale)
{
    CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma could be set up (package locales)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");

    EXPECT_EQ(NumberText::LeadingDouble("145.5"), 145.5);
    EXPECT_EQ(NumberText::Frequency("145.5"), "0145.500000");

    TempFolder folder;
    ViewLists lists;
    lists.InitTableColumns();
    ChannelDocument doc(lists);
    EnvironmentSettings env;
    EnvironmentFile::SetDefaultPaths(folder.Path(), env, doc);
    EnvironmentFile::SetDefaultEnvironment(env, doc);
    env.paneScale[3] = {1.25, 0.5};
    ASSERT_TRUE(EnvironmentFile::Save(2, env, lists, doc, {1920, 1040}));
    const std::string text = ReadText(env.environmentPath);
    EXPECT_NE(text.find("\n    1.25000\n    0.50000\n"), std::string::npos);
    env.paneScale[3] = {};
    ASSERT_TRUE(EnvironmentFile::Load(env, lists, doc, {1920, 1040}));
    EXPECT_EQ(env.paneScale[3].sx, 1.25);

    WriteText(env.databasePath, "145.5,FM,Tower,\n");
    ASSERT_TRUE(DatabaseFile::Load(env.databasePath, lists.Table(LIST_DATABASE)));
    EXPECT_EQ(lists.Table(LIST_DATABASE).GetCell(0, DATABASE_FREQUENCY), "0145.500000");

    WriteText(folder.File("m.csv"), "\"Memory File. Vintrel, LTD.\"\nnames\n430.25,1,2,FM,\n");
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::MEMORY, lists, folder.File("m.csv")));
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_FREQUENCY), "0430.250000");
}

TEST(LineReader, LfAndCrLfLineEnds)
{
    LineReader reader = LineReader::FromText("a\r\nb\n\r\nlast\r");
    std::vector<std::string> lines;
    std::vector<bool> ends;
    std::string_view line;
    bool end = false;
    while (reader.Next(line, &end)) {
        lines.emplace_back(line);
        ends.push_back(end);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "last"}));
    EXPECT_EQ(ends, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(LineReader("/nonexistent/file").IsOpen());
}

TEST(AtomicFile, ReplacesContentsKeepsModeAndLinksLeavesNoTemporary)
{
    TempFolder folder;
    const std::string target = folder.File("data.qxc");
    WriteText(target, "old contents that are longer");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    const std::string link = folder.File("link.qxc");
    std::filesystem::create_symlink(target, link);

    ASSERT_TRUE(AtomicFile::Write(link, "new"));
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);

    std::string error;
    ASSERT_TRUE(AtomicFile::Write(folder.File("sub"), "x"));
    EXPECT_FALSE(AtomicFile::Write(folder.File("sub/x"), "x", &error)); // "sub" is no folder
    EXPECT_FALSE(error.empty());

    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 3); // data.qxc, link.qxc, sub
}

TEST(AtomicFile, LeftoversOfAWriteCutShortGoOthersStay)
{
    TempFolder folder;
    // No process has a number this high: the write that left it was cut short.
    const std::string leftover = AtomicFile::TemporaryName(2147483646, 7);
    // This test's own process is alive: its write may still be under way.
    const std::string live = AtomicFile::TemporaryName(::getpid(), 8);
    const std::vector<std::string> kept = {
        live,          ".rxdesk-notes.tmp", "rxdesk-1-1.tmp", ".rxdesk-1-.tmp",
        "untitle.qxc", ".rxdesk-1-1.txt"};
    for (const std::string& name : kept)
        WriteText(folder.File(name), "x");
    WriteText(folder.File(leftover), "half a file");

    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File(leftover)));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.File("none")), 0);
}

} // namespace
