#pragma once

#include <string>

// List cells on their way into command texts. Their numbers are read with NumberText.
class CellText
{
public:
    // True when a byte below 0x20 or 0x7F occurs: such text must never reach a command line.
    static bool HasControl(const std::string& text);
    // The text with every control byte shown as '?', for messages.
    static std::string Printable(const std::string& text);
};
