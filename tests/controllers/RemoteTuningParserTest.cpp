/*
 * Checks the parser at two levels: ParseLine judges one line without its newline, and Feed takes
 * raw bytes, cuts them into lines and appends the requests they make. A parser keeps an unfinished
 * line from one Feed to the next, so tests that split input use the same parser for all its
 * pieces.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controllers/RemoteTuningParser.h"
#include "tests/controllers/RemoteTuningRequests.h"

namespace {

// Returns only the requests completed by these bytes; whatever follows the last newline stays in
// the parser for the next call.
std::vector<RemoteTuningRequest> FeedAll(RemoteTuningParser& parser, const std::string& bytes)
{
    std::vector<RemoteTuningRequest> out;
    parser.Feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
    return out;
}

} // namespace

TEST(RemoteTuningParserTest, LinesBecomeRequestsOnlyInTheirExactForm)
{
    struct Case
    {
        std::string line;
        std::optional<RemoteTuningRequest> expected;
    };
    // A tuning line is "01" and then exactly 11 characters with the point in fifth place, as in
    // 0145.000000; what follows them is ignored. Codes 00, 02, 03 and 04 all step. For "/:" the
    // plain arithmetic would give -1 * 10 + 10 = 0, and for "/;" it would give -10 + 11 = 1, so
    // both characters must be checked as digits.
    const std::vector<Case> cases = {
        {"010145.000000", Tune("0145.000000")},
        {"011300.500000\r", Tune("1300.500000")}, // cut after the frequency
        {"010145.000000trailing", Tune("0145.000000")},
        {"010145.00000", std::nullopt},   // too short
        {"0101450000000", std::nullopt},  // no point
        {"01145.0000000", std::nullopt},  // point in the wrong place
        {"010145.00000\r", std::nullopt}, // CR inside the frequency
        {std::string("010145\r.000000"), std::nullopt},
        {"01;RF01.00000", std::nullopt},
        {std::string("010145.0") + '\0' + "0000", std::nullopt},
        {"00", Step()},
        {"02", Step()},
        {"03 anything at all", Step()},
        {"04x", Step()},
        {"05", std::nullopt},
        {"99", std::nullopt},
        {"10", std::nullopt},
        {"2", std::nullopt},
        {"", std::nullopt},
        {" 2", std::nullopt},
        // By plain arithmetic on the two characters these would read as codes 0 and 1.
        {"/:", std::nullopt},
        {"/;0145.000000", std::nullopt},
        {"0\x02", std::nullopt},
        {std::string("0\0", 2), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteTuningParser::ParseLine(c.line), c.expected) << '"' << c.line << '"';
    }
}

TEST(RemoteTuningParserTest, LinesSplitAnywhereOrJoinedAreHandledInOrder)
{
    const std::string line = "010145.000000\n";
    // Both ends are included, so one piece is empty at cuts 0 and 14. Only at 14 does the first
    // piece hold the newline and yield the request.
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
        RemoteTuningParser parser;
        auto out = FeedAll(parser, line.substr(0, cut));
        const auto rest = FeedAll(parser, line.substr(cut));
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_EQ(out, std::vector<RemoteTuningRequest>{Tune("0145.000000")}) << "cut at " << cut;
    }
    RemoteTuningParser parser;
    // Five lines make three requests: code 05 and the empty line yield nothing and do not disturb
    // the lines after them.
    EXPECT_EQ(FeedAll(parser, "02\n010430.125000\n05\n\n00\n"),
              (std::vector<RemoteTuningRequest>{Step(), Tune("0430.125000"), Step()}));
}

TEST(RemoteTuningParserTest, OverlongLineIsDroppedWholeAndTheNextLineIsRead)
{
    const std::string longest = "02" + std::string(RemoteTuningParser::kMaxLine - 2, 'x');
    // 2 + 11 + (kMaxLine - 12) is one character over the limit; the asserts below pin the two
    // lengths at 1023 and 1024.
    const std::string tooLong =
        "01" + std::string("0145.000000") + std::string(RemoteTuningParser::kMaxLine - 12, 'y');
    ASSERT_EQ(longest.size(), 1023u);
    ASSERT_EQ(tooLong.size(), 1024u);

    RemoteTuningParser parser;
    EXPECT_EQ(FeedAll(parser, longest + "\n"), std::vector<RemoteTuningRequest>{Step()});
    // The overlong line arrives in pieces; its start alone would have tuned.
    EXPECT_TRUE(FeedAll(parser, tooLong.substr(0, 600)).empty());
    EXPECT_TRUE(FeedAll(parser, tooLong.substr(600) + "\n").empty());
    // The newline ends the dropping, and nothing of the long line may stay behind to prefix the
    // next one.
    EXPECT_EQ(parser.Buffered(), 0u);
    EXPECT_EQ(FeedAll(parser, "010145.000000\n"),
              std::vector<RemoteTuningRequest>{Tune("0145.000000")});
}
