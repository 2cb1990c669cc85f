#pragma once

#include <optional>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"
#include "receiver/SettingCommand.h"

class RigCore;

// Gains and squelch: AF and RF gain, the squelch level of each band and its hysteresis, tone
// squelch (CTCSS, DCS), voice squelch, and the AGC of the band in use.
class GainCommands
{
public:
    GainCommands(RigCore& rig, RigLink& link, RigState& state);
    GainCommands(const GainCommands&) = delete;
    GainCommands& operator=(const GainCommands&) = delete;

    bool SetAfGain(int gain);
    int GetAfGain();
    bool SetRfGain(unsigned gain);
    int GetRfGain();

    bool SetSquelch(unsigned level);
    bool AdjustSquelch(int delta);
    bool SquelchUp();
    bool SquelchDown();
    // The level of the squelch band.
    int GetSquelch();
    int GetSquelchThreshold();
    // Stored level of the squelch band: the main band at 25 MHz and above on the main side.
    int GetCurrentSquelch() const;
    bool SquelchBandIsMain() const;
    // The length of the reply line.
    int SetSquelchHysteresis(int value);
    int GetSquelchHysteresis();

    bool SetCtcss(int code);
    void GetCtcss();
    // index into RigTables::dcsCodes
    bool SetDcs(int index);
    void GetDcs();
    bool SetVoiceSquelch(bool on);
    int GetVoiceSquelch();
    bool SetVoiceSquelchLevel(int level);
    int GetVoiceSquelchLevel();
    bool SetVoiceSquelchDelay(int delay);
    int GetVoiceSquelchDelay();

    bool SetAgc(int mode);
    int GetAgc();

private:
    bool Apply(Setting setting, int value);
    std::optional<int> Fetch(Setting setting, const char* label = "");
    // Keeps the level for the squelch band, then sends both bands' levels; the level poll that
    // follows shows what the receiver took.
    void SendSquelchLevels(int level);

    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
    const RigTables& tables_;
};
