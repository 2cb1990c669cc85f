#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/serial/MemorySerialLine.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "sim/SimPtyServer.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLinePeer.h"
#include "tests/common/TempProgramFolder.h"

// The stand-in receiver linked as COM<port> of a temporary program folder. The folder is
// RXDESK_HOME and the working folder (so the serial error log lands there) while the link lives.
//
// By default the line is in memory: the engine answers inside the rig's own write, and a read
// that finds too little lets its time-out pass on the rig's fake clock, so no exchange depends
// on the scheduler. Line::Pty puts the engine behind a real pseudo-terminal instead (for tests
// of the tty path and of separate processes). A rig opened on the port must be destroyed before
// the link.
class SimLink
{
public:
    enum class Line
    {
        Memory,
        Pty
    };

    // Without a clock the engine runs on the fake clock of the rig opened on it (memory), or on
    // the steady clock (pty).
    explicit SimLink(int port, int model = 0, bool powered = true, SimReceiver::Clock clock = {},
                     Line line = Line::Memory)
        : port_(port)
    {
        const std::string link = PortLink(folder_, port);
        if (line == Line::Pty) {
            server_ = std::make_unique<SimPtyServer>(link, model, powered, std::move(clock));
            return;
        }
        if (!clock) {
            clock = [this] { return host_ ? static_cast<double>(host_->nowMs) : passedMs_; };
        }
        receiver_ = std::make_unique<SimReceiver>(model, powered, std::move(clock));
        peer_ = std::make_unique<SimLinePeer>(*receiver_, [this](int ms) { Pass(ms); });
    }
    SimLink(const SimLink&) = delete;
    SimLink& operator=(const SimLink&) = delete;

    int Port() const { return port_; }
    std::filesystem::path Home() const { return folder_.Path(); }
    bool InMemory() const { return receiver_ != nullptr; }

    template <class F> decltype(auto) Sim(F&& f)
    {
        if (receiver_) {
            return f(*receiver_);
        }
        return server_->WithReceiver(f);
    }

    // Makes the rig open this link's port (in memory: the line to the engine) whenever it opens
    // a port, as the connect and the reopen do.
    void Attach(RigCore& rig)
    {
        if (!receiver_) {
            return;
        }
        host_ = dynamic_cast<FakeRigHost*>(&rig.Host());
        rig.Link().SetLineOpener([this](int port) -> std::unique_ptr<SerialDevice> {
            if (port != port_) {
                return nullptr;
            }
            return std::make_unique<MemorySerialLine>(*peer_);
        });
    }

    // Opens the port with the receiver's line settings and gives the rig the read time-out;
    // false when the port did not open or refused a setting.
    bool OpenOn(RigCore& rig, int readTimeoutMs)
    {
        Attach(rig);
        RigStatePreset::Of(rig).link.readTimeoutMs = readTimeoutMs;
        return rig.Link().OpenPort(port_);
    }

    // The commands the stand-in got since the last ClearLog, escaped as its traffic log writes
    // them ("RX\\r"), in order.
    std::vector<std::string> Received()
    {
        std::vector<std::string> commands;
        Sim([&](SimReceiver& rx) { commands = LoggedCommands(rx); });
        return commands;
    }

    // The commands in a stand-in's traffic log, escaped as it writes them, in order.
    static std::vector<std::string> LoggedCommands(SimReceiver& rx)
    {
        std::vector<std::string> commands;
        for (const std::string& line : rx.Log().Lines()) {
            const auto from = line.find("> ");
            const auto to = line.find("  <");
            if (from != std::string::npos && to != std::string::npos) {
                commands.push_back(line.substr(from + 2, to - from - 2));
            }
        }
        return commands;
    }

    // When the stand-in first (or last) took a command its log marks with mark ("[mute]",
    // "[junk]"; "> " marks every command), on its clock; -1 when it took none.
    double FirstMarkedMs(const std::string& mark) { return MarkedMs(mark, false); }
    double LastMarkedMs(const std::string& mark) { return MarkedMs(mark, true); }
    double MarkedMs(const std::string& mark, bool last)
    {
        return Sim([&](SimReceiver& rx) {
            double at = -1.0;
            for (const std::string& line : rx.Log().Lines()) {
                if (line.find(mark) != std::string::npos) {
                    at = std::strtod(line.c_str(), nullptr);
                    if (!last) {
                        break;
                    }
                }
            }
            return at;
        });
    }

    void ClearLog()
    {
        Sim([](SimReceiver& rx) { rx.Log().ClearLines(); });
    }

    void Fault(SimFaultKind kind, const std::string& target, int amount = 0, int times = -1)
    {
        Sim([&](SimReceiver& rx) { rx.Faults().Add(kind, target, amount, times); });
    }

    // A control line, as rxsim takes them from its control file.
    bool Control(const std::string& line)
    {
        return Sim([&](SimReceiver& rx) { return rx.Control(line); });
    }

    // Pulls the plug: nothing goes in or out any more.
    void DropLine()
    {
        if (receiver_) {
            receiver_->DropLine();
        } else {
            server_->DropLine();
        }
    }

    // Milliseconds that reads on the line in memory have waited in all.
    double WaitedMs() const { return waitedMs_; }

    // In memory: the plug is pulled once a read's wait takes the rig's clock to this time.
    void DropWhenClockReaches(std::int64_t ms) { dropAtMs_ = ms; }

private:
    static std::string PortLink(const TempProgramFolder& folder, int port)
    {
        const std::filesystem::path ports = std::filesystem::path(folder.Path()) / "ports";
        std::filesystem::create_directories(ports);
        return (ports / ("COM" + std::to_string(port))).string();
    }

    // A read waited: the rig's fake clock moves on (a real host's time passes for real).
    void Pass(int ms)
    {
        waitedMs_ += ms;
        if (host_) {
            host_->nowMs += ms;
            if (dropAtMs_ >= 0 && host_->nowMs >= dropAtMs_) {
                DropLine();
            }
        } else {
            passedMs_ += ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    }

    TempProgramFolder folder_;
    int port_;
    std::unique_ptr<SimPtyServer> server_;
    std::unique_ptr<SimReceiver> receiver_;
    std::unique_ptr<SimLinePeer> peer_;
    FakeRigHost* host_ = nullptr;
    double passedMs_ = 0.0;
    double waitedMs_ = 0.0;
    std::int64_t dropAtMs_ = -1;
};
