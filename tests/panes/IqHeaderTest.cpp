/*
 * Compares IqHeader's output with a known header byte for byte, then checks its fields at the
 * edges of 32 bits.
 */
#include "panes/IqHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tests/panes/IqHeaderBytes.h"

namespace {

using Bytes = IqBytes;

Bytes HeaderBytes(std::int64_t hz, std::int64_t start, std::uint64_t data)
{
    const IqHeader::Bytes header = IqHeader::BuildIqHeader(hz, start, data);
    return Bytes(header.begin(), header.end());
}

TEST(IqHeaderTest, GoldenBytesAndTheSizesAfterSamples)
{
    EXPECT_EQ(IqHeader::FrequencyHz(145.0), 145000000);
    EXPECT_EQ(HeaderBytes(145000000, 1700000000, 0), kGoldenHeader);

    // Only the two sizes change with the samples.
    Bytes after = kGoldenHeader;
    // The RIFF size leaves out its own first 8 bytes: 86 - 8 = 78, plus 1000 bytes of samples is
    // 1078, or 0x0436 with the low byte first.
    const Bytes riff = {0x36, 0x04, 0, 0}; // 1078
    const Bytes data = {0xE8, 0x03, 0, 0}; // 1000
    std::copy(riff.begin(), riff.end(), after.begin() + 4);
    std::copy(data.begin(), data.end(), after.begin() + 82);
    EXPECT_EQ(HeaderBytes(145000000, 1700000000, 1000), after);
}

TEST(IqHeaderTest, LargeFrequenciesAndSizesNeitherOverflowNorWrap)
{
    // 3000 MHz does not fit 31 bits: the field keeps its low 32 bits.
    const std::int64_t hz = IqHeader::FrequencyHz(3000.0);
    EXPECT_EQ(hz, 3000000000);
    EXPECT_EQ(U32At(HeaderBytes(hz, 0, 0), 44), 3000000000u);
    // 2147483648 is 2^31, the first value a signed 32-bit integer cannot hold.
    EXPECT_EQ(IqHeader::FrequencyHz(2147.483648), 2147483648);

    // Sizes stop at their largest value.
    const Bytes near = HeaderBytes(0, 0, 0xFFFFFFFFull - 10);
    EXPECT_EQ(U32At(near, 4), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(near, 82), 0xFFFFFFFFu - 10);
    const Bytes over = HeaderBytes(0, 0, 6000000000ull);
    EXPECT_EQ(U32At(over, 4), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(over, 82), 0xFFFFFFFFu);
}

} // namespace
