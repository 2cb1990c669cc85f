#pragma once

#include <functional>
#include <string>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"

class RigCore;

// Tuning: frequency and step, mode, IF band and shift, dual band and its sides, the offset band,
// and moving on to the next VFO, bank or RAPIX bank.
class TuningCommands
{
public:
    TuningCommands(RigCore& rig, RigLink& link, RigState& state);
    TuningCommands(const TuningCommands&) = delete;
    TuningCommands& operator=(const TuningCommands&) = delete;

    // Frequency text in MHz ("%011.6f"); only a plain decimal number is ever sent.
    bool SetFrequency(const std::string& text);
    bool StepUp();
    bool StepDown();
    // Step text in kHz ("%07.3f").
    bool SetStep(const std::string& text);
    bool SetMode(int code);
    // Whether the selected band may take the mode now (offset band, 25 MHz rule).
    bool IsModeAllowed(int code) const;
    // For list rows and dialogs: whether a channel may carry the mode at that frequency.
    bool IsModeValid(int code, double mhz) const;
    bool IsModeNameValid(const std::string& name, double mhz) const;
    bool SetAutoMode();
    int GetIfBandIndex() const;
    bool IsIfBandAllowed(int index) const;
    bool SetIfBand(int index);
    bool GetIfBand();
    bool SetIfShift(int shift);
    int GetIfShift();
    void SetDualBand(bool on);
    // Dual band as the view asks for it: a main band below the band edge is tuned up to it, then
    // switchOn switches dual band on (showing the HF panel does), then an HF band still above
    // the edge is tuned down to it.
    void EnterDualBand(const std::function<void()>& switchOn);
    // 1 selects the main side, anything else the HF side.
    void SelectDualBandSide(int side);
    // 0 done; 1 not in VFO; 3 the main IF band is 100k or wider; 4 the main mode is FMST.
    int SetOffsetBand(bool on);
    bool GetOffsetBand();
    bool SetOffsetFrequency(double mhz);
    double GetOffsetFrequency();
    // MHz of the selected band.
    double GetActiveFrequency() const;
    // The next VFO, search bank, memory bank, scan bank or RAPIX bank, by the operating state.
    bool SelectNext();

private:
    // A refused tuning argument.
    bool Refuse();

    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
    const RigTables& tables_;
};
