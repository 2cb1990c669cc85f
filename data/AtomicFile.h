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

    // Removes the temporaries that a write cut short (the program killed mid-way) left in
    // folder: only files named as Write names them, and only those of processes that are gone.
    // The number removed.
    static int RemoveLeftovers(const std::string& folder);

    // The name Write gives a temporary of process pid.
    static std::string TemporaryName(long pid, unsigned serial);
};
