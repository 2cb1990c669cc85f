/*
 * Checks how the reader splits a file into lines and reports whether each had a line end.
 */
#include "data/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/data/DataTestSupport.h"

namespace {

TEST(LineReader, LfAndCrLfLineEnds)
{
    // The final CR is cut from "last", yet end is false for it and no empty line follows.
    LineReader reader = ReaderOf("a\r\nb\n\r\nlast\r");
    std::vector<std::string> lines;
    std::vector<bool> ends;
    std::string_view line;
    bool end = false;
    while (reader.Next(line, &end)) {
        lines.emplace_back(line);
        ends.push_back(end);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "last"}));
    EXPECT_EQ(ends, (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(LineReader("/nonexistent/file").IsOpen());
}

} // namespace
