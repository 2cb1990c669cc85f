/*
 * Computes what the AF/RF/SQL pane shows and enables, without touching its controls. Timer gathers
 * a view from the receiver's state, with TimerSideIsMain picking the side for squelch and mode;
 * the pane's refresh uses RefreshSideIsMain instead. StepText checks and formats a typed step.
 */
#include "panes/AfRfSqlRules.h"

#include <cstdio>
#include <initializer_list>

#include "panes/ModeFamily.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

double TunedMainMhz(const RigCore& rig)
{
    return Mhz(rig.State().mainBand.frequencyText);
}

bool FamilyIsOneOf(const std::string& family, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (family == name) {
            return true;
        }
    }
    return false;
}

} // namespace

bool AfRfSqlRules::TimerSideIsMain(const RigCore& rig)
{
    return rig.State().status.mainSideSelected && TunedMainMhz(rig) >= kMainBandLowerMhz;
}

// Differs from TimerSideIsMain when dual band is off and the main side is not selected: at 25 MHz
// and above this picks main, the timer HF.
bool AfRfSqlRules::RefreshSideIsMain(const RigCore& rig)
{
    return (!rig.State().status.dualBand || rig.State().status.mainSideSelected) &&
           TunedMainMhz(rig) >= kMainBandLowerMhz;
}

AfRfSqlTimerView AfRfSqlRules::Timer(const RigCore& rig)
{
    AfRfSqlTimerView view;
    view.ifBand = rig.Tuning().GetIfBandIndex();
    view.afGain = rig.State().settings.afGain;
    view.attenuator = AttenuatorPosition(rig.State().SelectedSide().attenuator);
    const BandSide& side = rig.State().Side(TimerSideIsMain(rig));
    view.squelch = side.squelch;
    const std::string family = ModeFamily(rig, side.modeCode);
    const std::string& ifText = side.ifText;
    view.agcEnabled = family != "FM" && rig.State().status.operatingState == STATE_VFO;
    view.voiceSquelchEnabled = (family == "FM" && ifText == "15k") || family == "AM";
    view.ifShiftEnabled = FamilyIsOneOf(family, {"AM", "SAM", "USB", "LSB", "AIQ"});
    return view;
}

std::optional<std::string> AfRfSqlRules::StepText(const std::string& typed)
{
    const double khz = NumberText::LeadingDecimal(typed);
    // The negated test also refuses NaN, since comparisons with it are false. At the upper limit,
    // 1000 becomes "1000.000", one character longer than the padded width of 7.
    if (!(khz >= 0.0 && khz <= kStepMaxKhz)) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%07.3f", khz);
    return std::string(text);
}
