#include "data/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/data/DataTestSupport.h"

namespace {

TEST(LineReader, ReadsTheWholeFileAndHandsOutItsLines)
{
    TempFolder folder;
    const std::string path = folder.File("lines.txt");
    const std::string bytes = "a\r\nb\rc\n" + std::string(70000, 'x');
    WriteText(path, bytes);
    LineReader reader(path);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Text(), bytes);
    std::vector<std::string> lines;
    for (std::string_view line; reader.Next(line);)
        lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", std::string(70000, 'x')}));

    EXPECT_FALSE(LineReader("/nonexistent/file").IsOpen());
    EXPECT_FALSE(LineReader(folder.Path()).IsOpen()) << "a folder is no file";
}

} // namespace
