/*
 * Checks the motion of the signal meter's needle. Levels are dB below zero, so a larger number is
 * a weaker signal, and a needle moving toward a larger number is falling. Step computes one
 * movement from needle, level, mode family and AGC; Update keeps the needle between calls and
 * takes family and AGC from the band in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panes/SMeterNeedle.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

// The steps a needle takes from a start toward a level.
std::vector<double> Steps(double needle, double level, const std::string& family, int agc, int n)
{
    std::vector<double> steps;
    for (int i = 0; i < n; ++i) {
        needle = SMeterNeedle::Step(needle, level, family, agc);
        steps.push_back(needle);
    }
    return steps;
}

TEST(SMeterNeedle, FallsBackByTheAgcStepThenATenthOfTheRestAndFollowsAStrongerSignalAtOnce)
{
    // AM, FAST, from 60 toward a fading 120: 5.8 a step until within 3.0, then a tenth.
    const std::vector<double> am = Steps(60.0, 120.0, "AM", 0, 12);
    // Ten steps of 5.8 reach 118.0. The remaining 2.0 is under 3.0, so the next step adds 0.2 and
    // the one after it a tenth of 1.8.
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(am[static_cast<std::size_t>(i)], 60.0 + 5.8 * (i + 1), 1e-9) << i;
    }
    EXPECT_NEAR(am[10], 118.2, 1e-9);
    EXPECT_NEAR(am[11], 118.38, 1e-9);
    EXPECT_EQ(SMeterNeedle::Step(am[11], 30.0, "AM", 0), 30.0) << "a stronger signal: at once";

    struct Case
    {
        const char* name;
        double needle, level;
        const char* family;
        int agc;
        double expected;
    };
    // FM ignores the AGC and halves the distance. For other families the step is 5.8, 2.8, 1.8 or
    // 3.2 for AGC 0 to 3. That step is not cut off at the level: from 117 it lands on 122.8, past
    // 120, and the following step would return at once because the level is then the smaller
    // number.
    const Case cases[] = {
        {"FM halves the distance", 100.0, 120.0, "FM", 0, 110.0},
        {"FM halves it again", 110.0, 120.0, "FM", 2, 115.0},
        {"FM never passes the level", 115.0, 120.0, "FM", 1, 117.5},
        {"exactly 3.0 away takes the AGC step", 117.0, 120.0, "USB", 0, 122.8},
        {"MID", 60.0, 120.0, "AM", 1, 62.8},
        {"SLOW", 60.0, 120.0, "AM", 2, 61.8},
        {"MANUAL", 60.0, 120.0, "AM", 3, 63.2},
        {"an AGC outside 0-3 steps as FAST", 60.0, 120.0, "AM", 7, 65.8},
        {"a negative AGC steps as FAST", 60.0, 120.0, "AM", -1, 65.8},
        {"no family is not FM", 100.0, 120.0, "", 0, 105.8},
        {"equal stays", 120.0, 120.0, "AM", 0, 120.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SMeterNeedle::Step(c.needle, c.level, c.family, c.agc), c.expected, 1e-9)
            << c.name;
    }
}

TEST(SMeterNeedle, TakesModeAndAgcFromTheBandInUse)
{
    RigCore rig;
    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(rig).status.mainSideSelected = true;
    RigStatePreset::Of(rig).mainBand.modeCode = 0; // FM
    RigStatePreset::Of(rig).hfBand.modeCode = 2;   // AM
    RigStatePreset::Of(rig).hfBand.agc = 2;
    SMeterNeedle needle;
    // The first update brings the needle to 60, so the next one moves halfway to 100, which is 80.
    needle.Update(rig, 60);
    EXPECT_NEAR(needle.Update(rig, 100), 80.0, 1e-9) << "main band: FM";

    RigStatePreset::Of(rig).mainBand.frequencyText =
        "0010.000000"; // the main side below 25 MHz reads the HF band
    // The needle keeps its position when the band changes: 80 plus the SLOW step of 1.8.
    EXPECT_NEAR(needle.Update(rig, 100), 81.8, 1e-9) << "HF band: AM, SLOW";

    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(rig).mainBand.modeCode = 99; // not in the mode table: not FM
    RigStatePreset::Of(rig).mainBand.agc = 9;
    // An AGC of 9 steps as FAST, hence 81.8 + 5.8.
    EXPECT_NEAR(needle.Update(rig, 100), 87.6, 1e-9);
}

} // namespace
