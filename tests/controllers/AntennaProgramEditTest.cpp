/*
 * Runs edits of the antenna program through AntennaProgramEdit for models 0, 1 and 2 and checks
 * the result, the table, the messages and the commands sent. The fixture supplies the rig, the
 * lists and a host that collects messages, and the edit works on these three. An edit names a row,
 * or -1 for a new item, two edges as typed text and an antenna entry counted from 0. Checks on
 * traffic call Forget first, so that Sent returns only what the edits caused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/AntennaProgramEdit.h"
#include "receiver/RigCore.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

class AntennaProgramEditTest : public ListRulesFixture, public ::testing::WithParamInterface<int>
{
protected:
    AntennaProgramEditTest() : ListRulesFixture(GetParam()) {}

    AntennaProgramEdit edit{Rig(), lists, listHost};
};

INSTANTIATE_TEST_SUITE_P(Models, AntennaProgramEditTest, ::testing::Values(0, 1, 2));

} // namespace

TEST_P(AntennaProgramEditTest, ChecksRangesOverlapsAndTenItemsPerAntenna)
{
    const bool wide = GetParam() == 2;
    struct Case
    {
        const char* name;
        int row;
        const char* lower;
        const char* upper;
        int entry;
        const char* message; // null: accepted
    };
    // Each case meets ten items of Ant 2: 100 to 200, then 1100 to 1150 and so on up to 1900 to
    // 1950. The results fix the order of the checks: 25 to 24 reports the upper limit and not the
    // order, and 200 to 250 reports the overlap although Ant 2 is already full. Both edges belong
    // to an item, and overlaps count across antennas, as 120 to 130 for Ant 1 shows.
    const Case cases[] = {
        {"lower 24.9", -1, "24.9", "30", 0, AntennaProgramEdit::kLowerError},
        {"no lower counts as 0", -1, "", "30", 0, AntennaProgramEdit::kLowerError},
        {"lower above 3150", -1, "3150.1", "3200", 0, AntennaProgramEdit::kLowerError},
        {"upper 3200", -1, "3000", "3200", 0, wide ? nullptr : AntennaProgramEdit::kUpperError},
        {"upper 24", -1, "25", "24", 0, AntennaProgramEdit::kUpperError},
        {"equal edges", -1, "300", "300", 0, nullptr},
        {"lower above upper", -1, "301", "300", 0, AntennaProgramEdit::kOrderError},
        {"touching an item's upper edge", -1, "200", "250", 1, AntennaProgramEdit::kOverlap},
        {"touching an item's lower edge", -1, "50", "100", 1, AntennaProgramEdit::kOverlap},
        {"inside an item", -1, "120", "130", 0, AntennaProgramEdit::kOverlap},
        {"just above an item", -1, "200.000001", "250", 0, nullptr},
        {"an item may keep its own range", 0, "100", "200", 1, nullptr},
        {"eleventh item of Ant 2", -1, "2900", "2950", 1, AntennaProgramEdit::kLimit},
        {"an item of Ant 1 beside ten of Ant 2", -1, "2900", "2950", 0, nullptr},
        {"editing one of ten", 1, "1000", "1010", 1, nullptr},
    };
    for (const Case& c : cases) {
        // An accepted case changes the table, so the ten items are built anew for each case.
        lists.Table(LIST_ANTENNA).RawClear();
        AddRows(LIST_ANTENNA, {{"0100.000000", "0200.000000", "Ant 2"}});
        for (int i = 1; i < 10; ++i) {
            const std::string lower = std::to_string(1000 + 100 * i);
            AddRows(LIST_ANTENNA, {{lower, std::to_string(1050 + 100 * i), "Ant 2"}});
        }
        listHost.messages.clear();
        const int rows = lists.Table(LIST_ANTENNA).RowCount();
        EXPECT_EQ(edit.Ok(c.row, c.lower, c.upper, c.entry), c.message == nullptr) << c.name;
        if (c.message != nullptr) {
            EXPECT_EQ(listHost.messages, std::vector<std::string>{c.message}) << c.name;
            EXPECT_EQ(lists.Table(LIST_ANTENNA).RowCount(), rows) << c.name;
        } else {
            EXPECT_EQ(lists.Table(LIST_ANTENNA).RowCount(), rows + (c.row < 0 ? 1 : 0)) << c.name;
        }
    }
}

TEST_P(AntennaProgramEditTest, AnItemIsStoredBeforeTheWholeProgramIsWritten)
{
    Link().Forget();
    ASSERT_TRUE(edit.Ok(-1, "100", "200", 0));
    EXPECT_EQ(lists.Table(LIST_ANTENNA).GetRow(0),
              (std::vector<std::string>{"0100.000000", "0200.000000", "Ant 1"}));
    EXPECT_TRUE(lists.Table(LIST_ANTENNA).IsModified());
    // The AP line already carries the new item, its edges padded from 100 to 0100.000000, which
    // holds only if the table is filled before the program is written from it.
    EXPECT_EQ(Sent({"AD", "AP"}),
              (std::vector<std::string>{"AD%%\\r", "AP1 0100.000000 0200.000000\\r"}));

    Link().Forget();
    EXPECT_FALSE(edit.Ok(-1, "200", "300", 0));
    EXPECT_TRUE(Sent({"AD", "AP"}).empty()) << "an overlap sends nothing";

    ASSERT_TRUE(edit.Ok(-1, "300", "400", 1));
    ASSERT_TRUE(edit.Ok(0, "150", "250", 1));
    EXPECT_EQ(lists.Table(LIST_ANTENNA).GetRow(0),
              (std::vector<std::string>{"0150.000000", "0250.000000", "Ant 2"}));
    const std::vector<std::string> sent = Sent({"AD", "AP"});
    ASSERT_FALSE(sent.empty());
    // The last edit changed row 0 only, yet row 1 is the last command: the program goes out whole,
    // in row order.
    EXPECT_EQ(sent.back(), "AP2 0300.000000 0400.000000\\r");
}

TEST_P(AntennaProgramEditTest, PreselectedAntenna)
{
    EXPECT_EQ(edit.AntennaEntries(), GetParam() == 0 ? 2 : 4);
    AddRows(LIST_ANTENNA, {{"0100.000000", "0200.000000", "Ant 2"},
                           {"0300.000000", "0400.000000", "Ant Prg"},
                           {"0500.000000", "0600.000000", "Ant 4"}});
    EXPECT_EQ(edit.InitialEntry(0), 1);
    EXPECT_EQ(edit.InitialEntry(1), 0) << "no entry for Ant Prg";
    // Ant 4 is entry 3 where four antennas are offered; model 0 offers two and falls back to entry
    // 0.
    EXPECT_EQ(edit.InitialEntry(2), GetParam() == 0 ? 0 : 3);
    // A new item: the receiver's antenna (a - 1) AND 1.
    Rig().Service().SetAntenna(2);
    EXPECT_EQ(edit.InitialEntry(-1), 1);
    Rig().Service().SetAntenna(1);
    EXPECT_EQ(edit.InitialEntry(-1), 0);
}
