#pragma once

// The run-mode steps around a scan-list write, which the list transfers take. The run-mode
// switch gives them; tests give a recording fake.
class ScanSteps
{
public:
    virtual ~ScanSteps() = default;

    // Dual band and the offset band off, where they are on.
    virtual void LeaveDualBandAndOffset() = 0;
    // Stops IDT_POLL and IDT_SCHEDULE (IDT_WATERFALL keeps running).
    virtual void StopPollAndSchedule() = 0;
    // Hides the progress window, puts the receiver in VFO, RUN_VFO, starts the three timers.
    virtual void FallBackToVfo() = 0;
    // The receiver scans its memory: runMode := mode, IDT_POLL and IDT_SCHEDULE run, the panels
    // (and for RUN_SSCAN the band scope control pane) refresh.
    virtual void EnterScanMode(int runMode) = 0;
};
