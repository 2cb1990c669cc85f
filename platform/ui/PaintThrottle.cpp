#include "platform/ui/PaintThrottle.h"

int PaintThrottle::Request(std::int64_t nowMs)
{
    if (waiting_) {
        return kWaiting;
    }
    const std::int64_t since = nowMs - lastMs_;
    // A clock that went back counts as a long pause.
    if (!handed_ || since >= intervalMs_ || since < 0) {
        return 0;
    }
    waiting_ = true;
    return static_cast<int>(intervalMs_ - since);
}

void PaintThrottle::Handed(std::int64_t nowMs)
{
    handed_ = true;
    waiting_ = false;
    lastMs_ = nowMs;
}
