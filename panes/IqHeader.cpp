/*
 * Builds the header of an IQ recording as a RIFF/WAVE file, with a format chunk, a "rcvr" chunk
 * holding frequency and start time, and the head of the data chunk. Fields go to fixed offsets in
 * a zeroed array, numbers with the lowest byte first. Sizes beyond 32 bits are capped instead of
 * wrapping round.
 */
#include "panes/IqHeader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint32_t kSampleRate = 1125000;
constexpr std::uint32_t kBytesPerSecond = 9000000;
constexpr std::uint32_t kRcvrDeclaredBytes = 32;
constexpr std::uint32_t kRcvrBlockWord = 512;

class Writer
{
public:
    explicit Writer(IqHeader::Bytes& bytes) : bytes_(bytes) {}
    // The array type admits only four-letter tags, and the terminating zero is not copied.
    void Text(std::size_t at, const char (&text)[5]) { std::memcpy(&bytes_[at], text, 4); }
    void Le(std::size_t at, std::uint64_t value, int width)
    {
        // Lowest byte first on any host: 1125000 is 0x112A88 and is stored as 88 2A 11 00.
        for (int i = 0; i < width; ++i) {
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

private:
    IqHeader::Bytes& bytes_;
};

std::uint32_t Saturated(std::uint64_t value)
{
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

std::int64_t IqHeader::FrequencyHz(double mhz)
{
    // Fractions of a hertz are dropped. The limit of 9.0e18 lies below the largest 64-bit value,
    // so the cast further down is always defined.
    const double hz = std::trunc(mhz * 1000000.0);
    // Frequency texts come from the receiver: anything unreadable names no frequency.
    if (!std::isfinite(hz) || std::fabs(hz) >= 9.0e18) {
        return 0;
    }
    return static_cast<std::int64_t>(hz);
}

IqHeader::Bytes IqHeader::BuildIqHeader(std::int64_t frequencyHz, std::int64_t startTime,
                                        std::uint64_t dataBytes)
{
    Bytes bytes{};
    Writer w(bytes);
    w.Text(0, "RIFF");
    const bool huge = dataBytes > std::numeric_limits<std::uint32_t>::max();
    // The sum is formed in 64 bits and then capped, so data just under the 32-bit limit cannot
    // wrap to a small size.
    w.Le(4, Saturated(huge ? dataBytes : kRiffBase + dataBytes), 4);
    w.Text(8, "WAVE");
    w.Text(12, "fmt ");
    w.Le(16, 16, 4);
    w.Le(20, 1, 2); // PCM
    w.Le(22, 2, 2); // I and Q
    w.Le(24, kSampleRate, 4);
    // The sample rate times the block size: 1125000 times 8 bytes. The three values must change
    // together.
    w.Le(28, kBytesPerSecond, 4);
    w.Le(32, 8, 2);  // block size
    w.Le(34, 32, 2); // bits per sample
    w.Text(36, "rcvr");
    w.Le(40, kRcvrDeclaredBytes, 4);
    w.Le(44, static_cast<std::uint64_t>(frequencyHz) & 0xFFFFFFFFu, 4);
    w.Le(48, 0, 4);
    w.Le(52, static_cast<std::uint64_t>(startTime), 8);
    w.Le(60, kRcvrBlockWord, 4);
    // 64 to 77 stay zero.
    w.Text(78, "data");
    w.Le(82, Saturated(dataBytes), 4);
    return bytes;
}
