#pragma once

#include <cstdint>
#include <string>

#include "platform/iq/IqFolder.h"

// What the IQ pane's logic needs of the program: the receiver's frequency, the clocks, the file
// system and message boxes.
class IqRecorderHost
{
public:
    // The frequency the receiver works on, in MHz.
    virtual double ActiveFrequencyMhz() = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t CalendarTime() = 0;
    // A monotonic clock and a pause, for the waits on the capture side.
    virtual std::int64_t NowMs() = 0;
    virtual void Sleep(int ms) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual IqFolder::Space DiskSpace(const std::string& folder) = 0;
    // style: MB_OK, with MB_ICONEXCLAMATION where wanted; caption null: the program's own.
    virtual void MessageBox(const std::string& text, int style, const char* caption = nullptr) = 0;

    // Polls done every millisecond until it holds or limitMs have passed; whether it held.
    bool WaitUntil(auto done, int limitMs)
    {
        const std::int64_t start = NowMs();
        while (!done()) {
            if (NowMs() - start >= limitMs) {
                return false;
            }
            Sleep(1);
        }
        return true;
    }

protected:
    ~IqRecorderHost() = default;
};
