/*
 * Pins the text form of a link chain: a link is two digits and "->", so appending adds four
 * characters and removing takes four off.
 */
#include "data/LinkChain.h"

#include <gtest/gtest.h>

TEST(LinkChain, LinkChainsGrowByOneLinkAndLoseOnlyWholeLinks)
{
    EXPECT_EQ(LinkChain::Append("", 3), "03->");
    EXPECT_EQ(LinkChain::Append("03->", 7), "03->07->");
    EXPECT_EQ(LinkChain::RemoveLast("03->07->"), "03->");
    EXPECT_EQ(LinkChain::RemoveLast("03->"), "");
    EXPECT_EQ(LinkChain::RemoveLast(""), "") << "an empty cell stays empty";
    EXPECT_EQ(LinkChain::RemoveLast("03-"), "03-") << "shorter than a link: nothing is cut";
}
