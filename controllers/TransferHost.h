#pragma once

#include <optional>
#include <string>
#include <vector>

// What the list transfers and the send-after-exit commands need besides the shared services: the
// main window's close, a file choice and the run-mode steps around a scan-list write. Tests give
// a recording fake.
class TransferHost
{
public:
    virtual ~TransferHost() = default;

    // Posts WM_CLOSE to the main window (the usual close path with its save question).
    virtual void PostCloseMainWindow() = 0;
    // "Send Backup File(*.txt)" open dialog; nothing when cancelled.
    virtual std::optional<std::string> ChooseRestoreFile() = 0;
    // "Send Clone File After Exit": one of the names; nothing unless "Send".
    virtual std::optional<std::string> ChooseCloneFile(const std::vector<std::string>& names) = 0;

    // Run-mode steps around a scan-list write.
    virtual void LeaveDualBandAndOffset() = 0;
    // Stops IDT_POLL and IDT_SCHEDULE (IDT_WATERFALL keeps running).
    virtual void StopPollAndSchedule() = 0;
    // Hides the progress window, puts the receiver in VFO, RUN_VFO, starts the three timers.
    virtual void FallBackToVfo() = 0;
    // The receiver scans its memory: runMode := mode, IDT_POLL and IDT_SCHEDULE run, the panels
    // (and for RUN_SSCAN the FFT control pane) refresh.
    virtual void EnterScanMode(int runMode) = 0;
};
