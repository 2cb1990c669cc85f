/*
 * Screens cell text for control bytes and cuts it to a byte limit without splitting a UTF-8
 * character. Cut asks IsUtf8 first, because stepping back over continuation bytes makes sense only
 * in well-formed text. The functions share no state and leave their arguments unchanged, so they
 * can be called in any order.
 */
#include "receiver/CellText.h"

namespace {

bool IsControl(char c)
{
    // Where char is signed, a byte such as 0xC3 is negative and would count as below 0x20 without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

bool CellText::HasControl(const std::string& text)
{
    for (const char c : text) {
        if (IsControl(c)) {
            return true;
        }
    }
    return false;
}

std::string CellText::Printable(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown) {
        if (IsControl(c)) {
            c = '?';
        }
    }
    return shown;
}

bool CellText::IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the smallest value that needs it; the first
        // continuation byte's range rules out overlong forms, surrogates and values past
        // U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // i is below the size here, so the subtraction cannot wrap, and passing this test keeps
        // every later index of the sequence in range.
        if (text.size() - i < length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string CellText::Cut(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    if (IsUtf8(text)) {
        // The text is longer than maxBytes, so text[end] exists. Bytes 61 C3 A9 cut at 2: text[2]
        // is a continuation byte, end drops to 1, text[1] is a lead byte, and 61 alone remains.
        while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) {
            --end;
        }
    }
    return text.substr(0, end);
}
