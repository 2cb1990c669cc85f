/*
 * Checks what a typed text becomes when it is given to a list cell: a formatted value, a refusal
 * that keeps the old value, or an edit dropped because the link is down. The fixture fills the
 * tables, Type passes a cell and a text to CellTextEdit, and the tests read back the cells, what
 * listHost recorded and what went over the link. Memory edits stay in the lists, while search
 * bank, search group and antenna program edits are also sent to the receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/CellTextEdit.h"
#include "receiver/RigStatePreset.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

using Outcome = CellTextEdit::Outcome;

// The tables are reset first, so row 0 in the tests is the first row added here. Memory rows 0 and
// 1 share bank 03 and row 2 is in bank 05, which lets the channel tests tell a clash in the same
// bank from the same number in another one.
class CellTextEditTest : public ListRulesFixture
{
protected:
    CellTextEditTest()
    {
        lists.ResetTables();
        AddRows(LIST_MEMORY,
                {Channel("0145.000000", "03", "001"), Channel("0146.000000", "03", "012"),
                 Channel("0147.000000", "05", "020")});
        // With this antenna the frequency 10 gets past the antenna check on row 2 and is refused
        // for its mode. Row 0 is refused for its antenna with the same text.
        lists.Table(LIST_MEMORY).RawSetCell(2, MEMORY_ANTENNA, "Ant Prg");
        AddRows(LIST_SEARCH_BANK, {{"05", "0144.000000", "0146.000000", "010.000", "OFF", "AM",
                                    "RF Amp:OFF Att:0dB", "Ant 1", "AIR", ""},
                                   {"02", "0010.000000", "0012.000000", "005.000", "OFF",
                                    "AM(IF6k)", "RF Amp:OFF Att:0dB", "Ant 2", "SW", ""}});
        // The gap between 50 and 100 MHz gives the upper limit of row 0 room to grow until it
        // touches row 1.
        AddRows(LIST_ANTENNA,
                {{"0025.000000", "0050.000000", "Ant 1"}, {"0100.000000", "0200.000000", "Ant 1"}});
    }

    Outcome Type(int list, int row, int column, const std::string& text)
    {
        return edit.OnEndlabeleditList(Cell(list, row, column), text);
    }

    // listHost fills two parameters, so messages, beeps and refreshes from either side are
    // gathered in one place.
    CellTextEdit edit{Rig(), lists, listHost, listHost};
};

const char* const kRange = "Error: 0.040000MHz <= Frequency <= 3150.000000MHz";

} // namespace

TEST_F(CellTextEditTest, TypedTextsAreCheckedFormattedOrRefused)
{
    struct Case
    {
        const char* name;
        int list;
        int row;
        int column;
        const char* text;
        const char* cell; // afterwards
        // nullptr means that no message at all may appear, not that the message is left unchecked.
        const char* message;
    };
    // The order matters, because the cases share one set of tables and each starts from what the
    // ones before left. Scramble 2345 is stored as 2340, and the refused 1999 and 7001 must then
    // leave 2340 standing. In the antenna program an upper limit of 100 touches the next item and
    // is refused, 99.99 is taken, and the lower limit 99.995 then fails against that new 99.99.
    // Channel 20 is free for row 0 because 020 is taken in bank 05 only.
    const Case cases[] = {
        {"memory frequency, lenient", LIST_MEMORY, 0, MEMORY_FREQUENCY, "146MHz", "0146.000000",
         nullptr},
        {"memory frequency above the range", LIST_MEMORY, 0, MEMORY_FREQUENCY, "5000",
         "0146.000000", kRange},
        {"memory frequency below the range", LIST_MEMORY, 0, MEMORY_FREQUENCY, "0.01",
         "0146.000000", kRange},
        {"memory frequency empty", LIST_MEMORY, 0, MEMORY_FREQUENCY, "", "0146.000000", nullptr},
        {"antenna 1 cannot serve 10 MHz", LIST_MEMORY, 0, MEMORY_FREQUENCY, "10", "0146.000000",
         "Illegal Antenna"},
        {"FM cannot go below 25 MHz", LIST_MEMORY, 2, MEMORY_FREQUENCY, "10", "0147.000000",
         "Illegal Mode"},
        {"channel taken in the same bank", LIST_MEMORY, 0, MEMORY_CHANNEL, "12", "001",
         "Channel already exists"},
        {"channel taken in another bank only", LIST_MEMORY, 0, MEMORY_CHANNEL, "20", "020",
         nullptr},
        {"the row's own channel", LIST_MEMORY, 1, MEMORY_CHANNEL, "012", "012", nullptr},
        {"channel 1000", LIST_MEMORY, 1, MEMORY_CHANNEL, "1000", "012",
         "Error: 000 <= Channel <= 999"},
        {"memo", LIST_MEMORY, 0, MEMORY_MEMO, "Tower", "Tower", nullptr},
        {"memo cannot be emptied", LIST_MEMORY, 0, MEMORY_MEMO, "", "Tower", nullptr},
        {"scramble rounded down", LIST_MEMORY, 0, MEMORY_SCRAMBLE_FREQ, "2345", "2340",
         "Round off 10Hz, 2345Hz -> 2340Hz"},
        {"scramble below", LIST_MEMORY, 0, MEMORY_SCRAMBLE_FREQ, "1999", "2340",
         "Error: 2000Hz <= Scramble Frequency <= 7000Hz"},
        {"scramble above", LIST_MEMORY, 0, MEMORY_SCRAMBLE_FREQ, "7001", "2340",
         "Error: 2000Hz <= Scramble Frequency <= 7000Hz"},
        {"delay 0.1", LIST_MEMORY_GROUP, 1, MGROUP_DELAY_TIME, "0.1", "0.1", nullptr},
        {"delay 0", LIST_MEMORY_GROUP, 1, MGROUP_DELAY_TIME, "0", "0.1",
         "Error: 0sec <= Delay Time <= 9.9sec"},
        {"delay empty", LIST_MEMORY_GROUP, 1, MGROUP_DELAY_TIME, "", "0.1",
         "Error: 0sec <= Delay Time <= 9.9sec"},
        {"delay 10", LIST_MEMORY_GROUP, 1, MGROUP_DELAY_TIME, "10", "0.1",
         "Error: 0sec <= Delay Time <= 9.9sec"},
        {"free time drops its fraction", LIST_MEMORY_GROUP, 1, MGROUP_FREE_TIME, "12.7", "12",
         nullptr},
        {"free time 61", LIST_MEMORY_GROUP, 1, MGROUP_FREE_TIME, "61", "12",
         "Error: 0sec <= Free Time <= 60sec"},
        {"low above high", LIST_SEARCH_BANK, 0, SEARCHBANK_LOW_FREQ, "147", "0144.000000",
         "Error: upper > lower"},
        {"high below low", LIST_SEARCH_BANK, 0, SEARCHBANK_HIGH_FREQ, "143", "0146.000000",
         "Error: upper > lower"},
        {"low with antenna 2 at 9 MHz", LIST_SEARCH_BANK, 1, SEARCHBANK_LOW_FREQ, "9",
         "0009.000000", nullptr},
        {"low below the range", LIST_SEARCH_BANK, 1, SEARCHBANK_LOW_FREQ, "0.01", "0009.000000",
         kRange},
        {"step too fine", LIST_SEARCH_BANK, 0, SEARCHBANK_STEP, "0.0005", "010.000",
         "Error: step<0.001|| step>999.999"},
        {"step", LIST_SEARCH_BANK, 0, SEARCHBANK_STEP, "12.5", "012.500", nullptr},
        {"search text may be emptied", LIST_SEARCH_BANK, 1, SEARCHBANK_TEXT, "", "", nullptr},
        {"empty bank title", LIST_BANK_TITLE, 4, BANKTITLE_TITLE, "", " ", nullptr},
        {"antenna item touching the next", LIST_ANTENNA, 0, ANTENNA_UPPER_FREQ, "100",
         "0050.000000", "Error: Overlap"},
        {"antenna item apart", LIST_ANTENNA, 0, ANTENNA_UPPER_FREQ, "99.99", "0099.990000",
         nullptr},
        {"antenna item upside down", LIST_ANTENNA, 0, ANTENNA_LOWER_FREQ, "99.995", "0025.000000",
         "Error: Lower Freq < Upper Freq"},
        {"antenna item below antenna 1", LIST_ANTENNA, 0, ANTENNA_LOWER_FREQ, "20", "0025.000000",
         "Ant Range Error"},
        {"schedule text is dropped", LIST_SCHEDULE, 0, SCHEDULE_MEMO, "x", "", nullptr},
    };
    AddRows(LIST_SCHEDULE, {{"00", "LOCAL"}});
    // A title other than the expected single blank, so that the emptied title case proves a
    // change.
    lists.Table(LIST_BANK_TITLE).RawSetCell(4, BANKTITLE_TITLE, "Old");
    for (const Case& c : cases) {
        // The whole message list is compared below, so messages of the case before must not
        // remain.
        listHost.messages.clear();
        Type(c.list, c.row, c.column, c.text);
        EXPECT_EQ(lists.Table(c.list).GetCell(c.row, c.column), c.cell) << c.name;
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(listHost.messages, expected) << c.name;
    }
}

TEST_F(CellTextEditTest, ARefusalLeavesListReceiverAndDisplayAlone)
{
    Link().Forget();
    // 1000 is above the highest step of 999.999. The refusal comes before the table is touched, so
    // it is not even marked as modified.
    EXPECT_EQ(Type(LIST_SEARCH_BANK, 0, SEARCHBANK_STEP, "1000"), Outcome::Refused);
    EXPECT_EQ(listHost.refreshes, 0);
    EXPECT_TRUE(Sent({"SE"}).empty());
    EXPECT_FALSE(lists.Table(LIST_SEARCH_BANK).IsModified());

    EXPECT_EQ(Type(LIST_MEMORY, 0, MEMORY_MEMO, ""), Outcome::Done);
    EXPECT_EQ(listHost.refreshes, 1) << "nothing changed, yet the list is refilled";

    // With the link down the edit ends without a refresh: the count stays at the 1 from the edit
    // before, and the memo stays empty.
    RigStatePreset::Of(Rig()).link.connected = false;
    EXPECT_EQ(Type(LIST_MEMORY, 0, MEMORY_MEMO, "Lost"), Outcome::Dropped);
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_MEMO), "");
    EXPECT_EQ(listHost.refreshes, 1);
}

TEST_F(CellTextEditTest, FreeTextsNeverTakeTheFieldSeparator)
{
    const std::pair<int, int> freeTexts[] = {{LIST_MEMORY, MEMORY_MEMO},
                                             {LIST_SEARCH_BANK, SEARCHBANK_TEXT},
                                             {LIST_BANK_TITLE, BANKTITLE_TITLE}};
    for (const auto& [list, column] : freeTexts) {
        const std::string before = lists.Table(list).GetCell(0, column);
        // A comma would split the field when the list is stored as text. The refusal is a beep
        // without a message, hence one beep for each of the three tables below.
        EXPECT_EQ(Type(list, 0, column, "North,South"), Outcome::Refused) << list;
        EXPECT_EQ(lists.Table(list).GetCell(0, column), before) << list;
    }
    EXPECT_EQ(listHost.beeps, 3);
    EXPECT_TRUE(listHost.messages.empty());
}

TEST_F(CellTextEditTest, MemoryEditsRefillTheDerivedColumns)
{
    // Row 0 moves from 145 to 146 MHz and so meets this item, whose text must appear in its
    // database column. Its bank is 03, so its title comes from row 3 of the bank titles.
    AddRows(LIST_DATABASE, {{"0146.000000", "FM", "Marine"}});
    lists.Table(LIST_BANK_TITLE).RawSetCell(3, BANKTITLE_TITLE, "Air");
    Type(LIST_MEMORY, 0, MEMORY_FREQUENCY, "146");
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_DATABASE), "Marine");
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_BANK_TITLE), "Air");
    EXPECT_TRUE(Sent({"MX"}).empty()) << "memory stays in the lists";

    // Row 1 was not edited itself. It is in bank 03 too, so a new title has to reach it as well.
    Type(LIST_BANK_TITLE, 3, BANKTITLE_TITLE, "Tower");
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(1, MEMORY_BANK_TITLE), "Tower");
}

TEST_F(CellTextEditTest, ASearchBankStepIsWrittenAtOnce)
{
    // The bank the receiver searches is known by its number, not by where its row stands.
    lists.Table(LIST_SEARCH_BANK).RawSetCell(0, SEARCHBANK_NO, "01");
    RigStatePreset::Of(Rig()).status.operatingState = STATE_SEARCH;
    RigStatePreset::Of(Rig()).status.searchBank = 1;
    Link().Forget();
    // Row 0 now carries number 01, the bank being searched, so the user is told about the next
    // turn. The edit of bank 02 further down gives no such message.
    Type(LIST_SEARCH_BANK, 0, SEARCHBANK_STEP, "12.5");
    EXPECT_EQ(listHost.messages, std::vector<std::string>{CellTextEdit::kNextTurn});
    listHost.messages.clear();
    Type(LIST_SEARCH_BANK, 1, SEARCHBANK_TEXT, "HF");
    EXPECT_TRUE(listHost.messages.empty()) << "row 1 is bank 02";
    const std::vector<std::string> sent = Sent({"SE"});
    ASSERT_EQ(sent.size(), 2u);
    // The whole bank is sent, not just the changed step, which appears as 012.500. The text ends
    // in a backslash and the letter r, two characters, not in a carriage return.
    EXPECT_EQ(sent[0], "SE01 SL0144.000000 SU0146.000000 ST012.500 AU0 MD02 AT1 AN1 TTAIR\\r");
    EXPECT_EQ(sent[1].substr(0, 4), "SE02");
}

// A bank whose text holds a TAB (a file can bring one) is never sent, and the edit used to
// stand in the list anyway, without a word: the list showed a bank the receiver did not have.
TEST_F(CellTextEditTest, ASearchBankEditTheReceiverDidNotTakeIsToldAndUndone)
{
    DataTable& banks = lists.Table(LIST_SEARCH_BANK);
    banks.RawSetCell(0, SEARCHBANK_TEXT, "AIR\tBAND");
    // A copy of the whole row, taken before the edit, so that the comparison covers every cell and
    // not just the step.
    const DataTable::Row before = banks.GetRow(0);
    Link().Forget();
    EXPECT_EQ(Type(LIST_SEARCH_BANK, 0, SEARCHBANK_STEP, "12.5"), Outcome::Refused);
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Illegal Search Bank 05"});
    EXPECT_EQ(banks.GetRow(0), before);
    EXPECT_FALSE(banks.IsModified());
    EXPECT_TRUE(Sent({"SE"}).empty());
}

TEST_F(CellTextEditTest, AntennaProgramAndSearchGroupEditsAreWrittenAlsoWhenEmpty)
{
    Link().Forget();
    // Empty is a valid value here: the edit counts as done and is sent, unlike an empty memory
    // frequency, which keeps the old value.
    EXPECT_EQ(Type(LIST_ANTENNA, 1, ANTENNA_LOWER_FREQ, ""), Outcome::Done);
    EXPECT_EQ(Sent({"AD%%"}).size(), 1u);
    EXPECT_EQ(Type(LIST_SEARCH_GROUP, 2, SGROUP_DELAY_TIME, ""), Outcome::Done);
    EXPECT_EQ(Sent({"SG02"}).size(), 1u);
    // The wider receiver range shows that the antenna program has a limit of its own: 3200 would
    // fit the model but is still refused at 3150.
    RigStatePreset::Of(Rig()).link.model = QX9350; // up to 6000 MHz
    EXPECT_EQ(Type(LIST_ANTENNA, 1, ANTENNA_UPPER_FREQ, "3200"), Outcome::Refused);
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"freq < 3150.0MHz"});
}
