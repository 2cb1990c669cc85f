/*
 * Checks four independent rules of the lists: the column under a point, the recording names that
 * may be opened, link chains and the texts a field may hold. The tests share no state; each feeds
 * literal input to a function and compares what it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/FieldText.h"
#include "data/LinkChain.h"
#include "data/ListHitTest.h"
#include "data/WavFileName.h"

TEST(ListRulesTest, ColumnUnderAPointTakesTheColumnWhoseExtentHoldsItStrictly)
{
    const std::vector<int> widths = {100, 50, 80}; // borders at 100, 150, 230
    struct Case
    {
        const char* name;
        int scrollX;
        int x;
        int column;
    };
    // Scrolling shifts the point, not the borders: x -70 with offset 60 becomes -10, left of the
    // first column, and so takes the fallback to the last column, index 2.
    const Case cases[] = {
        {"inside the first column", 0, 10, 0},
        {"the first column's left edge is no part of it", 0, 0, 2},
        {"on a border: the last column", 0, 100, 2},
        {"just right of a border", 0, 101, 1},
        {"inside the last column", 0, 229, 2},
        {"past the last column: the last column", 0, 900, 2},
        {"scrolled 60 to the right: x 45 lies in the second column", 60, 45, 1},
        {"scrolled: the border moves with the columns", 60, 40, 2},
        {"scrolled: left of the list's edge is no column", 60, -70, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListHitTest::Column(widths, c.scrollX, c.x), c.column) << c.name;
    }
    EXPECT_EQ(ListHitTest::Column({}, 0, 10), -1) << "no columns";
}

TEST(ListRulesTest, OnlyAPlainWavNameOfTheFolderMayBeOpened)
{
    struct Case
    {
        const char* name;
        bool plain;
    };
    // The extension is compared without regard to case and must end the name, so "rec.wav.sh"
    // fails. Both kinds of slash are refused, as is a control character.
    const Case cases[] = {
        {"20240101120000.wav", true},
        {"REC0001.WAV", true},
        {"Mixed.Wav", true},
        {"sub/rec.wav", false},
        {"..\\rec.wav", false},
        {"/etc/rec.wav", false},
        {".", false},
        {"..", false},
        {"", false},
        {"rec.wav.sh", false},
        {"rec.txt", false},
        {"rec\n.wav", false},
        {"-rf.wav", true}, // handed over as a path, never to a shell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WavFileName::IsPlain(c.name), c.plain) << c.name;
    }
}

TEST(ListRulesTest, LinkChainsGrowByOneLinkAndLoseOnlyWholeLinks)
{
    EXPECT_EQ(LinkChain::Append("", 3), "03->");
    EXPECT_EQ(LinkChain::Append("03->", 7), "03->07->");
    EXPECT_EQ(LinkChain::RemoveLast("03->07->"), "03->");
    EXPECT_EQ(LinkChain::RemoveLast("03->"), "");
    EXPECT_EQ(LinkChain::RemoveLast(""), "") << "an empty cell stays empty";
    EXPECT_EQ(LinkChain::RemoveLast("03-"), "03-") << "shorter than a link: nothing is cut";
}

TEST(ListRulesTest, AFieldTextMayNotHoldTheFilesSeparator)
{
    // Fields are stored with a comma after each, so "AIR,VHF" would read back as two fields and
    // shift the rest of its row; a semicolon does no harm.
    EXPECT_TRUE(FieldText::Storable("Tower 2; north"));
    EXPECT_TRUE(FieldText::Storable(""));
    EXPECT_FALSE(FieldText::Storable("AIR,VHF"));
    EXPECT_FALSE(FieldText::Storable(","));
}
