/*
 * Drives the panel's mouse handling with moves, wheel turns, clicks and focus changes, and checks
 * the outcome at two ends: the commands that reach the simulated receiver, and the messages, menus
 * and pumps recorded by the sink. A wheel turn or click carries no position, so it acts on the
 * field that the last mouse move hovered, and the tests move the mouse first. Receiver state is
 * preset directly, without sending commands to get there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/ViewMessages.h"
#include "panes/MainPanelInput.h"
#include "panes/PanelLayout.h"
#include "panes/PanelMenus.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/MainPanelRig.h"
#include "tests/common/MainPanelSink.h"

namespace {

using Posted = std::vector<std::pair<unsigned, WParam>>;

// The mouse and menus of the main panel at its design layout.
class MainPanelInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // At the design size nothing is scaled, so the coordinates written in the tests are design
        // coordinates.
        layout_.InitDesign(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight);
        input_.SetRig(&rig_.Rig());
        RigStatePreset::Of(rig_.Rig()).mainBand.stepText = "009.000";
        // Commands sent during setup must not count in a test's expectations.
        rig_.Forget();
    }

    // Moves the mouse to the middle of a field's design rectangle (the panel has the focus).
    void HoverOver(int field)
    {
        const PanelRect& r = layout_.Field(field);
        input_.MouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
        // Proves that the point hits the intended field. Without this, a later wheel turn or click
        // could act on another field and the failure would point at the wrong code.
        ASSERT_EQ(input_.HoverField(), field);
    }

    MainPanelRig rig_;
    RecordingSink sink_;
    PanelLayout layout_;
    // Stays below sink_ and layout_: it is constructed from them, and members are initialised in
    // declaration order.
    MainPanelInput input_{sink_, layout_};
};

// Each digit field changes its number by its own decimal place; a forward turn counts down and a
// backward turn counts up. Field 9 is the hundreds of MHz, so 0145.000000 becomes 0045.000000.
// Field 30 is the last step digit, so 009.000 kHz less 1 Hz becomes 008.999.
TEST_F(MainPanelInputTest, WheelOverTheFields)
{
    struct Case
    {
        const char* name;
        int field;
        bool forward;
        // The expected commands in order, empty where the change is refused.
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"hundreds of MHz down", 9, true, {"RF0045.000000\\r"}},
        {"1 Hz up", 17, false, {"RF0145.000001\\r"}},
        {"thousands of MHz up", 8, false, {"RF1145.000000\\r"}},
        {"thousands of MHz down: below zero", 8, true, {}},
        {"1 kHz of the step up", 27, false, {"ST010.000\\r", "SH0\\r"}},
        {"1 Hz of the step down", 30, true, {"ST008.999\\r", "SH0\\r"}},
        {"squelch up", 19, false, {"HQ001 000\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // State is reset for each case, because the turn before may have changed the values that
        // the expectations start from.
        RigStatePreset::Of(rig_.Rig()).mainBand.frequencyText = "0145.000000";
        RigStatePreset::Of(rig_.Rig()).mainBand.stepText = "009.000";
        RigStatePreset::Of(rig_.Rig()).mainBand.squelch = 0;
        RigStatePreset::Of(rig_.Rig()).hfBand.squelch = 0;
        HoverOver(c.field);
        // Comes after the hover, so that the comparison sees the commands of the wheel turn alone.
        rig_.Forget();
        input_.Wheel(c.forward, false);
        EXPECT_EQ(rig_.Received({"RF", "ST", "SH", "HQ"}), c.sent);
    }
}

// At gain 0 a forward turn sends nothing, so the value neither wraps nor is sent again unchanged.
// The backward turn then sends 001, which shows that the limit does not block the other direction.
TEST_F(MainPanelInputTest, WheelOverAfGainStopsAtZero)
{
    RigStatePreset::Of(rig_.Rig()).settings.afGain = 0;
    HoverOver(FIELD_AF_DIGITS);
    input_.Wheel(true, false);
    EXPECT_TRUE(rig_.Received({"AG"}).empty());
    input_.Wheel(false, false);
    EXPECT_EQ(rig_.Received({"AG"}), std::vector<std::string>{"AG001\\r"});
}

// The offset moves by the 9 kHz step preset in SetUp. From +4.995 MHz a step up would give 5.004,
// which is refused and not clamped to 5.0: no command and no pump. A step down gives 4.986, which
// is sent and pumps once.
TEST_F(MainPanelInputTest, WheelOverTheOffsetMarkKeepsWithinFiveMHz)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).status.offsetFrequencyText = "+0004.995000";
    HoverOver(FIELD_OFFSET_MARK);
    input_.Wheel(false, false); // 5.004 MHz
    EXPECT_TRUE(rig_.Received({"WF"}).empty());
    EXPECT_EQ(sink_.pumps, 0);
    input_.Wheel(true, false);
    EXPECT_EQ(rig_.Received({"WF"}), std::vector<std::string>{"WF+0004.986000\\r"});
    EXPECT_EQ(sink_.pumps, 1);
    // 4.991 + 0.009 is 5.0 exactly, which is still allowed.
    rig_.Forget();
    RigStatePreset::Of(rig).status.offsetFrequencyText = "+0004.991000";
    input_.Wheel(false, false);
    EXPECT_EQ(rig_.Received({"WF"}), std::vector<std::string>{"WF+0005.000000\\r"});
}

TEST_F(MainPanelInputTest, StepSymbolStepsAndShiftsTheBandScope)
{
    HoverOver(FIELD_STEP_SYMBOL);
    input_.Wheel(true, false);
    input_.Wheel(false, false);
    // With the second argument true, the same two turns shift the band scope and leave the step
    // alone.
    input_.Wheel(true, true);
    input_.Wheel(false, true);
    EXPECT_EQ(sink_.posted, (Posted{{UM_STEP_DOWN, 0},
                                    {UM_STEP_UP, 0},
                                    {UM_BAND_SCOPE_SHIFT_DOWN, 0},
                                    {UM_BAND_SCOPE_SHIFT_UP, 0}}));
    input_.LButtonDown();
    input_.RButtonDown();
    EXPECT_EQ(rig_.Received({"ZK", "ZJ"}), (std::vector<std::string>{"ZK\\r", "ZJ\\r"}));
}

TEST_F(MainPanelInputTest, HitTestAndClicks)
{
    struct Case
    {
        const char* name;
        int x;
        int y;
        int field;
        std::size_t menuItems; // 0: no menu
    };
    const Case cases[] = {
        {"IF band text", 200, 70, FIELD_IF_BAND_HIT, 10},
        {"mode text", 20, 70, FIELD_MODE, 25},
        {"attenuator", 200, 90, FIELD_ATTENUATOR, 6},
        {"step digit", 357, 70, FIELD_STEP_DIGIT_FIRST, 17},
        {"STEP: label", 310, 70, 0, 0},
        {"AF label", 10, 90, 0, 0},
        {"decimal point of the frequency", 175, 20, 0, 0},
        {"memory block", 100, 150, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink collects menus, so the count of one below holds only if the previous case's
        // menu is removed.
        sink_.menus.clear();
        input_.MouseMove(c.x, c.y, true);
        EXPECT_EQ(input_.HoverField(), c.field);
        input_.LButtonDown();
        if (c.menuItems == 0) {
            EXPECT_TRUE(sink_.menus.empty());
        } else {
            ASSERT_EQ(sink_.menus.size(), 1u);
            EXPECT_EQ(sink_.menus[0].size(), c.menuItems);
        }
    }
    // No menuAnswer was set for the menus above, and opening a menu without a choice must not send
    // anything.
    EXPECT_TRUE(rig_.Received().empty());
    HoverOver(FIELD_AF_DIGITS);
    input_.LButtonDown();
    EXPECT_EQ(sink_.afBalance, 1);
}

// Entering without the focus returns true and posts one refresh. A move with the focus already
// held returns false, as does one outside the panel at x = -1, and neither adds a post.
TEST_F(MainPanelInputTest, EnteringThePanelTakesTheFocus)
{
    EXPECT_TRUE(input_.MouseMove(5, 5, false));
    EXPECT_EQ(sink_.posted, (Posted{{UM_REFRESH_PANE, kRefreshPaneAfRfSql}}));
    EXPECT_FALSE(input_.MouseMove(6, 6, true));
    EXPECT_FALSE(input_.MouseMove(-1, 6, false));
    EXPECT_EQ(sink_.posted.size(), 1u);
}

TEST_F(MainPanelInputTest, FocusSelectsTheMainBandOnlyForTheUser)
{
    RigCore& rig = rig_.Rig();
    // Dual band leaves the HF side selected, so there is a switch to the main band to observe.
    rig.Tuning().SetDualBand(true); // ends on the HF side
    ASSERT_TRUE(rig.State().status.dualBand);
    ASSERT_FALSE(rig.State().status.mainSideSelected);
    rig_.Forget();
    input_.OnSetFocus(false); // back from a popup menu
    EXPECT_TRUE(rig_.Received({"VW"}).empty());
    input_.OnSetFocus(true);
    EXPECT_EQ(rig_.Received({"VW"}), std::vector<std::string>{"VWA0\\r"});
    EXPECT_TRUE(rig.State().status.mainSideSelected);
}

// Mode, attenuator and IF band items send their distance from the group's first id: attenuator
// item 4 gives AT4. Step items pick from a list of steps instead, where item 5 is 001.000 and item
// 16, the last of the 17, is 500.000.
TEST_F(MainPanelInputTest, MenuCommandsReachTheReceiver)
{
    struct Case
    {
        int field;
        unsigned answer;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {FIELD_STEP_DIGIT_FIRST, PanelMenus::ID_STEP_FIRST + 5, {"ST001.000\\r"}},
        {FIELD_STEP_DIGIT_FIRST, PanelMenus::ID_STEP_FIRST + 16, {"ST500.000\\r"}},
        {FIELD_MODE, PanelMenus::ID_MODE_AUTO, {"AU1\\r"}},
        {FIELD_MODE, PanelMenus::ID_MODE_FIRST + 2, {"MD02\\r"}},
        {FIELD_ATTENUATOR, PanelMenus::ID_ATTENUATOR_FIRST + 4, {"AT4\\r"}},
        {FIELD_IF_BAND_HIT, PanelMenus::ID_IF_BAND_FIRST + 3, {"IF03\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        HoverOver(c.field);
        rig_.Forget();
        // The id that the sink reports as the user's choice; it has to be set before the click
        // that opens the menu.
        sink_.menuAnswer = c.answer;
        input_.LButtonDown();
        EXPECT_EQ(rig_.Received({"ST", "AU", "MD", "AT", "IF0"}), c.sent);
    }
}

// The two bands hold different attenuator values, 1 and 3, so the mark reveals which one was read.
// 25 MHz still counts as main band, and 1 Hz lower the HF band's value applies.
TEST_F(MainPanelInputTest, AttenuatorMenuMarksTheBandOfTheFrequency)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).mainBand.attenuator = 1;
    RigStatePreset::Of(rig).hfBand.attenuator = 3;
    HoverOver(FIELD_ATTENUATOR);
    for (const auto& [frequency, marked] :
         {std::pair{"0025.000000", 1}, std::pair{"0024.999999", 3}}) {
        RigStatePreset::Of(rig).mainBand.frequencyText = frequency;
        sink_.menus.clear();
        input_.LButtonDown();
        ASSERT_EQ(sink_.menus.size(), 1u);
        // Goes through the unmarked items too, so a second mark would fail the test.
        for (const PanelMenuItem& item : sink_.menus[0]) {
            EXPECT_EQ(item.checked, item.id == PanelMenus::ID_ATTENUATOR_FIRST + marked)
                << frequency << " " << item.text;
        }
    }
}

} // namespace
