#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/LineReader.h"
#include "tests/common/TempFolder.h"

inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text with its lines (ended by CR LF or LF) ended in turn by each of ends: {"\r"} writes a
// file as older systems do, {"\r\n", "\r", "\n"} one whose line ends change from line to line.
inline std::string WithLineEnds(const std::string& text, const std::vector<std::string>& ends)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t stop = lf == std::string::npos ? text.size() : lf;
        const std::size_t cut = stop > pos && text[stop - 1] == '\r' ? stop - 1 : stop;
        out.append(text, pos, cut - pos);
        if (lf != std::string::npos) {
            out += ends[next++ % ends.size()];
        }
        pos = stop + 1;
    }
    return out;
}

// The ways a file's lines can end, each of which must read the same.
struct LineEndStyle
{
    const char* name;
    std::vector<std::string> ends;
};
inline const std::vector<LineEndStyle>& LineEndStyles()
{
    static const std::vector<LineEndStyle> styles = {
        {"LF", {"\n"}},
        {"CR LF", {"\r\n"}},
        {"CR alone", {"\r"}},
        {"CR LF, CR and LF in turn", {"\r\n", "\r", "\n"}},
        {"LF, CR and CR LF in turn", {"\n", "\r", "\r\n"}},
    };
    return styles;
}

// A reader of the text as a file holding it; the reader has read it whole, so the file may go.
inline LineReader ReaderOf(const std::string& text)
{
    TempFolder folder("rxdesk-lines");
    WriteText(folder.File("text"), text);
    return LineReader(folder.File("text"));
}
