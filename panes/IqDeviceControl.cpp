#include "panes/IqDeviceControl.h"

#include <cstring>

#include "panes/IqRecorderHost.h"
#include "platform/ui/UiConstants.h"

bool IqDeviceControl::Request(int error)
{
    if (error == 0) {
        return true;
    }
    host_.MessageBox(std::strerror(error), MB_OK | MB_ICONEXCLAMATION, "TestApp");
    return false;
}

void IqDeviceControl::StopDevice()
{
    if (!device_.Valid()) {
        host_.MessageBox("It is not opened.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // After the time limit the requests go out anyway; the lock is released only when taken.
    const bool locked =
        host_.WaitUntil([this] { return capture_.deviceLock.TryLock(); }, kLockWaitMs);
    if (!Request(device_.BulkWrite(kCommandPipe, kStopCommand))) {
        host_.MessageBox("DoBulkOut Error!", MB_OK);
    }
    const bool stopped = Request(device_.StopCapture(kCaptureEndpoint));
    if (locked) {
        capture_.deviceLock.Unlock();
    }
    if (!stopped) {
        host_.MessageBox("DoStopCapture Error!", MB_OK);
        return;
    }
    host_.WaitUntil([this] { return capture_.captureState != kCapturing; }, kCaptureWaitMs);
}

bool IqDeviceControl::CloseDevice()
{
    // The capture side's threads, events and buffer are its own to end; the program holds none.
    return device_.Close();
}
