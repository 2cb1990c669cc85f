#pragma once

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "controllers/WavFileWriter.h"
#include "platform/audio/LineInSource.h"

// Line-in capture that runs from the first connect on, independent of the UI thread, and
// writes whole seconds into the WAV file of the recording in progress. The capture thread's
// write and the finishing of the file exclude each other through one lock.
class LineInRecorder
{
public:
    // State bits: 2 while capturing, 1 while a file is open (3 = capturing into a file).
    static constexpr int kStateClosed = 0;
    static constexpr int kFileBit = 1;
    static constexpr int kCapturingBit = 2;

    // The source defaults to the sound card (or the test source its variable names).
    explicit LineInRecorder(std::unique_ptr<LineInSource> source = LineInSource::Create());
    // Stops capture, then finishes an open file.
    ~LineInRecorder();
    LineInRecorder(const LineInRecorder&) = delete;
    LineInRecorder& operator=(const LineInRecorder&) = delete;

    // Starts capture on a device (-1 the default device), closing any capture first; false
    // when the device cannot be opened.
    bool Open(int device);
    // Stops capture; an open file stays open until EndFile.
    void Close();
    int Device() const { return device_; }

    // Starts a recording into a new file at path. The seconds count starts at 0 whether or not
    // the file could be created; false when it could not (nothing is then written).
    bool BeginFile(const std::string& path);
    // Finishes and closes the open file, if any. The seconds count goes on.
    void EndFile();

    int State() const;
    bool Capturing() const { return (State() & kCapturingBit) != 0; }
    bool FileOpen() const { return (State() & kFileBit) != 0; }
    // Whole seconds captured since the last BeginFile or ResetSeconds.
    int RecordedSeconds() const;
    void ResetSeconds();

    std::vector<LineInDevice> ListDevices() const { return source_->ListDevices(); }

    // "<frequency>-YYYYMMDDhhmmss.wav" from the receiver's frequency text (its decimal point,
    // the fifth character, becomes "_") and a local time. Characters that could lead the name
    // out of the working folder are replaced by "_".
    static std::string MakeWavFileName(const std::string& frequencyText, const std::tm& local);

private:
    void OnSecond(const unsigned char* bytes, std::size_t size);

    std::unique_ptr<LineInSource> source_;
    int device_ = LineInSource::kDefaultDevice;
    std::atomic<bool> capturing_{false};
    mutable std::mutex fileLock_; // file_ and seconds_, against the capture thread
    std::unique_ptr<WavFileWriter> file_;
    int seconds_ = 0;
};
