#pragma once

#include <string>

// The file system as the IQ pane sees it.
class IqFolder
{
public:
    struct Space
    {
        double freeBytes = 0.0;  // available to this user
        double totalBytes = 0.0; // 0 when the folder's file system could not be read
    };

    // Whether the name is taken, by anything: an unreadable file or a dangling link counts.
    static bool Exists(const std::string& path);
    static Space DiskSpace(const std::string& folder);
};
