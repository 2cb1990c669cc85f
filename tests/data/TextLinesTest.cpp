/*
 * Checks how text is cut into lines when CR, LF and CR LF are mixed. Next hands out one line per
 * call, without its line end, and returns false when none is left; Rewind goes back to the first
 * line.
 */
#include "platform/text/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// A lone CR used to end no line: a file of CR line ends was one line, and rows ran together.
TEST(TextLines, CrAndLfAndCrLfEachEndALine)
{
    const struct
    {
        const char* name;
        std::string_view text;
        std::vector<std::string> lines;
        // One flag per line: false marks a last line that the text breaks off without a line end.
        std::vector<bool> ends;
    } cases[] = {
        {"LF", "a\nb\n", {"a", "b"}, {true, true}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}, {true, true}},
        {"CR alone", "a\rb\r", {"a", "b"}, {true, true}},
        {"CR LF, CR and LF in turn",
         "a\r\nb\rc\nd",
         {"a", "b", "c", "d"},
         {true, true, true, false}},
        {"LF then CR is two line ends", "a\n\rb", {"a", "", "b"}, {true, true, false}},
        {"empty lines of each kind", "\r\n\n\r", {"", "", ""}, {true, true, true}},
        {"a last line without a line end", "a\r\nlast", {"a", "last"}, {true, false}},
        {"no text, no line", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLines text(c.text);
        std::vector<std::string> lines;
        std::vector<bool> ends;
        std::string_view line;
        bool end = false;
        while (text.Next(line, &end)) {
            lines.emplace_back(line);
            ends.push_back(end);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(ends, c.ends);
        text.Rewind();
        // After Rewind the first line comes again, except in the empty text, which has none. The
        // flag argument may be left out.
        EXPECT_EQ(text.Next(line), !c.lines.empty());
    }
}

} // namespace
