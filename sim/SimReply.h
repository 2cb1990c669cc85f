#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the receiver sends back for one command: one or more pieces of bytes, each released a
// while after the one before it (a command can answer "start" at once and "Completed" later).
class SimReply
{
public:
    struct Segment
    {
        std::string bytes;
        double delayMs = 0.0; // after the previous segment (the first: after the command)
    };

    static SimReply None() { return SimReply(); }
    static SimReply Bytes(std::string bytes);
    static SimReply Accept() { return Bytes(" \r\n"); }
    static SimReply Refuse() { return Bytes("?\r\n"); }
    static SimReply Line(std::string_view text);
    // letters + value + "\r\n", which must come to exactly `length` bytes; a mismatch is a bug
    // in the stand-in and throws std::logic_error (the dispatcher refuses and logs it).
    static SimReply Fixed(std::string_view letters, std::string_view value, std::size_t length);
    // Exactly `bytes`, which must be `length` long (same check as Fixed).
    static SimReply Exact(std::string bytes, std::size_t length);

    SimReply& Then(std::string bytes, double delayMs);
    SimReply& PowerOffAfter()
    {
        powerOff_ = true;
        return *this;
    }

    bool PowersOff() const { return powerOff_; }
    const std::vector<Segment>& Segments() const { return segments_; }
    std::string Joined() const;

    // Fault injection: lose the last k bytes, and hold the whole reply back by d ms.
    void CutTail(std::size_t k);
    void DelayBy(double ms);

private:
    std::vector<Segment> segments_;
    bool powerOff_ = false;
};
