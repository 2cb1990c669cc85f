#pragma once

#include <string>

// How often part stands in text (overlaps counted).
inline int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// How often a command, escaped as the stand-in's traffic log writes it ("FD\\r"), reached the
// stand-in according to the log's text.
inline int SimLogCount(const std::string& logText, const std::string& escapedCommand)
{
    return Occurrences(logText, "> " + escapedCommand + "  <");
}
