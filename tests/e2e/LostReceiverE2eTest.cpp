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

// SD Card Record pressed while the receiver leaves the card's commands unanswered: the receiver
// is taken for lost in the middle of the button's handler, whose error used to leave it and end
// the program. The program goes on and says why the connection ended.
TEST_F(LostReceiverE2eTest, SdCardRecordAgainstASilentReceiverLeavesTheProgramRunning)
{
    // The panes where they cover neither the main window's menu nor the SD Card pane.
    std::string environment = "com1\n110000100100000\n-\n";
    for (int slot = 0; slot < 15; ++slot) {
        environment += slot == 9 ? "00800,00600\n" : slot == 0 ? "00000,00000\n" : "00900,00000\n";
    }
    Write(home_ / "rcvenv.qxe", environment);
    StartSim();
    StartDesk(StartDisplay());
    ASSERT_TRUE(WaitPolling()) << SimLog();
    const auto firstWindow = [&](const std::string& search) {
        const std::string found = Xdotool("search --onlyvisible " + search);
        return found.substr(0, found.find('\n'));
    };
    const auto windowCount = [&] {
        return Occurrences(Xdotool("search --onlyvisible --class rxdesk"), "\n");
    };

    // File > SD Card, from the keyboard: the twelfth entry of the File menu.
    const std::string main = firstWindow("--name 'Rxdesk COM'");
    ASSERT_FALSE(main.empty());
    Xdotool("windowfocus --sync " + main);
    const int windows = windowCount();
    Xdotool("key alt+f");
    ASSERT_TRUE(WaitFor([&] { return windowCount() > windows; }, 10s)) << "no File menu";
    Xdotool("key Down Down Down Down Down Down Down Down Down Down Down Return");
    std::string pane;
    ASSERT_TRUE(WaitFor([&] { return !(pane = firstWindow("--name '^SD Card$'")).empty(); }, 10s));
    // Buttons of the pane, in the middle (dialog units 7,194 and 125,194).
    const std::string update = "mousemove --window " + pane + " 48 326 click 1";
    const std::string record = "mousemove --window " + pane + " 210 326 click 1";

    // The card's listing and recording go unanswered; Update makes the listing stale, so
    // Record asks for it again before it records: three silent commands in one handler.
    SimControl("silent SD I\nsilent SD R");
    Xdotool(update);
    ASSERT_TRUE(WaitFor([&] { return SimCount("SD INF\\r") == 2; }, 10s)) << SimLog();
    const int frames = SimCount("FD\\r");
    ASSERT_TRUE(WaitFor([&] { return SimCount("FD\\r") > frames; }, 10s))
        << "the polls did not come back after Update";
    Xdotool(record);

    ASSERT_TRUE(WaitFor([&] { return Occurrences(Boxes(), kLost) > 0 || !DeskRunning(); }, 60s))
        << Boxes() << SimLog();
    ASSERT_TRUE(DeskRunning());
    EXPECT_EQ(SimCount("SD REC 00000000.WAV\\r"), 1) << SimLog();
    EXPECT_EQ(Occurrences(Boxes(), kLost), 1);
    EXPECT_EQ(StopDesk(), 0);
}

} // namespace
