#pragma once

#include <string>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"

// The receiver's SD card: recording and playback, deleting files, the squelch skip, the card's
// state, its file list and the memory data kept on it.
class SdCardCommands
{
public:
    SdCardCommands(RigLink& link, RigState& state);
    SdCardCommands(const SdCardCommands&) = delete;
    SdCardCommands& operator=(const SdCardCommands&) = delete;

    static constexpr int SD_NO_ANSWER = -1;
    static constexpr int SD_REFUSED_ERROR = -2;
    static constexpr int SD_REFUSED = -3;

    // File names go into the commands as they stand; a name with a control character or '"'
    // is refused and nothing is sent.
    static bool IsFileNameSafe(const std::string& name);
    bool ReadMemoryFile(const std::string& name);
    bool WriteMemoryFile(const std::string& name);
    bool StartRecording(const std::string& name);
    bool StopRecording();
    bool StartPlayback(const std::string& name);
    bool StopPlayback();
    bool DeleteFile(const std::string& name);
    bool SetSquelchSkip(bool on);
    // The state digit's value (0 idle, 1 and 3 recording, 2 playing); SD_NO_ANSWER,
    // SD_REFUSED_ERROR or SD_REFUSED.
    int GetStatus(int maxPolls = RigLink::kWaitMaxPolls);
    // Reads the card information and the file list; false (and the list stale) on any failure.
    bool ListFiles();
    // The next free recording name, "%08ld.WAV".
    std::string NextWavName();

private:
    RigLink& link_;
    RigState& state_;
};
