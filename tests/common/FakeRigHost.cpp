/*
 * Records each pause, then moves the fake clock by its full length.
 */
#include "tests/common/FakeRigHost.h"

#include <algorithm>
#include <chrono>
#include <thread>

void FakeRigHost::Sleep(int ms)
{
    sleeps.push_back(ms);
    if (ms > 0) {
        nowMs += ms;
        // Sleep(500) adds 500 to nowMs but blocks for 2 ms by default.
        const int real = std::min(ms, realPauseCapMs);
        if (real > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(real));
        }
    }
}
