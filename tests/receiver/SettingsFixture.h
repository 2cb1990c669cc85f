#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

namespace settings_test {

// A receiver object whose two polls do not touch the line: the status poll copies the stand-in
// receiver's tuning straight into the fields (so the setting commands see what the receiver
// did), and both count their calls.
class SettingsRig : public RigCore
{
public:
    using RigCore::RigCore;

    bool PollStatus() override
    {
        ++statusPolls;
        if (mirror) {
            mirror(*this);
        }
        return true;
    }
    void PollLevel() override { ++levelPolls; }

    std::function<void(RigCore&)> mirror;
    int statusPolls = 0;
    int levelPolls = 0;
};

inline std::string MhzText(std::int64_t hz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%011.6f", static_cast<double>(hz) / 1e6);
    return text;
}

// One row of a command table: preset, act (true when the result is the expected one), the
// exact bytes on the line, then what must have been kept.
struct SettingCase
{
    const char* name;
    std::function<void()> setup;
    std::function<bool()> act;
    std::vector<std::string> sent; // raw bytes, in order, nothing else
    std::function<void()> check;
};

// The rig on the stand-in receiver over a serial line in memory, connected, in VFO state at
// 145 MHz.
class SettingsFixture : public ::testing::Test
{
protected:
    static constexpr int kPort = 7;
    // Room for a busy machine; only short or missing replies wait it out.
    static constexpr int kReadTimeoutMs = 60;

    void SetUp() override { Fresh(); }

    // A receiver with its settings as after power-on and a rig that has just read them:
    // connected, in VFO state, main band at 145 MHz.
    void Fresh(int model = QX7150)
    {
        rig_.reset();
        Sim([&](SimReceiver& rx) {
            rx.State() = SimState{};
            rx.State().model = model;
        });
        rig_ = std::make_unique<SettingsRig>(&host_);
        ASSERT_TRUE(link_.OpenOn(*rig_, kReadTimeoutMs));
        RigStatePreset::Of(*rig_).link.model = model;
        RigStatePreset::Of(*rig_).link.connected = true;
        rig_->mirror = [this](RigCore& rig) { Mirror(rig); };
        SetState(STATE_VFO);
        rig_->PollStatus();
        Clear();
    }

    void TearDown() override
    {
        // Whatever a test did, no command carried a control character before its end.
        for (const std::string& command : Received()) {
            const std::string body = command.substr(0, command.size() - 2);
            EXPECT_EQ(body.find("\\x"), std::string::npos) << command;
            EXPECT_EQ(body.find("\\r"), std::string::npos) << command;
            EXPECT_EQ(body.find("\\n"), std::string::npos) << command;
        }
        rig_.reset();
    }

    // What the status poll would read: both bands' tuning, the IF band the receiver holds.
    void Mirror(RigCore& rig)
    {
        Sim([&](SimReceiver& rx) {
            const SimState& st = rx.State();
            const SimVfo& main = st.status.Main();
            const SimVfo& hf = st.status.Vfo('E');
            const auto& vs = st.settings.vfos;
            RigState& state = RigStatePreset::Of(rig);
            state.mainBand.frequencyText = MhzText(main.frequencyHz);
            state.hfBand.frequencyText = MhzText(hf.frequencyHz);
            state.mainBand.stepText = main.step;
            state.hfBand.stepText = hf.step;
            state.mainBand.modeCode = main.mode;
            state.hfBand.modeCode = hf.mode;
            const int mainIf =
                vs[static_cast<std::size_t>(SimStatus::VfoIndex(st.status.mainVfo))].ifIndex;
            state.mainBand.ifIndex = mainIf;
            state.mainBand.ifText = rig.Tables().ifBandNames[static_cast<std::size_t>(mainIf)];
            state.hfBand.ifIndex = vs[4].ifIndex;
            state.hfBand.ifText = rig.Tables().ifBandNames[static_cast<std::size_t>(vs[4].ifIndex)];
            state.status.vfoLetter = st.status.mainVfo;
        });
    }

    template <class F> void Sim(F&& f) { link_.Sim(f); }

    void SetState(int state)
    {
        RigStatePreset::Of(*rig_).status.operatingState = state;
        Sim([&](SimReceiver& rx) { rx.State().status.operatingState = state; });
    }

    void SetModel(int model)
    {
        RigStatePreset::Of(*rig_).link.model = model;
        Sim([&](SimReceiver& rx) { rx.State().model = model; });
    }

    // Tunes both the receiver and the rig's picture of it (main band unless hf).
    void Tune(double mhz, int mode = 24, bool hf = false)
    {
        Sim([&](SimReceiver& rx) {
            SimVfo& v = hf ? rx.State().status.Vfo('E') : rx.State().status.Main();
            v.frequencyHz = static_cast<std::int64_t>(mhz * 1e6 + 0.5);
            v.mode = mode;
        });
        rig_->PollStatus();
    }

    // Dual band as the receiver and the rig would have it after switching it on.
    void DualBand(bool hfSide)
    {
        RigStatePreset::Of(*rig_).status.dualBand = true;
        RigStatePreset::Of(*rig_).status.mainSideSelected = !hfSide;
        Sim([&](SimReceiver& rx) {
            rx.State().settings.dualBand = true;
            rx.State().status.vfo = hfSide ? 'E' : rx.State().status.mainVfo;
        });
    }

    void Fault(SimFaultKind kind, const std::string& target, int amount = 0, int times = -1)
    {
        link_.Fault(kind, target, amount, times);
    }

    // Forgets the traffic, the faults and what the host saw.
    void Clear()
    {
        Sim([](SimReceiver& rx) { rx.Faults().Clear(); });
        ClearLog();
    }

    void ClearLog()
    {
        link_.ClearLog();
        host_.beeps = 0;
        host_.messages.clear();
        rig_->statusPolls = 0;
        rig_->levelPolls = 0;
    }

    // The commands the receiver got, escaped as the traffic log writes them ("AG010\r"),
    // without the band scope frames and level polls that the band scope code may add.
    std::vector<std::string> Received()
    {
        std::vector<std::string> commands;
        for (std::string& command : link_.Received()) {
            if (command != "FD\\r" && command != "LM\\r") {
                commands.push_back(std::move(command));
            }
        }
        return commands;
    }

    // For commands that get no answer: waits (in real time, briefly) until n have arrived.
    void WaitReceived(std::size_t n)
    {
        for (int i = 0; i < 500 && Received().size() < n; ++i) {
            usleep(2000);
        }
    }

    static std::vector<std::string> Escaped(const std::vector<std::string>& raw)
    {
        std::vector<std::string> out;
        for (const std::string& r : raw) {
            out.push_back(SimTrafficLog::Escape(r));
        }
        return out;
    }

    // True when `expected` (raw bytes) occur in the traffic in this order, others between.
    bool SentInOrder(const std::vector<std::string>& expected)
    {
        const std::vector<std::string> got = Received();
        const std::vector<std::string> want = Escaped(expected);
        auto at = got.begin();
        for (const std::string& w : want) {
            at = std::find(at, got.end(), w);
            if (at == got.end()) {
                return false;
            }
            ++at;
        }
        return true;
    }

    // Each case on a fresh receiver and rig; none may beep.
    void RunCases(const std::vector<SettingCase>& cases, int model = QX7150)
    {
        for (const SettingCase& c : cases) {
            SCOPED_TRACE(c.name);
            Fresh(model);
            if (c.setup) {
                c.setup();
            }
            ClearLog();
            EXPECT_TRUE(c.act());
            EXPECT_EQ(Received(), Escaped(c.sent));
            if (c.check) {
                c.check();
            }
            EXPECT_EQ(host_.beeps, 0);
        }
    }

    SimLink link_{kPort};
    FakeRigHost host_;
    std::unique_ptr<SettingsRig> rig_;
};

// The band scope bounds that follow a tuning change in VFO state.
inline const std::vector<std::string> kBounds{"FP\r", "EF\r", "CF\r"};

inline std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The stand-in's settings.
inline SimSettings& Of(SimReceiver& rx)
{
    return rx.State().settings;
}

} // namespace settings_test
