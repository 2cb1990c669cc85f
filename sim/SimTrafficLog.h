#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>

// One line per command that reached the receiver, stamped in ms of the engine's clock:
//       1234.567 > RF0145.000000\r  < " \r\n"
//       1300.012 > RX\r  < none [silent]
// Control bytes are written as \r, \n, \xNN, so every line greps as one line. Kept in memory
// (the last kKeepLines) and, once a file is opened, appended to it line by line.
class SimTrafficLog
{
public:
    static constexpr std::size_t kKeepLines = 10000;
    static constexpr std::size_t kReplyShown = 96; // escaped characters of a reply shown

    bool OpenFile(const std::string& path);
    void Command(double ms, std::string_view command, std::string_view reply,
                 std::string_view notes);
    void Note(double ms, std::string_view text); // "   12.000 # text"

    const std::deque<std::string>& Lines() const { return lines_; }
    std::string Text() const; // all kept lines, each ending "\n"
    void ClearLines() { lines_.clear(); }

    static std::string Escape(std::string_view bytes);

private:
    void Append(std::string line);

    std::deque<std::string> lines_;
    std::ofstream file_;
};
