#pragma once

#include <atomic>

// Guards the capture device's control requests between the UI thread and the capture side's
// threads. Taken by polling, so a waiter can give up after its own time limit; only the holder
// may unlock it.
class IqDeviceLock
{
public:
    bool TryLock()
    {
        bool expected = false;
        return held_.compare_exchange_strong(expected, true, std::memory_order_acquire);
    }
    void Unlock() { held_.store(false, std::memory_order_release); }
    bool Locked() const { return held_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> held_{false};
};
