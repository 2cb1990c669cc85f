#pragma once

#include <string_view>

// The WAV File cell of a Recording row names a file of the working folder.
class WavFileName
{
public:
    // True only for a plain file name ending ".wav" (any case): no "/" or "\", not "." or "..",
    // no control character. Anything else must not be opened.
    static bool IsPlain(std::string_view name);
};
