/*
 * Converts between numbers and text without the locale, using from_chars and to_chars where the C
 * functions would follow LC_NUMERIC. Readers skip blanks and take the sign themselves, then stop
 * at the first character that does not fit. Writers format the magnitude alone and leave sign and
 * filling to PadLeft. Bad input gives 0 or a clamped value, not an error, so a caller cannot tell
 * "0" from text without a number.
 */
#include "data/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace {

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    return text.substr(i);
}

// The sign counts towards the width. Zeros go after it and blanks before it: -5 at width 4 gives
// "-005" or "  -5". Text already wide enough is never cut.
std::string PadLeft(std::string digits, bool negative, int width, bool zeroPad)
{
    const std::size_t total = digits.size() + (negative ? 1 : 0);
    const std::size_t fill = width > 0 && total < static_cast<std::size_t>(width)
                                 ? static_cast<std::size_t>(width) - total
                                 : 0;
    std::string out;
    out.reserve(total + fill);
    if (zeroPad) {
        if (negative)
            out += '-';
        out.append(fill, '0');
    } else {
        out.append(fill, ' ');
        if (negative)
            out += '-';
    }
    out += digits;
    return out;
}

} // namespace

double NumberText::LeadingDouble(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan"; a frequency like that is garbage.
    if (text.empty() || !(text[0] == '.' || (text[0] >= '0' && text[0] <= '9')))
        return 0.0;
    double value = 0.0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Too large or too small for a double, such as "1e999".
    if (result.ec == std::errc::result_out_of_range)
        return 0.0;
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

int NumberText::LeadingInt(std::string_view text)
{
    text = SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stopping at INT_MAX + 1 keeps a long run of digits from overflowing, and still lets
        // "-2147483648" come out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string NumberText::Fixed(double value, int width, int precision, bool zeroPad)
{
    if (!std::isfinite(value))
        value = 0.0;
    // signbit also sees the sign of -0.0, which printf writes as well.
    const bool negative = std::signbit(value);
    // The largest double has 309 digits before the point, which leaves room for 90 decimals. If
    // the result does not fit, the text falls back to "0".
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::fixed, precision);
    std::string digits =
        result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
    return PadLeft(std::move(digits), negative, width, zeroPad);
}

std::string NumberText::ZeroPadded(long long value, int width)
{
    const bool negative = value < 0;
    // Negating as unsigned is defined even for the smallest long long, whose magnitude has no
    // signed form.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    return PadLeft(std::to_string(magnitude), negative, width, true);
}

std::string NumberText::Frequency(std::string_view text)
{
    // "145.5" becomes "0145.500000"; the fixed width makes equal frequencies equal as text.
    return Fixed(LeadingDouble(text), 11, 6, true);
}
