#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/DeskE2eRig.h"

namespace {

using namespace std::chrono_literals;

const std::string kLost = "The receiver on COM1 does not answer. Disconnected.";

// The lines of one section of a channel data file, its tag and end line left out.
std::vector<std::string> Section(const std::string& file, const std::string& tag)
{
    std::vector<std::string> lines;
    std::istringstream in(file);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "<" + tag + ">") {
            inside = true;
        } else if (inside && line == ".") {
            break;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

class LostReceiverE2eTest : public DeskE2eRig
{
protected:
    // 2,000 channels in bank 00, as the program itself saves them, and a daily memory scan of
    // that bank due as soon as the program can see it.
    void WriteScanFile()
    {
        std::vector<std::string> channels;
        for (int i = 0; i < 2000; ++i) {
            char row[64];
            std::snprintf(row, sizeof row, "%011.6f,00,%03d,FM,,,,,,,,,,OFF,2000,",
                          145.0 + 0.0125 * i, i);
            channels.push_back(row);
        }
        const auto [hour, minute] = NextStartMinute(45);
        char entry[160];
        std::snprintf(entry, sizeof entry,
                      "00,LOCAL,,,,,%02d,%02d,Memory Scan,00,NONE,Day,5,,Ready,", hour, minute);
        WriteChannelFile({{"MEMORY", channels}, {"SCHEDULE", {entry}}});
    }

    std::string Boxes() const { return Read(dir_ / "boxes.log"); }
    // Channels written into the receiver's memory so far.
    int ChannelsWritten() const { return Occurrences(SimLog(), "> MX"); }
};

// The receiver's plug is pulled in the middle of writing a 2,000-channel scan list: the program
// comes back to the user with one message naming the port (not a "Write Error" per channel),
// keeps the channel data file whole, and still answers: it closes as the user asks.
TEST_F(LostReceiverE2eTest, AStandInEndedDuringAScanWriteIsToldOnceAndTheFileIsKept)
{
    WriteScanFile();
    const std::vector<std::string> channels = Section(Read(ChannelFile()), "MEMORY");
    ASSERT_EQ(channels.size(), 2000u);
    StartSim();
    StartDesk();
    // The schedule starts the scan within the minute; its write then runs for a while.
    ASSERT_TRUE(WaitFor([&] { return ChannelsWritten() >= 100; }, 150s)) << SimLog();
    StopSim();

    ASSERT_TRUE(WaitFor([&] { return Occurrences(Boxes(), kLost) > 0; }, 60s)) << Boxes();
    EXPECT_TRUE(DeskRunning());
    EXPECT_EQ(Occurrences(Boxes(), kLost), 1);
    EXPECT_EQ(Occurrences(Boxes(), "Write Error"), 0) << Boxes();
    EXPECT_EQ(Section(Read(ChannelFile()), "MEMORY"), channels);

    EXPECT_EQ(StopDesk(), 0);
    EXPECT_EQ(Occurrences(Boxes(), kLost), 1);
}

} // namespace
