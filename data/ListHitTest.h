#pragma once

#include <vector>

// Which display column of a list lies under a point.
class ListHitTest
{
public:
    // x in the list's client coordinates, the list scrolled scrollX pixels to the right, the
    // columns' widths left to right. The column whose extent holds x strictly (left < x < right);
    // x on a border or right of the last column gives the last column; -1 without columns.
    static int Column(const std::vector<int>& widths, int scrollX, int x);
};
