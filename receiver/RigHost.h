#pragma once

#include <cstdint>
#include <string>

// What the receiver object needs from its surroundings: the user (beep, message box, the message
// pump) and the clock. The GUI gives it one over Qt; tests give it a fake clock.
class RigHost
{
public:
    virtual ~RigHost() = default;

    virtual void Beep() = 0;
    virtual void MessageBox(const std::string& text) = 0;
    // Lets up to maxMessages pending UI messages run.
    virtual void PumpMessages(int maxMessages) = 0;
    virtual void Sleep(int ms) = 0;
    // Monotonic process clock in milliseconds.
    virtual std::int64_t NowMs() = 0;
    // Calendar time in seconds since the epoch (time stamps, log rows).
    virtual std::int64_t CalendarTime() = 0;
    // Shows (true) and ends (false) the wait cursor around a long wait; nothing by default.
    virtual void ShowBusy(bool) {}
    // The receiver object has just taken the link for lost (RIGERR_LINK_LOST is on its way up).
    // Called once per loss, from inside the operation that noticed it.
    virtual void LinkLost() {}
};
