/*
 * Converts text to numbers and back without consulting a locale. Apart from LeadingDigits, the
 * readers that return a number strip blanks and one sign with TakeBlanksAndSign, parse the rest as
 * a magnitude and put the sign back last. Integers go through TakeDigits, which clamps; doubles go
 * through std::from_chars, where a failure reads as 0. The writers format the magnitude alone and
 * leave sign, width and padding to PadLeft.
 */
#include "platform/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Drops the blanks and the sign in front of a number; true when the sign was '-'.
bool TakeBlanksAndSign(std::string_view& text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    text.remove_prefix(i);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    return negative;
}

// The digits at the start of text as a magnitude no larger than limit; text keeps the rest.
long long TakeDigits(std::string_view& text, long long limit)
{
    long long value = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // Testing before multiplying avoids overflow: with limit 2147483647 and value 214748364, a
        // 7 still fits but an 8 gives limit. From then on the value stays at limit while the
        // remaining digits are still consumed.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    text.remove_prefix(i);
    return value;
}

// Zeros go between sign and digits, blanks before the sign: "12.5" with '-' and width 8 gives
// "-00012.5" when zero-padded. Longer text is not cut, and a width of 0 or less adds nothing.
std::string PadLeft(std::string digits, char sign, int width, bool zeroPad)
{
    const std::size_t total = digits.size() + (sign != '\0' ? 1 : 0);
    const std::size_t fill = width > 0 && total < static_cast<std::size_t>(width)
                                 ? static_cast<std::size_t>(width) - total
                                 : 0;
    std::string out;
    out.reserve(total + fill);
    if (!zeroPad)
        out.append(fill, ' ');
    if (sign != '\0')
        out += sign;
    if (zeroPad)
        out.append(fill, '0');
    out += digits;
    return out;
}

std::string FixedDigits(double value, int precision)
{
    // The largest double has 309 digits before the point, which leaves room for 90 decimals; if
    // the buffer is too small, to_chars fails and "0" is returned.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::fixed, precision);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

} // namespace

double NumberText::LeadingDouble(std::string_view text)
{
    const bool negative = TakeBlanksAndSign(text);
    // from_chars would also take "inf" and "nan"; a frequency like that is garbage.
    if (text.empty() || !(text[0] == '.' || IsDigit(text[0])))
        return 0.0;
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

double NumberText::LeadingDecimal(std::string_view text)
{
    const bool negative = TakeBlanksAndSign(text);
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
    }
    double value = 0.0;
    // The range ends before any exponent, so "1e3" gives 1; for "+-5" it is empty, which
    // from_chars rejects, giving 0.
    const auto result =
        std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

int NumberText::LeadingInt(std::string_view text)
{
    const bool negative = TakeBlanksAndSign(text);
    // The limit is one above INT_MAX so that "-2147483648" keeps its full magnitude; positive
    // values are cut back to INT_MAX below.
    const long long value = TakeDigits(text, static_cast<long long>(INT_MAX) + 1);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

bool NumberText::HasLeadingInt(std::string_view text)
{
    TakeBlanksAndSign(text);
    return !text.empty() && IsDigit(text[0]);
}

int NumberText::LeadingTenths(std::string_view text)
{
    const bool negative = TakeBlanksAndSign(text);
    // Clamping to INT_MAX first keeps the product within long long. "-2.35" gives 20, then 23, and
    // returns -23; ".5" gives 5.
    long long value = TakeDigits(text, INT_MAX) * 10;
    if (text.size() >= 2 && text[0] == '.' && IsDigit(text[1]))
        value += text[1] - '0';
    value = std::min<long long>(value, INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

std::int64_t NumberText::LeadingDigits(std::string_view text)
{
    return TakeDigits(text, INT64_MAX);
}

std::string NumberText::Fixed(double value, int width, int precision, bool zeroPad)
{
    if (!std::isfinite(value))
        value = 0.0;
    // signbit also catches -0.0, and a small negative value that rounds to zero keeps its '-', as
    // in printf.
    return PadLeft(FixedDigits(value, precision), std::signbit(value) ? '-' : '\0', width, zeroPad);
}

std::string NumberText::SignedFixed(double value, int width, int precision)
{
    if (!std::isfinite(value))
        value = 0.0;
    return PadLeft(FixedDigits(value, precision), std::signbit(value) ? '-' : '+', width, true);
}

std::string NumberText::ZeroPadded(long long value, int width)
{
    const bool negative = value < 0;
    // Negating in unsigned arithmetic is defined even for the lowest long long, whose magnitude
    // has no signed counterpart.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    return PadLeft(std::to_string(magnitude), negative ? '-' : '\0', width, true);
}

std::string NumberText::Frequency(std::string_view text)
{
    return Frequency(Mhz(text));
}

std::string NumberText::Frequency(double mhz)
{
    // 145.5 becomes "0145.500000".
    return Fixed(mhz, 11, 6, true);
}
