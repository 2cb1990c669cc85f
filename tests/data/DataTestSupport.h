#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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

// A reader of the text as a file holding it; the reader has read it whole, so the file may go.
inline LineReader ReaderOf(const std::string& text)
{
    TempFolder folder("rxdesk-lines");
    WriteText(folder.File("text"), text);
    return LineReader(folder.File("text"));
}
