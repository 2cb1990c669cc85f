#pragma once

#include <functional>
#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/SettingsFixture.h"

namespace settings_test {

// One setting command as data: what is set up before, the one call (a setter with an int, or a
// getter), the exact bytes on the line and the values kept after. Rows name only what they use.
struct SettingRow
{
    const char* name;
    // Before: a tuning, a value in the rig, one in the stand-in, a fault on a command.
    double tuneMhz = 0.0;
    int tuneMode = 0;
    int ReceiverSettings::*rigPreset = nullptr;
    int rigValue = 0;
    bool ReceiverSettings::*rigFlag = nullptr; // set before the call
    int SimSettings::*simPreset = nullptr;
    int simValue = 0;
    const char* fault = nullptr;
    SimFaultKind faultKind = SimFaultKind::Refuse;
    int faultTimes = -1;
    // The call: set(argument) returns `taken`, get() returns `result`.
    std::function<bool(RigCore&, int)> set = nullptr;
    int argument = 0;
    bool taken = true;
    std::function<int(RigCore&)> get = nullptr;
    int result = 0;
    std::vector<std::string> sent;
    // After: the rig's field and, where named, the stand-in's hold `expected`.
    int ReceiverSettings::*field = nullptr;
    int expected = 0;
    int SimSettings::*simField = nullptr;
};

// Runs a table of setting rows, each on a fresh receiver and rig; none may beep.
class SettingRowsFixture : public SettingsFixture
{
protected:
    void RunRows(const std::vector<SettingRow>& rows)
    {
        for (const SettingRow& r : rows) {
            SCOPED_TRACE(r.name);
            Fresh();
            if (r.tuneMhz > 0.0) {
                Tune(r.tuneMhz, r.tuneMode);
            }
            RigCore& rig = *rig_;
            if (r.rigPreset) {
                RigStatePreset::Of(rig).settings.*r.rigPreset = r.rigValue;
            }
            if (r.rigFlag) {
                RigStatePreset::Of(rig).settings.*r.rigFlag = true;
            }
            if (r.simPreset) {
                Sim([&](SimReceiver& rx) { Of(rx).*r.simPreset = r.simValue; });
            }
            if (r.fault) {
                Fault(r.faultKind, r.fault, 0, r.faultTimes);
            }
            ClearLog();
            if (r.set) {
                EXPECT_EQ(r.set(rig, r.argument), r.taken);
            } else {
                EXPECT_EQ(r.get(rig), r.result);
            }
            EXPECT_EQ(Received(), Escaped(r.sent));
            if (r.field) {
                EXPECT_EQ(rig.State().settings.*r.field, r.expected);
            }
            if (r.simField) {
                Sim([&](SimReceiver& rx) { EXPECT_EQ(Of(rx).*r.simField, r.expected); });
            }
            EXPECT_EQ(host_.beeps, 0);
        }
    }
};

using K = ReceiverSettings;
using S = SimSettings;

// A setter or getter of one command group, called on the rig as a row names it.
template <class Group> struct GroupOf
{
    Group& (*of)(RigCore&);

    std::function<bool(RigCore&, int)> operator()(bool (Group::*set)(int)) const
    {
        return [of = of, set](RigCore& rig, int value) { return (of(rig).*set)(value); };
    }
    std::function<int(RigCore&)> operator()(int (Group::*get)()) const
    {
        return [of = of, get](RigCore& rig) { return (of(rig).*get)(); };
    }
};

inline const GroupOf<GainCommands> Gains{[](RigCore& rig) -> GainCommands& { return rig.Gains(); }};
inline const GroupOf<OptionCommands> Options{
    [](RigCore& rig) -> OptionCommands& { return rig.Options(); }};
inline const GroupOf<ServiceCommands> Service{
    [](RigCore& rig) -> ServiceCommands& { return rig.Service(); }};

} // namespace settings_test
