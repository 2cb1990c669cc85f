#include "panes/ModePaneState.h"

#include "panes/ModePaneActions.h"
#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

ModePaneState ModePaneState::Of(const RigCore& rig)
{
    const double mainMhz = NumberText::LeadingDouble(rig.mainFrequencyText);
    const double hfMhz = NumberText::LeadingDouble(rig.hfFrequencyText);
    const bool hfSide = !rig.mainSideSelected;
    const double activeMhz = hfSide ? hfMhz : mainMhz;
    const double displayedMhz = rig.dualBand && hfSide ? hfMhz : mainMhz;

    ModePaneState state;
    state.extrasShown = rig.model != QX7150;
    state.antenna34Enabled = !(rig.dualBand && hfSide) && mainMhz >= kBandSplitMhz;
    state.antenna12Enabled = !rig.dualBand && activeMhz >= kBandSplitMhz;
    if (displayedMhz > kAntennaLimitMhz) {
        state.antenna12Enabled = false;
        state.antenna34Enabled = false;
    }
    for (std::size_t i = 0; i < state.modeEnabled.size(); ++i) {
        state.modeEnabled[i] = rig.IsModeAllowed(ModePaneActions::kModeButtons[i].code);
    }
    return state;
}
