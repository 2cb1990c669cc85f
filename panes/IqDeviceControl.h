#pragma once

#include <array>
#include <cstdint>

#include "platform/iq/IqCaptureState.h"
#include "platform/iq/IqDevice.h"

class IqRecorderHost;

// Stopping and closing the IQ capture device from the UI thread.
class IqDeviceControl
{
public:
    static constexpr int kLockWaitMs = 30000;
    // No capture side may keep the UI thread waiting longer than this.
    static constexpr int kCaptureWaitMs = 5000;
    static constexpr int kCapturing = 2;
    static constexpr std::uint8_t kCommandPipe = 2;
    static constexpr std::uint8_t kCaptureEndpoint = 0x86;
    static constexpr std::array<std::uint8_t, 6> kStopCommand = {0x5A, 0xA5, 0x00,
                                                                 0x02, 0x41, 0x45};

    IqDeviceControl(IqRecorderHost& host, IqDevice& device, IqCaptureState& capture)
        : host_(host), device_(device), capture_(capture)
    {
    }

    // Under the device lock: the stop command on the command pipe, then the capture stop; then
    // waits while the device still captures. Every failure is reported.
    void StopDevice();
    // Closes the device; whether that succeeded.
    bool CloseDevice();

private:
    // A request's own failure is shown with the system's text; whether it succeeded.
    bool Request(int error);

    IqRecorderHost& host_;
    IqDevice& device_;
    IqCaptureState& capture_;
};
