/*
 * Tests the rules behind entering and changing memory channels, without a window. NewChannel or
 * Load fills a Fields value, the test alters it as a user would, and StoreChannel checks it and
 * writes the row: index -1 means a new channel, any other index used here is the row being edited.
 * Questions take their answers from listHost.answers, and the texts shown are collected in
 * listHost.messages. Storing changes the Memory list alone; no channel command goes to the
 * receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/MemoryChannelEdit.h"
#include "receiver/RigStatePreset.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

class MemoryChannelEditTest : public ListRulesFixture
{
protected:
    // Writes the main band's state directly, without an exchange, so the proposals of NewChannel
    // are known: 145 MHz, mode code 24, attenuator 0.
    MemoryChannelEditTest()
    {
        RigStatePreset::Of(Rig()).mainBand.frequencyText = "0145.000000";
        RigStatePreset::Of(Rig()).mainBand.modeCode = 24;
        RigStatePreset::Of(Rig()).mainBand.attenuator = 0;
    }

    // Mode FM, Ant 1, "RF Amp:OFF Att:0dB" unless told.
    static MemoryChannelEdit::Fields Entries(const std::string& frequency, int bank,
                                             const std::string& channel, int mode = 0,
                                             int antenna = 1)
    {
        // The order is frequency, bank, channel, mode, antenna, attenuator, memo. Mode, antenna
        // and attenuator are positions in their lists, not receiver codes.
        return {frequency, bank, channel, mode, antenna, 1, ""};
    }

    // Returns a copy, so a row read before a store is not altered by it.
    std::vector<std::string> Row(int row) { return lists.Table(LIST_MEMORY).GetRow(row); }

    MemoryChannelEdit edit{Rig(), lists, listHost};
};

} // namespace

TEST_F(MemoryChannelEditTest, NewChannelProposesThePresentReceiverSettings)
{
    // The row is in bank 01 while the proposal is for bank 0, but both have the frequency
    // 0145.000000. It is the one place the proposed memo "Tower" can come from.
    AddRows(LIST_MEMORY, {Channel("0145.000000", "01", "004")});
    lists.Table(LIST_MEMORY).RawSetCell(0, MEMORY_MEMO, "Tower");
    const MemoryChannelEdit::Fields f = edit.NewChannel("");
    EXPECT_EQ(f.frequency, "0145.000000");
    EXPECT_EQ(f.bank, 0);
    EXPECT_EQ(f.channel, "000") << "bank 00 is empty";
    EXPECT_EQ(f.mode, 12) << "code 24 stands at 24 - 12";
    EXPECT_EQ(f.memo, "Tower");
    EXPECT_EQ(Sent({"AN"}), (std::vector<std::string>{"AN\\r"})) << "model 0 is asked";
    // A frequency passed in takes the place of the main band's; the empty text above means the
    // receiver's present one.
    EXPECT_EQ(edit.NewChannel("0430.000000").frequency, "0430.000000");

    RigStatePreset::Of(Rig()).mainBand.modeCode = 15;
    EXPECT_EQ(edit.NewChannel("").mode, -1) << "a code the list lacks leaves no mode chosen";
    RigStatePreset::Of(Rig()).mainBand.attenuator = 7;
    EXPECT_EQ(edit.NewChannel("").attenuator, 4);

    const std::vector<std::string> banks = edit.BankEntries();
    ASSERT_EQ(banks.size(), 40u) << "also with an empty Bank Title list";
    // An entry is the bank number, a colon and the title. Without titles nothing follows the
    // colon.
    EXPECT_EQ(banks[0], "0:");
    EXPECT_EQ(banks[39], "39:");
    // The position in this list equals the antenna number, with 0 for "Ant Prg"; Load returns the
    // same positions.
    EXPECT_EQ(edit.AntennaEntries(), (std::vector<std::string>{"Ant Prg", "Ant 1", "Ant 2"}));
}

TEST_F(MemoryChannelEditTest, NextChannelIsOneAboveTheBanksHighest)
{
    // The highest channel of bank 05 is neither the last row nor equal to the row count, so 011
    // can result from a search for the maximum alone. The 049 in bank 07 must not affect it.
    AddRows(LIST_MEMORY,
            {Channel("0145.000000", "05", "000"), Channel("0146.000000", "05", "010"),
             Channel("0147.000000", "05", "003"), Channel("0148.000000", "07", "049")});
    EXPECT_EQ(edit.NextChannel(5), "011");
    EXPECT_EQ(edit.NextChannel(7), "050") << "no limit";
    EXPECT_EQ(edit.NextChannel(6), "000");
}

TEST_F(MemoryChannelEditTest, StoreChannelRefusesInItsOrder)
{
    struct Case
    {
        const char* name;
        MemoryChannelEdit::Fields entries;
        const char* message;
    };
    // The checks run in the order channel, frequency, antenna, mode. The third case breaks two
    // rules at once, 501 and 4000 MHz, and must report the channel. The antenna case uses mode 2,
    // which stands for AM, and the FM case uses antenna 2, so that the check under test is the one
    // that fails.
    const Case cases[] = {
        {"channel above 500", Entries("145", 0, "501"), "Error Channel"},
        {"empty channel", Entries("145", 0, ""), "Error Channel"},
        {"channel before frequency", Entries("4000", 0, "501"), "Error Channel"},
        {"frequency above the range", Entries("4000", 0, "001"),
         "Error: 0.040000MHz <= Frequency <= 3150.000000MHz"},
        {"Ant 1 below 25 MHz", Entries("2", 0, "001", 2, 1), "Antenna Error"},
        {"FM at 10 MHz", Entries("10", 0, "001", 0, 2), "Illegal Mode"},
        {"no mode chosen", Entries("145", 0, "001", -1), "Illegal Mode"},
    };
    for (const Case& c : cases) {
        listHost.messages.clear();
        EXPECT_FALSE(edit.StoreChannel(-1, c.entries)) << c.name;
        // Exactly one message: the first failed check ends the store, and the later ones are not
        // reported.
        EXPECT_EQ(listHost.messages, (std::vector<std::string>{c.message})) << c.name;
        EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 0) << c.name;
    }
}

// New used to overwrite a stored channel of the same bank and channel without a word, while
// Edit asked first.
TEST_F(MemoryChannelEditTest, NewChannelOnAStoredOneAsksAndThenReplacesIt)
{
    // The tone and the scramble frequency 3000 are cells the dialog does not show. They differ
    // from the defaults, so the test can tell a replaced row from a merged one.
    std::vector<std::string> old = Channel("0120.000000", "03", "007", "AM");
    old[MEMORY_TONE] = "88.5";
    old[MEMORY_SCRAMBLE_FREQ] = "3000";
    AddRows(LIST_MEMORY, {old});
    lists.Table(LIST_BANK_TITLE).RawAppendRow({"03", "Tower"}, {BANKTITLE_BANK, BANKTITLE_TITLE});
    // Clears the flag after the setup, so that the check after Cancel speaks of StoreChannel and
    // not of the preparation.
    lists.Table(LIST_MEMORY).SetModified(false);

    // Short entries as a user types them: "145", 3 and "7" are stored as "0145.000000", "03" and
    // "007", and have to match the old row in that form.
    MemoryChannelEdit::Fields f = Entries("145", 3, "7");
    f.mode = 12;
    f.memo = "Airport";
    // One answer is prepared, for the first question. The second store asks again and goes ahead
    // without a prepared answer.
    listHost.answers = {IDCANCEL};
    EXPECT_FALSE(edit.StoreChannel(-1, f));
    EXPECT_EQ(listHost.messages, (std::vector<std::string>{"Overwrite existing channel?"}));
    EXPECT_EQ(Row(0), old) << "Cancel keeps the stored channel";
    EXPECT_FALSE(lists.Table(LIST_MEMORY).IsModified());

    listHost.messages.clear();
    ASSERT_TRUE(edit.StoreChannel(-1, f));
    EXPECT_EQ(listHost.messages, (std::vector<std::string>{"Overwrite existing channel?"}));
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 1);
    // A new channel starts afresh: the tone 88.5 is gone and the scramble frequency is back at
    // 2000. Mode 12 becomes NFM(IF15k), and the title "Tower" is filled in from the Bank Title
    // list.
    EXPECT_EQ(Row(0),
              (std::vector<std::string>{"0145.000000", "03", "007", "NFM(IF15k)", "OFF",
                                        "RF Amp:OFF Att:0dB", "Ant 1", "OFF", "OFF", "OFF",
                                        "Airport", "", "Tower", "OFF", "OFF", "OFF", "2000"}));
    EXPECT_TRUE(Sent({"MX", "MW"}).empty()) << "nothing is sent";

    listHost.messages.clear();
    ASSERT_TRUE(edit.StoreChannel(-1, Entries("145", 3, "8")));
    EXPECT_TRUE(listHost.messages.empty()) << "a free channel is stored without a question";
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 2);
}

TEST_F(MemoryChannelEditTest, EditOntoAnotherChannelAsksAndThenKeepsOneRow)
{
    std::vector<std::string> edited = Channel("0120.000000", "03", "007", "AM");
    edited[MEMORY_TONE] = "88.5";
    // Rows 0 and 3 both hold 03/008, the place the edited row 2 is moved to. One lies before it
    // and one after it.
    AddRows(LIST_MEMORY, {Channel("0110.000000", "03", "008"), Channel("0111.000000", "04", "001"),
                          edited, Channel("0112.000000", "03", "008")});

    const MemoryChannelEdit::Fields loaded = edit.Load(2);
    // Loading turns the texts into list positions: "AM" is 2, "Ant 1" is 1.
    EXPECT_EQ(loaded, (MemoryChannelEdit::Fields{"0120.000000", 3, "007", 2, 1, 1, ""}));
    MemoryChannelEdit::Fields moved = loaded;
    moved.channel = "008";

    listHost.answers = {IDCANCEL};
    EXPECT_FALSE(edit.StoreChannel(2, moved));
    EXPECT_EQ(listHost.messages, (std::vector<std::string>{"Overwrite existing channel?"}));
    EXPECT_EQ(lists.Table(LIST_MEMORY).RowCount(), 4);
    EXPECT_EQ(Row(2)[MEMORY_CHANNEL], "007");

    // Removing row 0 shifts the edited row from index 2 to 1, so a store that kept using index 2
    // after the removal would hit the wrong row.
    ASSERT_TRUE(edit.StoreChannel(2, moved));
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 2) << "the other rows of 03/008 are gone";
    EXPECT_EQ(Row(0)[MEMORY_FREQUENCY], "0111.000000");
    EXPECT_EQ(Row(1)[MEMORY_FREQUENCY], "0120.000000");
    EXPECT_EQ(Row(1)[MEMORY_CHANNEL], "008");
    EXPECT_EQ(Row(1)[MEMORY_TONE], "88.5") << "an edit keeps the cells the dialog does not show";
}

TEST_F(MemoryChannelEditTest, LoadReadsTheAntennaFromItsDigits)
{
    struct Case
    {
        const char* antenna;
        int model;
        int entry;
    };
    // Text without a digit gives 0, the "Ant Prg" entry. A digit counts when the model has that
    // antenna: 4 is accepted on QX8250E but falls back to 0 on QX7150. "12" gives 2, not 12.
    const Case cases[] = {{"Ant Prg(2)", QX7150, 2}, {"Ant Prg", QX7150, 0}, {"Ant 4", QX7150, 0},
                          {"Ant 4", QX8250E, 4},     {"Ant 1", QX8250E, 1},  {"12", QX7150, 2}};
    for (const Case& c : cases) {
        lists.Table(LIST_MEMORY).RawClear();
        std::vector<std::string> row = Channel("0145.000000", "00", "001");
        row[MEMORY_ANTENNA] = c.antenna;
        AddRows(LIST_MEMORY, {row});
        // Set before Load, because the same text "Ant 4" gives a different entry on each model.
        RigStatePreset::Of(Rig()).link.model = c.model;
        EXPECT_EQ(edit.Load(0).antenna, c.entry) << c.antenna << " on model " << c.model;
    }
}
