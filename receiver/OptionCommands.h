#pragma once

#include <optional>
#include <string>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/SettingCommand.h"

class RigCore;

// Options: CW pitch, noise blanker and reduction, auto notch, AFC, preselector, video and its IF
// direction, de-emphasis, DTMF, scramble and the AF balance of dual band and the offset band.
class OptionCommands
{
public:
    OptionCommands(RigCore& rig, RigLink& link, RigState& state);
    OptionCommands(const OptionCommands&) = delete;
    OptionCommands& operator=(const OptionCommands&) = delete;

    bool SetCwPitch(int pitch);
    int GetCwPitch();
    bool SetNoiseBlanker(int value);
    int GetNoiseBlanker();
    bool SetNoiseReduction(int value);
    int GetNoiseReduction();
    bool SetAutoNotch(int value);
    bool SetAfc(int value);
    int GetAfc();
    bool SetPreselector(int value);
    int GetPreselector();
    bool SetVideo(int value);
    int GetVideo();
    bool SetVideoIfDirection(int value);
    int GetVideoIfDirection();
    bool SetDeemphasis(int value);
    bool SetDtmf(bool on);
    bool GetDtmf();
    const std::string& GetDx();
    bool ClearDx();
    bool SetScrambleFrequency(int hz);
    bool SetScrambleOn(bool on);
    // The per-channel forms the memory writer uses (the model's own command).
    bool SetChannelScramble(int hz);
    bool EnableChannelScramble();
    int GetScramble();
    void SetDualBandBalance(int balance);
    int GetDualBandBalance();
    void SetOffsetBandBalance(int balance);
    int GetOffsetBandBalance();

private:
    bool Apply(Setting setting, int value);
    std::optional<int> Fetch(Setting setting, const char* label = "");
    // The scramble frequency goes out in tens of Hz; while scramble is off it is only kept.
    bool SetScrambleWith(const std::string& letters, int hz);

    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
};
