#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "receiver/FakeRigHost.h"
#include "receiver/RigCore.h"
#include "sim/SimPtyServer.h"

// A connected rig on the stand-in receiver over a pseudo-terminal. The rig runs on the fake
// clock of its host; the stand-in on real time plus an offset a test can move forward, so a
// running search can be made to arrive where the test wants it.
class StatesTestRig : public ::testing::Test
{
protected:
    static constexpr int kPort = 9;
    static constexpr int kReadTimeoutMs = 20;

    void SetUp() override
    {
        char pattern[] = "/tmp/rigstates-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        home_ = pattern;
        std::filesystem::create_directories(home_ / "ports");
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(home_);    // the serial error log lands here
        setenv("RXDESK_HOME", home_.c_str(), 1); // where COM ports are linked

        const auto origin = std::chrono::steady_clock::now();
        server_ = std::make_unique<SimPtyServer>(
            (home_ / "ports" / ("COM" + std::to_string(kPort))).string(), 0, true, [this, origin] {
                const auto real = std::chrono::steady_clock::now() - origin;
                return std::chrono::duration<double, std::milli>(real).count() + simOffsetMs_;
            });

        rig_ = std::make_unique<RigCore>(&host_);
        ASSERT_EQ(rig_->Open(kPort, 512, 512), 0);
        ASSERT_EQ(rig_->SetConfig(kPort, kConfigReceiver), 0);
        ASSERT_EQ(rig_->SetReadTimeouts(kPort, kReadTimeoutMs), 0);
        rig_->comPort = kPort;
        rig_->readTimeoutMs = kReadTimeoutMs;
        rig_->connected = true;
    }

    void TearDown() override
    {
        rig_.reset();
        server_.reset();
        std::filesystem::current_path(oldDir_);
        unsetenv("RXDESK_HOME");
        std::filesystem::remove_all(home_);
    }

    template <class F> decltype(auto) Sim(F&& f) { return server_->WithReceiver(f); }

    // The stand-in's clock jumps ahead.
    void AdvanceSim(double ms) { simOffsetMs_ = simOffsetMs_ + ms; }

    void ClearLog()
    {
        Sim([](SimReceiver& rx) { rx.Log().ClearLines(); });
    }

    // The commands the stand-in got since the last ClearLog, escaped ("RX\\r"), in order.
    std::vector<std::string> Received()
    {
        std::vector<std::string> commands;
        Sim([&](SimReceiver& rx) {
            for (const std::string& line : rx.Log().Lines()) {
                const auto from = line.find("> ");
                const auto to = line.find("  <");
                if (from != std::string::npos && to != std::string::npos) {
                    commands.push_back(line.substr(from + 2, to - from - 2));
                }
            }
        });
        return commands;
    }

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
        Sim([&](SimReceiver& rx) { rx.Faults().Add(kind, target, 0, times); });
    }

    std::filesystem::path home_;
    std::filesystem::path oldDir_;
    std::atomic<double> simOffsetMs_{0.0};
    std::unique_ptr<SimPtyServer> server_;
    FakeRigHost host_;
    std::unique_ptr<RigCore> rig_;
};
