#pragma once

#include <string_view>

// What a free text may hold to be stored in a list cell. The channel data file writes a row as
// its cells each followed by ",", unquoted: a "," inside a cell would split the row when read.
class FieldText
{
public:
    static constexpr char kSeparator = ',';

    // False when the text holds the file's field separator.
    static bool Storable(std::string_view text) { return text.find(kSeparator) == text.npos; }
};
