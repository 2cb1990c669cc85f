/*
 * Tests the rules for editing a search bank: proposing a bank number and range, checking the
 * entered fields, storing the row and sending it to the receiver. Fields hold the text and indexes
 * as entered; Ok checks them, may ask about overwriting, then changes the table and writes the SE
 * command, while Load turns a stored row back into Fields. The parameterised tests run for models
 * 0 and 2, whose frequency limits and antenna lists differ. Table, host and link are shared within
 * a test, so their records are cleared wherever a later check must see only new entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/SearchBankEdit.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/controllers/ListRulesFixture.h"

namespace {

class SearchBankEditTest : public ListRulesFixture, public ::testing::WithParamInterface<int>
{
protected:
    // In the class: a batched build puts other tests' Fields beside it.
    using Fields = SearchBankEdit::Fields;

    SearchBankEditTest() : ListRulesFixture(GetParam()) {}

    // Bank 05, 144 to 146 MHz, Manual, 12.5 kHz, FM, "RF Amp:OFF Att:0dB", "Ant 1", "AIR".
    Fields Air() const
    {
        Fields f;
        f.bank = "05";
        f.lower = "144";
        f.upper = "146";
        f.step = "12.5";
        f.autoMode = false;
        f.mode = Rig().Tables().modeIndexByName.at("FM");
        f.attenuator = 1;
        f.antenna = 1;
        f.text = "AIR";
        return f;
    }
    // Hides the fixture's non-const Rig() so that the const Air() can use it. The cast is valid
    // because the test objects themselves are not const.
    RigCore& Rig() const { return const_cast<SearchBankEditTest*>(this)->ListRulesFixture::Rig(); }

    SearchBankEdit edit{ListRulesFixture::Rig(), lists, listHost};
};

INSTANTIATE_TEST_SUITE_P(Models, SearchBankEditTest, ::testing::Values(0, 2));

} // namespace

TEST(SearchBankRulesTest, NewBankNumberAndRangeProposals)
{
    ViewLists lists;
    lists.InitTableColumns();
    DataTable& banks = lists.Table(LIST_SEARCH_BANK);
    EXPECT_EQ(SearchBankEdit::NewBankNumber(banks), 0) << "an empty list";
    for (const char* no : {"00", "01", "03", "02"}) {
        banks.RawAppendRow({no}, {SEARCHBANK_NO});
    }
    // Rows are matched against their position: 00 and 01 fit, but the third row holds 03, so 2 is
    // proposed even though a later row already has 02. Row order therefore matters to the result.
    EXPECT_EQ(SearchBankEdit::NewBankNumber(banks), 2) << "the run stops at 03";

    struct Range
    {
        double main;
        double lower;
        double upper;
    };
    // The upper end is the main frequency plus 1 MHz. The lower end is 1 MHz below it only when
    // the main frequency is high enough: 10.04 gives 9.04, but 10.03 gives 0.04 and not 9.03.
    const Range ranges[] = {
        {5.0, 0.04, 6.0}, {145.0, 144.0, 146.0}, {10.04, 9.04, 11.04}, {10.03, 0.04, 11.03}};
    for (const Range& r : ranges) {
        double lower = 0.0;
        double upper = 0.0;
        SearchBankEdit::ProposedRange(r.main, lower, upper);
        // Subtracting 1 from a value such as 10.04 need not give exactly the double nearest 9.04,
        // so the comparison allows a few units of rounding.
        EXPECT_DOUBLE_EQ(lower, r.lower) << r.main;
        EXPECT_DOUBLE_EQ(upper, r.upper) << r.main;
    }
}

TEST_P(SearchBankEditTest, ChecksRefuseInTheirOrderWithTheirMessages)
{
    const bool wide = GetParam() == 2;
    const std::string limits =
        wide ? "(f<0.009000)||(f>6000.000000)" : "(f<0.040000)||(f>3150.000000)";
    const std::string top = wide ? "6000" : "3150";
    // One millionth of a MHz, the last of the six decimals a stored frequency has, is enough to
    // pass the limit.
    const std::string above = wide ? "6000.000001" : "3150.000001";
    struct Case
    {
        const char* name;
        std::function<void(Fields&)> change;
        std::string message; // empty: accepted
    };
    // Each case starts from the valid Air() fields, so the message identifies the check that
    // refused. The order shows where two checks would fail: a lower frequency above the top also
    // exceeds the upper one of 146, yet the message lacks the (fu<fl) part that belongs to the
    // upper check.
    const std::vector<Case> cases = {
        {"bank 38", [](Fields& f) { f.bank = "38"; }, ""},
        {"bank 39", [](Fields& f) { f.bank = "39"; }, SearchBankEdit::kBankError},
        {"no bank", [](Fields& f) { f.bank = ""; }, SearchBankEdit::kBankError},
        {"lower at the top",
         [&](Fields& f) {
             f.lower = top;
             // The upper frequency has to move too; left at 146 it would be below the lower one
             // and be refused.
             f.upper = top;
             f.antenna = 0;
         },
         ""},
        {"lower above the top", [&](Fields& f) { f.lower = above; }, limits},
        {"upper above the top", [&](Fields& f) { f.upper = above; }, limits + "||(fu<fl)"},
        {"upper equal to lower", [](Fields& f) { f.upper = "144"; }, ""},
        {"upper below lower", [](Fields& f) { f.upper = "143.9"; }, limits + "||(fu<fl)"},
        {"step 0.001", [](Fields& f) { f.step = "0.001"; }, ""},
        {"step 999.999", [](Fields& f) { f.step = "999.999"; }, ""},
        {"step 0", [](Fields& f) { f.step = "0"; }, SearchBankEdit::kStepError},
        {"manual ISB(IF6k)", [&](Fields& f) { f.mode = Rig().Tables().modeIndexByCode.at(34); },
         SearchBankEdit::kModeError},
        {"auto mode: the mode is not checked",
         [&](Fields& f) {
             f.autoMode = true;
             f.mode = Rig().Tables().modeIndexByCode.at(34);
         },
         ""},
        {"FM below 25 MHz",
         [](Fields& f) {
             f.lower = "10";
             f.upper = "12";
             // Air()'s antenna 1 is itself refused at 10 MHz, so antenna 2 leaves the mode as the
             // reason.
             f.antenna = 2;
         },
         SearchBankEdit::kModeError},
        {"antenna 1 below 25 MHz",
         [](Fields& f) {
             f.lower = "10";
             f.upper = "12";
             // Auto mode leaves the mode unchecked, so FM at 10 MHz cannot be what refuses this
             // case.
             f.autoMode = true;
         },
         SearchBankEdit::kAntennaError},
        {"text with the field separator", [](Fields& f) { f.text = "A,B"; }, "beep"},
    };
    for (const Case& c : cases) {
        // Most cases use bank 05. A row left by an accepted case would make the next one ask about
        // overwriting.
        lists.Table(LIST_SEARCH_BANK).RawClear();
        listHost.messages.clear();
        listHost.beeps = 0;
        Fields f = Air();
        c.change(f);
        const bool stored = edit.Ok(f);
        EXPECT_EQ(stored, c.message.empty()) << c.name;
        EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).RowCount(), stored ? 1 : 0) << c.name;
        // "beep" is a marker of this table, not a message text: that refusal is checked by the
        // beep count.
        if (c.message == "beep") {
            EXPECT_EQ(listHost.beeps, 1) << c.name;
        } else if (!c.message.empty()) {
            EXPECT_EQ(listHost.messages, std::vector<std::string>{c.message}) << c.name;
        }
    }
}

TEST_P(SearchBankEditTest, OkStoresTheRowUnderItsBankAndWritesIt)
{
    Link().Forget();
    ASSERT_TRUE(edit.Ok(Air()));
    // Storing normalises the entry: 144 becomes 0144.000000, with four digits before the point and
    // six after, and step 12.5 becomes 012.500. Manual mode is kept as OFF in the auto column and
    // goes out as AU0.
    EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).GetRow(0),
              (std::vector<std::string>{"05", "0144.000000", "0146.000000", "012.500", "OFF", "FM",
                                        "RF Amp:OFF Att:0dB", "Ant 1", "AIR", ""}));
    EXPECT_TRUE(lists.Table(LIST_SEARCH_BANK).IsModified());
    EXPECT_EQ(Sent({"SE"}),
              std::vector<std::string>{
                  "SE05 SL0144.000000 SU0146.000000 ST012.500 AU0 MD00 AT1 AN1 TTAIR\\r"});

    // The same bank again asks first; Cancel changes nothing anywhere.
    Link().Forget();
    // One answer is queued for the first overwrite question. The next Ok for the same bank
    // succeeds with none queued, so the host's default reply lets it through.
    listHost.answers = {IDCANCEL};
    Fields other = Air();
    other.text = "TWR";
    EXPECT_FALSE(edit.Ok(other));
    EXPECT_EQ(listHost.messages.back(), SearchBankEdit::kOverwrite);
    EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).GetCell(0, SEARCHBANK_TEXT), "AIR");
    EXPECT_TRUE(Sent({"SE"}).empty());
    // OK replaces the row; another bank number adds one.
    EXPECT_TRUE(edit.Ok(other));
    // A single digit is enough: the number is padded before it is stored, as the 06 below shows.
    other.bank = "6";
    EXPECT_TRUE(edit.Ok(other));
    EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).RowCount(), 2);
    EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).GetCell(0, SEARCHBANK_TEXT), "TWR");
    EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).GetCell(1, SEARCHBANK_NO), "06");
}

TEST_P(SearchBankEditTest, LoadAndProposal)
{
    AddRows(LIST_SEARCH_BANK, {{"00", "0010.000000", "0012.000000", "005.000", "ON", "AM",
                                "RF Amp:OFF Att:-10dB", "Ant 3", "SW", ""}});
    // Load drops the zero padding of the frequencies and turns the attenuator and antenna texts
    // into list indexes. An antenna name the model does not offer falls back to index 0.
    const Fields loaded = edit.Load(0);
    EXPECT_EQ(loaded.lower, "10.000000");
    EXPECT_EQ(loaded.upper, "12.000000");
    EXPECT_TRUE(loaded.autoMode);
    EXPECT_EQ(loaded.mode, Rig().Tables().modeIndexByName.at("AM"));
    EXPECT_EQ(loaded.attenuator, 2);
    // Model 0 offers "Ant Prg", "Ant 1" and "Ant 2" only.
    EXPECT_EQ(loaded.antenna, GetParam() == 0 ? 0 : 3);
    EXPECT_EQ(edit.AntennaEntries(), GetParam() == 0 ? 3 : 5);

    // The proposal is built from the main band's frequency, 145 MHz giving 144 to 146, and from
    // the table, where row 00 makes 01 the next bank.
    RigStatePreset::Of(Rig()).mainBand.frequencyText = "0145.000000";
    const Fields proposal = edit.Proposal();
    EXPECT_EQ(proposal.bank, "01");
    EXPECT_EQ(proposal.lower, "144.000000");
    EXPECT_EQ(proposal.upper, "146.000000");
    EXPECT_TRUE(proposal.autoMode);
    // The band plan is looked up at the proposed lower end, 144.0, not at the main frequency.
    EXPECT_EQ(proposal.mode,
              Rig().Tables().modeIndexByCode.at(Rig().Stored().GetBandPlanMode(144.0)));
}
