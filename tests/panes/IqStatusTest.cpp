/*
 * Checks the text and number formatting behind the IQ recording status: a shortened folder path, a
 * percentage for the disk bar and the complete status text. Each check calls a function of
 * IqStatus directly with literal input, so no recording has to run.
 */
#include "panes/IqStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(IqStatusTest, FolderTextDiskBarAndStatusLines)
{
    const std::string whole(46, 'a');
    EXPECT_EQ(IqStatus::FolderText(whole), whole);
    const std::string longer = "/home/user/recordings/iq/receiver/2024/march/1/";
    ASSERT_EQ(longer.size(), 47u);
    // At 47 bytes the path is one over the limit, so it becomes the first 22 bytes, the 5-byte
    // mark and the last 19, which makes 46 again.
    EXPECT_EQ(IqStatus::FolderText(longer), "/home/user/recordings/ ... eiver/2024/march/1/");

    // A two-byte character across either cut is left out whole, never split.
    const std::string umlaut = "\xC3\xA4"; // 'ä'
    const std::string head = std::string(21, 'h') + umlaut + std::string(30, 'm');
    EXPECT_EQ(IqStatus::FolderText(head), std::string(21, 'h') + " ... " + std::string(19, 'm'));
    // The last 19 bytes would start at the second byte of the umlaut, so the tail shrinks to the
    // 18 letters.
    const std::string tail = std::string(30, 'h') + umlaut + std::string(18, 't');
    EXPECT_EQ(IqStatus::FolderText(tail), std::string(22, 'h') + " ... " + std::string(18, 't'));

    EXPECT_EQ(IqStatus::DiskBar(1.0, 3.0), 67); // 100 - (int)33.3
    EXPECT_EQ(IqStatus::DiskBar(0.0, 3.0), 100);
    EXPECT_EQ(IqStatus::DiskBar(5.0, 0.0), 0);
    // Absurd sizes are clamped before they are converted.
    EXPECT_EQ(IqStatus::DiskBar(1e308, 1e-308), 0);
    EXPECT_EQ(IqStatus::DiskBar(-1e308, 1e-308), 100);
    EXPECT_EQ(IqStatus::DiskBar(std::nan(""), 3.0), 0);

    // Sizes count in powers of ten: 12999999 bytes are cut to 12MB, while 123.4567e9 is rounded to
    // 123.457GB.
    EXPECT_EQ(IqStatus::Text({.folder = "/iq/",
                              .fileName = "0145000000_000.wav",
                              .bytesWritten = 12999999,
                              .freeBytes = 1.5e9,
                              .totalBytes = 123.4567e9,
                              .bufferUsage = 3.14159,
                              .ackTime = 1.0,
                              .phTime = 12.5}),
              "FOLDER: /iq/\r\nFILE: 0145000000_000.wav\r\nSIZE:    12MB\r\n"
              "DISK:    1.500GB /   123.457GB\r\nBUFFER USAGE:  3.14%\r\n"
              "ACK TIME:  1.00(ack)/12.50(ph)");
}

} // namespace
