/*
 * Passes each chunk of sound from the source's callback into the open WAV file and counts the
 * chunks as seconds. Capture and file are independent: either may be open without the other. The
 * callback shares file_ and seconds_ with the callers under fileLock_, while the capturing flag is
 * atomic and needs no lock.
 */
#include "controllers/LineInRecorder.h"

#include <cstdio>

namespace {

bool SafeNameChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == '.' || c == '-' || c == '+';
}

} // namespace

LineInRecorder::LineInRecorder(std::unique_ptr<LineInSource> source) : source_(std::move(source)) {}

LineInRecorder::~LineInRecorder()
{
    Close();
    EndFile();
}

bool LineInRecorder::Open(int device)
{
    Close();
    device_ = device;
    if (!source_->Open(device, [this](const unsigned char* bytes, std::size_t size) {
            OnSecond(bytes, size);
        })) {
        return false;
    }
    // Set only once the source has opened; after a failure it stays false from Close, though
    // device_ already holds the device asked for.
    capturing_ = true;
    return true;
}

void LineInRecorder::Close()
{
    capturing_ = false;
    // Not under fileLock_: the source waits here for a capture callback that may need it.
    source_->Close();
}

void LineInRecorder::OnSecond(const unsigned char* bytes, std::size_t size)
{
    const std::lock_guard lock(fileLock_);
    if (file_) {
        file_->Write(bytes, size);
    }
    ++seconds_;
}

bool LineInRecorder::BeginFile(const std::string& path)
{
    // Must come before the lock below: EndFile takes fileLock_ itself, and a std::mutex cannot be
    // locked twice by one thread.
    EndFile();
    auto file = std::make_unique<WavFileWriter>();
    const bool created = file->Create(path);
    const std::lock_guard lock(fileLock_);
    seconds_ = 0;
    if (created) {
        file_ = std::move(file);
    }
    return created;
}

void LineInRecorder::EndFile()
{
    std::unique_ptr<WavFileWriter> file;
    {
        const std::lock_guard lock(fileLock_);
        // Only the pointer moves under the lock, so the capture callback never waits while the
        // file is being finished.
        file = std::move(file_);
    }
    // No capture write can reach the file any more.
    if (file) {
        file->Finish();
    }
}

int LineInRecorder::State() const
{
    int state = capturing_ ? kCapturingBit : kStateClosed;
    const std::lock_guard lock(fileLock_);
    if (file_) {
        state |= kFileBit;
    }
    return state;
}

int LineInRecorder::RecordedSeconds() const
{
    const std::lock_guard lock(fileLock_);
    return seconds_;
}

void LineInRecorder::ResetSeconds()
{
    const std::lock_guard lock(fileLock_);
    seconds_ = 0;
}

std::string LineInRecorder::MakeWavFileName(const std::string& frequencyText, const std::tm& local)
{
    std::string name = frequencyText;
    if (name.size() > 4) {
        // "0145.500" becomes "0145_500"; dots elsewhere pass the check below and stay.
        name[4] = '_';
    }
    for (char& c : name) {
        if (!SafeNameChar(c)) {
            c = '_';
        }
    }
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d%02d%02d%02d.wav", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return name + stamp;
}
