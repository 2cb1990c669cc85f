#pragma once

#include <string>
#include <string_view>

// Number <-> text conversions of the data files. They never look at the user's locale: a
// decimal point is always ".", whatever LC_NUMERIC says.
class NumberText
{
public:
    // The leading decimal number of the text as the C library's atof reads it (blanks skipped,
    // optional sign, digits, fraction, exponent); 0 when the text starts with no number.
    // Non-finite results read as 0.
    static double LeadingDouble(std::string_view text);

    // The leading integer of the text as atoi reads it; 0 when there is none. Saturates at the
    // int range instead of overflowing.
    static int LeadingInt(std::string_view text);

    // printf's "%0<width>.<precision>f" (zeroPad) or "%<width>.<precision>f" in the C locale.
    static std::string Fixed(double value, int width, int precision, bool zeroPad);

    // printf's "%0<width>d".
    static std::string ZeroPadded(long long value, int width);

    // Frequencies in MHz: "%011.6f" of the text's leading number.
    static std::string Frequency(std::string_view text);
};
