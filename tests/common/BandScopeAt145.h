#pragma once

#include "receiver/RigStatePreset.h"

// The receiver object at 145 MHz with 144 to 146 MHz shown: where the band scope's tests and its
// benchmark draw and click.
inline void ShowBandScopeAt145Mhz(RigCore& rig)
{
    RigState& state = RigStatePreset::Of(rig);
    state.mainBand.frequencyText = "0145.000000";
    state.bandScope.startText = "0144.000000";
    state.bandScope.endText = "0146.000000";
    state.bandScope.centreText = "0145.000000";
    state.bandScope.spanText = "0002.000000";
}
