#pragma once

#include <cstddef>
#include <string_view>

// The one rule for where a line of a text file ends: CR, LF and CR LF each end a line, as
// editors and older systems write all three, even in turn within one file. The line end is not
// part of the line. The text is not copied: it must outlive the lines handed out.
class TextLines
{
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The next line, or false at the end of the text. hadLineEnd tells whether a line end
    // followed it (only the last line of a text can lack one).
    bool Next(std::string_view& line, bool* hadLineEnd = nullptr)
    {
        return Next(text_, pos_, line, hadLineEnd);
    }

    // Back to the first line.
    void Rewind() { pos_ = 0; }

    // The line of text that starts at pos; pos moves past its line end.
    static bool Next(std::string_view text, std::size_t& pos, std::string_view& line,
                     bool* hadLineEnd = nullptr);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};
