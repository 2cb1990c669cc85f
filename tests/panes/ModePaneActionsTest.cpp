/*
 * Presses the buttons of the mode pane and checks where each press ends up: as commands at the
 * simulated receiver, as messages posted through a fake view context, as changed cells in the list
 * tables, or as the text of a message box. The effect of a button can depend on the operating
 * state, dual band, offset and search bank, so the tests preset these before the press. The
 * actions object also keeps state between presses, namely the monitor flag and the squelch level
 * to restore.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "panes/ModePaneActions.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/MainPanelRig.h"

namespace {

using Post = FakePaneContext::Post;
using A = ModePaneActions;

// Addressed to the main panel's slot, whereas posts with slot -1 are meant for the view itself.
const Post kRefresh{SLOT_MAIN_PANEL, UM_REFRESH, 0};

// The actions on a receiver object that talks to the stand-in, the view a fake.
class ModePaneActionsTest : public ::testing::Test
{
protected:
    // The tables get their columns before the context receives them, and Forget comes last so that
    // no command from setup is counted.
    void SetUp() override
    {
        lists_.InitTableColumns();
        context_ = std::make_unique<FakePaneContext>(rig_.Rig(), lists_.listTables.data());
        rig_.Forget();
    }

    bool Press(int id) { return actions_.Press(*context_, id); }
    std::vector<std::string> Sent() { return rig_.Received(); }
    // Looks at the first command alone, so further commands after the expected one do not fail a
    // test. An empty record gives false.
    bool SentFirst(const std::string& command)
    {
        const auto sent = Sent();
        return !sent.empty() && sent.front() == command;
    }
    // The list constants serve as indexes into listTables.
    DataTable& Table(int list) { return *lists_.listTables[static_cast<std::size_t>(list)]; }

    MainPanelRig rig_{1, MainPanelRig::kPatientReadTimeoutMs};
    ViewLists lists_;
    // Created in SetUp, once the tables have their columns. Declared after rig_ and lists_, which
    // it is built from, so it is destroyed before them.
    std::unique_ptr<FakePaneContext> context_;
    std::vector<std::string> boxes_;
    // Message boxes end up in boxes_ through this callback, so a test can read the text and no
    // dialog waits for an answer.
    ModePaneActions actions_{[this](const std::string& text) { boxes_.push_back(text); }};
};

TEST_F(ModePaneActionsTest, ModeAndAutoSetTheModeThenRefreshTheMainPanel)
{
    EXPECT_TRUE(Press(1012)); // FM
    EXPECT_TRUE(SentFirst("MD00\\r"));
    EXPECT_EQ(context_->posts, std::vector<Post>{kRefresh});

    rig_.Forget();
    context_->posts.clear();
    EXPECT_TRUE(Press(1048)); // AIQ of the automatic IF band group
    EXPECT_TRUE(SentFirst("MD35\\r"));

    rig_.Forget();
    context_->posts.clear();
    EXPECT_TRUE(Press(A::IDC_AUTO));
    EXPECT_TRUE(SentFirst("AU1\\r"));
    EXPECT_EQ(context_->posts, std::vector<Post>{kRefresh});
    // The return value tells whether the id belongs to the pane, not whether the press had an
    // effect.
    EXPECT_FALSE(Press(1001)) << "no button of the pane";
}

// The vectors are compared in order, which matters for SEARCH: dual band and offset must be left
// before the run mode changes. SEARCH and RAPIX pressed again in their own state move to the next
// bank instead of setting the run mode. MEM with dual band on is still handled, so Press returns
// true, but posts nothing.
TEST_F(ModePaneActionsTest, OperationButtonsPostToTheView)
{
    struct Case
    {
        const char* name;
        int id;
        int state;
        bool dual, offset;
        std::vector<Post> posts;
    };
    const Post vfoRefresh{-1, UM_REFRESH_PANE, kRefreshPaneBandScopeControl};
    const std::vector<Case> cases = {
        {"VFO outside VFO",
         A::IDC_VFO,
         STATE_SEARCH,
         false,
         false,
         {{-1, UM_SET_RUN_MODE, RUN_VFO}, vfoRefresh, kRefresh}},
        {"SEARCH leaves dual band and offset first",
         A::IDC_SEARCH,
         STATE_VFO,
         true,
         true,
         {{-1, UM_DUAL_BAND_OFF, 0},
          {-1, UM_OFFSET_OFF, 0},
          {-1, UM_SET_RUN_MODE, RUN_SEARCH},
          kRefresh}},
        {"SEARCH while searching: next bank",
         A::IDC_SEARCH,
         STATE_SEARCH,
         false,
         false,
         {{-1, UM_NEXT_SEARCH_BANK, 0}, kRefresh}},
        {"RAPIX",
         A::IDC_RAPIX,
         STATE_VFO,
         false,
         true,
         {{-1, UM_OFFSET_OFF, 0}, {-1, UM_SET_RUN_MODE, RUN_RAPIX}, kRefresh}},
        {"RAPIX in its channel scan: next bank",
         A::IDC_RAPIX,
         STATE_RAPIX_SCAN,
         false,
         false,
         {{-1, UM_NEXT_SEARCH_BANK, 0}, kRefresh}},
        {"SCAN", A::IDC_SCAN, STATE_VFO, false, false, {{-1, UM_SET_RUN_MODE, RUN_SCAN}}},
        {"L.SCAN", A::IDC_LIST_SCAN, STATE_VFO, false, false, {{-1, UM_SET_RUN_MODE, RUN_LIST}}},
        {"S.SCAN", A::IDC_SSCAN, STATE_VFO, false, false, {{-1, UM_SET_RUN_MODE, RUN_SSCAN}}},
        {"MEM", A::IDC_MEM, STATE_VFO, false, false, {{-1, UM_SET_RUN_MODE, RUN_MEM}, kRefresh}},
        {"MEM with dual band: nothing", A::IDC_MEM, STATE_VFO, true, false, {}},
        {"WSP", A::IDC_WSP, STATE_VFO, false, false, {{-1, UM_SET_RUN_MODE, RUN_WSP}}},
        {"OFFSET", A::IDC_OFFSET, STATE_VFO, false, false, {{-1, WM_COMMAND, ID_OFFSET}}},
        {"DUAL", A::IDC_DUAL, STATE_VFO, false, false, {{-1, WM_COMMAND, ID_DUAL_BAND_TOGGLE}}},
        {"+MEM: the Memory list's New",
         A::IDC_PLUS_MEM,
         STATE_VFO,
         false,
         false,
         {{-1, WM_COMMAND, ID_MEMORY_NEW}}},
    };
    for (const Case& c : cases) {
        RigCore& rig = rig_.Rig();
        // The three inputs are forced for each case, so no case depends on the one before.
        RigStatePreset::Of(rig).status.operatingState = c.state;
        RigStatePreset::Of(rig).status.dualBand = c.dual;
        RigStatePreset::Of(rig).status.offsetBand = c.offset;
        context_->posts.clear();
        rig_.Forget();
        EXPECT_TRUE(Press(c.id)) << c.name;
        EXPECT_EQ(context_->posts, c.posts) << c.name;
        // These buttons work through the view; the press itself sends the receiver nothing.
        EXPECT_TRUE(Sent().empty()) << c.name;
    }
}

// In VFO state the button does not set a run mode but selects the next VFO, B after A. The view's
// dual-band command is run and not posted, because it has to be finished before the VFO command
// goes out.
TEST_F(ModePaneActionsTest, VfoInVfoSelectsTheNextVfoAfterTheViewLeftDualBand)
{
    EXPECT_TRUE(Press(A::IDC_VFO));
    EXPECT_TRUE(SentFirst("VFB\\r"));
    EXPECT_TRUE(context_->commandsRun.empty());
    EXPECT_EQ(context_->posts,
              (std::vector<Post>{{-1, UM_REFRESH_PANE, kRefreshPaneBandScopeControl}, kRefresh}));

    // With dual band on, the view's dual-band command runs first, before any byte goes out.
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).status.dualBand = true;
    // The first press moved on from A, so the letter is put back to expect VFB again.
    RigStatePreset::Of(rig).status.vfoLetter = 'A';
    // Starts non-empty, so that finding it empty afterwards proves both that the hook ran and that
    // nothing had been sent by then.
    std::vector<std::string> sentBeforeCommand = {"none"};
    context_->onRunCommand = [&](unsigned) {
        sentBeforeCommand = Sent();
        RigStatePreset::Of(rig).status.dualBand = false; // as the view's command leaves it
    };
    rig_.Forget();
    EXPECT_TRUE(Press(A::IDC_VFO));
    EXPECT_EQ(context_->commandsRun, std::vector<unsigned>{ID_DUAL_BAND_TOGGLE});
    EXPECT_TRUE(sentBeforeCommand.empty());
    EXPECT_TRUE(SentFirst("VFB\\r"));
}

TEST_F(ModePaneActionsTest, AntennaButtonsSendAndPostNothing)
{
    EXPECT_TRUE(Press(A::IDC_ANTENNA_PROGRAM));
    EXPECT_TRUE(SentFirst("AN0\\r"));
    rig_.Forget();
    // Antenna ids are consecutive from IDC_ANTENNA_1, so the next id selects antenna 2. Number 0
    // is the program setting above.
    EXPECT_TRUE(Press(A::IDC_ANTENNA_1 + 1));
    EXPECT_TRUE(SentFirst("AN2\\r"));
    EXPECT_TRUE(context_->posts.empty());
}

// The first press queries the squelch, keeps the answer and sets 000; the second sends the kept
// level back. Level 42 therefore returns as HQ042 even though the squelch was set to 77 in
// between.
TEST_F(ModePaneActionsTest, MonitorOpensTheSquelchAndRestoresTheLevelReadAtTheFirstPress)
{
    // Set in the simulated receiver and not in the program's own state, so 42 can be known only by
    // asking for it.
    rig_.Sim([](SimReceiver& rx) { rx.State().settings.squelchMain.level = 42; });
    EXPECT_TRUE(Press(A::IDC_MONI));
    EXPECT_TRUE(actions_.MonitorOn());
    std::vector<std::string> first = rig_.Received({"HQ"});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], "HQ\\r");
    // Compares the command and its level and ignores what follows them.
    EXPECT_EQ(first[1].substr(0, 5), "HQ000");

    rig_.Rig().Gains().SetSquelch(77); // changed in between
    rig_.Forget();
    EXPECT_TRUE(Press(A::IDC_MONI));
    EXPECT_FALSE(actions_.MonitorOn());
    EXPECT_EQ(rig_.Received({"HQ"}).front().substr(0, 5), "HQ042");
    EXPECT_TRUE(context_->posts.empty());
}

// A bank takes 30 enabled pass frequencies. With 29 present the press adds the thirtieth; with 30
// it shows the box, sends nothing and leaves the table untouched.
TEST_F(ModePaneActionsTest, PassInSearchCountsTheBanksEnabledPassFrequencies)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).status.operatingState = STATE_SEARCH;
    RigStatePreset::Of(rig).status.searchBank = 3;
    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.125000";
    DataTable& pass = Table(LIST_SEARCH_PASS);
    // Fills bank 03 with distinct enabled frequencies from 0146.100000 upwards, none of them the
    // main frequency 0145.125000, so the press has to add a row of its own.
    const auto fill = [&](int enabled) {
        pass.RawClear();
        for (int i = 0; i < enabled; ++i) {
            pass.PutCellByKey(SEARCHPASS_FREQUENCY, SEARCHPASS_ENABLE,
                              "0146." + std::to_string(100000 + i), "ON");
            pass.PutCellByKey(SEARCHPASS_FREQUENCY, SEARCHPASS_BANK_NO,
                              "0146." + std::to_string(100000 + i), "03");
        }
    };

    fill(29);
    EXPECT_TRUE(Press(A::IDC_PLUS_PASS));
    EXPECT_TRUE(SentFirst("PW\\r"));
    EXPECT_EQ(pass.Lookup(SEARCHPASS_FREQUENCY, SEARCHPASS_ENABLE, "0145.125000"), "ON");
    EXPECT_EQ(pass.Lookup(SEARCHPASS_FREQUENCY, SEARCHPASS_BANK_NO, "0145.125000"), "03");
    EXPECT_EQ(context_->posts, (std::vector<Post>{{-1, UM_REFRESH, 0}}));
    EXPECT_TRUE(boxes_.empty());

    // Pressed again it is enabled: it goes off, and nothing is sent in SEARCH.
    rig_.Forget();
    EXPECT_TRUE(Press(A::IDC_PLUS_PASS));
    EXPECT_EQ(pass.Lookup(SEARCHPASS_FREQUENCY, SEARCHPASS_ENABLE, "0145.125000"), "OFF");

    // Clearing inside fill also removes the 0145.125000 row left by the presses above, so this
    // press is an addition again and meets the limit.
    fill(30);
    rig_.Forget();
    context_->posts.clear();
    // Cleared after filling, so that a set flag could come only from the press.
    pass.SetModified(false);
    EXPECT_TRUE(Press(A::IDC_PLUS_PASS));
    EXPECT_EQ(boxes_, std::vector<std::string>{"Bank3: pass channel are full."});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(pass.RowCount(), 30);
    EXPECT_FALSE(pass.IsModified());
    EXPECT_EQ(context_->posts, (std::vector<Post>{{-1, UM_REFRESH, 0}})) << "also after the box";
}

// The main frequency matches the existing row through its band column, and that row's ON decides
// the new value OFF. The write, however, looks for 0145.125000 in the frequency column, where the
// row has 0145.100000, so a second row is added and the first keeps ON.
TEST_F(ModePaneActionsTest, PassMatchedByBandIsWrittenKeyedByFrequency)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).status.operatingState = STATE_RAPIX_SCAN;
    RigStatePreset::Of(rig).status.searchBank = 7;
    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.125000";
    DataTable& pass = Table(LIST_SEARCH_PASS);
    // Values and column ids are paired by position.
    pass.AppendRow({"07", "00", "0145.100000", "0145.125000", "ON"},
                   {SEARCHPASS_BANK_NO, SEARCHPASS_PASS_NO, SEARCHPASS_FREQUENCY,
                    SEARCHPASS_FREQUENCY_BAND, SEARCHPASS_ENABLE});
    EXPECT_TRUE(Press(A::IDC_PLUS_PASS));
    ASSERT_EQ(pass.RowCount(), 2);
    EXPECT_EQ(pass.GetCell(0, SEARCHPASS_ENABLE), "ON") << "the matched row stays";
    EXPECT_EQ(pass.GetCell(1, SEARCHPASS_FREQUENCY), "0145.125000");
    EXPECT_EQ(pass.GetCell(1, SEARCHPASS_ENABLE), "OFF");
    EXPECT_EQ(pass.GetCell(1, SEARCHPASS_BANK_NO), "07");
}

// In VFO state the press is accepted but changes, sends and posts nothing. In memory state an
// empty pass cell counts as off, so the first press gives ON and the second OFF.
TEST_F(ModePaneActionsTest, PassInMemoryTogglesTheRowAndInVfoDoesNothing)
{
    RigCore& rig = rig_.Rig();
    DataTable& memory = Table(LIST_MEMORY);
    memory.AppendRow({"0145.000000", "00", "000"}, {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL});

    RigStatePreset::Of(rig).status.operatingState = STATE_VFO;
    EXPECT_TRUE(Press(A::IDC_PLUS_PASS));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(context_->posts.empty());
    EXPECT_EQ(memory.GetCell(0, MEMORY_PASS), "");

    RigStatePreset::Of(rig).status.operatingState = STATE_MEMORY;
    EXPECT_TRUE(Press(A::IDC_PLUS_PASS));
    EXPECT_EQ(memory.GetCell(0, MEMORY_PASS), "ON");
    EXPECT_TRUE(Press(A::IDC_PLUS_PASS));
    EXPECT_EQ(memory.GetCell(0, MEMORY_PASS), "OFF");
    EXPECT_TRUE(context_->posts.empty());
}

// Both rows start with ON. The press keeps it on the row of the main frequency and sets the other
// to OFF, so it selects a single priority row and does not toggle. The change stays in the table,
// with no command to the receiver.
TEST_F(ModePaneActionsTest, PrioritySetsOnlyTheRowOfTheMainFrequency)
{
    DataTable& memory = Table(LIST_MEMORY);
    for (const char* f : {"0145.000000", "0146.000000"}) {
        memory.AppendRow({f, "ON"}, {MEMORY_FREQUENCY, MEMORY_PRIORITY});
    }
    EXPECT_TRUE(Press(A::IDC_PRIO));
    EXPECT_EQ(memory.GetCell(0, MEMORY_PRIORITY), "ON");
    EXPECT_EQ(memory.GetCell(1, MEMORY_PRIORITY), "OFF");
    EXPECT_TRUE(Sent().empty());
}

} // namespace
