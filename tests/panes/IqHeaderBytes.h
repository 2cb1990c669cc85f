/*
 * Holds the expected header bytes and a field reader shared by the IQ header and recorder tests.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using IqBytes = std::vector<std::uint8_t>;

// 86 bytes: 145 MHz, started 1700000000 (0x6553F100), no samples.
inline const IqBytes kGoldenHeader = {
    'R',  'I',  'F',  'F', 78,  0,   0,   0,    'W',  'A',  'V',  'E',  'f',  'm',  't',
    ' ',  16,   0,    0,   0,   1,   0,   2,    0,    0x88, 0x2A, 0x11, 0x00, 0x40, 0x54,
    0x89, 0x00, 8,    0,   32,  0,   'r', 'c',  'v',  'r',  32,   0,    0,    0,    0x40,
    0x86, 0xA4, 0x08, 0,   0,   0,   0,   0x00, 0xF1, 0x53, 0x65, 0,    0,    0,    0,
    0x00, 0x02, 0,    0,   0,   0,   0,   0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    0,    'd', 'a', 't', 'a', 0,    0,    0,    0};

// The little-endian 32-bit field at a byte offset.
inline std::uint32_t U32At(const IqBytes& bytes, std::size_t at)
{
    // The caller must keep at + 3 inside the vector, as at() checks the first index only. Each
    // byte is widened before its shift, so a high top byte cannot overflow a signed int. Example:
    // 36 04 00 00 gives 0x36 + 0x400 = 1078.
    return static_cast<std::uint32_t>(bytes.at(at)) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
