#pragma once

#include <string>

class SimReceiver;

// A file of control lines that is read again whenever its text changes; each new text replaces
// every fault rule (the receiver's own conditions stay as the lines last set them). Writers
// should replace the file whole (write elsewhere, then rename).
class SimControlFile
{
public:
    explicit SimControlFile(std::string path) : path_(std::move(path)) {}

    // Applies the file when its text differs from the one applied last; returns whether it
    // did. Bad lines are skipped, reported on stderr and in the traffic log.
    bool Refresh(SimReceiver& receiver);

private:
    std::string path_;
    std::string applied_;
    bool read_ = false;
};
