#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SimFaultKind
{
    Silent, // the command is lost: no effect, no reply
    Refuse, // the receiver answers "?\r\n" and does nothing
    Short,  // the reply loses its last `amount` bytes
    Delay,  // the reply leaves `amount` ms late
    Drop,   // the line goes dead for good
    Mute,   // the receiver falls silent for good from this command on; the line stays up
    Junk,   // the reply is replaced by `bytes`: a line of another kind, or noise
};

struct SimFaultRule
{
    SimFaultKind kind = SimFaultKind::Silent;
    std::string target; // prefix of the command as received, "\r" included; empty = every one
    int amount = 0;     // bytes for Short, ms for Delay
    int remaining = -1; // commands still to hit; -1 = for ever
    std::string bytes;  // what Junk answers
};

// What the rules that matched one command do to it.
struct SimFaultEffect
{
    bool silent = false;
    bool refuse = false;
    bool drop = false;
    bool mute = false;
    std::optional<std::string> junk; // the reply in place of the receiver's
    std::size_t cutBytes = 0;
    double delayMs = 0.0;
    std::string notes; // for the traffic log: "[silent]" "[short 3]" ...
};

// Fault rules for the stand-in receiver, set from tests or from control lines:
//   silent [TARGET]          refuse [TARGET]          drop [TARGET]
//   mute [TARGET]
//   short [TARGET] K         delay [TARGET] MS        junk [TARGET] BYTES
//   clear
//   next N <one of the above>   (only the next N matching commands)
// TARGET is the start of a command ("RX", "SD PST", "\r" for the ping); "*" or none is every
// command. \r, \n, \\ and \xNN stand for those bytes. Blank lines and "#" lines do nothing.
class SimFaults
{
public:
    void Add(SimFaultKind kind, std::string target = {}, int amount = 0, int times = -1,
             std::string bytes = {});
    void Clear() { rules_.clear(); }
    bool Empty() const { return rules_.empty(); }
    const std::vector<SimFaultRule>& Rules() const { return rules_; }

    // Applies one control line; false (and why in *error) when it does not parse.
    bool Apply(std::string_view line, std::string* error = nullptr);

    // The effect on a command as received ("\r" included); uses up one-shot rules.
    SimFaultEffect Take(std::string_view command);

private:
    std::vector<SimFaultRule> rules_;
};
