#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// List cells on their way into command texts. Their numbers are read with NumberText.
class CellText
{
public:
    // True when a byte below 0x20 or 0x7F occurs: such text must never reach a command line.
    static bool HasControl(const std::string& text);
    // The text with every control byte shown as '?', for messages.
    static std::string Printable(const std::string& text);

    // True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
    // U+10FFFF), as the lists judge a cell to show it.
    static bool IsUtf8(std::string_view text);
    // At most maxBytes bytes of the text, never half a character: a UTF-8 text is cut before
    // the character that would not fit whole; any other text is one byte a character.
    static std::string Cut(const std::string& text, std::size_t maxBytes);
};
