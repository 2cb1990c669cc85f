/*
 * Checks the popup choices for list cells: which texts and ids Entries offers for a kind of cell,
 * and what OnChooseValue does with the position chosen. A choice is a position counted from 0 in
 * the offered list, so the same number means different things in different columns. The tests fill
 * the tables, make a choice and then compare the cell, the messages on listHost and the commands
 * sent since the last Forget. Some choices stay in the lists while others are written to the
 * receiver at once, and a refused one leaves its cell as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controllers/CellChoices.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

class CellChoicesTest : public ListRulesFixture
{
protected:
    explicit CellChoicesTest(int model = QX7150) : ListRulesFixture(model) {}

    // Returns only the texts, in the order offered. The ids run from firstId to kLastChoiceId, so
    // a higher firstId leaves room for fewer entries.
    std::vector<std::string> Texts(int kind, unsigned firstId = CellChoices::kFirstChoiceId)
    {
        std::vector<std::string> texts;
        for (const auto& entry : choices.Entries(kind, firstId, CellChoices::kLastChoiceId)) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    // The same listHost fills both host parameters, so messages and refreshes can be read from one
    // object. The choices also share state with the fixture, which lets a test set the run mode
    // under them.
    CellChoices choices{Rig(), lists, state, listHost, listHost};
};

class CellChoicesFourAntennasTest : public CellChoicesTest
{
protected:
    CellChoicesFourAntennasTest() : CellChoicesTest(QX8250E) {}
};

// A valid search bank that tests copy and alter. Its No is 05 while it usually stands in row 0, so
// a mix-up of number and row shows in the results.
const std::vector<std::string> kAirBank = {
    "05", "0118.000000",        "0137.000000", "025.000", "OFF",
    "AM", "RF Amp:OFF Att:0dB", "Ant 1",       "AIR",     ""};

} // namespace

TEST_F(CellChoicesTest, EachKindOffersItsValuesNumberedFromTheFirstId)
{
    lists.ResetTables();
    lists.Table(LIST_BANK_TITLE).RawSetCell(0, BANKTITLE_TITLE, "Airband");
    const auto ids = choices.Entries(EDIT_MODE, 1131, CellChoices::kLastChoiceId);
    // Twenty-four modes from id 1131 end at 1131 + 23 = 1154.
    ASSERT_EQ(ids.size(), 24u);
    EXPECT_EQ(ids.front().id, 1131u);
    EXPECT_EQ(ids.back().id, 1154u);

    EXPECT_EQ(Texts(EDIT_ON_OFF), (std::vector<std::string>{"ON", "OFF"}));
    const std::vector<std::string> banks = Texts(EDIT_BANK);
    ASSERT_EQ(banks.size(), 40u);
    EXPECT_EQ(banks[0], "00:Airband");
    // A bank without a title still shows its number, the colon and a blank.
    EXPECT_EQ(banks[39], "39: ");
    const std::vector<std::string> modes = Texts(EDIT_MODE);
    EXPECT_EQ(modes[0], "FM");
    // Position 9 already stands for code 21, so the position of a mode must not be used as its
    // code.
    EXPECT_EQ(modes[9], "WFM1(IF100k)") << "codes 0 to 8, then from 21";
    EXPECT_EQ(modes[23], "AIQ(IF15k)");
    const std::vector<std::string> tones = Texts(EDIT_TONE, 500);
    ASSERT_EQ(tones.size(), 54u);
    EXPECT_EQ(tones[0], "OFF");
    // The two trailing blanks belong to the text, and the same text is expected in the cell once
    // the tone is chosen.
    EXPECT_EQ(tones[53], "ALL  ");
    EXPECT_EQ(Texts(EDIT_ATTENUATOR),
              (std::vector<std::string>{"RF Amp:ON Att:0dB", "RF Amp:OFF Att:0dB",
                                        "RF Amp:OFF Att:-10dB", "RF Amp:OFF Att:-20dB", "Auto"}));
    EXPECT_EQ(Texts(EDIT_ANTENNA), (std::vector<std::string>{"Ant Prg", "Ant 1", "Ant 2"}));
    EXPECT_EQ(Texts(EDIT_ANTENNA_PROGRAM), (std::vector<std::string>{"Ant 1", "Ant 2"}));
    const std::vector<std::string> links = Texts(EDIT_MEMORY_GROUP_LINK);
    // Delete comes before the 40 banks, so bank n is choice n + 1.
    ASSERT_EQ(links.size(), 41u);
    EXPECT_EQ(links[0], "Delete");
    EXPECT_EQ(links[1], "00:Airband");
    EXPECT_EQ(Texts(EDIT_SEARCH_GROUP_LINK), std::vector<std::string>{"DEL"})
        << "no search bank: only DEL";
    AddRows(LIST_SEARCH_BANK, {kAirBank});
    EXPECT_EQ(Texts(EDIT_SEARCH_GROUP_LINK), (std::vector<std::string>{"DEL", "05:AIR"}));
    // Kinds that offer no values give an empty list.
    for (const int kind : {0, 1, 3, 12}) {
        EXPECT_TRUE(Texts(kind).empty()) << kind;
    }
}

TEST_F(CellChoicesFourAntennasTest, ModelsOneAndTwoOfferFourAntennas)
{
    EXPECT_EQ(Texts(EDIT_ANTENNA),
              (std::vector<std::string>{"Ant Prg", "Ant 1", "Ant 2", "Ant 3", "Ant 4"}));
    EXPECT_EQ(Texts(EDIT_ANTENNA_PROGRAM),
              (std::vector<std::string>{"Ant 1", "Ant 2", "Ant 3", "Ant 4"}));
}

TEST_F(CellChoicesTest, ASearchGroupLinkPopupStopsBeforeTheColumnToggleIds)
{
    std::vector<std::vector<std::string>> rows;
    // With DEL, 120 banks would need 121 ids, 1131 to 1251, which is more than the popup may use.
    for (int i = 0; i < 120; ++i) {
        std::vector<std::string> row = kAirBank;
        row[SEARCHBANK_NO] = std::to_string(i);
        rows.push_back(row);
    }
    AddRows(LIST_SEARCH_BANK, rows);
    const auto entries = choices.Entries(EDIT_SEARCH_GROUP_LINK, 1131, CellChoices::kLastChoiceId);
    // Ids 1131 to 1223 leave 1223 - 1131 + 1 = 93 places. DEL takes the first, so 92 banks fit and
    // the rest are left out.
    ASSERT_EQ(entries.size(), 93u) << "DEL and the rows 0 to 91";
    EXPECT_EQ(entries.back().id, 1223u);
    EXPECT_EQ(entries.back().text, "91:AIR");
}

TEST_F(CellChoicesTest, PriorityOnWritesTheChannelToBank39AndSwitchesPriorityOn)
{
    AddRows(LIST_MEMORY,
            {Channel("0145.120000", "01", "000"), Channel("0430.000000", "01", "001")});
    // Another channel holds the priority beforehand, so the test can see that the choice takes it
    // away: only one row may be ON.
    lists.Table(LIST_MEMORY).RawSetCell(1, MEMORY_PRIORITY, "ON");
    Link().Forget();
    choices.OnChooseValue(Cell(LIST_MEMORY, 0, MEMORY_PRIORITY), 0);

    const DataTable& memory = lists.Table(LIST_MEMORY);
    EXPECT_EQ(memory.GetCell(0, MEMORY_PRIORITY), "ON");
    EXPECT_EQ(memory.GetCell(1, MEMORY_PRIORITY), "OFF");
    EXPECT_EQ(memory.GetCell(0, MEMORY_BANK), "01") << "the table keeps its bank";
    // The order matters: MX first puts the channel into bank 39, channel 00, then PP names that
    // place and PO1 switches priority on. With PP ahead of MX, it would name a place that does not
    // hold this channel yet.
    const std::vector<std::string> sent = Sent({"MX", "PP", "PO"});
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].substr(0, 6), "MX3900");
    EXPECT_NE(sent[0].find("0145.120000"), std::string::npos);
    EXPECT_EQ(sent[1], "PP3900\\r");
    EXPECT_EQ(sent[2], "PO1\\r");
    EXPECT_EQ(ChannelHz(39, 0), 145120000);
    EXPECT_EQ(listHost.refreshes, 1);
    EXPECT_TRUE(listHost.messages.empty());

    Link().Forget();
    choices.ChoosePriority(0, false);
    EXPECT_EQ(memory.GetCell(0, MEMORY_PRIORITY), "OFF");
    // Switching off sends PO0 alone; the copy in bank 39 is not written again.
    EXPECT_EQ(Sent({"MX", "PP", "PO"}), std::vector<std::string>{"PO0\\r"});
}

TEST_F(CellChoicesTest, MemoryChoicesCheckModeAndAntennaAtTheRowsFrequency)
{
    AddRows(LIST_MEMORY,
            {Channel("0010.000000", "00", "000", "AM(IF6k)"), Channel("0145.000000", "00", "001")});
    struct Case
    {
        const char* name;
        int row;
        int column;
        int k;
        const char* cell; // the cell afterwards
        std::vector<std::string> messages;
    };
    // The cases run in order on the same two rows, so a cell keeps what an earlier case stored. A
    // refused choice must leave the old text: row 1 still reads FM after choice 22 and changes
    // only with choice 12. For the antenna column choice 0 is Ant Prg, which makes choice 1 Ant 1;
    // for switches 0 is ON and 1 is OFF.
    const Case cases[] = {
        {"antenna 1 cannot serve 10 MHz", 0, MEMORY_ANTENNA, 1, "Ant 1", {"Antenna Error"}},
        {"antenna 2 can", 0, MEMORY_ANTENNA, 2, "Ant 2", {}},
        {"model 0 has no antenna 3", 1, MEMORY_ANTENNA, 3, "Ant 1", {"Antenna Error"}},
        {"FM is no mode below 25 MHz", 0, MEMORY_MODE, 0, "AM(IF6k)", {"Illegal Mode"}},
        {"ISB(IF6k) is no channel's mode", 1, MEMORY_MODE, 22, "FM", {"Illegal Mode"}},
        {"NFM at 145 MHz", 1, MEMORY_MODE, 12, "NFM(IF15k)", {}},
        {"a bank", 1, MEMORY_BANK, 7, "07", {}},
        {"the last tone", 1, MEMORY_TONE, 53, "ALL  ", {}},
        {"an attenuator", 1, MEMORY_ATTENUATOR, 4, "Auto", {}},
        {"a switch off", 1, MEMORY_SCRAMBLE_ENABLE, 1, "OFF", {}},
        {"a switch on", 1, MEMORY_PASS, 0, "ON", {}},
    };
    for (const Case& c : cases) {
        listHost.messages.clear();
        choices.OnChooseValue(Cell(LIST_MEMORY, c.row, c.column), c.k);
        EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(c.row, c.column), c.cell) << c.name;
        EXPECT_EQ(listHost.messages, c.messages) << c.name;
    }
}

TEST_F(CellChoicesTest, ChangesDuringAScanTakeEffectNextTime)
{
    AddRows(LIST_MEMORY, {Channel("0145.000000", "00", "001")});
    AddRows(LIST_SEARCH_BANK, {kAirBank});
    struct Case
    {
        int runMode;
        bool memoryNextTime;
        bool searchNextTime;
    };
    // RUN_SEARCH announces the delay for both lists, RUN_LIST, RUN_SCAN and RUN_SSCAN only for
    // memory channels, and RUN_RAPIX only for search banks.
    const Case cases[] = {{RUN_VFO, false, false},  {RUN_SEARCH, true, true},
                          {RUN_LIST, true, false},  {RUN_SCAN, true, false},
                          {RUN_SSCAN, true, false}, {RUN_RAPIX, false, true},
                          {RUN_WSP, false, false}};
    const std::vector<std::string> nextTime = {CellChoices::kNextTime};
    for (const Case& c : cases) {
        state.runMode = c.runMode;
        listHost.messages.clear();
        choices.OnChooseValue(Cell(LIST_MEMORY, 0, MEMORY_SELECT), 0);
        EXPECT_EQ(listHost.messages, c.memoryNextTime ? nextTime : std::vector<std::string>{})
            << c.runMode;
        listHost.messages.clear();
        // The tone submenu has an entry point of its own, which must give the same notice as a
        // choice made through OnChooseValue.
        choices.ChooseTone(0, 5);
        EXPECT_EQ(listHost.messages, c.memoryNextTime ? nextTime : std::vector<std::string>{})
            << "tone submenu " << c.runMode;
        listHost.messages.clear();
        choices.ChoosePriority(0, false);
        // Priority gives no notice in any of the run modes listed.
        EXPECT_TRUE(listHost.messages.empty()) << "priority never " << c.runMode;
        listHost.messages.clear();
        choices.OnChooseValue(Cell(LIST_SEARCH_BANK, 0, SEARCHBANK_ATTENUATOR), 2);
        EXPECT_EQ(listHost.messages, c.searchNextTime ? nextTime : std::vector<std::string>{})
            << "search bank " << c.runMode;
    }
}

TEST_F(CellChoicesTest, GroupEnablesAndLinks)
{
    lists.ResetTables();
    const EditContext enable = Cell(LIST_MEMORY_GROUP, 3, MGROUP_ENABLE);
    choices.OnChooseValue(enable, 0);
    const DataTable& groups = lists.Table(LIST_MEMORY_GROUP);
    for (int row = 0; row < groups.RowCount(); ++row) {
        // Memory groups exclude each other: ON in row 3 leaves the other rows OFF, and OFF in that
        // row leaves none enabled.
        EXPECT_EQ(groups.GetCell(row, MGROUP_ENABLE), row == 3 ? "ON" : "OFF") << row;
    }
    choices.OnChooseValue(enable, 1);
    for (int row = 0; row < groups.RowCount(); ++row) {
        EXPECT_EQ(groups.GetCell(row, MGROUP_ENABLE), "OFF") << row;
    }

    const EditContext link = Cell(LIST_MEMORY_GROUP, 2, MGROUP_LINK);
    // Choice 0 is Delete, hence the 1 in front of the bank number. Each choice appends a link, so
    // 3 and then 7 give 03->07->.
    choices.OnChooseValue(link, 1 + 3);
    choices.OnChooseValue(link, 1 + 7);
    EXPECT_EQ(groups.GetCell(2, MGROUP_LINK), "03->07->");
    choices.OnChooseValue(link, 0);
    EXPECT_EQ(groups.GetCell(2, MGROUP_LINK), "03->");
    choices.OnChooseValue(link, 0);
    // The first Delete removes the last link left, and this one meets an empty cell and must
    // change nothing.
    choices.OnChooseValue(link, 0);
    EXPECT_EQ(groups.GetCell(2, MGROUP_LINK), "");

    listHost.messages.clear();
    // Earlier choices in this test may have refreshed the list, so the count is compared with its
    // value just before the refusal.
    const int refreshes = listHost.refreshes;
    choices.OnChooseValue(Cell(LIST_MEMORY_GROUP, 0, MGROUP_LINK), 4);
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"No.0:No Link"});
    EXPECT_EQ(groups.GetCell(0, MGROUP_LINK), "");
    EXPECT_EQ(listHost.refreshes, refreshes) << "refused: no refresh";
    EXPECT_TRUE(Sent({"MG", "SG"}).empty()) << "memory groups stay in the lists";
}

TEST_F(CellChoicesTest, SearchGroupChoicesAreWrittenAtOnceAlsoAfterNoLink)
{
    lists.ResetTables();
    AddRows(LIST_SEARCH_BANK, {kAirBank});
    Link().Forget();
    // Choice 1 is the first bank row, since DEL is choice 0.
    choices.OnChooseValue(Cell(LIST_SEARCH_GROUP, 4, SGROUP_LINK), 1);
    EXPECT_EQ(lists.Table(LIST_SEARCH_GROUP).GetCell(4, SGROUP_LINK), "05->")
        << "the bank's No, not its row";
    choices.OnChooseValue(Cell(LIST_SEARCH_GROUP, 0, SGROUP_LINK), 1);
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"No.0:No Link"});
    const std::vector<std::string> sent = Sent({"SG"});
    // Group 0 takes no link, yet its choice still writes the group: SG04 comes from the accepted
    // choice and SG00 from the refused one. Memory groups send nothing in either case.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 4), "SG04");
    EXPECT_EQ(sent[1].substr(0, 4), "SG00");
}

TEST_F(CellChoicesTest, SearchBankModeAndAutoModeFollowTheLowerEdge)
{
    std::vector<std::string> shortwave = kAirBank;
    shortwave[SEARCHBANK_LOW_FREQ] = "0010.000000";
    shortwave[SEARCHBANK_HIGH_FREQ] = "0012.000000";
    shortwave[SEARCHBANK_MODE] = "FM";
    shortwave[SEARCHBANK_AUTO_MODE] = "ON";
    shortwave[SEARCHBANK_ANTENNA] = "Ant 2";
    AddRows(LIST_SEARCH_BANK, {shortwave});
    const DataTable& banks = lists.Table(LIST_SEARCH_BANK);
    struct Case
    {
        const char* name;
        int column;
        int k;
        const char* autoMode; // before
        const char* cell;     // after
        std::vector<std::string> messages;
    };
    // Auto mode decides whether the mode must suit the frequency. At 10 MHz FM is accepted while
    // auto is ON, but auto cannot be switched OFF as long as the cell holds FM, because that mode
    // would then apply. With auto OFF, choice 15, AM(IF6k), passes and stays in the row for the
    // later cases.
    const Case cases[] = {
        {"auto ON takes FM at 10 MHz", SEARCHBANK_MODE, 0, "ON", "FM", {}},
        {"auto OFF cannot leave FM at 10 MHz",
         SEARCHBANK_AUTO_MODE,
         1,
         "ON",
         "ON",
         {"Illegal Mode"}},
        {"auto OFF refuses FM at 10 MHz", SEARCHBANK_MODE, 0, "OFF", "FM", {"Illegal Mode"}},
        {"auto OFF takes AM(IF6k)", SEARCHBANK_MODE, 15, "OFF", "AM(IF6k)", {}},
        {"antenna 1 does not reach 10 MHz",
         SEARCHBANK_ANTENNA,
         1,
         "OFF",
         "Ant 2",
         {"Illegal Antenna"}},
        {"the antenna program does", SEARCHBANK_ANTENNA, 0, "OFF", "Ant Prg", {}},
    };
    for (const Case& c : cases) {
        // Auto mode is set for each case, while the mode and antenna cells carry over from the
        // case before.
        lists.Table(LIST_SEARCH_BANK).RawSetCell(0, SEARCHBANK_AUTO_MODE, c.autoMode);
        listHost.messages.clear();
        Link().Forget();
        choices.OnChooseValue(Cell(LIST_SEARCH_BANK, 0, c.column), c.k);
        EXPECT_EQ(banks.GetCell(0, c.column), c.cell) << c.name;
        EXPECT_EQ(listHost.messages, c.messages) << c.name;
        EXPECT_EQ(Sent({"SE"}).size(), c.messages.empty() ? 1u : 0u)
            << c.name << ": written only when accepted";
    }
}

// A bank whose text holds a TAB (a file can bring one) is never sent; the chosen value used to
// stand in the list anyway, without a word.
TEST_F(CellChoicesTest, ASearchBankChoiceTheReceiverDidNotTakeIsToldAndUndone)
{
    std::vector<std::string> tabbed = kAirBank;
    // Only the text is altered; the number, frequencies and mode stay valid, so the refusal comes
    // from the TAB.
    tabbed[SEARCHBANK_TEXT] = "AIR\tBAND";
    AddRows(LIST_SEARCH_BANK, {tabbed});
    DataTable& banks = lists.Table(LIST_SEARCH_BANK);
    // With the flag cleared here, a modified table at the end could only come from the choice.
    banks.SetModified(false);
    const DataTable::Row before = banks.GetRow(0);
    listHost.messages.clear();
    Link().Forget();
    choices.OnChooseValue(Cell(LIST_SEARCH_BANK, 0, SEARCHBANK_ATTENUATOR), 1);
    // The message names the bank by its No, 05, and not by row 0.
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Illegal Search Bank 05"});
    EXPECT_EQ(banks.GetRow(0), before);
    EXPECT_FALSE(banks.IsModified());
    EXPECT_TRUE(Sent({"SE"}).empty());
}

TEST_F(CellChoicesTest, AntennaProgramAndPassListAreWrittenWhole)
{
    AddRows(LIST_ANTENNA,
            {{"0025.000000", "0050.000000", "Ant 1"}, {"3100.000000", "3200.000000", "Ant 1"}});
    AddRows(LIST_SEARCH_PASS, {{"05", "00", "0120.000000", "", "ON"}});
    Link().Forget();
    // This column offers no Ant Prg, so choice 1 means Ant 2 here, whereas in the memory list it
    // means Ant 1.
    choices.OnChooseValue(Cell(LIST_ANTENNA, 0, ANTENNA_NUMBER), 1);
    EXPECT_EQ(lists.Table(LIST_ANTENNA).GetCell(0, ANTENNA_NUMBER), "Ant 2");
    choices.OnChooseValue(Cell(LIST_ANTENNA, 1, ANTENNA_NUMBER), 1);
    // Ant 2 is refused for 3100 to 3200 and the cell keeps Ant 1, while the same choice was
    // accepted for 25 to 50.
    EXPECT_EQ(lists.Table(LIST_ANTENNA).GetCell(1, ANTENNA_NUMBER), "Ant 1");
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Illegal Antenna range"});
    const std::vector<std::string> program = Sent({"AD%%", "AP"});
    // AD%% opens each writing of the program, so two of them show that the refused choice wrote it
    // as well.
    EXPECT_EQ(std::count(program.begin(), program.end(), "AD%%\\r"), 2)
        << "the program is written both times";

    choices.OnChooseValue(Cell(LIST_SEARCH_PASS, 0, SEARCHPASS_ENABLE), 1);
    EXPECT_EQ(lists.Table(LIST_SEARCH_PASS).GetCell(0, SEARCHPASS_ENABLE), "OFF");
    // One PD%% stands for one writing of the pass list, caused by the single choice above.
    EXPECT_EQ(Sent({"PD%%"}).size(), 1u);
}
