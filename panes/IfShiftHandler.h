#pragma once

#include <functional>
#include <optional>
#include <string>

class RigCore;

// The IF shift slider's handler. The message box it may show runs a nested message loop in which
// the slider can notify again; such a notification is ignored and the guard stays set until the
// box is closed, so a second box never opens.
class IfShiftHandler
{
public:
    using MessageBox = std::function<void(const std::string& text)>;
    static inline const char* const kFmRefused = "Mode==AM,USB,LSB,AIQ";

    // Sends the shift for the slider position; in the FM family shows the refusal and gives the
    // position to put the slider back to.
    std::optional<int> Moved(RigCore& rig, int position, const MessageBox& messageBox);
    bool Busy() const { return busy_; }

private:
    bool busy_ = false;
};
