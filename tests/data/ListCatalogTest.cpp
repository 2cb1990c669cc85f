/*
 * Checks the fixed facts of the catalog list by list: caption, tab position and column count, and
 * that the lookups between list and tab undo each other. One list has neither caption nor tab, and
 * a tab number out of range falls back to the memory list.
 */
#include "data/ListCatalog.h"

#include <gtest/gtest.h>

#include "data/ListColumns.h"

namespace {

TEST(ListCatalog, TabsCaptionsAndColumnCounts)
{
    struct Case
    {
        int list;
        const char* caption;
        int tab;
        int columns;
    };
    const Case cases[] = {
        {LIST_MEMORY, "Memory", 0, 17},
        {LIST_MEMORY_GROUP, "Memory Group", 1, 5},
        {LIST_BANK_TITLE, "Memory Bank Title", 2, 3},
        {LIST_SEARCH_BANK, "Search Bank", 3, 10},
        {LIST_SEARCH_PASS, "Search Pass", 4, 5},
        {LIST_SEARCH_GROUP, "Search Group", 5, 6},
        {LIST_LOG, "Log", 6, 9},
        {LIST_DATABASE, "Database", 7, 3},
        {LIST_SCHEDULE, "Schedule", 8, 15},
        {LIST_RECORDING, "Recording", 9, 6},
        {LIST_SPARE, nullptr, -1, 8},
        {LIST_ANTENNA, "Antenna Setting", 10, 3},
    };
    for (const Case& c : cases) {
        const ListCatalog::List& list = ListCatalog::Get(c.list);
        if (c.caption) {
            EXPECT_STREQ(list.caption, c.caption);
        } else {
            EXPECT_EQ(list.caption, nullptr);
        }
        EXPECT_EQ(list.tab, c.tab) << c.list;
        EXPECT_EQ(ListCatalog::ColumnCount(c.list), c.columns) << c.list;
        EXPECT_EQ(ListCatalog::TabOfList(c.list), c.tab);
        // A list without a tab reports -1, and ListOfTab answers -1 with LIST_MEMORY, so the way
        // back is checked for real tabs alone.
        if (c.tab >= 0) {
            EXPECT_EQ(ListCatalog::ListOfTab(c.tab), c.list);
        }
    }
    EXPECT_EQ(ListCatalog::ListOfTab(11), LIST_MEMORY);
    EXPECT_EQ(ListCatalog::ListOfTab(-1), LIST_MEMORY);
}

} // namespace
