#pragma once

// Pumps pending window messages from inside a long operation on the UI thread so the windows stay
// painted. While a pump runs, the view's pre-translation is bypassed and window timers do not
// tick: messages dispatched here reach their windows directly, and nothing re-enters the
// operation that is pumping.
//
// A message box runs a loop of its own. It bypasses the pre-translation as a pump does, but the
// window timers go on ticking under it (polling, recording and the schedule must not wait for
// someone to press OK), except while a long operation holds them (HoldTimers).
class MessagePump
{
public:
    // Dispatches pending messages, at most maxMessages rounds; returns the rounds that did work.
    static int Pump(int maxMessages);
    // The panes' one-message pump inside their own waits.
    static void PumpOne() { Pump(1); }
    // A pump or a message box is dispatching messages for code that waits for it.
    static bool Active() { return pumpDepth_ > 0 || modalDepth_ > 0; }
    // Window timers must not tick now.
    static bool TimersHeld() { return pumpDepth_ > 0 || holdDepth_ > 0; }

    // Marks a stretch of code as pumping without dispatching anything itself.
    class Scope
    {
    public:
        Scope() { ++pumpDepth_; }
        ~Scope() { --pumpDepth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // A message box's own loop.
    class ModalScope
    {
    public:
        ModalScope() { ++modalDepth_; }
        ~ModalScope() { --modalDepth_; }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;
    };

    // A long operation (a connect, a disconnect, a scan-list write) during which no timer may
    // tick, not even under one of its message boxes. Holds nest; the controllers hold through
    // DeskServices (TimerHold for a scope).
    static void HoldTimers() { ++holdDepth_; }
    static void ReleaseTimers() { --holdDepth_; }

private:
    static inline int pumpDepth_ = 0;
    static inline int modalDepth_ = 0;
    static inline int holdDepth_ = 0;
};

// The name the panes use.
inline void PumpOneMessage()
{
    MessagePump::PumpOne();
}
