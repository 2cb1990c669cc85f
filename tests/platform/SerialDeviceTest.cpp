/*
 * Checks the serial device against a pseudo-terminal: the device opens the slave, and the test
 * plays the receiver on the master. Reads have two limits, an interval that runs from the first
 * byte and a total for the whole read, with 0 switching a limit off. Timing is tested by comparing
 * with limits far apart, so a slow machine does not fail a test easily. The last tests need no
 * terminal pair: they cover refused paths and the decoding of marked parity errors.
 */
#include "platform/serial/SerialDevice.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "tests/common/TempProgramFolder.h"
#include "tests/platform/TestPty.h"

namespace {

using Clock = std::chrono::steady_clock;

// Far above every time-out used below, so a read that waits for the wrong limit shows.
constexpr int kLongMs = 5000;
constexpr auto kWellBeforeLong = std::chrono::milliseconds(kLongMs / 2);

class SerialDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = SerialDevice::Open(pty.SlavePath());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use device
        // unchecked.
        ASSERT_NE(device, nullptr);
    }

    std::string Read(std::size_t n)
    {
        std::string buffer(n, '\0');
        // Read returns how many bytes came, and cutting the buffer to that count drops the unused
        // zeros.
        buffer.resize(device->Read(buffer.data(), n));
        return buffer;
    }

    // Declared before device and so destroyed after it: the slave is closed before its master.
    TestPty pty;
    std::unique_ptr<SerialDevice> device;
};

TEST_F(SerialDeviceTest, ReadReturnsAsSoonAsAllBytesCame)
{
    device->SetReadTimeouts(0, kLongMs);
    pty.Send("abc");
    const auto start = Clock::now();
    EXPECT_EQ(Read(3), "abc");
    EXPECT_LT(Clock::now() - start, kWellBeforeLong);
}

TEST_F(SerialDeviceTest, ReadEndsWhenTheIntervalPassesAfterTheFirstByte)
{
    // Three of ten bytes come, so the read must end after about 40 ms of silence and not after the
    // 5000 ms total.
    device->SetReadTimeouts(40, kLongMs);
    pty.Send("abc");
    const auto start = Clock::now();
    EXPECT_EQ(Read(10), "abc");
    EXPECT_LT(Clock::now() - start, kWellBeforeLong);
}

TEST_F(SerialDeviceTest, IntervalStartsOnlyWithTheFirstByteAndJoinsBursts)
{
    // The first byte comes later than one interval after the read began.
    device->SetReadTimeouts(200, kLongMs);
    // Counting the 200 ms from the call would end the read empty, before the first byte at 300 ms.
    // The second burst follows after 10 ms, well inside the interval, and belongs to the same
    // read.
    std::thread sender([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pty.Send("ab");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pty.Send("cd");
    });
    // EXPECT and not ASSERT: returning early would destroy a thread that is not joined, which ends
    // the whole program.
    EXPECT_EQ(Read(4), "abcd");
    sender.join();
}

TEST_F(SerialDeviceTest, ReadWithoutBytesEndsAtTheTotalTimeout)
{
    device->SetReadTimeouts(20, 50);
    EXPECT_EQ(Read(4), "");
}

TEST_F(SerialDeviceTest, HangUpEndsAReadWithoutLimits)
{
    // Neither limit is set, so with one byte of four only the hang-up can end this read. The byte
    // already received is still returned.
    device->SetReadTimeouts(0, 0);
    pty.Send("x");
    std::thread closer([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.CloseMaster();
    });
    EXPECT_EQ(Read(4), "x");
    closer.join();
    EXPECT_TRUE(device->HungUp());
}

TEST_F(SerialDeviceTest, AHangUpStaysKnownAndASilentLineIsNone)
{
    device->SetReadTimeouts(20, 20);
    // Running out of time with nothing received must not be taken for a hang-up.
    EXPECT_EQ(Read(1), "");
    EXPECT_FALSE(device->HungUp());

    pty.CloseMaster();
    EXPECT_EQ(device->Write("RX\r", 3), 0u);
    EXPECT_TRUE(device->HungUp());
    EXPECT_EQ(Read(1), "");
    EXPECT_TRUE(device->HungUp());
}

TEST_F(SerialDeviceTest, WriteIsBoundedByTheWriteTimeout)
{
    device->SetWriteTimeout(50);
    const std::string flood(1 << 20, 'z'); // more than a pty buffers while nobody reads
    // A write that runs out of time reports the part it sent, so callers must compare the count
    // with the size.
    const std::size_t sent = device->Write(flood.data(), flood.size());
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, flood.size());
}

TEST_F(SerialDeviceTest, OpenIsExclusiveUntilClosed)
{
    EXPECT_EQ(SerialDevice::Open(pty.SlavePath()), nullptr);
    EXPECT_TRUE(device->Close());
    EXPECT_FALSE(device->IsOpen());
    EXPECT_TRUE(device->Close()) << "closing twice is harmless";
    // The new device is a temporary, closed again at the end of this statement.
    EXPECT_NE(SerialDevice::Open(pty.SlavePath()), nullptr);
}

TEST(SerialDeviceOpen, RefusesWhatIsNotATerminal)
{
    TempProgramFolder folder;
    std::ofstream(folder.Path() + "/plain") << "x";
    EXPECT_EQ(SerialDevice::Open(folder.Path() + "/plain"), nullptr);
    EXPECT_EQ(SerialDevice::Open(folder.Path() + "/missing"), nullptr);
    EXPECT_EQ(SerialDevice::Open(folder.Path()), nullptr);
}

TEST(SerialDeviceParity, MarkedErrorsBecomeBlanks)
{
    // The marks are those of termios PARMRK: ff 00 x stands for a damaged byte x and becomes one
    // blank, ff ff for a real ff. Lengths are given because a zero byte would otherwise end the
    // text, and the literals are split so that b is not read as part of the hex number.
    const struct
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"abc", "abc"},
        {std::string("a\xff\xff"
                     "b",
                     4),
         std::string("a\xff"
                     "b",
                     3)},
        {std::string("a\xff\0xb", 5), "a b"},
        {std::string("\xff\0\0", 3), " "}, // a break
    };
    for (const auto& c : cases) {
        std::string data = c.in;
        int state = 0;
        // Decoding works in place and returns the new, never larger length. State 0 afterwards
        // means that no mark is left half read.
        data.resize(SerialDevice::UnmarkParityErrors(data.data(), data.size(), state));
        EXPECT_EQ(data, c.out);
        EXPECT_EQ(state, 0);
    }

    // A mark split over three reads.
    int state = 0;
    std::string out;
    // The same state goes through the three calls. The parts yield "a", nothing and " z": q is the
    // damaged byte that completes the mark.
    for (std::string part : {std::string("a\xff", 2), std::string(1, '\0'), std::string("qz")}) {
        part.resize(SerialDevice::UnmarkParityErrors(part.data(), part.size(), state));
        out += part;
    }
    EXPECT_EQ(out, "a z");
}

} // namespace
