/*
 * Checks the mapping of a level from 0 to 1 to an opaque color, with values outside that range
 * clamped to black or red.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "panes/WaterfallColor.h"

namespace {

TEST(WaterfallColorTest, FiveRampsFromBlackToRed)
{
    struct Case
    {
        double v;
        std::uint32_t rgb;
    };
    // Each ramp spans 0.2: at 0.25 green is a quarter up, 63.75 rounded to 0x40.
    const Case cases[] = {
        {-0.01, 0x000000}, {0.0, 0x000000}, {0.1, 0x000080},  {0.2, 0x0000ff},
        {0.25, 0x0040ff},  {0.5, 0x00ff7f}, {0.75, 0xc0ff00}, {0.9, 0xff7f00},
        {0.999, 0xff0100}, {1.0, 0xff0000}, {7.5, 0xff0000},  {-1e300, 0x000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaterfallColor(c.v), 0xff000000u | c.rgb) << c.v;
    }
}

} // namespace
