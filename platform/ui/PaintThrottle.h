#pragma once

#include <cstdint>

// Keeps a widget's repaints at most one per interval: a paint wanted sooner after the last one
// waits for the interval to end and goes with whatever else came meanwhile. The times are the
// caller's (milliseconds of any monotonic clock), so the rule is tested without waiting.
class PaintThrottle
{
public:
    static constexpr int kWaiting = -1;

    explicit PaintThrottle(int intervalMs) : intervalMs_(intervalMs) {}

    // A paint is wanted at nowMs: 0 to hand it on at once, else the milliseconds to wait
    // before handing it on; kWaiting when a wait already runs (the paint goes with it).
    int Request(std::int64_t nowMs);
    // A paint was handed on at nowMs; any wait is over.
    void Handed(std::int64_t nowMs);

    bool Waiting() const { return waiting_; }

private:
    int intervalMs_;
    bool handed_ = false;
    bool waiting_ = false;
    std::int64_t lastMs_ = 0;
};
