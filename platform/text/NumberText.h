#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The one place where numbers are read from and written to text: receiver replies and commands,
// list cells and the data files. Nothing here looks at the user's locale: a decimal point is
// always ".", whatever LC_NUMERIC says. The receiver and the data layers both use it, so it sits
// below them and needs the standard library only.
class NumberText
{
public:
    // The leading decimal number of the text as the C library's atof reads it (blanks skipped,
    // optional sign, digits, fraction, exponent); 0 when the text starts with no number.
    // Non-finite results read as 0.
    static double LeadingDouble(std::string_view text);

    // As LeadingDouble without an exponent: blanks, a sign, digits and an optional fraction.
    // For receiver replies and list cells, where "1e3" is 1 and not 1000; frequency texts are
    // read through Mhz.
    static double LeadingDecimal(std::string_view text);

    // The leading integer of the text as atoi reads it; 0 when there is none. Saturates at the
    // int range instead of overflowing.
    static int LeadingInt(std::string_view text);

    // True when LeadingInt finds digits: blanks, an optional sign, then a digit.
    static bool HasLeadingInt(std::string_view text);

    // The leading decimal number times 10, cut toward zero, taken from the digits themselves so
    // that "2.3" gives exactly 23. Saturates at the int range.
    static int LeadingTenths(std::string_view text);

    // The digits the text starts with (no blanks, no sign); 0 without any. Saturates at the
    // int64 range.
    static std::int64_t LeadingDigits(std::string_view text);

    // printf's "%0<width>.<precision>f" (zeroPad) or "%<width>.<precision>f" in the C locale.
    // Non-finite values print as 0.
    static std::string Fixed(double value, int width, int precision, bool zeroPad);

    // printf's "%+0<width>.<precision>f": a sign always, zeros after it.
    static std::string SignedFixed(double value, int width, int precision);

    // printf's "%0<width>d".
    static std::string ZeroPadded(long long value, int width);

    // Frequencies in MHz: "%011.6f" of Mhz(text), or of the value.
    static std::string Frequency(std::string_view text);
    static std::string Frequency(double mhz);
};

// The MHz of a frequency text: a band's frequency, the band scope's bounds and span, the offset,
// a frequency cell or a typed frequency. Its leading decimal number: the receiver and the files
// write "%011.6f", so an exponent is never part of a frequency.
inline double Mhz(std::string_view frequencyText)
{
    return NumberText::LeadingDecimal(frequencyText);
}
