#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sim/SimCommandTable.h"
#include "sim/SimFaults.h"
#include "sim/SimModel.h"
#include "sim/SimState.h"
#include "sim/SimTrafficLog.h"

// The stand-in receiver's protocol engine: bytes in, bytes out, on a clock it is given.
// Not thread-safe; SimPtyServer serialises access to it.
//
// Framing: a command is everything up to "\r" (or one of the table's few unterminated ones). While
// on, "\r" alone and unknown commands are answered "?\r\n"; while off, only "ZP00\r" is answered
// (it wakes the receiver). A reply never leaves before its time: TakeOutput hands out what is due
// on the clock.
class SimReceiver
{
public:
    using Clock = std::function<double()>; // monotonic, in ms
    static constexpr std::size_t kMaxCommand = 4096;

    // Without a clock, the steady clock counted from construction.
    explicit SimReceiver(int model = 0, bool powered = true, Clock clock = {});

    SimState& State() { return state_; }
    const SimState& State() const { return state_; }
    const SimModel& Model() const { return SimModel::Get(state_.model); }
    SimCommandTable& Commands() { return commands_; }
    SimFaults& Faults() { return faults_; }
    SimTrafficLog& Log() { return log_; }
    double NowMs() const { return clock_(); }

    // Takes bytes from the line; each complete command is answered (or not) at once.
    void Receive(std::string_view bytes);
    // Bytes whose time has come, in order.
    std::string TakeOutput();
    // When the first queued byte falls due; nothing when no output is waiting.
    std::optional<double> NextOutputAt() const;
    bool HasOutput() const { return !queue_.empty(); }
    // The line was dropped by a fault: nothing goes in or out any more.
    bool Dropped() const { return dropped_; }
    void DropLine();
    // A fault made the receiver fall silent: it takes every command and answers none.
    bool Muted() const { return muted_; }

    // For tests: Receive, then every queued byte whatever its time.
    std::string Exchange(std::string_view bytes);

    // One control line: a fault line (see SimFaults), or one of the receiver's own conditions:
    //   adjust off|on|after   the status reply's "+": none, in the reply, after the reply
    //   card-delay MS         how long the SD card takes to save or load the memory data
    //   sd ...                the card's files and state (see ApplySdControl)
    // False (and why in *error) when the line does not parse.
    bool Control(std::string_view line, std::string* error = nullptr);

private:
    struct Pending
    {
        double dueMs;
        std::string bytes;
    };

    // `command` as received: with its closing "\r" unless it is one of the unterminated ones.
    void Process(const std::string& command, bool terminated);
    SimReply Dispatch(std::string_view text, bool terminated, std::string& notes);
    void Queue(const SimReply& reply, double nowMs);

    SimState state_;
    Clock clock_;
    SimCommandTable commands_;
    SimFaults faults_;
    SimTrafficLog log_;
    std::string input_;
    bool overflow_ = false;
    bool dropped_ = false;
    bool muted_ = false;
    std::deque<Pending> queue_;
};
