/*
 * Moves the signal needle towards the receiver's level, one step per Update, with state_ carrying
 * the position between calls.
 */
#include "panes/SMeterNeedle.h"

#include <cmath>

#include "panes/ModeFamily.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

double AgcStep(int agc)
{
    switch (agc) {
    case 1:
        return 2.8; // MID
    case 2:
        return 1.8; // SLOW
    case 3:
        return 3.2; // MANUAL
    default:
        return 5.8; // FAST, and whatever else the receiver reported
    }
}

} // namespace

bool SMeterNeedle::MainBandInUse(const RigCore& rig)
{
    // A selected main side tuned below the limit counts as HF, so Update then takes the HF band's
    // mode and AGC.
    return rig.State().status.mainSideSelected &&
           Mhz(rig.State().mainBand.frequencyText) >= kMainBandLowerMhz;
}

double SMeterNeedle::Step(double needle, double level, const std::string& family, int agc)
{
    // The needle falls at once; only a rise is gradual. In FM each call halves the gap, 10 towards
    // 20 giving 15.
    if (needle > level) {
        return level;
    }
    if (family == "FM") {
        return level + (needle - level) * 0.5;
    }
    // Close to the level, a call covers a tenth of the gap instead of a fixed AGC step.
    if (std::fabs(needle - level) < kNearBand) {
        return level + (needle - level) * 0.9;
    }
    return needle + AgcStep(agc);
}

double SMeterNeedle::Update(const RigCore& rig, int level)
{
    const bool main = MainBandInUse(rig);
    const std::string family =
        ModeFamily(rig, main ? rig.State().mainBand.modeCode : rig.State().hfBand.modeCode);
    state_ = Step(state_, level, family, main ? rig.State().mainBand.agc : rig.State().hfBand.agc);
    return state_;
}
