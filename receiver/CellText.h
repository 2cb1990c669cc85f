#pragma once

#include <string>

// How list cells read as numbers inside command texts: only the leading decimal text counts, so a
// cell that holds no number reads as 0. Locale-independent.
class CellText
{
public:
    // The leading decimal integer (blanks and a sign before it allowed), clamped to int.
    static int ToInt(const std::string& cell);
    // The leading decimal number (digits with an optional fraction, no exponent).
    static double ToDouble(const std::string& cell);
    // The leading decimal number times 10, cut toward zero, taken from the digits themselves so
    // that "2.3" gives exactly 23.
    static int ToTenths(const std::string& cell);
    // True when a byte below 0x20 or 0x7F occurs: such text must never reach a command line.
    static bool HasControl(const std::string& text);
    // The text with every control byte shown as '?', for messages.
    static std::string Printable(const std::string& text);
};
