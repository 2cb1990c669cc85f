#pragma once

#include <string>
#include <string_view>

// Replaces a file's contents as a whole: the text goes to a fresh file in the same folder,
// which is synced and renamed over the old one. A crash or a full disk leaves either the old
// file or the new one, never a truncated mix.
class AtomicFile
{
public:
    // False when any step fails; the old file is then untouched and the temporary removed.
    // error (when given) receives the system's reason.
    static bool Write(const std::string& path, std::string_view contents,
                      std::string* error = nullptr);
};
