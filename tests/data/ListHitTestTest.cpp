/*
 * Checks which column a horizontal point falls in, given the column widths and the scroll offset.
 * A border belongs to no column; a point that no column holds yields the last one.
 */
#include "data/ListHitTest.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ListHitTest, ColumnUnderAPointTakesTheColumnWhoseExtentHoldsItStrictly)
{
    const std::vector<int> widths = {100, 50, 80}; // borders at 100, 150, 230
    struct Case
    {
        const char* name;
        int scrollX;
        int x;
        int column;
    };
    // The offset is added to x: 45 + 60 = 105 lies between 100 and 150, column 1.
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
