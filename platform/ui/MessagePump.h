#pragma once

// Pumps pending window messages from inside a long operation on the UI thread so the windows stay
// painted. While a pump runs, the view's pre-translation is bypassed and window timers do not
// tick: messages dispatched here reach their windows directly, and nothing re-enters the
// operation that is pumping.
class MessagePump
{
public:
    // Dispatches pending messages, at most maxMessages rounds; returns the rounds that did work.
    static int Pump(int maxMessages);
    // The panes' one-message pump inside their own waits.
    static void PumpOne() { Pump(1); }
    static bool Active() { return depth_ > 0; }

    // Marks a stretch of code as pumping without dispatching anything itself.
    class Scope
    {
    public:
        Scope() { ++depth_; }
        ~Scope() { --depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    static inline int depth_ = 0;
};

// The name the panes use.
inline void PumpOneMessage()
{
    MessagePump::PumpOne();
}
