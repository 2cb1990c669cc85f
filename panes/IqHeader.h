#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 86-byte header of an IQ recording file: RIFF/WAVE with a "rcvr" chunk of receiver data,
// all numbers little-endian. The "rcvr" chunk declares 32 bytes but its data runs to offset 78,
// where "data" starts; readers of these files expect exactly that.
class IqHeader
{
public:
    static constexpr std::size_t kSize = 86;
    // The RIFF size of a file without samples.
    static constexpr std::uint32_t kRiffBase = 78;
    using Bytes = std::array<std::uint8_t, kSize>;

    // A frequency in MHz as whole Hz, truncated; 64 bits hold every frequency.
    static std::int64_t FrequencyHz(double mhz);
    // The header for a file started at startTime (seconds since 1970 UTC) with dataBytes of
    // samples behind it. The frequency field holds the low 32 bits of the Hz; the sizes stop at
    // their largest value.
    static Bytes BuildIqHeader(std::int64_t frequencyHz, std::int64_t startTime,
                               std::uint64_t dataBytes);
};
