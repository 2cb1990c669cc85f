#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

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

// The rig on the stand-in receiver over a serial line in memory, connected as `model` with that
// model's limits, on the fake clock.
class StoredTestRig : public SimLink
{
public:
    static constexpr int kPort = 11;
    static constexpr int kReadTimeoutMs = 20;

    explicit StoredTestRig(int model = QX7150)
        : SimLink(kPort, model), rig_(std::make_unique<QuietRig>(&host))
    {
        opened_ = OpenOn(*rig_, kReadTimeoutMs);
        RigStatePreset::Of(*rig_).link.connected = true;
        RigStatePreset::Of(*rig_).link.model = model;
    }

    bool Opened() const { return opened_; }
    QuietRig& Rig() { return *rig_; }

    // A copy of what the stand-in holds now.
    SimStoredData Stored()
    {
        return Sim([](SimReceiver& rx) { return rx.State().stored; });
    }

    // The received commands that start with one of the prefixes.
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

    FakeRigHost host;

private:
    std::unique_ptr<QuietRig> rig_;
    bool opened_ = false;
};

} // namespace stored_test
