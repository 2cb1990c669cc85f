/*
 * Checks the requests an IQ device sends, the device that refuses them, and the file helpers of
 * the IQ folder. RecordingIqDevice keeps each request as control code, input bytes and data, so
 * the tests can compare exact bytes without hardware.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/iq/IqFolder.h"
#include "platform/iq/NullIqDevice.h"
#include "platform/iq/RecordingIqDevice.h"
#include "tests/common/TempProgramFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(IqDeviceTest, RequestsCarryTheirControlCodesAndAFullyZeroedBulkHeader)
{
    RecordingIqDevice device;
    // Six data bytes give the header 02 00 00 00 06 00 00 00: the first argument and then the
    // length, each followed by zeros up to four bytes.
    const Bytes data = {0x5A, 0xA5, 0x00, 0x02, 0x41, 0x45};
    EXPECT_EQ(device.BulkWrite(2, data), 0);
    EXPECT_EQ(device.StopCapture(0x86), 0);
    const std::vector<RecordingIqDevice::Request> expected = {
        {0x228001, {0x02, 0, 0, 0, 0x06, 0, 0, 0}, data},
        {0x228014, {0x86}, {}},
    };
    EXPECT_EQ(device.requests, expected);

    // A length over one byte is little-endian.
    const Bytes longer(0x0302, 0xEE);
    device.BulkWrite(7, longer);
    EXPECT_EQ(device.requests.back().input, (Bytes{0x07, 0, 0, 0, 0x02, 0x03, 0, 0}));

    // Errors are set per control code, and the call hands the stored one back unchanged.
    device.errors[IqDevice::kStopCaptureCode] = EIO;
    EXPECT_EQ(device.StopCapture(0x86), EIO);
}

TEST(IqDeviceTest, TheProgramsDeviceIsNeverValidAndRefusesEverything)
{
    NullIqDevice device;
    EXPECT_FALSE(device.Valid());
    EXPECT_NE(device.BulkWrite(2, Bytes{1}), 0);
    EXPECT_NE(device.StopCapture(0x86), 0);
    EXPECT_FALSE(device.Close());
}

TEST(IqDeviceTest, ANameIsTakenByAnUnreadableFileOrADanglingLink)
{
    TempProgramFolder folder;
    const std::filesystem::path root = folder.Path();
    const std::string locked = (root / "locked.wav").string();
    std::ofstream(locked) << "keep";
    ::chmod(locked.c_str(), 0);
    // A plain existence test follows the link and would report this name as free, although the
    // folder entry is there.
    std::filesystem::create_symlink(root / "nowhere", root / "dangling.wav");

    EXPECT_TRUE(IqFolder::Exists(locked));
    EXPECT_TRUE(IqFolder::Exists((root / "dangling.wav").string()));
    EXPECT_FALSE(IqFolder::Exists((root / "free.wav").string()));

    const IqFolder::Space space = IqFolder::DiskSpace(root.string());
    EXPECT_GT(space.totalBytes, 0.0);
    EXPECT_LE(space.freeBytes, space.totalBytes);
    // A folder that cannot be queried yields zero and does not throw.
    EXPECT_EQ(IqFolder::DiskSpace((root / "missing").string()).totalBytes, 0.0);
}

} // namespace
