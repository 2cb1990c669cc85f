#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

// A RigCore on the fake clock, wired to the stand-in receiver at COM kPort of a temporary
// program folder. The serial error log lands in that folder.
class LinkTestRig : public SimLink
{
public:
    static constexpr int kPort = 3;
    static constexpr int kReadTimeoutMs = 100; // generous: a loaded machine answers late

    explicit LinkTestRig(int model = 0, bool powered = true)
        : SimLink(kPort, model, powered), rig_(std::make_unique<RigCore>(&host))
    {
        RigStatePreset::Of(*rig_).link.readTimeoutMs = kReadTimeoutMs;
        Attach(*rig_);
    }

    RigCore& Rig() { return *rig_; }

    // Opens the port as the connect does; the traffic so far is forgotten.
    void Open()
    {
        ASSERT_TRUE(rig_->Link().OpenPort(kPort));
        ClearLog();
    }

    FakeRigHost host;

private:
    std::unique_ptr<RigCore> rig_;
};

// Lines of a data file under tests/receiver/data, without blank lines and "#" comments.
inline std::vector<std::string> ReadDataLines(const std::string& name)
{
    std::ifstream in(std::string(RXDESK_SOURCE_DIR) + "/tests/receiver/data/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}
