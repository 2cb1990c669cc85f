/*
 * Pins how numbers are read from text and written to it, and that neither changes when the process
 * locale uses a decimal comma. The first tests pass literals straight to the functions, with
 * printf as a further reference for the format. The last one switches the locale through
 * CommaLocale, then takes settings, database and CSV data through files in a temporary folder. The
 * locale object has to live until the last of those steps, since its destructor puts the C locale
 * back.
 */
#include "platform/text/NumberText.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/ChannelDocument.h"
#include "data/CsvTransfer.h"
#include "data/DatabaseFile.h"
#include "data/EnvironmentFile.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "tests/data/DataTestSupport.h"

namespace {

TEST(NumberText, LeadingDoubleReadsLikeAtof)
{
    // Unlike atof, infinity, NaN, an overflowing exponent and hexadecimal all give 0 here. An
    // exponent without digits is left unread: "2e" gives 2.
    const std::pair<const char*, double> cases[] = {
        {"145", 145.0}, {" 145.5abc", 145.5}, {"+1.5", 1.5},  {"-2", -2.0},
        {".5", 0.5},    {"1e3", 1000.0},      {"abc", 0.0},   {"", 0.0},
        {"inf", 0.0},   {"nan", 0.0},         {"1e999", 0.0}, {"\t7,5", 7.0},
        {"1.", 1.0},    {"2e", 2.0},          {"-", 0.0},     {"0x10", 0.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberText::LeadingDouble(text), value) << text;
}

// A frequency text holding an exponent used to read as 1000 MHz in the band scope and the panels
// but as 1 MHz in the tuning commands and the lists.
TEST(NumberText, FrequencyTextsReadTheirLeadingDecimal)
{
    // No exponent is read here: "1e3" stops at the e and gives 1, where LeadingDouble gives 1000.
    const std::pair<const char*, double> cases[] = {
        {"0145.000000", 145.0},
        {"+0001.500000", 1.5},
        {"-0000.250000", -0.25},
        {" 430.5 MHz", 430.5},
        {"1e3", 1.0},
        {"0145.000000E2", 145.0},
        {"inf", 0.0},
        {"", 0.0},
    };
    for (const auto& [text, mhz] : cases) {
        EXPECT_EQ(Mhz(text), mhz) << text;
        // The overloads for text and for a number have to agree, or one frequency could be written
        // in two ways.
        EXPECT_EQ(NumberText::Frequency(text), NumberText::Frequency(mhz)) << text;
    }
}

TEST(NumberText, LeadingIntReadsLikeAtoi)
{
    // A value beyond the range of int stops at INT_MAX or INT_MIN instead of wrapping round.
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
    // The width counts sign, point and decimals: 145 becomes four digits, the point and six
    // decimals, 11 in all. It is a minimum, so 12345678.5 keeps its 15 characters.
    EXPECT_EQ(NumberText::Fixed(145, 11, 6, true), "0145.000000");
    EXPECT_EQ(NumberText::Fixed(-1.5, 11, 6, true), "-001.500000");
    EXPECT_EQ(NumberText::Fixed(12345678.5, 11, 6, true), "12345678.500000");
    EXPECT_EQ(NumberText::Fixed(1.25, 11, 5, false), "    1.25000");
    EXPECT_EQ(NumberText::Fixed(-0.5, 11, 5, false), "   -0.50000");
    // The C library under the C locale is the reference.
    for (double value : {0.0, -0.0, 0.1234565, 2.5e-7, 145.0000005, 99999.9999995, -3.25, 1e20}) {
        // Room enough for the longest case: 1e20 with six decimals takes 28 characters.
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
        // An installed locale is used as it is, and LOCPATH stays untouched.
        if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
            return;
        const std::filesystem::path dir = std::filesystem::path(RXDESK_BINARY_DIR) / "locales";
        const std::filesystem::path built = dir / "de_DE.UTF-8";
        if (!std::filesystem::exists(built)) {
            // The locale is built in a folder named after the process and renamed when complete,
            // so tests running side by side don't meet a half-built one. If another process was
            // quicker, the rename fails, its error is ignored and the finished folder is used.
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
        // LOCPATH has to be set before this call, as it tells the C library where to look. The
        // result is not checked here; Active shows whether it worked.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Asks the locale in force, so a failure at whichever step of the constructor shows up here.
    bool Active() const { return std::localeconv()->decimal_point[0] == ','; }
};

TEST(NumberText, FilesUseAPointUnderACommaLocale)
{
    CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "no locale with a decimal comma could be set up (package locales)";
    char probe[16];
    // Proves that printf itself now writes a comma; otherwise the checks below would show nothing.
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
    // Cleared so that the 1.25 expected after loading can come only from the file.
    env.paneScale[3] = {};
    ASSERT_TRUE(EnvironmentFile::Load(env, lists, doc, {1920, 1040}));
    EXPECT_EQ(env.paneScale[3].sx, 1.25);

    // The file holds the short form, and loading brings it to the padded one, so both reading and
    // writing of the number are exercised.
    WriteText(env.databasePath, "145.5,FM,Tower,\n");
    ASSERT_TRUE(DatabaseFile::Load(env.databasePath, lists.Table(LIST_DATABASE)));
    EXPECT_EQ(lists.Table(LIST_DATABASE).GetCell(0, DATABASE_FREQUENCY), "0145.500000");

    WriteText(folder.File("m.csv"), "\"Memory File. Vintrel, LTD.\"\nnames\n430.25,1,2,FM,\n");
    ASSERT_TRUE(CsvTransfer::Import(CsvTransfer::MEMORY, lists, folder.File("m.csv")));
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_FREQUENCY), "0430.250000");
}

} // namespace
