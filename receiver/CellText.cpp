#include "receiver/CellText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the number starts (after blanks) and whether it is negative; `at` ends on the first digit
// or dot.
bool SkipToNumber(const std::string& cell, std::size_t& at)
{
    at = 0;
    while (at < cell.size() && IsBlank(cell[at])) {
        ++at;
    }
    bool negative = false;
    if (at < cell.size() && (cell[at] == '+' || cell[at] == '-')) {
        negative = cell[at] == '-';
        ++at;
    }
    return negative;
}

} // namespace

int CellText::ToInt(const std::string& cell)
{
    std::size_t at = 0;
    const bool negative = SkipToNumber(cell, at);
    long long value = 0;
    for (; at < cell.size() && IsDigit(cell[at]); ++at) {
        value = value * 10 + (cell[at] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

double CellText::ToDouble(const std::string& cell)
{
    std::size_t at = 0;
    const bool negative = SkipToNumber(cell, at);
    std::size_t end = at;
    while (end < cell.size() && IsDigit(cell[end])) {
        ++end;
    }
    if (end < cell.size() && cell[end] == '.') {
        ++end;
        while (end < cell.size() && IsDigit(cell[end])) {
            ++end;
        }
    }
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(cell.data() + at, cell.data() + end, value, std::chars_format::fixed);
    if (result.ec != std::errc{}) {
        return 0.0;
    }
    return negative ? -value : value;
}

int CellText::ToTenths(const std::string& cell)
{
    std::size_t at = 0;
    const bool negative = SkipToNumber(cell, at);
    long long value = 0;
    for (; at < cell.size() && IsDigit(cell[at]); ++at) {
        value = std::min<long long>(value * 10 + (cell[at] - '0'), INT_MAX);
    }
    value *= 10;
    if (at + 1 < cell.size() && cell[at] == '.' && IsDigit(cell[at + 1])) {
        value += cell[at + 1] - '0';
    }
    value = std::min<long long>(value, INT_MAX);
    return static_cast<int>(negative ? -value : value);
}

bool CellText::HasControl(const std::string& text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

std::string CellText::Printable(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return shown;
}
