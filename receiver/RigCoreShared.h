#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "platform/text/NumberText.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"

// What the parts of the receiver object share: the line end, the bank size and
// the small text helpers of their replies.
namespace rigcore {

constexpr const char* kLineEnd = "\r\n";
constexpr int kChannelsPerBank = 50; // channels 00..49
constexpr std::size_t kDirectReplyBytes = 3;

inline bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

inline bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

inline bool Contains(const std::string& text, char c)
{
    return text.find(c) != std::string::npos;
}

// MHz of the main band.
inline double MainMhz(const RigState& state)
{
    return Mhz(state.mainBand.frequencyText);
}

// The text of `reply` from `from` on, at most `count` bytes; empty past the end.
inline std::string Bytes(const std::string& reply, std::size_t from, std::size_t count)
{
    return from < reply.size() ? reply.substr(from, count) : std::string();
}

inline bool IsOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// The mode table's row of a ModeCode; nullptr outside the table.
inline const ModeInfo* ModeOf(const RigTables& tables, int code)
{
    if (code < 0 || code >= kModeTableSize) {
        return nullptr;
    }
    return &tables.modeTable[static_cast<std::size_t>(code)];
}

// printf into a string of the exact length.
template <class... Args> std::string Format(const char* format, Args... args)
{
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

} // namespace rigcore
