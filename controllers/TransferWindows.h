#pragma once

#include <optional>
#include <string>
#include <vector>

// What the send-after-exit commands and the SD card's clone load need of the windows: the main
// window's close and a file choice. The shell gives them; tests give a recording fake.
class TransferWindows
{
public:
    virtual ~TransferWindows() = default;

    // Posts WM_CLOSE to the main window (the usual close path with its save question).
    virtual void PostCloseMainWindow() = 0;
    // "Send Backup File(*.txt)" open dialog; nothing when cancelled.
    virtual std::optional<std::string> ChooseRestoreFile() = 0;
    // "Send Clone File After Exit": one of the names; nothing unless "Send".
    virtual std::optional<std::string> ChooseCloneFile(const std::vector<std::string>& names) = 0;
};
