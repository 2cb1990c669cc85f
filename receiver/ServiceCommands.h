#pragma once

#include <optional>
#include <string>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"
#include "receiver/SettingCommand.h"

class RigCore;

// Antenna, attenuator and service: the attenuator and antenna of the band, the area whose band
// plan applies, the priority channel, passing the current frequency, the reference oscillator's
// state, reset and the version.
class ServiceCommands
{
public:
    ServiceCommands(RigCore& rig, RigLink& link, RigState& state);
    ServiceCommands(const ServiceCommands&) = delete;
    ServiceCommands& operator=(const ServiceCommands&) = delete;

    bool SetAttenuator(int setting);
    bool SetAntenna(int antenna);
    int GetAntenna();
    bool IsAntennaValid(int antenna, double mhz) const;
    bool SetArea(int area);
    int GetArea();
    bool SetPriorityChannel();
    bool SetPriorityInterval(unsigned seconds);
    int GetPriorityInterval();
    bool SetPriority(int on);
    bool GetPriority();
    bool PassCurrent(int on);
    std::string GetReferenceStatus();
    void ResetReceiver();
    const std::string& GetVersion();

private:
    bool Apply(Setting setting, int value);
    std::optional<int> Fetch(Setting setting, const char* label = "");

    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
    const RigTables& tables_;
};
