#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "receiver/FakeRigHost.h"
#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"
#include "sim/SimPtyServer.h"

namespace stored_test {

// A rig whose status poll stays off the line and only counts, so that a test sees the stored
// data traffic alone.
class QuietRig : public RigCore
{
public:
    using RigCore::RigCore;
    bool PollStatus() override
    {
        ++statusPolls;
        return true;
    }
    void PollLevel() override {}
    int statusPolls = 0;
};

// The rig on the stand-in receiver over a pseudo-terminal, connected as `model` with that
// model's limits, on the fake clock.
class StoredTestRig
{
public:
    static constexpr int kPort = 11;
    static constexpr int kReadTimeoutMs = 20;

    explicit StoredTestRig(int model = QX7150)
    {
        char pattern[] = "/tmp/rxstored-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        home_ = pattern;
        std::filesystem::create_directories(home_ / "ports");
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(home_); // the serial error log lands here
        setenv("RXDESK_HOME", home_.c_str(), 1);
        server_ = std::make_unique<SimPtyServer>(
            (home_ / "ports" / ("COM" + std::to_string(kPort))).string(), model);

        rig_ = std::make_unique<QuietRig>(&host);
        opened_ = rig_->Open(kPort, 512, 512) == 0 &&
                  rig_->SetConfig(kPort, kConfigReceiver) == 0 &&
                  rig_->SetReadTimeouts(kPort, kReadTimeoutMs) == 0;
        rig_->comPort = kPort;
        rig_->readTimeoutMs = kReadTimeoutMs;
        rig_->connected = true;
        rig_->model = model;
        rig_->lowerLimitMhz = ModelTable::Row(model).lowerLimitMhz;
        rig_->upperLimitMhz = ModelTable::Row(model).upperLimitMhz;
    }

    ~StoredTestRig()
    {
        rig_.reset();
        server_.reset();
        std::filesystem::current_path(oldDir_);
        unsetenv("RXDESK_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    bool Opened() const { return opened_; }
    QuietRig& Rig() { return *rig_; }

    template <class F> decltype(auto) Sim(F&& f) { return server_->WithReceiver(f); }

    // A copy of what the stand-in holds now.
    SimStoredData Stored()
    {
        return Sim([](SimReceiver& rx) { return rx.State().stored; });
    }

    void ClearLog()
    {
        Sim([](SimReceiver& rx) { rx.Log().ClearLines(); });
    }

    // The commands the stand-in got since the last ClearLog, escaped ("SR00\\r"), in order.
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

    // Those of them that start with one of the prefixes.
    std::vector<std::string> ReceivedStarting(const std::vector<std::string>& prefixes)
    {
        std::vector<std::string> picked;
        for (const std::string& c : Received()) {
            for (const std::string& p : prefixes) {
                if (c.compare(0, p.size(), p) == 0) {
                    picked.push_back(c);
                    break;
                }
            }
        }
        return picked;
    }

    void Fault(SimFaultKind kind, const std::string& target, int amount = 0, int times = -1)
    {
        Sim([&](SimReceiver& rx) { rx.Faults().Add(kind, target, amount, times); });
    }

    FakeRigHost host;

private:
    std::filesystem::path home_;
    std::filesystem::path oldDir_;
    std::unique_ptr<SimPtyServer> server_;
    std::unique_ptr<QuietRig> rig_;
    bool opened_ = false;
};

} // namespace stored_test
