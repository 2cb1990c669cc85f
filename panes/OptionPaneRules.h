#pragma once

#include <string>
#include <vector>

class RigCore;

// What the option setting pane's timer enables.
struct OptionPaneEnables
{
    bool aboveSplit = false; // CTCSS, DCS, DTMF, Video and Video IF Direction; Presel the reverse
    bool cwPitch = false;
    bool afc = false;
    bool deemphasis = false;
    bool scrambleOn = false;

    bool operator==(const OptionPaneEnables&) const = default;
};

// The controls' values read from the receiver object; -1 leaves a list unselected.
struct OptionPaneValues
{
    int ctcss = -1;
    int dcs = -1;
    int cwPitch = -1;
    int autoNotch = -1;
    int scramble = -1;
    int deemphasis = 0;
    int noiseReduction = -1;
    bool preselector = false;
    bool afc = false;
    bool noiseBlanker = false;
    bool video = false;
    bool dtmf = false;
    bool scrambleOn = false;

    bool operator==(const OptionPaneValues&) const = default;
};

// The option setting pane's rules, apart from its controls.
class OptionPaneRules
{
public:
    static constexpr int kCwPitchLow = 300;
    static constexpr int kCwPitchHigh = 900;
    static constexpr int kCwPitchStep = 50;
    static constexpr int kScrambleLowHz = 2000;
    static constexpr int kScrambleHighHz = 7000;
    static constexpr int kScrambleStepHz = 10;
    static constexpr int kCtcssAll = 53;
    static constexpr int kLevelCount = 4; // OFF LOW MID HIGH

    // The lists the pane fills itself.
    static std::vector<std::string> CtcssItems(const RigCore& rig);
    static std::vector<std::string> DcsItems(const RigCore& rig);
    static std::vector<std::string> CwPitchItems();
    static std::vector<std::string> ScrambleItems();

    // The receiver's pitch (10 Hz units) for a list entry, and back; an entry the list does not
    // hold is -1.
    static int CwPitchOf(int index) { return index * 5 + 30; }
    static int CwPitchIndex(int pitch);
    static int ScrambleIndex(int hz);
    // The entry whose code number is the receiver's DCS code (0 "OFF", 999 "ALL").
    static int DcsIndex(const RigCore& rig, int code);

    // The timer's enables by the side the receiver has selected.
    static OptionPaneEnables Enables(const RigCore& rig);
    static OptionPaneValues Values(const RigCore& rig);
};
