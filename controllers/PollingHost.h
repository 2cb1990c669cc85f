#pragma once

#include <ctime>
#include <string>

// What the polling and waterfall timers need of the rest of the desk: the clock, the run modes
// and the line-in recorder. The desk gives it; tests give a recording fake.
class PollingHost
{
public:
    virtual ~PollingHost() = default;

    // Calendar time in seconds.
    virtual std::time_t Now() = 0;

    // The armed switch-off is due: the connection ends.
    virtual void AutoSwitchOff() = 0;
    // The lost receiver's end, the same whoever noticed the loss: the lists go to the channel
    // data file and the Database list to the database file, the run mode goes to RUN_OFF (with the
    // receiver object already disconnected, nothing is sent) and the status bar says why.
    virtual void DropLostReceiver() = 0;
    virtual void SetRunMode(int mode) = 0;

    // Makes path (in the working folder) the recorder's file; the seconds count starts again
    // either way. False when the file could not be created.
    virtual bool BeginRecordingFile(const std::string& path) = 0;
    // Finishes the open file (if any) and returns the seconds recorded; the count starts again.
    virtual int FinishRecordingFile() = 0;
    virtual int RecordedSeconds() = 0;
};
