#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "receiver/RigHost.h"

// Host for tests: a clock that only moves when something sleeps, and a record of every beep,
// message and pause. A pause still yields for a moment of real time (at most realPauseCapMs) so
// that a peer on a pseudo-terminal gets to answer.
class FakeRigHost : public RigHost
{
public:
    void Beep() override { ++beeps; }
    void MessageBox(const std::string& text) override { messages.push_back(text); }
    void PumpMessages(int maxMessages) override
    {
        pumped += maxMessages;
        pumpedAtMs.push_back(nowMs);
    }
    void LinkLost() override { ++linksLost; }
    void Sleep(int ms) override;
    std::int64_t NowMs() override { return nowMs; }
    std::int64_t CalendarTime() override { return calendarTime; }

    int beeps = 0;
    int pumped = 0;
    std::vector<std::int64_t> pumpedAtMs; // the clock at each pump
    int linksLost = 0;
    std::vector<std::string> messages;
    std::vector<int> sleeps;
    std::int64_t nowMs = 0;
    std::int64_t calendarTime = 1700000000;
    int realPauseCapMs = 2;
};
