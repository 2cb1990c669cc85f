/*
 * Derives from the receiver's state alone which mode and antenna buttons the pane may offer. It
 * sends nothing to the receiver, so the result can be compared with an earlier one.
 */
#include "panes/ModePaneState.h"

#include "panes/ModePaneActions.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

ModePaneState ModePaneState::Of(const RigCore& rig)
{
    const double mainMhz = Mhz(rig.State().mainBand.frequencyText);
    const double hfMhz = Mhz(rig.State().hfBand.frequencyText);
    const bool hfSide = !rig.State().status.mainSideSelected;
    const double activeMhz = hfSide ? hfMhz : mainMhz;
    // The HF frequency counts here only in dual band; in single band the main one is used even
    // with the HF side selected.
    const double displayedMhz = rig.State().status.dualBand && hfSide ? hfMhz : mainMhz;

    ModePaneState state;
    state.extrasShown = rig.State().link.model != QX7150;
    state.antenna34Enabled =
        !(rig.State().status.dualBand && hfSide) && mainMhz >= kMainBandLowerMhz;
    state.antenna12Enabled = !rig.State().status.dualBand && activeMhz >= kMainBandLowerMhz;
    // This limit comes last because it overrides both antenna results above.
    if (displayedMhz > kWideAntennaOnlyAboveMhz) {
        state.antenna12Enabled = false;
        state.antenna34Enabled = false;
    }
    for (std::size_t i = 0; i < state.modeEnabled.size(); ++i) {
        state.modeEnabled[i] = rig.Tuning().IsModeAllowed(ModePaneActions::kModeButtons[i].code);
    }
    return state;
}
