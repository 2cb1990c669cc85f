#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reads a whole text file and hands out its lines, which end as TextLines says (CR, LF or
// CR LF); the line end is not part of the line. Lines of any length come out whole.
class LineReader
{
public:
    LineReader() = default;
    explicit LineReader(const std::string& path);

    bool IsOpen() const { return open_; }

    // The next line, or false at the end of the text. hadLineEnd tells whether a line end
    // followed it (only the last line of a file can lack one).
    bool Next(std::string_view& line, bool* hadLineEnd = nullptr);

    // Back to the first line.
    void Rewind() { pos_ = 0; }

    // All the file's bytes, line ends included.
    std::string_view Text() const { return text_; }

private:
    std::string text_;
    std::size_t pos_ = 0;
    bool open_ = false;
};
