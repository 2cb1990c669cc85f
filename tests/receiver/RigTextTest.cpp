/*
 * Checks the helpers that take text and numbers apart: splitting, replacing, converting a double
 * to int and cutting a field out of a reply. They are called directly, without a rig or a
 * receiver. The cases centre on empty input, values out of range and missing keys.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <utility>

#include "receiver/RigCore.h"

namespace {

using Pieces = std::vector<std::string>;

// The second argument is a set of single separators, not one string: " ;" splits at a space and at
// a semicolon. "\r\n" therefore splits twice at each line end, and dropping the empty piece
// between hides it.
TEST(RigTextTest, SplitTokensDropsEmptyPieces)
{
    EXPECT_EQ(SplitTokens("a,,b,", ","), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitTokens(",,", ","), Pieces{});
    EXPECT_EQ(SplitTokens("", ","), Pieces{});
    EXPECT_EQ(SplitTokens("line1\r\nline2\r\n", "\r\n"), (Pieces{"line1", "line2"}));
    EXPECT_EQ(SplitTokens("abc", ""), Pieces{"abc"});
    EXPECT_EQ(SplitTokens("a b;c", " ;"), (Pieces{"a", "b", "c"}));
}

TEST(RigTextTest, ReplaceAll)
{
    struct Case
    {
        std::string text;
        std::string what;
        std::string with;
        std::string expected;
    };
    const Case cases[] = {
        {"MR01\r\nMR02\r\n", "\r\n", "", "MR01MR02"},
        {"aa", "a", "aa", "aaaa"}, // inserted text is not searched again
        {"abc", "", "x", "abc"},   // an empty search changes nothing (and ends)
        {"abc", "z", "x", "abc"},
        {"xyx", "x", "", "y"},
        {"", "a", "b", ""},
    };
    // Each case is copied because ReplaceAll changes its first argument in place.
    for (Case c : cases) {
        ReplaceAll(c.text, c.what, c.with);
        EXPECT_EQ(c.text, c.expected) << c.what;
    }
}

// In C++ a plain cast of NaN or of a value outside the int range is undefined, so these inputs
// need a defined result. 2147483647.5 is the edge: cut to a whole number it just fits.
TEST(RigTextTest, CheckedIntTruncatesClampsAndTakesNanAsZero)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::pair<double, int> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {kInf, INT_MAX},
        {-kInf, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483647.5, INT_MAX},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CheckedInt(value), expected) << value;
    }
}

TEST(RigTextTest, ExtractFieldTakesFixedWidthAfterTheKey)
{
    const std::string reply = "RX RF0145.000000 ST009.000 AU0 MD24 AT01 AN1";
    EXPECT_EQ(RigLink::ExtractField(reply, "ST", 7), "009.000");
    EXPECT_EQ(RigLink::ExtractField(reply, "AN", 2), "1"); // shorter at the end of the reply
    EXPECT_EQ(RigLink::ExtractField(reply, "AU", 0), "");
    EXPECT_EQ(RigLink::ExtractField(reply, "RF", -5), "");
    EXPECT_EQ(RigLink::ExtractField(reply, "RX", 100000), reply.substr(2));
    // The field is capped at 1023 characters, even though 3000 follow the key and 5000 are asked
    // for.
    std::string longReply(3000, 'x');
    longReply.insert(0, "KY");
    EXPECT_EQ(RigLink::ExtractField(longReply, "KY", 5000).size(), 1023u);
}

TEST(RigTextTest, ExtractFieldMissingKeyRaisesSplitstr)
{
    try {
        RigLink::ExtractField("RX RF0145.000000 ST009.000", "MD", 2);
        // Reached only if the call returns normally; without it a missing exception would pass
        // unnoticed.
        FAIL() << "no exception";
    } catch (const RigError& error) {
        EXPECT_EQ(error.code, RIGERR_SPLITSTR);
        EXPECT_EQ(error.code, 10);
    }
}

} // namespace
