#include "receiver/CellText.h"

namespace {

bool IsControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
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
