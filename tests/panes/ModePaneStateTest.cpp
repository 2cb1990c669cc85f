/*
 * Checks the flags the mode pane shows its buttons by: which antenna pairs and extras are
 * available, and which modes the receiver accepts. State is written straight into a RigCore
 * through RigStatePreset, with no receiver attached, and ModePaneState::Of then derives the flags
 * from it. Of gives a snapshot, so the tests call it again after each change of state.
 */
#include <gtest/gtest.h>

#include "panes/ModePaneActions.h"
#include "panes/ModePaneState.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

using A = ModePaneActions;

TEST(ModePaneState, AntennaAndExtraButtonsFollowBandSideFrequencyAndModel)
{
    struct Case
    {
        const char* name;
        int model;
        const char* main;
        const char* hf;
        bool dual, mainSide;
        bool extras, ant12, ant34;
    };
    // Frequencies are text in MHz with six decimals, so 0024.999999 is 1 Hz short of the limit; 25
    // and 3150 themselves still count as inside. In the two dual band cases antennas 1 and 2 stay
    // off, and 3 and 4 come on just for the main side.
    const Case cases[] = {
        {"25 MHz exactly enables 1 to 4", 1, "0025.000000", "0007.000000", false, true, true, true,
         true},
        {"just below 25 MHz none", 1, "0024.999999", "0007.000000", false, true, true, false,
         false},
        {"3150.0 exactly still enables all", 1, "3150.000000", "0007.000000", false, true, true,
         true, true},
        {"above 3150.0 disables all", 1, "3150.000001", "0007.000000", false, true, true, false,
         false},
        {"model 0 hides RAPIX, 3 and 4", 0, "0145.000000", "0007.000000", false, true, false, true,
         true},
        {"dual band on the HF side", 2, "0145.000000", "0007.000000", true, false, true, false,
         false},
        {"dual band on the main side: 3 and 4 only", 2, "0145.000000", "0007.000000", true, true,
         true, false, true},
        {"HF side without dual band reads the HF text", 1, "0145.000000", "0030.000000", false,
         false, true, true, true},
    };
    for (const Case& c : cases) {
        RigCore rig;
        RigStatePreset::Of(rig).link.model = c.model;
        RigStatePreset::Of(rig).mainBand.frequencyText = c.main;
        RigStatePreset::Of(rig).hfBand.frequencyText = c.hf;
        RigStatePreset::Of(rig).status.dualBand = c.dual;
        RigStatePreset::Of(rig).status.mainSideSelected = c.mainSide;
        const ModePaneState state = ModePaneState::Of(rig);
        EXPECT_EQ(state.extrasShown, c.extras) << c.name;
        EXPECT_EQ(state.antenna12Enabled, c.ant12) << c.name;
        EXPECT_EQ(state.antenna34Enabled, c.ant34) << c.name;
    }
}

TEST(ModePaneState, ModeButtonsFollowTheReceiversModeRules)
{
    RigCore rig;
    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
    for (std::size_t i = 0; i < A::kModeButtons.size(); ++i) {
        EXPECT_EQ(ModePaneState::Of(rig).modeEnabled[i],
                  rig.Tuning().IsModeAllowed(A::kModeButtons[i].code))
            << A::kModeButtons[i].label;
    }
    // The loop above compares the pane with Tuning() itself, so a wrong rule shared by both would
    // pass there. These fixed expectations pin the rule down.
    EXPECT_TRUE(ModePaneState::Of(rig).modeEnabled[0]) << "FM at 145 MHz";
    RigStatePreset::Of(rig).mainBand.frequencyText = "0010.000000";
    EXPECT_FALSE(ModePaneState::Of(rig).modeEnabled[0]) << "no FM below 25 MHz";
    EXPECT_TRUE(ModePaneState::Of(rig).modeEnabled[2]) << "AM below 25 MHz";
}

} // namespace
