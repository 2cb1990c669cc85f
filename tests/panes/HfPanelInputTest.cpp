/*
 * Runs the same MainPanelInput class as the HF panel, with PanelSide::kHf and the HF layout, and
 * pins down where it differs from the main panel. Keys, mouse moves and wheel turns go into
 * input_; commands come out in the rig's log, and posts, menus and repaints in the sink. The
 * receiver is put into dual-band operation once per test, and Reset then brings the band values
 * back to a known start for each case. Wheel turns and clicks act on the hovered field, so
 * HoverOver has to come before them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "controllers/ViewMessages.h"
#include "panes/MainPanelInput.h"
#include "panes/PanelLayout.h"
#include "panes/PanelMenus.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/MainPanelRig.h"
#include "tests/common/MainPanelSink.h"
#include "tests/common/PanelLayouts.h"

namespace {

using Sent = std::vector<std::string>;

// The HF panel's keys, wheel and clicks at its design layout, on a receiver in dual-band
// operation with the HF band in use.
class HfPanelInputTest : public ::testing::Test
{
protected:
    // Dual band is switched on through the receiver's own Tuning call, and the assertions confirm
    // that this leaves the HF side selected. A fatal failure here keeps the test body from running
    // on a wrong premise.
    void SetUp() override
    {
        input_.SetRig(&rig_.Rig());
        rig_.Rig().Tuning().SetDualBand(true);
        ASSERT_TRUE(rig_.Rig().State().status.dualBand);
        ASSERT_FALSE(rig_.Rig().State().status.mainSideSelected);
        Reset();
    }

    // Puts back what the cases change. The sink and the rig's log are cleared last, so that
    // nothing caused by the earlier lines is counted.
    void Reset()
    {
        RigCore& rig = rig_.Rig();
        RigStatePreset::Of(rig).link.connected = true;
        RigStatePreset::Of(rig).status.operatingState = STATE_VFO;
        RigStatePreset::Of(rig).hfBand.frequencyText = "0007.050000";
        RigStatePreset::Of(rig).hfBand.stepText = "009.000";
        RigStatePreset::Of(rig).hfBand.squelch = 0;
        RigStatePreset::Of(rig).mainBand.squelch = 0;
        input_.Reset();
        sink_ = RecordingSink();
        rig_.Forget();
    }

    // Aims at the middle of the field with the focus given. The ASSERT returns from this helper
    // only; the calling test goes on after a failure.
    void HoverOver(int field)
    {
        const PanelRect& r = layout_.Field(field);
        input_.MouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
        ASSERT_EQ(input_.HoverField(), field);
    }

    bool PostedRunMode() const
    {
        return std::any_of(sink_.posted.begin(), sink_.posted.end(),
                           [](const auto& p) { return p.first == UM_SET_RUN_MODE; });
    }

    // layout_ must be declared before input_, which is constructed from it and from sink_.
    MainPanelRig rig_{0, MainPanelRig::kPatientReadTimeoutMs};
    RecordingSink sink_;
    PanelLayout layout_ = HfDesign();
    MainPanelInput input_{sink_, layout_, PanelSide::kHf};
};

// The first case shows the main difference from the main panel: in MEMORY the frequency goes out,
// but no run mode change is posted. Signs and Space do not even reach the entry, so "1+- " leaves
// just the 1. The limit of 25 MHz comes from dual-band operation, in which that frequency belongs
// to the other side.
TEST_F(HfPanelInputTest, Keys)
{
    struct Case
    {
        const char* name;
        const char* keys; // digits, "." point, "K", "\n" Enter, "<" Backspace, "+", "-", " "
        int state;
        bool connected;
        Sent sent;
        const char* entry;
        int beeps;
    };
    const Case cases[] = {
        {"1 5 . 2 Enter tunes 15.2 MHz, in MEMORY too",
         "15.2\n",
         STATE_MEMORY,
         true,
         {"RF0015.200000\\r"},
         "-----------",
         0},
        {"K reads kilohertz", "7050K", STATE_VFO, true, {"RF0007.050000\\r"}, "-----------", 0},
        {"25 MHz is the main band's: refused", "25\n", STATE_VFO, true, {}, "-----------", 1},
        {"+, - and Space change nothing", "1+- ", STATE_VFO, true, {}, "1---.------", 0},
        {"Backspace blanks the last", "12<", STATE_VFO, true, {}, "1---.------", 0},
        {"typing while disconnected does not beep", "7.", STATE_VFO, false, {}, "7.--.------", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        RigStatePreset::Of(rig_.Rig()).status.operatingState = c.state;
        RigStatePreset::Of(rig_.Rig()).link.connected = c.connected;
        for (const char* k = c.keys; *k != '\0'; ++k) {
            switch (*k) {
            case '.':
                input_.KeyDown(PanelKey::Point);
                break;
            case 'K':
                input_.KeyDown(PanelKey::K);
                break;
            case '\n':
                input_.KeyDown(PanelKey::Enter);
                break;
            case '<':
                input_.KeyDown(PanelKey::Backspace);
                break;
            case '+':
                input_.KeyDown(PanelKey::Plus);
                break;
            case '-':
                input_.KeyDown(PanelKey::Minus);
                break;
            case ' ':
                input_.KeyDown(PanelKey::Space);
                break;
            default:
                input_.KeyDown(PanelKey::Digit, *k - '0');
                break;
            }
        }
        EXPECT_EQ(rig_.Received({"RF"}), c.sent);
        EXPECT_EQ(input_.Entry().Text(), c.entry);
        EXPECT_EQ(rig_.Host().beeps, c.beeps);
        EXPECT_FALSE(PostedRunMode());
        // Every key repaints.
        EXPECT_EQ(sink_.invalidations, static_cast<int>(std::string(c.keys).size()));
    }
}

// The two keys give two redraws but a single look-up. The absent RX command matters because a
// status poll would have to be answered before the new frequency could be drawn.
TEST_F(HfPanelInputTest, ArrowsPostAndRedrawTheHfFrequencyAtOnce)
{
    RigStatePreset::Of(rig_.Rig()).status.operatingState = STATE_SEARCH;
    input_.KeyDown(PanelKey::Right);
    input_.KeyDown(PanelKey::Up);
    EXPECT_EQ(sink_.posted,
              (std::vector<std::pair<unsigned, WParam>>{{UM_STEP_UP, 0}, {UM_SQUELCH_UP, 0}}));
    EXPECT_EQ(sink_.lookUps, 1);
    EXPECT_EQ(sink_.redraws, 2);
    EXPECT_TRUE(rig_.Received({"RX"}).empty()); // no poll before the redraw
}

// Turning forward lowers the value and turning back raises it, by one unit of the digit under the
// mouse. From 7.050000 MHz, tens of MHz up gives 17.050000 and 1 Hz down gives 7.049999, with a
// borrow through the lower digits. From 17.05 the same turn would reach 27.05, beyond 25 MHz, so
// nothing is sent. The step carries likewise: 009.000 plus 1 kHz is 010.000.
TEST_F(HfPanelInputTest, Wheel)
{
    struct Case
    {
        const char* name;
        int field;
        bool forward;
        bool focused;
        int state;
        const char* frequency;
        Sent sent;
    };
    const char* const f = "0007.050000";
    const Case cases[] = {
        {"tens of MHz up", kTensOfMhz, false, true, STATE_VFO, f, {"RF0017.050000\\r"}},
        {"1 Hz down", FIELD_FREQ_DIGIT_LAST, true, true, STATE_VFO, f, {"RF0007.049999\\r"}},
        {"up past 25 MHz: refused", kTensOfMhz, false, true, STATE_VFO, "0017.050000", {}},
        {"without the focus: nothing", kTensOfMhz, false, false, STATE_VFO, f, {}},
        {"1 kHz of the step up", 27, false, true, STATE_VFO, f, {"ST010.000\\r"}},
        {"step digits outside VFO: nothing", 27, false, true, STATE_SEARCH, f, {}},
        {"squelch below 0: nothing", FIELD_SQUELCH_DIGITS, true, true, STATE_VFO, f, {}},
        {"squelch up", FIELD_SQUELCH_DIGITS, false, true, STATE_VFO, f, {"HQ000 001\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset must come before the case's own frequency and state, which it would otherwise
        // overwrite. It also zeroes the squelch of both bands, so both numbers in the expected HQ
        // command are known.
        Reset();
        RigStatePreset::Of(rig_.Rig()).hfBand.frequencyText = c.frequency;
        RigStatePreset::Of(rig_.Rig()).status.operatingState = c.state;
        HoverOver(c.field);
        input_.Wheel(c.forward, false, c.focused);
        EXPECT_EQ(rig_.Received({"RF", "ST", "HQ"}), c.sent);
        EXPECT_FALSE(PostedRunMode());
        EXPECT_GT(sink_.invalidations, 0);
    }
}

TEST_F(HfPanelInputTest, StepSymbolHasNoShiftTurnAndRedrawsAtOnce)
{
    HoverOver(FIELD_STEP_SYMBOL);
    // The second argument is Shift: with it held, a forward turn still posts the ordinary step
    // down.
    input_.Wheel(true, true);
    input_.Wheel(false, false);
    EXPECT_EQ(sink_.posted,
              (std::vector<std::pair<unsigned, WParam>>{{UM_STEP_DOWN, 0}, {UM_STEP_UP, 0}}));
    EXPECT_EQ(sink_.redraws, 2);
}

TEST_F(HfPanelInputTest, HoverNeedsTheFocusAndFocusSelectsTheHfBand)
{
    HoverOver(FIELD_MODE);
    EXPECT_FALSE(input_.MouseMove(500, 30, false)); // outside, without the focus
    EXPECT_EQ(input_.HoverField(), 0);
    // Entering takes the focus and hit-tests at once.
    const PanelRect& mode = layout_.Field(FIELD_MODE);
    EXPECT_TRUE(input_.MouseMove(mode.left + 1, mode.top + 1, false));
    EXPECT_EQ(input_.HoverField(), FIELD_MODE);

    rig_.Rig().Tuning().SelectDualBandSide(1);
    // Dropping the log after the side change means that a VW command seen below can come only from
    // the focus. Losing the focus must send none.
    rig_.Forget();
    input_.OnSetFocus(false);
    EXPECT_TRUE(rig_.Received({"VW"}).empty());
    input_.OnSetFocus(true);
    EXPECT_EQ(rig_.Received({"VW"}), Sent{"VWA1\\r"});
    EXPECT_FALSE(rig_.Rig().State().status.mainSideSelected);
}

// The two bands get different values, so a menu that marked the main band's setting would fail.
TEST_F(HfPanelInputTest, MenusMarkTheHfBand)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).mainBand.modeCode = 24;
    RigStatePreset::Of(rig).hfBand.modeCode = 2;
    RigStatePreset::Of(rig).mainBand.ifIndex = 1;
    RigStatePreset::Of(rig).hfBand.ifIndex = 4;
    RigStatePreset::Of(rig).mainBand.attenuator = 1;
    RigStatePreset::Of(rig).hfBand.attenuator = 3;
    RigStatePreset::Of(rig).mainBand.frequencyText =
        "0145.000000"; // the main panel would mark the main attenuator
    unsigned hfMode = 0;
    for (std::size_t i = 0; i < rig.Tables().modeNames.size(); ++i) {
        // A mode's menu id is its position in the modeNames table and not its code, so the
        // position of code 2 is looked up. The IF band and attenuator ids below are plain offsets
        // by value.
        if (rig.Tables().modeNames[i].first == rig.State().hfBand.modeCode) {
            hfMode = PanelMenus::ID_MODE_FIRST + static_cast<unsigned>(i);
        }
    }
    ASSERT_NE(hfMode, 0u);
    const struct
    {
        int field;
        unsigned marked;
    } cases[] = {
        {FIELD_MODE, hfMode},
        {FIELD_IF_BAND_HIT, PanelMenus::ID_IF_BAND_FIRST + 4},
        {FIELD_ATTENUATOR, PanelMenus::ID_ATTENUATOR_FIRST + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        HoverOver(c.field);
        sink_.menus.clear();
        input_.LButtonDown();
        ASSERT_EQ(sink_.menus.size(), 1u);
        std::vector<unsigned> checked;
        for (const PanelMenuItem& item : sink_.menus[0]) {
            if (item.checked) {
                checked.push_back(item.id);
            }
        }
        // Comparing the whole list also rejects a second checked item.
        EXPECT_EQ(checked, std::vector<unsigned>{c.marked});
    }
}

} // namespace
