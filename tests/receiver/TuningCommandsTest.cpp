/*
 * Checks the rig's tuning calls, and two bank calls from its states part, against a simulated
 * receiver. A test looks at the returned value, the commands that reached the receiver and the
 * state the rig keeps afterwards. RigStatePreset writes the rig's view alone and Sim reaches the
 * receiver alone, so a test whose two sides must agree sets both or polls in between. Preparation
 * may itself send commands, so the log is cleared after it and before the call under test.
 * Received() gives escaped text, which is why raw expectations pass through Escaped().
 */
#include <functional>

#include "platform/text/NumberText.h"
#include "receiver/RigStatePreset.h"
#include "tests/receiver/SettingsFixture.h"

namespace settings_test {
namespace {

// The tuning commands on the stand-in receiver.
class TuningCommandsTest : public SettingsFixture
{
};

using Action = std::function<bool()>;
using Step = std::function<void()>;

// Covers the calls that are accepted, one row per call, with the exact bytes expected on the line
// and the state the rig holds afterwards.
TEST_F(TuningCommandsTest, TuningCommandsSendTheirBytesAndKeepWhatTheReceiverTook)
{
    // A row holds a name, the preparation, the call, the raw commands expected and a closing
    // check, with {} where a part is not needed. The call is written so that true is the wanted
    // result, hence the comparisons with 0, -5 or -2.25. The lambdas read rig_ when they run, not
    // when the table is built.
    const std::vector<SettingCase> cases = {
        {"frequency",
         {},
         [&] { return rig_->Tuning().SetFrequency("0145.500000"); },
         Then({"RF0145.500000\r"}, kBounds),
         [&] {
             // The rig keeps the text exactly as it was passed, with its leading zero and six
             // decimals.
             EXPECT_EQ(rig_->State().mainBand.frequencyText, "0145.500000");
             EXPECT_EQ(rig_->statusPolls, 1);
         }},
        {"frequency in memory state leaves the state",
         [&] { SetState(STATE_MEMORY); },
         [&] { return rig_->Tuning().SetFrequency("0433.920000"); },
         {"RF0433.920000\r"},
         [&] {
             // Tuning must not drop the rig out of memory state. Here RF stands alone, without the
             // kBounds commands that follow it in the row above.
             EXPECT_EQ(rig_->State().status.operatingState, STATE_MEMORY);
             EXPECT_EQ(rig_->State().mainBand.frequencyText, "0433.920000");
         }},
        {"offset band goes off before the main band goes below 25 MHz",
         [&] {
             // The flag is set on both sides so that rig and receiver agree. 10 MHz lies below the
             // 25 MHz limit for the offset band, so WR0 has to come before RF.
             SetState(STATE_MEMORY);
             RigStatePreset::Of(*rig_).status.offsetBand = true;
             Sim([](SimReceiver& rx) { rx.State().settings.offsetBand = true; });
         },
         [&] { return rig_->Tuning().SetFrequency("0010.000000"); },
         {"WR0\r", "RF0010.000000\r"},
         [&] { EXPECT_FALSE(rig_->State().status.offsetBand); }},
        {"step",
         {},
         [&] { return rig_->Tuning().SetStep("012.500"); },
         {"ST012.500\r", "SH0\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.stepText, "012.500"); }},
        {"largest step",
         {},
         [&] { return rig_->Tuning().SetStep("999.999"); },
         {"ST999.999\r", "SH0\r"},
         {}},
        {"CW falls back to the 500 Hz IF",
         {},
         [&] { return rig_->Tuning().SetMode(6); },
         {"MD06\r", "IF01\r", "IF\r"},
         [&] {
             // IF01 selects index 1, whose text is 500, and the bare IF after it reads the band
             // back. A mode whose IF still fits sends only the read, as the next row shows.
             EXPECT_EQ(rig_->State().mainBand.modeCode, 6);
             EXPECT_EQ(rig_->State().mainBand.ifIndex, 1);
             EXPECT_EQ(rig_->State().mainBand.ifText, "500");
         }},
        {"mode whose IF still fits",
         {},
         [&] { return rig_->Tuning().SetMode(2); },
         {"MD02\r", "IF\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.modeCode, 2); }},
        {"automatic mode",
         {},
         [&] { return rig_->Tuning().SetAutoMode(); },
         {"AU1\r", "IF\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_TRUE(rx.State().status.Main().autoMode); }); }},
        {"IF band",
         {},
         [&] { return rig_->Tuning().SetIfBand(3); },
         {"IF03\r"},
         [&] {
             // The command carries the index and not the width: index 3 reads as 3k here, and
             // index 8 as 200k in the next row.
             EXPECT_EQ(rig_->State().mainBand.ifIndex, 3);
             EXPECT_EQ(rig_->State().mainBand.ifText, "3k");
         }},
        {"IF band read back",
         [&] { Sim([](SimReceiver& rx) { rx.State().settings.vfos[0].ifIndex = 8; }); },
         [&] { return rig_->Tuning().GetIfBand(); },
         {"IF\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.ifText, "200k"); }},
        {"IF shift",
         [&] { Tune(145.0, 2); },
         [&] { return rig_->Tuning().SetIfShift(-5); },
         {"IS-005\r"},
         [&] {
             // The shift is counted in tens: -5 goes out as IS-005 and is shown as -50, written
             // with a sign and four digits.
             EXPECT_EQ(rig_->State().mainBand.ifShift, -5);
             EXPECT_EQ(rig_->State().mainBand.ifShiftText, "-0050");
         }},
        {"IF shift read back",
         [&] { Sim([](SimReceiver& rx) { rx.State().settings.vfos[0].ifShift = -5; }); },
         [&] { return rig_->Tuning().GetIfShift() == -5; },
         {"IS\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.ifShiftText, "-0050"); }},
        {"offset frequency",
         {},
         [&] { return rig_->Tuning().SetOffsetFrequency(1.5); },
         {"WF+0001.500000\r"},
         [&] {
             // The offset is written as a sign, four digits and six decimals, so 1.5 becomes
             // +0001.500000. The values 1.5 and -2.25 are exact in binary, which lets the tests
             // compare doubles for equality.
             EXPECT_EQ(rig_->State().status.offsetFrequencyText, "+0001.500000");
             Sim([](SimReceiver& rx) { EXPECT_EQ(rx.State().settings.offsetMhz, 1.5); });
         }},
        {"largest offset below",
         {},
         [&] { return rig_->Tuning().SetOffsetFrequency(-5.0); },
         {"WF-0005.000000\r"},
         {}},
        {"offset frequency read back",
         [&] { Sim([](SimReceiver& rx) { rx.State().settings.offsetMhz = -2.25; }); },
         [&] { return rig_->Tuning().GetOffsetFrequency() == -2.25; },
         {"WF\r"},
         [&] { EXPECT_EQ(rig_->State().status.offsetFrequencyText, "-0002.250000"); }},
        {"offset band on",
         {},
         [&] { return rig_->Tuning().SetOffsetBand(true) == 0; },
         {"WR1\r"},
         [&] {
             // A result of 0 does not prove that the band is on: in the next row the same call at
             // 10 MHz also returns 0 but sends WR0 and leaves the flag off.
             EXPECT_TRUE(rig_->State().status.offsetBand);
             Sim([](SimReceiver& rx) { EXPECT_TRUE(rx.State().settings.offsetBand); });
         }},
        {"offset band on below 25 MHz switches it off",
         [&] { Tune(10.0, 2); },
         [&] { return rig_->Tuning().SetOffsetBand(true) == 0; },
         {"WR0\r"},
         [&] { EXPECT_FALSE(rig_->State().status.offsetBand); }},
        {"offset band read back",
         [&] { Sim([](SimReceiver& rx) { rx.State().settings.offsetBand = true; }); },
         [&] { return rig_->Tuning().GetOffsetBand(); },
         {"WR\r"},
         {}},
        {"next VFO after D is A",
         [&] { RigStatePreset::Of(*rig_).status.vfoLetter = 'D'; },
         [&] { return rig_->Tuning().SelectNext(); },
         Then(Then({"VFA\r"}, kBounds), {"WF\r", "WR\r"}),
         {}},
        {"step up",
         {},
         [&] { return rig_->Tuning().StepUp(); },
         {"ZK\r"},
         [&] {
             // ZK names no frequency, so the text checked below shows that the rig's view follows
             // the receiver's step. The direction is remembered in lastStepUp.
             EXPECT_TRUE(rig_->State().status.lastStepUp);
             EXPECT_EQ(rig_->State().mainBand.frequencyText, "0145.009000");
         }},
        {"step down in memory state polls twice",
         [&] { SetState(STATE_MEMORY); },
         [&] { return rig_->Tuning().StepDown(); },
         {"ZJ\r"},
         [&] {
             // The flag must turn false on a step down, and memory state costs two status polls
             // for the single ZJ.
             EXPECT_FALSE(rig_->State().status.lastStepUp);
             EXPECT_EQ(rig_->statusPolls, 2);
         }},
        {"step in search state clears the busy flag",
         [&] {
             SetState(STATE_SEARCH);
             RigStatePreset::Of(*rig_).mainBand.busy = true;
         },
         [&] { return rig_->Tuning().StepUp(); },
         {"ZK\r"},
         [&] {
             // With no status poll made, the busy flag set in the preparation can only have been
             // cleared by the step itself.
             EXPECT_FALSE(rig_->State().mainBand.busy);
             EXPECT_EQ(rig_->statusPolls, 0);
         }},
    };
    RunCases(cases);
}

// Each refused tuning argument sends nothing after the refusal and beeps only while the user
// is at the controls.
TEST_F(TuningCommandsTest, RefusedTuningBeepsOnlyWhenInteractive)
{
    // One refused call, with the preparation that makes the rig refuse it.
    struct Refusal
    {
        const char* name;
        Step setup;
        Action act; // true when the result is the refusal
    };
    // The calls report refusal in different ways: most return false, while SetOffsetBand returns a
    // code, 1 outside VFO state and 4 in FMST. Each lambda turns its own form into true, so that
    // one loop can check them all. 3150.000001 and -5.000001 lie just one hertz past their limits.
    const std::vector<Refusal> refusals = {
        {"above 3150 MHz", {}, [&] { return !rig_->Tuning().SetFrequency("3150.000001"); }},
        {"below 0.04 MHz", {}, [&] { return !rig_->Tuning().SetFrequency("0000.030000"); }},
        {"step of 0 kHz", {}, [&] { return !rig_->Tuning().SetStep("000.000"); }},
        {"step of 1000 kHz", {}, [&] { return !rig_->Tuning().SetStep("1000.000"); }},
        {"FM below 25 MHz", [&] { Tune(10.0, 2); }, [&] { return !rig_->Tuning().SetMode(0); }},
        {"FMST with the offset band", [&] { RigStatePreset::Of(*rig_).status.offsetBand = true; },
         [&] { return !rig_->Tuning().SetMode(1); }},
        {"mode code past the table", {}, [&] { return !rig_->Tuning().SetMode(40); }},
        {"negative mode code", {}, [&] { return !rig_->Tuning().SetMode(-1); }},
        {"wide IF with the offset band",
         [&] { RigStatePreset::Of(*rig_).status.offsetBand = true; },
         [&] { return !rig_->Tuning().SetIfBand(7); }},
        {"IF index past the table", {}, [&] { return !rig_->Tuning().SetIfBand(10); }},
        {"offset above 5 MHz", {}, [&] { return !rig_->Tuning().SetOffsetFrequency(-5.000001); }},
        {"offset with the main band below 25 MHz", [&] { Tune(10.0, 2); },
         [&] { return !rig_->Tuning().SetOffsetFrequency(1.0); }},
        {"offset band outside VFO", [&] { SetState(STATE_SEARCH); },
         [&] { return rig_->Tuning().SetOffsetBand(true) == 1; }},
        {"offset band in FMST", [&] { Tune(145.0, 1); },
         [&] { return rig_->Tuning().SetOffsetBand(true) == 4; }},
    };
    for (const bool interactive : {false, true}) {
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(std::string(r.name) + (interactive ? ", interactive" : ""));
            // A fresh rig for each row keeps an offset flag, a frequency or a state set by one row
            // from causing the refusal in the next.
            Fresh();
            // Calling an empty std::function throws, so rows without preparation are skipped here.
            if (r.setup) {
                r.setup();
            }
            // Tune and SetState belong to the preparation, so whatever they caused is dropped
            // before the empty-line check.
            Clear();
            RigStatePreset::Of(*rig_).link.interactive = interactive;
            EXPECT_TRUE(r.act());
            EXPECT_TRUE(Received().empty());
            EXPECT_EQ(host_.beeps, interactive ? 1 : 0);
            // These refusals are signalled by the beep alone. The ones that also explain
            // themselves in words are in the next test.
            EXPECT_TRUE(host_.messages.empty());
        }
    }
}

// Two refusals that show a text. Changing the IF band in memory state gives the message without a
// beep, while the offset band with too wide an IF gives both. Without a user at the controls
// neither makes a sound or shows anything, yet the result is the same.
TEST_F(TuningCommandsTest, TuningMessagesOnlyWhenInteractive)
{
    for (const bool interactive : {false, true}) {
        SCOPED_TRACE(interactive ? "interactive" : "quiet");
        Fresh();
        SetState(STATE_MEMORY);
        RigStatePreset::Of(*rig_).link.interactive = interactive;
        EXPECT_FALSE(rig_->Tuning().SetIfBand(7));
        EXPECT_EQ(host_.messages, interactive ? std::vector<std::string>{"Please change VFO"}
                                              : std::vector<std::string>{});
        // The message takes the place of the beep here, even in the interactive pass.
        EXPECT_EQ(host_.beeps, 0);

        Fresh();
        // Index 8 is 200k, above the limit named in the message. It is set on the receiver only,
        // so the poll has to bring it into the rig before SetOffsetBand can refuse it, and Clear
        // then drops the poll's traffic.
        Sim([](SimReceiver& rx) { rx.State().settings.vfos[0].ifIndex = 8; });
        rig_->PollStatus();
        Clear();
        RigStatePreset::Of(*rig_).link.interactive = interactive;
        EXPECT_EQ(rig_->Tuning().SetOffsetBand(true), 3);
        EXPECT_EQ(host_.messages, interactive ? std::vector<std::string>{"IF band < 100k"}
                                              : std::vector<std::string>{});
        EXPECT_EQ(host_.beeps, interactive ? 1 : 0);
        EXPECT_TRUE(Received().empty());
    }
}

// The text is placed in the command as it stands, so a carriage return inside it would end the
// command early and start another. Both SetFrequency and SetStep must therefore refuse whatever is
// not plain digits with a single point.
TEST_F(TuningCommandsTest, FrequencyTextThatIsNotAPlainNumberNeverReachesTheLine)
{
    // Turning the text into a number would not be enough of a check: the usual C conversions
    // accept a sign, an exponent as in 1e2 and leading blanks, and stop quietly at trailing
    // characters.
    const char* const texts[] = {
        "0145.000000\rQP", // a second command smuggled in
        "0145.000000\r",   // an early end
        "0145.000000\n",
        "0145.000000 QP",
        "",
        ".",
        "0145.0.0",
        "-0145.000000",
        "+0145.000000",
        "1e2",
        " 0145.000000",
    };
    for (const bool interactive : {false, true}) {
        for (const char* text : texts) {
            // Escaped, so that a carriage return or line feed shows up readably in a failure
            // message.
            SCOPED_TRACE(SimTrafficLog::Escape(text));
            // The beep count has to start from zero for each text as well, since the check below
            // expects a fixed number.
            Clear();
            RigStatePreset::Of(*rig_).link.interactive = interactive;
            EXPECT_FALSE(rig_->Tuning().SetFrequency(text));
            EXPECT_FALSE(rig_->Tuning().SetStep(text));
            EXPECT_TRUE(Received().empty());
            // One beep from SetFrequency and one from SetStep.
            EXPECT_EQ(host_.beeps, interactive ? 2 : 0);
        }
    }
    // Nothing was switched off along the way.
    Sim([](SimReceiver& rx) { EXPECT_TRUE(rx.State().powered); });
    EXPECT_EQ(rig_->State().status.operatingState, STATE_VFO);
}

// The rig leaves search state before it checks the frequency, so a refused value still changes the
// state. The line need not stay silent, but no RF may be sent.
TEST_F(TuningCommandsTest, FrequencyRefusedAfterLeavingSearch)
{
    SetState(STATE_SEARCH);
    RigStatePreset::Of(*rig_).link.interactive = true;
    EXPECT_FALSE(rig_->Tuning().SetFrequency("0000.030000"));
    EXPECT_EQ(rig_->State().status.operatingState, STATE_VFO); // the switch stands
    for (const std::string& command : Received()) {
        // rfind with position 0 tests only the start of the command, so a result of 0 means that
        // it begins with RF.
        EXPECT_NE(command.rfind("RF", 0), 0u) << command;
    }
    EXPECT_EQ(host_.beeps, 1);
}

// The limits belong to the model and include their end values: a QX9350 takes 0.009 and 6000 MHz
// but refuses one hertz beyond either, while a QX7150 already refuses 0.009 MHz.
TEST_F(TuningCommandsTest, FrequencyLimitsFollowTheModel)
{
    struct Limit
    {
        int model;
        const char* text;
        bool accepted;
    };
    const Limit limits[] = {
        {QX7150, "3150.000000", true},  {QX7150, "3150.000001", false},
        {QX7150, "0000.040000", true},  {QX7150, "0000.009000", false},
        {QX8250E, "3150.000000", true}, {QX8250E, "3150.000001", false},
        {QX9350, "0000.009000", true},  {QX9350, "6000.000000", true},
        {QX9350, "6000.000001", false}, {QX9350, "0000.008999", false},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(std::to_string(l.model) + " " + l.text);
        Fresh(l.model);
        EXPECT_EQ(rig_->Tuning().SetFrequency(l.text), l.accepted);
        // Checks both outcomes at once: an accepted text must appear on the line unchanged, and a
        // refused one must not appear.
        EXPECT_EQ(SentInOrder({std::string("RF") + l.text + "\r"}), l.accepted);
    }
}

// In dual band each side keeps to its part of the range. 25 MHz itself belongs to the main side,
// so the HF side ends at 24.999999.
TEST_F(TuningCommandsTest, DualBandSidesRefuseTheOtherSideOfTwentyFiveMegahertz)
{
    struct Tuning
    {
        bool hfSide;
        const char* text;
        bool accepted;
    };
    const Tuning tunings[] = {
        {true, "0025.000000", false},
        {true, "0024.999999", true},
        {false, "0024.999999", false},
        {false, "0025.000000", true},
    };
    for (const Tuning& t : tunings) {
        SCOPED_TRACE(std::string(t.hfSide ? "HF side " : "main side ") + t.text);
        Fresh();
        DualBand(t.hfSide);
        RigStatePreset::Of(*rig_).link.interactive = true;
        EXPECT_EQ(rig_->Tuning().SetFrequency(t.text), t.accepted);
        EXPECT_EQ(host_.beeps, t.accepted ? 0 : 1);
        if (t.accepted) {
            // The new frequency must land in the band of the selected side, and GetActiveFrequency
            // must follow the same selection.
            EXPECT_EQ(t.hfSide ? rig_->State().hfBand.frequencyText
                               : rig_->State().mainBand.frequencyText,
                      t.text);
            EXPECT_EQ(rig_->Tuning().GetActiveFrequency(), std::stod(t.text));
        } else {
            EXPECT_TRUE(Received().empty());
        }
    }
    // The receiver holds the same line of its own.
    Fresh();
    DualBand(true);
    Sim([](SimReceiver& rx) {
        // Exchange talks to the receiver directly, past the rig's own check. A question mark is
        // its refusal, a blank its acceptance.
        EXPECT_EQ(rx.Exchange("RF0025.000000\r"), "?\r\n");
        EXPECT_EQ(rx.Exchange("RF0024.000000\r"), " \r\n");
    });
}

// A step names no target, so the rig cannot refuse it beforehand as it does a frequency. It steps,
// sees that the side has crossed 25 MHz and steps back, which leaves two opposite commands on the
// line.
TEST_F(TuningCommandsTest, DualBandStepsNeverRestAcrossTheSplit)
{
    Fresh();
    DualBand(true);
    Sim([](SimReceiver& rx) {
        // 24.995 MHz plus a step of 10 kHz gives 25.005 MHz, just across the split for the HF
        // side, which is VFO E.
        SimVfo& hf = rx.State().status.Vfo('E');
        hf.frequencyHz = 24995000;
        hf.step = "010.000";
    });
    rig_->PollStatus();
    Clear();
    EXPECT_TRUE(rig_->Tuning().StepUp());
    EXPECT_EQ(Received(), Escaped({"ZK\r", "ZJ\r"}));
    EXPECT_EQ(rig_->State().hfBand.frequencyText, "0024.995000");
    // The step back was the last one made, so the flag shows down although the caller asked for
    // up.
    EXPECT_FALSE(rig_->State().status.lastStepUp);

    Fresh();
    DualBand(false);
    // 25 MHz is the lowest frequency of the main side, so a step down of whatever size leaves it
    // and has to be undone.
    Tune(25.0);
    Clear();
    EXPECT_TRUE(rig_->Tuning().StepDown());
    EXPECT_EQ(Received(), Escaped({"ZJ\r", "ZK\r"}));
    EXPECT_EQ(rig_->State().mainBand.frequencyText, "0025.000000");
}

TEST_F(TuningCommandsTest, DualBandOnAndOff)
{
    RigStatePreset::Of(*rig_).status.vfoLetter = 'A';
    rig_->Tuning().SetDualBand(true);
    EXPECT_TRUE(rig_->State().status.dualBand);
    EXPECT_FALSE(rig_->State().status.mainSideSelected);
    // The main band was already on its side of the split, so nothing had to be retuned. The next
    // test covers the other outcome.
    EXPECT_FALSE(rig_->State().status.dualBandRetuned);
    // Switch on, restore the offset band's state, select the HF side, read the voice squelch.
    EXPECT_TRUE(
        SentInOrder({"VWA1\r", "WF+0000.000000\r", "WR0\r", "VWA1\r", "VQ\r", "VL\r", "VT\r"}));
    Sim([](SimReceiver& rx) {
        EXPECT_TRUE(rx.State().settings.dualBand);
        EXPECT_EQ(rx.State().status.vfo, 'E');
    });

    Clear();
    // Side 1 is the main side, but the digit in the command runs the other way: VWA0 selects the
    // main side and VWA1 the HF side.
    rig_->Tuning().SelectDualBandSide(1);
    EXPECT_TRUE(rig_->State().status.mainSideSelected);
    EXPECT_EQ(Received(), Escaped({"VWA0\r", "CP\r"}));

    Clear();
    rig_->Tuning().SetDualBand(false);
    EXPECT_FALSE(rig_->State().status.dualBand);
    EXPECT_TRUE(SentInOrder({"VW@0\r"}));
    Sim([](SimReceiver& rx) { EXPECT_FALSE(rx.State().settings.dualBand); });
}

// The main band may not stay at 10 MHz in dual band, so it is raised to 25 MHz before the switch,
// and dualBandRetuned records that this happened.
TEST_F(TuningCommandsTest, DualBandFromBelowTheSplitTunesUpFirst)
{
    Tune(10.0, 2);
    Clear();
    rig_->Tuning().SetDualBand(true);
    EXPECT_TRUE(rig_->State().status.dualBandRetuned);
    EXPECT_TRUE(SentInOrder({"RF0025.000000\r", "VWA1\r"}));
    EXPECT_TRUE(rig_->State().status.dualBand);
}

// Dual band asked for from the view: the main band below the edge goes up to it before the
// switch, an HF band above the edge down to it after the switch.
TEST_F(TuningCommandsTest, DualBandFromTheViewTunesEachBandToTheEdgeAroundTheSwitch)
{
    struct Case
    {
        const char* name;
        double mainMhz;
        double hfMhz;
        std::vector<std::string> before; // raw bytes
        std::vector<std::string> after;
    };
    const std::vector<std::string> edge = Then({"RF0025.000000\r"}, kBounds);
    // A band at exactly 25 MHz is left alone on either side, although SetFrequency refuses that
    // value on the HF side. Only a band strictly past the edge is moved, and it is moved to the
    // edge itself.
    const Case cases[] = {
        {"main band below the edge", 10.0, 10.0, edge, {}},
        {"main band just below the edge", 24.999, 10.0, edge, {}},
        {"main band at the edge", 25.0, 10.0, {}, {}},
        {"main band above the edge", 145.0, 10.0, {}, {}},
        {"HF band above the edge", 145.0, 30.0, {}, edge},
        {"HF band at the edge", 145.0, 25.0, {}, {}},
        {"both on the wrong side", 10.0, 30.0, edge, edge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Tune(c.mainMhz);
        // The last argument aims the call at the HF band. Both bands are placed before the log is
        // cleared, so only EnterDualBand's own commands are counted.
        Tune(c.hfMhz, 24, true);
        ClearLog();
        std::vector<std::string> atSwitch;
        // The callback stands for the switch itself. Taking the log and clearing it there splits
        // the traffic into the part before the switch and the part after it.
        rig_->Tuning().EnterDualBand([&] {
            atSwitch = Received();
            ClearLog();
        });
        EXPECT_EQ(atSwitch, Escaped(c.before));
        EXPECT_EQ(Received(), Escaped(c.after));
        EXPECT_EQ(host_.beeps, 0);
    }
}

TEST_F(TuningCommandsTest, DualBandNeedsAConnection)
{
    RigStatePreset::Of(*rig_).link.connected = false;
    rig_->Tuning().SetDualBand(true);
    rig_->Tuning().SelectDualBandSide(0);
    // Without a connection the result is 0 as well, though nothing is sent, so a caller cannot
    // take 0 as proof that the receiver was told.
    EXPECT_EQ(rig_->Tuning().SetOffsetBand(true), 0);
    EXPECT_FALSE(rig_->State().status.dualBand);
    EXPECT_TRUE(Received().empty());
}

TEST_F(TuningCommandsTest, ModeRules)
{
    struct Rule
    {
        int code;
        double mhz;
        bool allowedNow; // IsModeAllowed with the selected band at mhz, no offset band
        bool valid;      // IsModeValid
        bool nameValid;  // IsModeNameValid with the code's name
    };
    // The three checks can disagree and cannot replace one another: code 7 at 145 MHz is allowed
    // now but not valid, and code 34 at 10 MHz is valid but not allowed now.
    const Rule rules[] = {
        {0, 145.0, true, true, true},   {0, 10.0, false, false, false},
        {7, 145.0, true, false, false}, {7, 10.0, false, false, false},
        {34, 145.0, true, true, false}, {34, 10.0, false, true, false},
        {2, 10.0, true, true, true},    {24, 24.999999, false, false, false},
        {24, 25.0, true, true, true},   {33, 10.0, false, false, false},
        {32, 10.0, true, true, true},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::to_string(r.code) + " at " + std::to_string(r.mhz));
        // IsModeAllowed takes the frequency from the rig's state, while the other two get it as an
        // argument. The text needs the receiver's form, 11 characters with 6 decimals and leading
        // zeros, so 10.0 becomes 0010.000000.
        RigStatePreset::Of(*rig_).mainBand.frequencyText = NumberText::Fixed(r.mhz, 11, 6, true);
        EXPECT_EQ(rig_->Tuning().IsModeAllowed(r.code), r.allowedNow);
        EXPECT_EQ(rig_->Tuning().IsModeValid(r.code, r.mhz), r.valid);
        EXPECT_EQ(rig_->Tuning().IsModeNameValid(rig_->Tables().modeTable[r.code].name, r.mhz),
                  r.nameValid);
    }
    // 40 is the first code past the table. 9, 20, 36 and 39 lie inside it and must be refused all
    // the same.
    for (const int code : {-1, 9, 20, 36, 39, 40, 65535}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(rig_->Tuning().IsModeValid(code, 145.0));
    }
    EXPECT_FALSE(rig_->Tuning().IsModeAllowed(-1));
    EXPECT_FALSE(rig_->Tuning().IsModeAllowed(40));
    // A name without a code reads as code 0 (FM).
    for (const char* name : {"NOSUCH", ""}) {
        // An unknown or empty name is therefore not refused as such: it passes at 145 MHz and
        // fails at 10 MHz, like the first two rows above.
        EXPECT_TRUE(rig_->Tuning().IsModeNameValid(name, 145.0)) << name;
        EXPECT_FALSE(rig_->Tuning().IsModeNameValid(name, 10.0)) << name;
    }
}

TEST_F(TuningCommandsTest, IfBandRules)
{
    struct Rule
    {
        int code;
        double mhz;
        bool offsetBand;
        const char* allowed; // one character per IF index 0-9
    };
    // The offset band rules out indexes 7 to 9: mode 24 at 145 MHz drops from 2-9 to 2-6. Mode 1
    // allows only 7 to 9, so nothing is left for it, which fits the refusal of that mode with the
    // offset band. Frequency counts too, as mode 6 loses index 0 at 10 MHz.
    const Rule rules[] = {
        {6, 10.0, false, "-x--------"},  {2, 10.0, false, "---xxxx---"},
        {6, 145.0, false, "xx--------"}, {1, 145.0, false, "-------xxx"},
        {1, 145.0, true, "----------"},  {24, 145.0, false, "--xxxxxxxx"},
        {24, 145.0, true, "--xxxxx---"}, {2, 145.0, false, "--xxxxx---"},
        {4, 145.0, false, "---xxxx---"}, {9, 145.0, true, "xxxxxxx---"},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::to_string(r.code) + (r.offsetBand ? " offset" : ""));
        RigStatePreset::Of(*rig_).mainBand.frequencyText = NumberText::Fixed(r.mhz, 11, 6, true);
        RigStatePreset::Of(*rig_).mainBand.modeCode = r.code;
        RigStatePreset::Of(*rig_).status.offsetBand = r.offsetBand;
        // Collecting the answers in one string lets a failure show the whole pattern at once.
        std::string got;
        for (int index = 0; index < kIfBandCount; ++index) {
            got += rig_->Tuning().IsIfBandAllowed(index) ? 'x' : '-';
        }
        EXPECT_EQ(got, r.allowed);
        EXPECT_FALSE(rig_->Tuning().IsIfBandAllowed(-1));
        EXPECT_FALSE(rig_->Tuning().IsIfBandAllowed(10));
    }
}

TEST_F(TuningCommandsTest, SelectNextInScanWithoutAFlaggedBankStops)
{
    for (const int state : {STATE_SCAN, STATE_SSCAN}) {
        SCOPED_TRACE(state);
        Fresh();
        SetState(state);
        RigStatePreset::Of(*rig_).status.memoryChannel = 3;
        Clear();
        EXPECT_FALSE(rig_->Tuning().SelectNext());
        EXPECT_TRUE(Received().empty()); // never a bank 40
        EXPECT_EQ(rig_->statusPolls, 1);
    }
}

TEST_F(TuningCommandsTest, SelectNextInSearchStartsAfterTheCurrentBank)
{
    SetState(STATE_SEARCH);
    // 39 is the last bank, so the one after it is 00.
    RigStatePreset::Of(*rig_).status.searchBank = 39;
    EXPECT_TRUE(rig_->Tuning().SelectNext());
    // The first bank asked for (if the search start asks at all) wraps to 00.
    for (const std::string& command : Received()) {
        if (command.rfind("SR", 0) == 0 || command.rfind("SS", 0) == 0) {
            // Received() spells the carriage return as a backslash and an r, hence the doubled
            // backslash. Only the first bank asked for matters, so the loop ends here.
            EXPECT_EQ(command, "SR00\\r");
            break;
        }
    }
}

// A bank whose reply lacks its fields is passed over, not thrown to the caller.
TEST_F(TuningCommandsTest, SelectNextPassesOverABankThatCannotBeRead)
{
    Sim([](SimReceiver& rx) {
        // Bank 01 answers with its number but without usable fields, 02 is complete, and the
        // others are empty. Starting from bank 0, the walk has to pass over 01 and settle on 02.
        rx.Commands().Add("SR", [](SimReceiver&, const SimCommand& cmd) {
            if (cmd.args == "01") {
                return SimReply::Line("SR01 XX");
            }
            if (cmd.args == "02") {
                return SimReply::Line("SR02 SL0100.000000 SU0200.000000 ST012.500 AU0 MD00 IF05 "
                                      "SH000.000 AT00 AN01 TT0000.000000");
            }
            return SimReply::Line("SR99 ---------- "); // an empty bank
        });
    });
    SetState(STATE_RAPIX);
    RigStatePreset::Of(*rig_).rapix.bank = 0;
    EXPECT_TRUE(rig_->Tuning().SelectNext());
    EXPECT_EQ(rig_->State().rapix.bank, 2);
    // Taken from the field ST012.500 in the reply for bank 02.
    EXPECT_EQ(rig_->State().rapix.stepKhz, 12.5);
    EXPECT_TRUE(SentInOrder({"SR01\r", "SR02\r"}));

    // A search passes over it the same way and starts the next bank.
    Clear();
    Sim([](SimReceiver& rx) {
        rx.Commands().Add("SS", [](SimReceiver&, const SimCommand&) { return SimReply::Accept(); });
    });
    SetState(STATE_SEARCH);
    RigStatePreset::Of(*rig_).status.searchBank = 0;
    EXPECT_TRUE(rig_->Tuning().SelectNext());
    EXPECT_EQ(rig_->State().status.searchBank, 2);
    EXPECT_TRUE(SentInOrder({"SR01\r", "SR02\r", "SS02\r"}));

    // No bank with data: false, and the state is the channel scan's.
    Clear();
    Sim([](SimReceiver& rx) {
        rx.Commands().Add("SR", [](SimReceiver&, const SimCommand&) {
            return SimReply::Line("SR99 ---------- ");
        });
    });
    SetState(STATE_VFO);
    // With the main side selected, VFO state would move to the next VFO. Clearing the flag sends
    // SelectNext to the channel scan instead.
    RigStatePreset::Of(*rig_).status.mainSideSelected = false;
    EXPECT_FALSE(rig_->Tuning().SelectNext());
    EXPECT_EQ(rig_->State().status.operatingState, STATE_RAPIX_SCAN);
    // The walk begins after bank 2, where the first part left rapix.bank, wraps from 39 to 00 and
    // ends with bank 2 itself, so a full round is made before it gives up. SentInOrder allows
    // other commands in between.
    EXPECT_TRUE(SentInOrder({"SR03\r", "SR39\r", "SR00\r", "SR02\r"}));
}

// A memory bank recall and a scan bank selection: the bank's command after entering the state
// when the receiver is not in it; a bank number from 2000 on sends nothing.
TEST_F(TuningCommandsTest, BankRecallAndScanBankSelection)
{
    const auto polledOnce = [&] { EXPECT_EQ(rig_->statusPolls, 1); };
    const auto notPolled = [&] { EXPECT_EQ(rig_->statusPolls, 0); };
    // The bank is written with two digits: 5 gives MR0500, with 00 after the bank, and scan bank 7
    // gives MS07. A refused number must cause neither a command nor a status poll.
    const std::vector<SettingCase> cases{
        {"memory bank in memory state",
         [&] { SetState(STATE_MEMORY); },
         [&] { return rig_->States().RecallMemoryBank(5); },
         {"MR0500\r"},
         polledOnce},
        {"scan bank in scan state",
         [&] { SetState(STATE_SCAN); },
         [&] { return rig_->States().SelectScanBank(7); },
         {"MS07\r"},
         polledOnce},
        {"memory bank out of range",
         [&] { SetState(STATE_MEMORY); },
         [&] { return !rig_->States().RecallMemoryBank(2000); },
         {},
         notPolled},
        {"scan bank out of range",
         [&] { SetState(STATE_SCAN); },
         [&] { return !rig_->States().SelectScanBank(2000); },
         {},
         notPolled},
    };
    RunCases(cases);

    Fresh();
    EXPECT_TRUE(rig_->States().RecallMemoryBank(12));
    EXPECT_EQ(rig_->State().status.operatingState, STATE_MEMORY);
    // From VFO state the rig first enters memory state, and MR0000 belongs to that entry. The
    // wanted bank has to come last, or the entry would override it.
    EXPECT_TRUE(SentInOrder({"LC0\r", "LT00\r", "MR0000\r", "MR1200\r"}));
}

} // namespace
} // namespace settings_test
