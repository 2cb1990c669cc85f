#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Polls done until it holds or the limit passes; true when it held. The limit only ends a test
// that is broken: on a loaded machine the wait is merely longer.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(10),
                    std::chrono::milliseconds every = std::chrono::milliseconds(1))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) {
            return done();
        }
        std::this_thread::sleep_for(every);
    }
    return true;
}
