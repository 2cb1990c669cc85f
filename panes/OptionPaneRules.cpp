/*
 * Translates between the receiver's stored settings and what the option pane's controls show. The
 * item functions fix the order of each list, and the index functions must follow the same order,
 * or a list would show the wrong entry. Throughout, -1 means that no entry matches, which the pane
 * displays as no selection. Nothing here changes the receiver.
 */
#include "panes/OptionPaneRules.h"

#include <initializer_list>

#include "panes/ModeFamily.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

// Numbers that stand for the named entries "OFF" and "ALL" in the DCS setting; DcsIndex maps the
// names to them.
constexpr int kDcsOff = 0;
constexpr int kDcsAll = 999;

// Does not move a value to the nearest end: whatever is out of range becomes -1.
int ClampedIndex(int index, int count)
{
    return index >= 0 && index < count ? index : -1;
}

bool IsOneOf(const std::string& text, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (text == name) {
            return true;
        }
    }
    return false;
}

} // namespace

// An entry's position is its tone code, with "ALL" last at kCtcssAll. Keys have two digits, so
// code 7 is looked up as "07". A code without a tone still gets an empty entry, or all later ones
// would shift.
std::vector<std::string> OptionPaneRules::CtcssItems(const RigCore& rig)
{
    std::vector<std::string> items;
    for (int code = 0; code < kCtcssAll; ++code) {
        const std::string key = NumberText::ZeroPadded(code, 2);
        const auto it = rig.Tables().ctcssToneByCode.find(key);
        items.push_back(it != rig.Tables().ctcssToneByCode.end() ? it->second : std::string());
    }
    // The table's own name for code 53 carries two blanks.
    items.emplace_back("ALL");
    return items;
}

std::vector<std::string> OptionPaneRules::DcsItems(const RigCore& rig)
{
    return rig.Tables().dcsCodes;
}

std::vector<std::string> OptionPaneRules::CwPitchItems()
{
    std::vector<std::string> items;
    for (int hz = kCwPitchLow; hz <= kCwPitchHigh; hz += kCwPitchStep) {
        items.push_back(std::to_string(hz));
    }
    return items;
}

std::vector<std::string> OptionPaneRules::ScrambleItems()
{
    std::vector<std::string> items;
    for (int hz = kScrambleLowHz; hz <= kScrambleHighHz; hz += kScrambleStepHz) {
        items.push_back(std::to_string(hz));
    }
    return items;
}

// The inverse of CwPitchOf, for display: a pitch of 60 gives (60 - 30) / 5 = 6, the seventh entry.
int OptionPaneRules::CwPitchIndex(int pitch)
{
    constexpr int count = (kCwPitchHigh - kCwPitchLow) / kCwPitchStep + 1;
    return ClampedIndex((pitch - 30) / 5, count);
}

// The division drops the remainder, so a frequency between two steps shows as the lower one.
int OptionPaneRules::ScrambleIndex(int hz)
{
    constexpr int count = (kScrambleHighHz - kScrambleLowHz) / kScrambleStepHz + 1;
    return ClampedIndex((hz - kScrambleLowHz) / kScrambleStepHz, count);
}

// Searches by number because the setting holds a code, not a position. The first match wins.
int OptionPaneRules::DcsIndex(const RigCore& rig, int code)
{
    for (std::size_t i = 0; i < rig.Tables().dcsCodes.size(); ++i) {
        const std::string& name = rig.Tables().dcsCodes[i];
        const int number = name == "OFF"   ? kDcsOff
                           : name == "ALL" ? kDcsAll
                                           : NumberText::LeadingInt(name);
        if (number == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Judges the selected side only. In FM, an IF band of "15k" enables both AFC and the scrambler,
// "3k" only AFC, and "100k" only de-emphasis; outside FM all three are off.
OptionPaneEnables OptionPaneRules::Enables(const RigCore& rig)
{
    const BandSide& side = rig.State().Side(rig.State().status.mainSideSelected);
    const std::string family = ModeFamily(rig, side.modeCode);
    const bool fm = family == "FM";
    OptionPaneEnables enables;
    enables.aboveSplit = Mhz(side.frequencyText) >= kMainBandLowerMhz;
    enables.cwPitch = family == "CW";
    enables.afc = fm && IsOneOf(side.ifText, {"1k", "3k", "6k", "15k", "30k"});
    enables.deemphasis = fm && IsOneOf(side.ifText, {"100k", "200k"});
    enables.scrambleOn = fm && IsOneOf(side.ifText, {"15k", "6k"});
    return enables;
}

OptionPaneValues OptionPaneRules::Values(const RigCore& rig)
{
    OptionPaneValues values;
    // One more than kCtcssAll, because the "ALL" entry is a valid index too.
    values.ctcss = ClampedIndex(rig.State().settings.ctcssOn, kCtcssAll + 1);
    values.dcs = DcsIndex(rig, rig.State().settings.dcsOn);
    values.cwPitch = CwPitchIndex(rig.State().settings.cwPitch);
    values.autoNotch = ClampedIndex(rig.State().settings.autoNotch, kLevelCount);
    values.scramble = ScrambleIndex(rig.State().settings.scrambleHz);
    // The list has two entries, so every non-zero setting selects the second, "75usec".
    values.deemphasis = rig.State().settings.deemphasis != 0 ? 1 : 0;
    values.noiseReduction = ClampedIndex(rig.State().settings.noiseReduction, kLevelCount);
    values.preselector = rig.State().settings.preselector != 0;
    values.afc = rig.State().settings.afc != 0;
    values.noiseBlanker = rig.State().settings.noiseBlanker != 0;
    values.video = rig.State().settings.video != 0;
    values.dtmf = rig.State().settings.dtmfOn;
    values.scrambleOn = rig.State().settings.scrambleOn;
    return values;
}
