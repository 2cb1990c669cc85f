#pragma once

#include <cstddef>
#include <string_view>

// What a free text may hold to be stored in a list cell. The channel data file writes a row as
// its cells each followed by ",", unquoted: a "," inside a cell would split the row when read.
class FieldText
{
public:
    static constexpr char kSeparator = ',';
    // The bytes a typed free text may take: a row line of the channel data file holds at most
    // 2047 characters with its line end, and one free text beside the row's other cells fits.
    static constexpr std::size_t kMaxBytes = 1024;

    // False when the text holds the file's field separator.
    static bool Storable(std::string_view text) { return text.find(kSeparator) == text.npos; }

    // The first count characters of a UTF-8 text; a character is never cut in two.
    static std::string_view FirstCharacters(std::string_view text, std::size_t count)
    {
        std::size_t end = 0;
        for (std::size_t seen = 0; end < text.size(); ++end) {
            // A continuation byte (10xxxxxx) belongs to the character before it.
            if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count) {
                break;
            }
        }
        return text.substr(0, end);
    }
};
