#pragma once

#include "receiver/RigStatePreset.h"

// The receiver object at 145 MHz with 144 to 146 MHz shown: where the spectrum's tests and its
// benchmark draw and click.
inline void ShowSpectrumAt145Mhz(RigCore& rig)
{
    RigState& state = RigStatePreset::Of(rig);
    state.mainBand.frequencyText = "0145.000000";
    state.spectrum.startText = "0144.000000";
    state.spectrum.endText = "0146.000000";
    state.spectrum.centreText = "0145.000000";
    state.spectrum.spanText = "0002.000000";
}
