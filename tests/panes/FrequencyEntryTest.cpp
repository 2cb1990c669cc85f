#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controllers/RunMode.h"
#include "controllers/ViewMessages.h"
#include "panes/FrequencyEntry.h"
#include "panes/MainPanelInput.h"
#include "panes/PanelLayout.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/MainPanelRig.h"
#include "tests/common/MainPanelSink.h"

namespace {

// Types a key string: digits, ".", "+", "-", "K", " " (offset), "<" (backspace), "\n" (Enter).
void Type(MainPanelInput& input, const std::string& keys)
{
    for (char c : keys) {
        if (c >= '0' && c <= '9') {
            input.KeyDown(PanelKey::Digit, c - '0');
        } else if (c == '.') {
            input.KeyDown(PanelKey::Point);
        } else if (c == '+') {
            input.KeyDown(PanelKey::Plus);
        } else if (c == '-') {
            input.KeyDown(PanelKey::Minus);
        } else if (c == 'K') {
            input.KeyDown(PanelKey::K);
        } else if (c == ' ') {
            input.KeyDown(PanelKey::Space);
        } else if (c == '<') {
            input.KeyDown(PanelKey::Backspace);
        } else if (c == '\n') {
            input.KeyDown(PanelKey::Enter);
        } else {
            // A key string with an unmapped character fails the test, but typing goes on, since
            // ADD_FAILURE does not return.
            ADD_FAILURE() << "no key for " << c;
        }
    }
}

// Members are built in declaration order, so sink_ and layout_ must stand before input_, which is
// constructed from them. Tests clear the sink by assigning a new RecordingSink over it; input_
// goes on reporting to that same object and need not be rebuilt.
class FrequencyEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout_.InitDesign(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight);
        input_.SetRig(&rig_.Rig());
        input_.Reset();
        // Forget comes last, so that nothing logged during the set-up counts in a test.
        rig_.Forget();
    }

    MainPanelRig rig_;
    RecordingSink sink_;
    PanelLayout layout_;
    MainPanelInput input_{sink_, layout_};
};

// The text has 11 positions with a point preset at index 4. A character goes in at the cursor,
// which moves on by one and stops at index 10. With twelve digits, the eleventh lands on index 10
// and the twelfth replaces it. A point typed there instead sends the cursor back to 0, so the 7
// after it overwrites the leading 1.
TEST(FrequencyEntryBuffer, CursorRules)
{
    struct Case
    {
        const char* name;
        std::string keys; // digits, "." point, "<" backspace, "+" plus, "-" minus
        const char* text;
        int cursor;
    };
    const Case cases[] = {
        {"fresh", "", "----.------", 0},
        {"three digits", "145", "145-.------", 3},
        {"a twelfth digit overwrites the last position", "123456789012", "12345678902", 10},
        {"a point on the last position wraps to the start", "12345678901.7", "7234567890.", 1},
        {"backspace blanks the position before the cursor", "145<", "14--.------", 2},
        {"backspace stops at the start", "1<<<", "----.------", 0},
        {"sign and point", "+0.5", "+0.5.------", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrequencyEntry entry;
        for (char k : c.keys) {
            // The point has its own method because of that wrap; signs go through Put like digits.
            if (k == '.') {
                entry.PutPoint();
            } else if (k == '<') {
                entry.Backspace();
            } else {
                entry.Put(k);
            }
        }
        EXPECT_EQ(entry.Text(), c.text);
        EXPECT_EQ(entry.Cursor(), c.cursor);
    }
}

// Parsing takes the number at the front and ignores the rest: +0.5.------ ends at the second point
// and gives 0.5, while text that starts with two dashes gives 0. Each text is exactly 11
// characters long, so Put fills the buffer without overwriting its last position.
TEST(FrequencyEntryBuffer, ReadsTheLeadingNumber)
{
    const std::pair<const char*, double> cases[] = {
        {"145-.------", 145.0},       {"-----------", 0.0},  {"----.------", 0.0},
        {"+0.5.------", 0.5},         {"-1.5-------", -1.5}, {"0.009------", 0.009},
        {"3150.000001", 3150.000001},
    };
    for (const auto& [text, value] : cases) {
        FrequencyEntry entry;
        for (char c : std::string(text)) {
            entry.Put(c);
        }
        EXPECT_DOUBLE_EQ(entry.Value(), value) << text;
    }
}

// Enter reads the entry as MHz and K reads it as kHz, so 1452K is 1.452 MHz. At the top, 3150 is
// still sent and 3150.000001 is not; the lower limit lies above 0.03 and no higher than 0.04.
TEST_F(FrequencyEntryTest, TypedFrequenciesGoOutExactly)
{
    struct Case
    {
        const char* keys;
        const char* sent; // the RF command as the stand-in logged it, "" for none
    };
    const Case cases[] = {
        {"145\n", "RF0145.000000\\r"},
        {"145K", "RF0000.145000\\r"},
        {"1452K", "RF0001.452000\\r"},
        {"145.5\n", "RF0145.500000\\r"},
        {"1455<\n", "RF0145.000000\\r"},
        {"438.0125\n", "RF0438.012500\\r"},
        {"3150\n", "RF3150.000000\\r"},
        {"0.04\n", "RF0000.040000\\r"},
        {"-\n", ""},           // reads as 0
        {"\n", ""},            // nothing typed: 0 MHz, out of range
        {"3150.000001\n", ""}, // above the model's range
        {"0.03\n", ""},        // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        rig_.Forget();
        sink_ = RecordingSink{};
        Type(input_, c.keys);
        const std::vector<std::string> sent = rig_.Received({"RF"});
        if (*c.sent != '\0') {
            EXPECT_EQ(sent, std::vector<std::string>{c.sent});
            EXPECT_EQ(rig_.Host().beeps, 0);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(rig_.Host().beeps, 1); // the receiver object's refusal
        }
        // Every commit clears the entry, polls the status and looks the frequency up.
        EXPECT_EQ(input_.Entry().Text(), "-----------");
        // A commit leaves eleven dashes, without the point that Reset presets. The next case is
        // typed over those dashes, and parsing still ends at the first one left.
        EXPECT_EQ(input_.Entry().Cursor(), 0);
        EXPECT_EQ(rig_.Received({"RX"}).size(), *c.sent != '\0' ? 2u : 1u);
        EXPECT_EQ(sink_.lookUps, 1);
        EXPECT_EQ(sink_.beeps, 0);
        EXPECT_TRUE(sink_.posted.empty()); // already in VFO
    }
    // The last accepted case was 0.04 MHz; the refusals after it must leave the band's text as it
    // was.
    EXPECT_EQ(rig_.Rig().State().mainBand.frequencyText, "0000.040000");
}

// Both frequencies lie outside what the fixture's own rig accepts, so the limits have to come from
// the rig and not from the input class.
TEST_F(FrequencyEntryTest, ModelTwoReachesLowerAndHigher)
{
    MainPanelRig wide(2);
    RecordingSink sink;
    MainPanelInput input(sink, layout_);
    input.SetRig(&wide.Rig());
    for (const auto& [keys, sent] :
         {std::pair{"0.009\n", "RF0000.009000\\r"}, std::pair{"6000\n", "RF6000.000000\\r"}}) {
        wide.Forget();
        Type(input, keys);
        EXPECT_EQ(wide.Received({"RF"}), std::vector<std::string>{sent}) << keys;
    }
}

// 25 MHz itself belongs to the main side, and the HF side ends just below it. A refused entry is
// cleared just like an accepted one.
TEST_F(FrequencyEntryTest, DualBandRefusesTheOtherSideOf25MHz)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).status.dualBand = true;
    struct Case
    {
        bool mainSide;
        const char* keys;
        bool sent;
    };
    const Case cases[] = {
        {true, "24.999999\n", false},
        {true, "25\n", true},
        {false, "25\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mainSide ? "main side " : "HF side ") + c.keys);
        RigStatePreset::Of(rig).status.mainSideSelected = c.mainSide;
        rig_.Forget();
        Type(input_, c.keys);
        EXPECT_EQ(rig_.Received({"RF"}).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(rig_.Host().beeps, c.sent ? 0 : 1);
        EXPECT_EQ(input_.Entry().Text(), "-----------");
    }
}

// The order of the cases matters. 145 MHz is tuned first as the reference, and the first Space, on
// an empty entry that reads as 0, also sends WR1, which the later cases do not expect again. A
// signed entry is the offset itself. An unsigned one is a target: 146 - 145 gives +1, and 6 - 145
// gives -139.
TEST_F(FrequencyEntryTest, OffsetEntry)
{
    Type(input_, "145\n");
    struct Case
    {
        const char* keys;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        // The first offset switches the offset band on.
        {" ", {"WR1\\r", "WF+0000.000000\\r"}},
        {"+0.5 ", {"WF+0000.500000\\r"}},
        {"-1.5 ", {"WF-0001.500000\\r"}},
        {"146 ", {"WF+0001.000000\\r"}}, // an absolute frequency: its distance from 145
        {"6 ", {}},                      // 139 MHz away: refused by the receiver object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        rig_.Forget();
        Type(input_, c.keys);
        EXPECT_EQ(rig_.Received({"WR", "WF"}), c.sent);
        EXPECT_EQ(input_.Entry().Text(), "-----------");
    }
    EXPECT_TRUE(rig_.Rig().State().status.offsetBand);
}

TEST_F(FrequencyEntryTest, OutsideVfoTheViewIsAskedToSwitch)
{
    RigStatePreset::Of(rig_.Rig()).status.operatingState = STATE_MEMORY;
    Type(input_, "145\n");
    // front() on an empty vector is undefined, so this check has to end the test.
    ASSERT_FALSE(sink_.posted.empty());
    EXPECT_EQ(sink_.posted.front(), (std::pair<unsigned, WParam>{UM_SET_RUN_MODE, RUN_VFO}));
    EXPECT_EQ(rig_.Received({"RF"}), std::vector<std::string>{"RF0145.000000\\r"});
}

// Ten keys give ten beeps, counted by the sink and not by the receiver. The text still shows the
// point preset by Reset, which proves that Enter did not commit: a commit would leave plain
// dashes.
TEST_F(FrequencyEntryTest, DisconnectedEntryKeysOnlyBeep)
{
    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    Type(input_, "145.+-<K \n");
    EXPECT_EQ(sink_.beeps, 10);
    EXPECT_EQ(input_.Entry().Text(), "----.------");
    EXPECT_TRUE(rig_.Received().empty());
    EXPECT_TRUE(sink_.posted.empty());
}

TEST_F(FrequencyEntryTest, ArrowsPostStepsAndSquelch)
{
    struct Case
    {
        PanelKey key;
        unsigned message;
    };
    for (const Case& c :
         {Case{PanelKey::Right, UM_STEP_UP}, Case{PanelKey::Left, UM_STEP_DOWN},
          Case{PanelKey::Up, UM_SQUELCH_UP}, Case{PanelKey::Down, UM_SQUELCH_DOWN}}) {
        sink_ = RecordingSink{};
        rig_.Forget();
        input_.KeyDown(c.key);
        EXPECT_EQ(sink_.posted, (std::vector<std::pair<unsigned, WParam>>{{c.message, 0}}));
        EXPECT_EQ(sink_.redraws, 1);
        EXPECT_EQ(sink_.invalidations, 1);
        // Nothing goes to the receiver in VFO: the view steps when it gets the message.
        EXPECT_TRUE(rig_.Received().empty());
    }
}

// The second KeyUp argument being true means the key is still held, as in auto-repeat, and holds
// back the status poll. The real release polls once. Releasing Up, which was not pressed here,
// adds no poll.
TEST_F(FrequencyEntryTest, HeldArrowPollsOnceWhenReleased)
{
    input_.KeyDown(PanelKey::Right);
    input_.KeyUp(PanelKey::Right, true);
    input_.KeyDown(PanelKey::Right);
    input_.KeyUp(PanelKey::Right, true);
    EXPECT_TRUE(rig_.Received({"RX"}).empty());
    input_.KeyUp(PanelKey::Right, false);
    EXPECT_EQ(rig_.Received({"RX"}).size(), 1u);
    input_.KeyUp(PanelKey::Up, false);
    EXPECT_EQ(rig_.Received({"RX"}).size(), 1u);
}

TEST_F(FrequencyEntryTest, ShiftDoesNothingOtherKeysRepaint)
{
    input_.KeyDown(PanelKey::Shift);
    EXPECT_EQ(sink_.invalidations, 0);
    input_.KeyDown(PanelKey::Other);
    EXPECT_EQ(sink_.invalidations, 1);
    EXPECT_TRUE(rig_.Received().empty());
}

} // namespace
