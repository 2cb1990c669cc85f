/*
 * Judges a name by its characters alone; the disk is not touched.
 */
#include "data/WavFileName.h"

#include <algorithm>
#include <cctype>

bool WavFileName::IsPlain(std::string_view name)
{
    constexpr std::string_view kExtension = ".wav";
    // The length test also keeps the unsigned subtraction for the tail below from wrapping.
    if (name == "." || name == ".." || name.size() < kExtension.size()) {
        return false;
    }
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        // As a signed char, byte 0xE9 would be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    return plain && std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}
