#pragma once

#include <string>

// What the schedule runner needs besides the shared services: the connection and the run modes,
// the receiver commands and scans a schedule entry starts, and the windows it refreshes. Tests
// give a recording fake.
class ScheduleHost
{
public:
    virtual ~ScheduleHost() = default;

    virtual bool IsConnected() = 0;
    // True while a connect or disconnect is under way: no entry starts then.
    virtual bool RunModeBusy() = 0;
    virtual void SetRunMode(int mode) = 0;

    // The actions: tune, search a search bank, scan a memory bank (kind 3).
    virtual bool SetFrequency(const std::string& text) = 0;
    virtual bool StartSearchBank(int bank) = 0;
    virtual bool StartScan(int kind, int bank) = 0;

    // UM_REFRESH to the option setting pane.
    virtual void PostOptionPaneRefresh() = 0;
    virtual void RefreshList() = 0;
};
