#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "receiver/FakeRigHost.h"
#include "receiver/RigCore.h"
#include "sim/SimPtyServer.h"

// A RigCore on the fake clock, wired to the stand-in receiver over a real pseudo-terminal at
// COM kPort of a temporary program folder. The serial error log lands in that folder.
class LinkTestRig
{
public:
    static constexpr int kPort = 3;
    static constexpr int kReadTimeoutMs = 100; // generous: a loaded machine answers late

    explicit LinkTestRig(int model = 0, bool powered = true)
    {
        char pattern[] = "/tmp/rxlink-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        home_ = pattern;
        std::filesystem::create_directories(home_ / "ports");
        oldDir_ = std::filesystem::current_path();
        std::filesystem::current_path(home_);
        setenv("RXDESK_HOME", home_.c_str(), 1);
        server_ =
            std::make_unique<SimPtyServer>((home_ / "ports" / "COM3").string(), model, powered);
        rig_ = std::make_unique<RigCore>(&host);
        rig_->readTimeoutMs = kReadTimeoutMs;
    }

    ~LinkTestRig()
    {
        rig_.reset();
        server_.reset();
        std::filesystem::current_path(oldDir_);
        unsetenv("RXDESK_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    RigCore& Rig() { return *rig_; }
    SimPtyServer& Server() { return *server_; }

    // Opens the port as the connect does; the traffic so far is forgotten.
    void Open()
    {
        ASSERT_TRUE(rig_->OpenPort(kPort));
        ClearLog();
    }

    template <class F> decltype(auto) Sim(F&& f) { return server_->WithReceiver(f); }
    // The commands the receiver got, escaped as the traffic log writes them ("RX\r").
    std::vector<std::string> Received()
    {
        std::vector<std::string> commands;
        Sim([&](SimReceiver& rx) {
            for (const std::string& line : rx.Log().Lines()) {
                const auto from = line.find(" > ");
                const auto to = line.find("  <");
                if (from != std::string::npos && to != std::string::npos) {
                    commands.push_back(line.substr(from + 3, to - from - 3));
                }
            }
        });
        return commands;
    }

    void ClearLog()
    {
        Sim([](SimReceiver& rx) { rx.Log().ClearLines(); });
    }

    FakeRigHost host;

private:
    std::filesystem::path home_;
    std::filesystem::path oldDir_;
    std::unique_ptr<SimPtyServer> server_;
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
