#pragma once

#include <string>

// What the schedule runner needs of the rest of the desk: the connection and the run modes,
// and the receiver commands and scans a schedule entry starts. The desk gives it; tests give a
// recording fake.
class ScheduleHost
{
public:
    virtual ~ScheduleHost() = default;

    virtual bool IsConnected() = 0;
    // True while a connect or disconnect is under way: no entry starts then.
    virtual bool RunModeBusy() = 0;
    virtual void SetRunMode(int mode) = 0;
    // Before the runner connects: lists changed while disconnected go to their files, since
    // the connect replaces them and nobody is there to be asked. False when they could not.
    virtual bool SaveBeforeConnect() = 0;

    // The actions: tune, search a search bank, scan a memory bank (kind 3).
    virtual bool SetFrequency(const std::string& text) = 0;
    virtual bool StartSearchBank(int bank) = 0;
    virtual bool StartScan(int kind, int bank) = 0;
};
