#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "receiver/RigCore.h"
#include "sim/SimPtyServer.h"
#include "tests/platform/TempProgramFolder.h"

// The stand-in receiver on a real pseudo-terminal, linked as COM<port> of a temporary program
// folder. The folder is RXDESK_HOME and the working folder (so the serial error log lands there)
// while the link lives. A rig opened on the port must be destroyed before the link.
class SimLink
{
public:
    explicit SimLink(int port, int model = 0, bool powered = true, SimReceiver::Clock clock = {})
        : port_(port), server_(PortLink(folder_, port), model, powered, std::move(clock))
    {
    }
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    int Port() const { return port_; }
    std::filesystem::path Home() const { return folder_.Path(); }
    SimPtyServer& Server() { return server_; }

    template <class F> decltype(auto) Sim(F&& f) { return server_.WithReceiver(f); }

    // Opens the port with the receiver's line settings and gives the rig the read time-out;
    // false when the port did not open or refused a setting.
    bool OpenOn(RigCore& rig, int readTimeoutMs)
    {
        rig.readTimeoutMs = readTimeoutMs;
        return rig.OpenPort(port_);
    }

    // The commands the stand-in got since the last ClearLog, escaped as its traffic log writes
    // them ("RX\\r"), in order.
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

    void ClearLog()
    {
        Sim([](SimReceiver& rx) { rx.Log().ClearLines(); });
    }

    void Fault(SimFaultKind kind, const std::string& target, int amount = 0, int times = -1)
    {
        Sim([&](SimReceiver& rx) { rx.Faults().Add(kind, target, amount, times); });
    }

private:
    static std::string PortLink(const TempProgramFolder& folder, int port)
    {
        const std::filesystem::path ports = std::filesystem::path(folder.Path()) / "ports";
        std::filesystem::create_directories(ports);
        return (ports / ("COM" + std::to_string(port))).string();
    }

    TempProgramFolder folder_;
    int port_;
    SimPtyServer server_;
};
