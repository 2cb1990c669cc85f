#include <string>
#include <vector>

#include "tests/e2e/DeskE2eRig.h"

namespace {

using namespace std::chrono_literals;

class PollingE2eTest : public DeskE2eRig
{
};

TEST_F(PollingE2eTest, IdleVfoPollsBandScopeAndLevelEveryTickAndTheRestInItsCycle)
{
    StartSim();
    StartDesk();
    ASSERT_TRUE(WaitPolling());
    // Count over a stretch of idle polling, away from the connect's own traffic.
    std::this_thread::sleep_for(1s);
    // All from one read of the log, so no tick falls between two of the counts.
    const auto counts = [&] {
        const std::string log = SimLog();
        std::vector<int> n;
        for (const char* command : {"FD\\r", "LM\\r", "RX\\r", "SD PST\\r", "IF\\r"}) {
            n.push_back(SimLogCount(log, command));
        }
        return n;
    };
    const auto start = std::chrono::steady_clock::now();
    const std::vector<int> before = counts();
    // Wait for a number of ticks rather than a time, so a loaded machine only makes it slower.
    ASSERT_TRUE(WaitFor([&] { return SimCount("FD\\r") - before[0] >= 30; }, 60s));
    const std::vector<int> after = counts();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int frames = after[0] - before[0];
    // The 100 ms timer never ticks faster than its period.
    EXPECT_LE(frames, static_cast<int>(elapsed / 100ms) + 2);
    EXPECT_NEAR(after[1] - before[1], frames, 2);
    // Status, SD card status and IF band once per ten ticks each.
    for (int i = 2; i < 5; ++i) {
        EXPECT_NEAR(after[i] - before[i], frames / 10.0, 1.5) << i;
    }
}

} // namespace
