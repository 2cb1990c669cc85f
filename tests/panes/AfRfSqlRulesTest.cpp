/*
 * Checks the static rules of AfRfSqlRules on a RigCore that is never connected: each test writes
 * the state it needs through RigStatePreset, then calls the rule and compares what it returns.
 * Timer gathers squelch, attenuator and enable flags into one view, while the other rules pick a
 * side, format a typed step or scale a shift. The receiver state is the only input that Timer and
 * the side rules share here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "panes/AfRfSqlRules.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

TEST(AfRfSqlRules, TheTimerTakesItsSideAndEnablesByFamilyAndState)
{
    struct Case
    {
        const char* name;
        const char* main;
        bool mainSide;
        int state;
        int modeMain, modeHf;
        const char* ifMain;
        const char* ifHf;
        // Shows which side the rule read, because the two bands never hold the same squelch in a
        // case.
        int squelch;
        bool agc, voice, shift;
    };
    // Squelch main 11, HF 22; modes 0 FM, 2 AM, 4 USB, 24 NFM, 99 none.
    const Case cases[] = {
        {"FM 15k: voice squelch only", "0145.000000", true, STATE_VFO, 24, 2, "15k", "6k", 11,
         false, true, false},
        {"FM wider: nothing", "0145.000000", true, STATE_VFO, 0, 2, "30k", "6k", 11, false, false,
         false},
        {"AM in VFO: all", "0145.000000", true, STATE_VFO, 2, 0, "6k", "6k", 11, true, true, true},
        {"AM outside VFO: no AGC", "0145.000000", true, STATE_SEARCH, 2, 0, "6k", "6k", 11, false,
         true, true},
        {"USB: AGC and shift", "0145.000000", true, STATE_VFO, 4, 0, "3k", "6k", 11, true, false,
         true},
        {"main side below 25 MHz reads the HF side", "0010.000000", true, STATE_VFO, 24, 2, "15k",
         "6k", 22, true, true, true},
        {"HF side", "0145.000000", false, STATE_VFO, 2, 24, "6k", "15k", 22, false, true, false},
        {"a mode outside the table is not FM", "0145.000000", true, STATE_VFO, 99, 0, "15k", "6k",
         11, true, false, false},
    };
    for (const Case& c : cases) {
        // A new RigCore for each case keeps the state of one row from leaking into the next.
        RigCore rig;
        RigStatePreset::Of(rig).mainBand.frequencyText = c.main;
        RigStatePreset::Of(rig).status.mainSideSelected = c.mainSide;
        RigStatePreset::Of(rig).status.operatingState = c.state;
        // The two bands get different modes so that reading the wrong one shows in the flags. With
        // the main side at 10 MHz, main holds 24 with 15k, which would enable voice squelch alone,
        // but the expected result has all three enabled, as AM in VFO on the HF side gives.
        RigStatePreset::Of(rig).mainBand.modeCode = c.modeMain;
        RigStatePreset::Of(rig).hfBand.modeCode = c.modeHf;
        RigStatePreset::Of(rig).mainBand.ifText = c.ifMain;
        RigStatePreset::Of(rig).hfBand.ifText = c.ifHf;
        RigStatePreset::Of(rig).mainBand.squelch = 11;
        RigStatePreset::Of(rig).hfBand.squelch = 22;
        RigStatePreset::Of(rig).mainBand.attenuator = 1;
        RigStatePreset::Of(rig).hfBand.attenuator = 3;
        const AfRfSqlTimerView view = AfRfSqlRules::Timer(rig);
        EXPECT_EQ(view.squelch, c.squelch) << c.name;
        EXPECT_EQ(view.agcEnabled, c.agc) << c.name;
        EXPECT_EQ(view.voiceSquelchEnabled, c.voice) << c.name;
        EXPECT_EQ(view.ifShiftEnabled, c.shift) << c.name;
        // The attenuator goes by the band side alone.
        EXPECT_EQ(view.attenuator, c.mainSide ? 3 : 1) << c.name;
    }
}

TEST(AfRfSqlRules, RefreshSideStepTextAndShiftPosition)
{
    RigCore rig;
    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(rig).status.dualBand = true;
    // The main side stays unselected through all four checks, so dualBand alone makes the refresh
    // rule change its answer while the timer rule keeps its own.
    RigStatePreset::Of(rig).status.mainSideSelected = false;
    EXPECT_FALSE(AfRfSqlRules::RefreshSideIsMain(rig));
    EXPECT_FALSE(AfRfSqlRules::TimerSideIsMain(rig));
    RigStatePreset::Of(rig).status.dualBand =
        false; // without dual band the refresh reads the main band from either side
    EXPECT_TRUE(AfRfSqlRules::RefreshSideIsMain(rig));
    EXPECT_FALSE(AfRfSqlRules::TimerSideIsMain(rig));

    struct Case
    {
        const char* typed;
        // Empty when the typed step is refused. 1000 is the highest value accepted here and
        // 1000.001 is already refused, as is a negative one, whereas text that is no number counts
        // as zero and still yields 000.000.
        std::optional<std::string> sent;
    };
    // A typed step is read as every other frequency text: "1e2" is 1 kHz, not 100.
    const Case cases[] = {{"12.5", "012.500"}, {"1000", "1000.000"}, {"1000.001", {}},
                          {"-0.5", {}},        {"0", "000.000"},     {"abc", "000.000"},
                          {"nan", "000.000"},  {" 9", "009.000"},    {"1e2", "001.000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(AfRfSqlRules::StepText(c.typed), c.sent) << c.typed;
    }
    // Five units of shift make one position, and the remainder is dropped toward zero: 7 gives 1
    // and -7 gives -1, where rounding down would give -2.
    for (const auto& [shift, position] :
         std::vector<std::pair<int, int>>{{-15, -3}, {120, 24}, {7, 1}, {-7, -1}, {4, 0}}) {
        EXPECT_EQ(AfRfSqlRules::ShiftPosition(shift), position) << shift;
    }
}

} // namespace
