#pragma once

#include <string_view>

// One command as the dispatcher hands it to a handler. All views point into the engine's
// buffer and live only for the handler call.
struct SimCommand
{
    std::string_view text;    // as received, without the closing "\r"
    std::string_view letters; // the table key that matched (a prefix of text)
    std::string_view args;    // text after the letters
};
