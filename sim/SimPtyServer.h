#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "sim/SimReceiver.h"

// The stand-in receiver on a pseudo-terminal: the slave side is linked at a path (for example
// $RXDESK_HOME/ports/COM1) so the program opens it as a COM port, and a worker thread answers
// on the master side. Everything stops, and the link goes, when the server is destroyed.
class SimPtyServer
{
public:
    // Throws std::runtime_error when the terminal or the link cannot be made, and
    // std::out_of_range for a model that does not exist.
    explicit SimPtyServer(std::string linkPath, int model = 0, bool powered = true,
                          SimReceiver::Clock clock = {});
    ~SimPtyServer();
    SimPtyServer(const SimPtyServer&) = delete;
    SimPtyServer& operator=(const SimPtyServer&) = delete;

    const std::string& LinkPath() const { return linkPath_; }
    const std::string& SlavePath() const { return slavePath_; }

    // Runs f(SimReceiver&) with the worker held off: the way to preset or inspect the state,
    // add commands or faults, and read the traffic log while the server runs.
    template <class F> decltype(auto) WithReceiver(F&& f)
    {
        std::lock_guard lock(mutex_);
        return f(receiver_);
    }

    // A control line (see SimReceiver::Control).
    bool Control(std::string_view line, std::string* error = nullptr);
    bool OpenLog(const std::string& path);
    // Pulls the plug now: the terminal closes and the link is left dangling.
    void DropLine();
    bool LineDropped() const { return lineDropped_; }

private:
    void Run();
    void Wake();
    void CloseMaster();

    std::string linkPath_;
    std::string slavePath_;
    int master_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::mutex mutex_;
    SimReceiver receiver_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> lineDropped_{false};
    std::thread worker_;
};
