#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/DeskE2eRig.h"

namespace {

using namespace std::chrono_literals;

class ScheduleE2eTest : public DeskE2eRig
{
protected:
    // A daily entry due in the minute the program can first see it.
    static std::string DueEntry(const std::string& action, const std::string& target,
                                const std::string& recording)
    {
        const auto [hour, minute] = NextStartMinute(45);
        char row[160];
        std::snprintf(row, sizeof row, "00,LOCAL,,,,,%02d,%02d,%s,%s,%s,Day,5,,Ready,", hour,
                      minute, action.c_str(), target.c_str(), recording.c_str());
        return row;
    }

    // The WAV files in the program folder.
    std::vector<std::filesystem::path> WavFiles() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(home_)) {
            if (entry.path().extension() == ".wav") {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    static std::uint32_t Le32(const std::string& bytes, std::size_t at)
    {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        }
        return v;
    }
};

TEST_F(ScheduleE2eTest, EntryStartsAMemoryScanOfItsBank)
{
    WriteChannelFile(
        {{"MEMORY",
          {"0145.125000,00,000,FM,,,,,,,,,,,,,,", "0433.920000,00,001,FM,,,,,,,,,,,,,,",
           "0144.800000,01,000,FM,,,,,,,,,,,,,,"}},
         {"SCHEDULE", {DueEntry("Memory Scan", "00", "NONE")}}});
    StartSim();
    StartDesk();
    ASSERT_TRUE(WaitPolling());
    ASSERT_TRUE(WaitFor([&] { return SimCount("MS00\\r") > 0; }, 100s));

    // Bank 00's two channels were written into the receiver's memory, then scanned.
    const std::vector<std::string> commands = SimCommands();
    const auto scan = std::find(commands.begin(), commands.end(), "MS00\\r");
    int written = 0;
    for (auto c = commands.begin(); c != scan; ++c) {
        if (c->rfind("MX", 0) == 0) {
            ++written;
            EXPECT_EQ(c->find("0144.800000"), std::string::npos) << *c;
        }
    }
    EXPECT_EQ(written, 2);
    // Scanning: the polls are the hit polls of the scan state now.
    const int status = SimCount("RX\\r");
    EXPECT_TRUE(WaitFor([&] { return SimCount("RX\\r") > status + 2; }, 10s));
    const int frames = SimCount("FD\\r");
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(SimCount("FD\\r"), frames);
}

TEST_F(ScheduleE2eTest, WavEntryRecordsTheLineInWhileTheSquelchIsOpen)
{
    // 145.125 MHz carries a signal: the squelch opens once the entry has tuned there.
    WriteChannelFile({{"SCHEDULE", {DueEntry("VFO", "0145.125000", "WAV")}}});
    StartSim();
    StartDesk({{"RXDESK_TEST_LINE_IN", "90,100"}}); // a second of byte 90 every 100 ms
    ASSERT_TRUE(WaitPolling());
    ASSERT_TRUE(WaitFor([&] { return !WavFiles().empty(); }, 100s));
    const std::filesystem::path wav = WavFiles().front();
    const std::string name = wav.filename().string();
    EXPECT_EQ(name.rfind("0145_125000-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("0145_125000-YYYYMMDDhhmmss.wav").size()) << name;
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::file_size(wav) > 46 + 3 * 8000; }, 10s));

    // Leaving the program finishes the file: whole seconds of what the line carried.
    EXPECT_EQ(StopDesk(), 0);
    const std::string bytes = Read(wav);
    ASSERT_GE(bytes.size(), 46u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(bytes, 16), 18u);
    EXPECT_EQ(bytes.substr(38, 4), "data");
    const std::uint32_t data = Le32(bytes, 42);
    EXPECT_EQ(data, bytes.size() - 46);
    EXPECT_GE(data, 3u * 8000);
    EXPECT_EQ(data % 8000, 0u);
    EXPECT_EQ(std::count(bytes.begin() + 46, bytes.end(), char{90}), static_cast<long>(data));
}

} // namespace
