/*
 * Checks the set of list tables through its life: setting up columns, filling with default rows
 * and tracking unsaved changes. InitTableColumns comes first in each test, since rows and resets
 * need the columns. ResetTables replaces the rows but leaves the modified flags alone, while
 * ResetTablesUnmodified clears them as well; both spare the Database list, which keeps its rows.
 */
#include "data/ViewLists.h"

#include <gtest/gtest.h>

#include "data/ListCatalog.h"
#include "data/ListColumns.h"

namespace {

TEST(ViewLists, InitTableColumnsSetsColumnsHeadersDefaultsAndEditKinds)
{
    ViewLists lists;
    lists.InitTableColumns();
    // The pointer array has to refer to the very tables that Table returns, in the same order, so
    // that both ways reach the same rows.
    for (int i = 0; i < kListCount; ++i) {
        EXPECT_EQ(lists.listTables[static_cast<std::size_t>(i)], &lists.Table(i));
        EXPECT_EQ(lists.Table(i).ColumnCount(), ListCatalog::ColumnCount(i));
        EXPECT_EQ(lists.Table(i).RowCount(), 0);
    }
    const ViewLists::Display& memory = lists.display[LIST_MEMORY];
    EXPECT_EQ(memory.visibleColumns,
              (std::vector<int>{1, 1, 1, -1, -1, -1, -1, -1, -1, -1, 1, 1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(memory.headers[MEMORY_SCRAMBLE_FREQ], "Scramble Freq");
    EXPECT_EQ(memory.displayColumns.size(), 17u);
    EXPECT_EQ(memory.editKinds[MEMORY_BANK], EDIT_BANK);
    EXPECT_EQ(memory.editKinds[MEMORY_DATABASE], EDIT_NONE);
    EXPECT_EQ(lists.display[LIST_SEARCH_BANK].headers[SEARCHBANK_ATTENUATOR], "Attenauter");
    EXPECT_EQ(lists.display[LIST_SEARCH_GROUP].editKinds[SGROUP_LINK], EDIT_SEARCH_GROUP_LINK);
    EXPECT_EQ(lists.display[LIST_ANTENNA].editKinds[ANTENNA_NUMBER], EDIT_ANTENNA_PROGRAM);
    EXPECT_EQ(lists.display[LIST_SCHEDULE].visibleColumns[SCHEDULE_DATE_TIME], -1);
    // The spare list has a table with named columns but no headers for display; "Database" is the
    // last of its eight columns.
    EXPECT_TRUE(lists.display[LIST_SPARE].headers.empty());
    EXPECT_EQ(lists.Table(LIST_SPARE).ColumnIndex("Database"), 7);
}

TEST(ViewLists, ResetTablesBuildsDefaultRowsKeepsDatabaseAndFlags)
{
    ViewLists lists;
    lists.InitTableColumns();
    lists.Table(LIST_DATABASE).AppendRow({"0145.000000", "FM", "memo"}, {0, 1, 2});
    // The second argument names the columns that the values go to, so a row may fill just some of
    // them, here two of 17.
    lists.Table(LIST_MEMORY).AppendRow({"0145.000000", "00"}, {0, 1});
    lists.Table(LIST_LOG).AppendRow({"x", "y"}, {0, 1});
    lists.Table(LIST_BANK_TITLE).SetModified(false);
    // Appending sets the flag, so it is cleared afterwards. The extra row shows that a reset
    // replaces rows instead of adding to them: 20 are expected later, not 21.
    lists.Table(LIST_MEMORY_GROUP).AppendRow({"99"}, {0});
    lists.Table(LIST_MEMORY_GROUP).SetModified(false);

    lists.ResetTables();

    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 0);
    EXPECT_EQ(lists.Table(LIST_LOG).RowCount(), 0);
    EXPECT_EQ(lists.Table(LIST_DATABASE).RowCount(), 1);
    EXPECT_TRUE(lists.Table(LIST_MEMORY).IsModified()); // flags are left as they were
    EXPECT_FALSE(lists.Table(LIST_MEMORY_GROUP).IsModified());
    EXPECT_FALSE(lists.Table(LIST_BANK_TITLE).IsModified());

    const DataTable& groups = lists.Table(LIST_MEMORY_GROUP);
    ASSERT_EQ(groups.RowCount(), 20);
    EXPECT_EQ(groups.RowAt(0), (DataTable::Row{"00", "2.0", "00", "ON", ""}));
    EXPECT_EQ(groups.RowAt(19), (DataTable::Row{"19", "2.0", "00", "OFF", ""}));
    // Group 00 alone starts switched on; the other 19 are OFF.
    EXPECT_EQ(groups.FindRows(MGROUP_ENABLE, "ON").size(), 1u);

    const DataTable& titles = lists.Table(LIST_BANK_TITLE);
    ASSERT_EQ(titles.RowCount(), 40);
    // The two title cells hold a single space, not an empty text.
    EXPECT_EQ(titles.RowAt(39), (DataTable::Row{"39", " ", " "}));

    const DataTable& searchGroups = lists.Table(LIST_SEARCH_GROUP);
    ASSERT_EQ(searchGroups.RowCount(), 20);
    EXPECT_EQ(searchGroups.RowAt(0), (DataTable::Row{"00", "2.0", "00", "OFF", "ON", ""}));
    EXPECT_EQ(searchGroups.FindRows(SGROUP_ENABLE, "ON").size(), 1u);
}

// At the end of a connection the defaults replace what is gone: nothing is left to save but an
// edited Database list.
TEST(ViewLists, ResetAtTheEndOfAConnectionLeavesNothingModifiedButTheDatabase)
{
    ViewLists lists;
    lists.InitTableColumns();
    lists.Table(LIST_DATABASE).AppendRow({"0145.000000", "FM", "memo"}, {0, 1, 2});
    lists.Table(LIST_MEMORY).AppendRow({"0145.000000", "00"}, {0, 1});
    lists.Table(LIST_SCHEDULE).AppendRow({"00"}, {0});
    lists.ResetTablesUnmodified();
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 0);
    for (int list = 0; list < kListCount; ++list) {
        // The comparison covers both sides: the Database list must still be flagged and each other
        // list must not.
        EXPECT_EQ(lists.Table(list).IsModified(), list == LIST_DATABASE) << list;
    }
}

TEST(ViewLists, AnyModifiedCountsTheDatabaseList)
{
    ViewLists lists;
    lists.InitTableColumns();
    // Setting up the columns does not count as a change.
    EXPECT_FALSE(lists.AnyModified());
    lists.Table(LIST_DATABASE).AppendRow({"1"}, {0});
    EXPECT_TRUE(lists.AnyModified());
    lists.ClearModified();
    EXPECT_FALSE(lists.AnyModified());
}

} // namespace
