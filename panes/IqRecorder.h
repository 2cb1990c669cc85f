#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "panes/IqDeviceControl.h"
#include "panes/IqStatus.h"
#include "platform/iq/IqCaptureState.h"
#include "platform/iq/IqDevice.h"
#include "platform/iq/IqFolder.h"

class IqRecorderHost;

// The IQ recording pane without its window: the folder, naming, heading and completing the
// recording files, the Start/Stop and automatic recording, the status, and stopping the capture
// device when a connection ends. The capture side writes the samples behind the header and sets
// the shared flags; without one a file holds only its header.
class IqRecorder
{
public:
    static constexpr double kMinimumFreeBytes = 1e9;
    static constexpr int kStatusTimerId = 1;
    static constexpr int kWriterStartPauseMs = 10;

    // The file counter and last file name the whole program shares.
    struct FileNames
    {
        int counter = 0;
        std::string lastName;
    };
    static FileNames& Names();

    IqRecorder(IqRecorderHost& host, std::unique_ptr<IqDevice> device, const std::string& folder);
    ~IqRecorder();
    IqRecorder(const IqRecorder&) = delete;
    IqRecorder& operator=(const IqRecorder&) = delete;

    // The recordings' folder, always ending in "/". Choosing or restoring one reads its disk
    // figures; an empty saved folder keeps the present one.
    const std::string& Folder() const { return folder_; }
    void ChangeFolder(const std::string& path);
    void RestoreFolder(const std::string& saved);

    // The "Start"/"Stop" button; both clear the automatic recording.
    void OnStartButton();
    // The same start or stop without touching the automatic recording.
    void StartStopRecording(bool start);
    void OnAutoCheck(bool checked) { autoRecording_ = checked; }
    // The view's squelch-triggered start (1) or stop (other), heeded only while capture runs.
    void OnAutoRecMessage(std::uintptr_t start);
    // When a connection ends: the recording and the capture device stop.
    void StopOnDisconnect();
    // Timer id 1: the status, and the stop of a recording whose disk ran full. True when the
    // status was updated.
    bool OnTimer(int id);

    // The name for a new file in folder: the active frequency in Hz and a counter, the first
    // free one. A continuing file keeps the last file's name up to its last "_".
    std::string MakeFileName(const std::string& folder, int continuing);
    // Completes and closes an open file, then creates the next one with its header.
    bool OpenRecordingFile(int continuing);

    void UpdateStatus();
    const std::string& StatusText() const { return statusText_; }
    int DiskBar() const { return diskBar_; }

    bool Recording() const { return recording_; }
    bool AutoRecording() const { return autoRecording_; }
    const char* ButtonText() const { return recording_ ? "Stop" : "Start"; }
    const std::string& FileName() const { return fileName_; }
    bool FileOpen() const { return fd_ >= 0; }
    IqFolder::Space Disk() const { return disk_; }
    IqCaptureState& Capture() { return capture_; }
    IqDevice& Device() { return *device_; }

private:
    void ReadDiskSpace();
    void Start();
    void Stop();
    bool WriteHeader(std::uint64_t dataBytes);
    void CompleteHeader();
    void CloseFile();
    std::string NumberedName(int counter);

    IqRecorderHost& host_;
    std::unique_ptr<IqDevice> device_;
    IqCaptureState capture_;
    IqDeviceControl control_;
    std::string folder_;
    IqFolder::Space disk_;
    std::string fileName_;
    int fd_ = -1;
    std::int64_t startTime_ = 0;
    bool recording_ = false;
    bool autoRecording_ = false;
    std::string statusText_;
    int diskBar_ = 0;
};
