#pragma once

#include <optional>
#include <string>

class RigCore;

// What the AF/RF/SQL pane's timer shows and enables.
struct AfRfSqlTimerView
{
    int ifBand = 0;
    int afGain = 0;
    int attenuator = 0; // slider position: 4 - the setting
    int squelch = 0;
    bool agcEnabled = false; // the AGC list and the manual RF gain slider
    bool voiceSquelchEnabled = false;
    bool ifShiftEnabled = false;

    bool operator==(const AfRfSqlTimerView&) const = default;
};

// The AF/RF/SQL pane's rules, apart from its controls. The timer, the refresh and the handlers
// each choose their side of the receiver in their own way.
class AfRfSqlRules
{
public:
    static constexpr int kAttenuatorTop = 4;
    static constexpr double kStepMaxKhz = 1000.0;
    static constexpr int kShiftUnit = 5;

    // The timer's side: main on the main side at 25 MHz and above; HF otherwise.
    static bool TimerSideIsMain(const RigCore& rig);
    // The refresh's side: main when dual band is off or the main side is chosen, at 25 MHz and
    // above.
    static bool RefreshSideIsMain(const RigCore& rig);
    static AfRfSqlTimerView Timer(const RigCore& rig);

    // A receiver IF shift as a slider position: (2 x shift) / 10, truncated toward zero.
    static int ShiftPosition(int shift) { return 2 * shift / 10; }
    static int AttenuatorPosition(int setting) { return kAttenuatorTop - setting; }
    // The step text to send ("%07.3f" kHz) for the text typed; none (a beep) outside 0 to 1000.
    // A text that is no number reads as 0.
    static std::optional<std::string> StepText(const std::string& typed);
};
