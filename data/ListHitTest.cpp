/*
 * Walks the column edges from left to right, starting at -scrollX, so columns scrolled out of view
 * have negative extents.
 */
#include "data/ListHitTest.h"

int ListHitTest::Column(const std::vector<int>& widths, int scrollX, int x)
{
    int left = -scrollX;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        const int right = left + widths[k];
        if (left < x && x < right) {
            return static_cast<int>(k);
        }
        left = right;
    }
    return static_cast<int>(widths.size()) - 1;
}
