/*
 * Tests the rules for editing a memory or search group and a bank title. Some tests check the
 * conversions between cell text and the entries to choose from; others load a group into a work
 * row, alter it and apply it to the tables in lists. Each fixture test has its own ViewLists, but
 * the cases of a loop share it, so every loop puts back the cells or tables and clears the
 * modified flags before it applies the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BankTitleEdit.h"
#include "data/GroupEdit.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"

namespace {

class GroupEditTest : public ::testing::Test
{
protected:
    GroupEditTest()
    {
        lists.InitTableColumns();
        lists.ResetTables();
    }

    // Gives column 0, the group's number, of each row whose cell is exactly "ON", so one
    // comparison shows both that the right group is enabled and that no other is.
    std::vector<std::string> Enabled(int list, int column) const
    {
        std::vector<std::string> on;
        const DataTable& groups = lists.Table(list);
        for (int row = 0; row < groups.RowCount(); ++row) {
            if (groups.GetCell(row, column) == "ON") {
                on.push_back(groups.GetCell(row, 0));
            }
        }
        return on;
    }

    ViewLists lists;
};

} // namespace

TEST(GroupEditRulesTest, DelayAndFreeTimeEntries)
{
    struct Delay
    {
        const char* cell;
        int entry;
    };
    // An entry is the delay in tenths less one: 2.0 is 20 tenths, so entry 19. Text in between is
    // rounded, so 0.25 goes to 0.3, entry 2, while 0.04 goes to 0.0, which like 10.0 lies outside
    // 0.1 to 9.9 and gives -1.
    const Delay delays[] = {{"2.0", 19},  {"0.3", 2},  {"0.1", 0}, {"9.9", 98}, {"0.25", 2},
                            {"10.0", -1}, {"0.0", -1}, {"", -1},   {"0.04", -1}};
    for (const Delay& d : delays) {
        EXPECT_EQ(GroupEdit::DelayIndex(d.cell), d.entry) << d.cell;
    }
    EXPECT_EQ(GroupEdit::DelayText(4), "0.5");
    EXPECT_EQ(GroupEdit::DelayText(98), "9.9");

    // Here the entry is the number itself, up to 60, and the text is padded to two digits.
    EXPECT_EQ(GroupEdit::FreeIndex("05"), 5);
    EXPECT_EQ(GroupEdit::FreeIndex("60"), 60);
    EXPECT_EQ(GroupEdit::FreeIndex("61"), -1);
    EXPECT_EQ(GroupEdit::FreeText(7), "07");
    EXPECT_EQ(GroupEdit::FreeText(12), "12");
}

TEST(GroupEditRulesTest, LinkLinesTakeEachLinksBank)
{
    // Each link is a two-digit bank followed by an arrow; a last piece without its arrow is
    // dropped.
    EXPECT_EQ(GroupEdit::LinkLines("03->12->"), (std::vector<std::string>{"03", "12"}));
    EXPECT_EQ(GroupEdit::LinkLines("03->"), (std::vector<std::string>{"03"}));
    EXPECT_TRUE(GroupEdit::LinkLines("").empty());
    EXPECT_EQ(GroupEdit::LinkLines("03->1"), (std::vector<std::string>{"03"})) << "a cut link";
}

TEST_F(GroupEditTest, MemoryGroupsLinkBanks00To38AndSearchGroupsTheBanksByTheirNumbers)
{
    lists.Table(LIST_BANK_TITLE).RawSetCell(3, BANKTITLE_TITLE, "Air");
    const auto memory = GroupEdit::LinkEntries(lists, LIST_MEMORY_GROUP);
    ASSERT_EQ(memory.size(), 39u) << "bank 39 is not offered";
    EXPECT_EQ(memory[3].bank, 3);
    EXPECT_EQ(memory[3].label, "03:Air");
    // A bank that was given no title shows a blank after the colon.
    EXPECT_EQ(memory[38].label, "38: ");

    DataTable& banks = lists.Table(LIST_SEARCH_BANK);
    // Row 0 holds bank 05 and row 1 bank 02, so the entries can be seen to keep the order of the
    // rows while taking their numbers from the cells.
    banks.RawAppendRow({"05", "", "", "", "", "", "", "", "AIR"}, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    banks.RawAppendRow({"02", "", "", "", "", "", "", "", "SW"}, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    const auto search = GroupEdit::LinkEntries(lists, LIST_SEARCH_GROUP);
    ASSERT_EQ(search.size(), 2u);
    EXPECT_EQ(search[0].bank, 5) << "the row's No cell, not its position";
    EXPECT_EQ(search[0].label, "05:AIR");
    EXPECT_EQ(search[1].label, "02:SW");
}

TEST_F(GroupEditTest, OkLeavesExactlyOneGroupEnabledAndTheListChanged)
{
    struct Case
    {
        const char* name;
        int list;
        const char* enable;
        std::vector<std::string> enabled;
    };
    // Switching group 04 on leaves it as the only one enabled; switching it off enables group 00,
    // so the list is not left without one.
    const Case cases[] = {
        {"memory group 04 ON", LIST_MEMORY_GROUP, "ON", {"04"}},
        {"memory group 04 OFF: group 00", LIST_MEMORY_GROUP, "OFF", {"00"}},
        {"search group 04 ON", LIST_SEARCH_GROUP, "ON", {"04"}},
        {"search group 04 OFF: group 00", LIST_SEARCH_GROUP, "OFF", {"00"}},
    };
    for (const Case& c : cases) {
        lists.ResetTables();
        // Cleared after the reset, so a set flag below can only come from Apply.
        lists.ClearModified();
        GroupEdit::Row work = GroupEdit::Load(lists, c.list, 4);
        work[GroupEdit::WORK_ENABLE] = c.enable;
        work[GroupEdit::WORK_LINK] = "03->12->";
        work[GroupEdit::WORK_FREE_TIME] = GroupEdit::FreeText(7);
        GroupEdit::Apply(lists, c.list, 4, work);
        const int enable = c.list == LIST_MEMORY_GROUP ? int{MGROUP_ENABLE} : int{SGROUP_ENABLE};
        EXPECT_EQ(Enabled(c.list, enable), c.enabled) << c.name;
        // The WORK_ names number the fields of the work row, and Columns maps them to the columns
        // of the given list, so the same checks serve both lists.
        const std::vector<int> columns = GroupEdit::Columns(c.list);
        EXPECT_EQ(lists.Table(c.list).GetCell(4, columns[GroupEdit::WORK_LINK]), "03->12->")
            << c.name;
        EXPECT_EQ(lists.Table(c.list).GetCell(4, columns[GroupEdit::WORK_FREE_TIME]), "07")
            << c.name;
        EXPECT_TRUE(lists.Table(c.list).IsModified()) << c.name << ": the edit must be saved";
    }
    EXPECT_EQ(lists.Table(LIST_SEARCH_GROUP).GetCell(4, SGROUP_AUTO_STORE), "OFF")
        << "Auto Store is not edited";
}

TEST_F(GroupEditTest, BankTitles)
{
    struct Case
    {
        const char* name;
        std::string title;
        BankTitleEdit::Result result;
        std::string cell;
    };
    const std::string max(255, 'a');
    // 255 two-byte characters are 510 bytes and still one title.
    std::string wide;
    for (int i = 0; i < 255; ++i) {
        wide += "\xC3\xA9";
    }
    // A refused title must leave the cell at "old" and the modified flag unset.
    const Case cases[] = {
        {"a title", "Tower", BankTitleEdit::Result::Stored, "Tower"},
        {"empty is one blank", "", BankTitleEdit::Result::Stored, " "},
        {"255 characters", max, BankTitleEdit::Result::Stored, max},
        {"256 characters", max + "a", BankTitleEdit::Result::TooLong, "old"},
        {"255 characters of two bytes", wide, BankTitleEdit::Result::Stored, wide},
        {"the field separator", "a,b", BankTitleEdit::Result::Separator, "old"},
    };
    for (const Case& c : cases) {
        // Written before the flags are cleared, so this preparation cannot count as a change.
        lists.Table(LIST_BANK_TITLE).RawSetCell(5, BANKTITLE_TITLE, "old");
        lists.ClearModified();
        EXPECT_EQ(BankTitleEdit::Apply(lists, 5, c.title), c.result) << c.name;
        EXPECT_EQ(lists.Table(LIST_BANK_TITLE).GetCell(5, BANKTITLE_TITLE), c.cell) << c.name;
        EXPECT_EQ(lists.Table(LIST_BANK_TITLE).IsModified(),
                  c.result == BankTitleEdit::Result::Stored)
            << c.name;
    }
    // The second cell ties this row to bank 05, so storing a title for bank 5 must also fill the
    // row's own title column.
    lists.Table(LIST_MEMORY).RawAppendRow({"0145.000000", "05", "001"}, {0, 1, 2});
    BankTitleEdit::Apply(lists, 5, "Tower");
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_BANK_TITLE), "Tower")
        << "Memory's Bank Title column follows";
}
