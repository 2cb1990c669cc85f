#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

// A connected receiver object on the stand-in receiver over a line in memory, in a
// program folder of its own, with a fake clock.
class MainPanelRig
{
public:
    static constexpr int kPort = 7;
    static constexpr int kReadTimeoutMs = 20;
    // Long enough that no reply comes late on a loaded machine, so no command is sent twice and
    // none is logged after a Forget.
    static constexpr int kPatientReadTimeoutMs = 2000;

    explicit MainPanelRig(int model = 0, int readTimeoutMs = kReadTimeoutMs) : link_(kPort, model)
    {
        rig_ = std::make_unique<RigCore>(&host_);
        EXPECT_TRUE(link_.OpenOn(*rig_, readTimeoutMs));
        RigStatePreset::Of(*rig_).link.model = model;
        RigStatePreset::Of(*rig_).link.connected = true;
        RigStatePreset::Of(*rig_).link.interactive = true;
        RigStatePreset::Of(*rig_).status.operatingState = STATE_VFO;
    }

    MainPanelRig(const MainPanelRig&) = delete;
    MainPanelRig& operator=(const MainPanelRig&) = delete;

    RigCore& Rig() { return *rig_; }
    FakeRigHost& Host() { return host_; }
    template <class F> decltype(auto) Sim(F&& f) { return link_.Sim(f); }

    // The commands the stand-in received since the last Forget, escaped as its log writes them.
    std::vector<std::string> Received() { return link_.Received(); }

    // The received commands that start with one of the prefixes.
    std::vector<std::string> Received(const std::vector<std::string>& prefixes)
    {
        std::vector<std::string> chosen;
        for (const std::string& c : Received()) {
            for (const std::string& p : prefixes) {
                if (c.rfind(p, 0) == 0) {
                    chosen.push_back(c);
                    break;
                }
            }
        }
        return chosen;
    }

    void Forget()
    {
        link_.ClearLog();
        host_.beeps = 0;
    }

private:
    SimLink link_; // outlives the rig opened on it
    FakeRigHost host_;
    std::unique_ptr<RigCore> rig_;
};
