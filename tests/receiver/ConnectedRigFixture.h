#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

// A connected rig on the stand-in receiver. Both run on the fake clock of the rig's host; the
// stand-in sees it plus an offset a test can move forward, so a
// running search can be made to arrive where the test wants it.
class ConnectedRigFixture : public ::testing::Test
{
protected:
    static constexpr int kPort = 9;
    static constexpr int kReadTimeoutMs = 20;

    void SetUp() override
    {
        rig_ = std::make_unique<RigCore>(&host_);
        ASSERT_TRUE(link_.OpenOn(*rig_, kReadTimeoutMs));
        RigStatePreset::Of(*rig_).link.connected = true;
    }

    void TearDown() override { rig_.reset(); }

    template <class F> decltype(auto) Sim(F&& f) { return link_.Sim(f); }

    // The stand-in's clock jumps ahead.
    void AdvanceSim(double ms) { simOffsetMs_ = simOffsetMs_ + ms; }

    void ClearLog() { link_.ClearLog(); }

    // The commands the stand-in got since the last ClearLog, escaped ("RX\\r"), in order.
    std::vector<std::string> Received() { return link_.Received(); }

    // The received commands without pings, status and level polls.
    std::vector<std::string> ReceivedCommands()
    {
        std::vector<std::string> commands;
        for (const std::string& c : Received()) {
            if (c != "\\r" && c != "RX\\r" && c != "LM\\r") {
                commands.push_back(c);
            }
        }
        return commands;
    }

    int Count(const std::string& escaped)
    {
        int n = 0;
        for (const std::string& c : Received()) {
            n += c == escaped;
        }
        return n;
    }

    void Fault(SimFaultKind kind, const std::string& target, int times = -1)
    {
        link_.Fault(kind, target, 0, times);
    }

    std::atomic<double> simOffsetMs_{0.0};
    // The rig's fake clock plus the offset.
    SimLink link_{kPort, 0, true,
                  [this] { return static_cast<double>(host_.nowMs) + simOffsetMs_; }};
    FakeRigHost host_;
    std::unique_ptr<RigCore> rig_;
};
