#pragma once

#include <atomic>
#include <cstdint>

#include "platform/iq/IqDeviceLock.h"

// What the IQ pane shares with the capture side: the capture side sets the flags and figures from
// its own threads and takes the lock around its device requests; the pane reads them, waits on
// them and signals the writer. With no capture side they keep their initial values.
struct IqCaptureState
{
    std::atomic<bool> captureRunning{false};
    // 2 while the device captures; stopping the device waits while it is 2.
    std::atomic<int> captureState{0};
    // The writer has stopped writing; true while no writer runs, so a stop never waits for one.
    std::atomic<bool> writerIdle{true};
    // The writer start event: set by the pane when a recording starts.
    std::atomic<bool> writerStart{false};
    std::atomic<bool> diskFull{false};
    std::atomic<std::int64_t> bytesWritten{0};
    std::atomic<double> bufferUsage{0.0}; // percent
    std::atomic<double> ackTime{0.0};
    std::atomic<double> phTime{0.0};
    IqDeviceLock deviceLock;
};
