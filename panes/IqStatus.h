#pragma once

#include <cstdint>
#include <string>

// The IQ pane's status text and disk bar.
class IqStatus
{
public:
    // Folders longer than this are shown as head + " ... " + tail.
    static constexpr std::size_t kWholeFolderBytes = 46;
    static constexpr std::size_t kHeadBytes = 22;
    static constexpr std::size_t kTailBytes = 19;

    struct Figures
    {
        std::string folder;
        std::string fileName;
        std::int64_t bytesWritten = 0;
        double freeBytes = 0.0;
        double totalBytes = 0.0;
        double bufferUsage = 0.0;
        double ackTime = 0.0;
        double phTime = 0.0;
    };

    // The folder as the status shows it, shortened without splitting a UTF-8 character.
    static std::string FolderText(const std::string& folder);
    // The used share of the disk in percent, 0 to 100; 0 when the size is unknown.
    static int DiskBar(double freeBytes, double totalBytes);
    // The status lines, "\r\n" between them.
    static std::string Text(const Figures& figures);
};
