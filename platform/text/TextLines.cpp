/*
 * Splits text into lines by moving a caller-held position past each line end, so the static Next
 * keeps no state of its own.
 */
#include "platform/text/TextLines.h"

bool TextLines::Next(std::string_view text, std::size_t& pos, std::string_view& line,
                     bool* hadLineEnd)
{
    if (pos >= text.size()) {
        return false;
    }
    const std::size_t end = text.find_first_of("\r\n", pos);
    const bool lineEnd = end != std::string_view::npos;
    const std::size_t stop = lineEnd ? end : text.size();
    line = text.substr(pos, stop - pos);
    pos = stop;
    if (lineEnd) {
        // At the end of the text compare sees a lone CR, so pos advances by 1.
        pos += text.compare(stop, 2, "\r\n") == 0 ? 2 : 1;
    }
    if (hadLineEnd) {
        *hadLineEnd = lineEnd;
    }
    return true;
}
