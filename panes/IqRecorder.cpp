/*
 * Runs one recording file at a time. A start checks the disk, picks a free name, creates the file
 * with a header that declares no samples and then raises writerStart for the capture side; a stop
 * waits for that side to turn idle and rewrites the header with the real size. The flags and byte
 * count in capture_ link the two sides. recording_ decides whether the button, the automatic
 * messages and the full-disk check lead to a start, a stop or nothing.
 */
#include "panes/IqRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "panes/IqHeader.h"
#include "panes/IqRecorderHost.h"
#include "platform/ui/UiConstants.h"

namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// pwrite works at the given offset and leaves the descriptor's own position alone. One call may
// take less than asked, so the loop moves on by what was written; zero counts as failure, since
// retrying it could loop forever.
bool WriteAllAt(int fd, const std::uint8_t* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

} // namespace

IqRecorder::FileNames& IqRecorder::Names()
{
    static FileNames names;
    return names;
}

// control_ is built from *device_ and capture_, so both must stay declared before it, and device
// must not be null.
IqRecorder::IqRecorder(IqRecorderHost& host, std::unique_ptr<IqDevice> device,
                       const std::string& folder)
    : host_(host), device_(std::move(device)), control_(host_, *device_, capture_),
      folder_(WithSlash(folder))
{
    ReadDiskSpace();
}

IqRecorder::~IqRecorder()
{
    CloseFile();
}

void IqRecorder::ReadDiskSpace()
{
    disk_ = host_.DiskSpace(folder_);
}

void IqRecorder::ChangeFolder(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    // An open file stays where it was created; the new folder counts from the next file.
    folder_ = WithSlash(path);
    ReadDiskSpace();
    UpdateStatus();
}

void IqRecorder::RestoreFolder(const std::string& saved)
{
    if (!saved.empty()) {
        folder_ = WithSlash(saved);
    }
    ReadDiskSpace();
}

// 14.25 MHz with counter 3 gives "0014250000_003.wav"; a counter of 1000 simply takes four digits.
std::string IqRecorder::NumberedName(int counter)
{
    char name[64];
    std::snprintf(name, sizeof name, "%010lld_%03d.wav",
                  static_cast<long long>(IqHeader::FrequencyHz(host_.ActiveFrequencyMhz())),
                  counter);
    return name;
}

std::string IqRecorder::MakeFileName(const std::string& folder, int continuing)
{
    FileNames& names = Names();
    // WriteHeader uses this time, so a file must be named before its header is written. It then
    // stays, and the completed header repeats the same start.
    startTime_ = host_.CalendarTime();
    std::string name;
    const std::size_t cut = names.lastName.rfind('_');
    if (continuing == 0 || cut == std::string::npos) {
        if (continuing == 0) {
            names.counter = 0;
        }
        name = NumberedName(names.counter);
    } else {
        char number[32];
        std::snprintf(number, sizeof number, "%03d.wav", names.counter);
        // After "0014250000_000.wav" a continuing file becomes "0014250000_001.wav", even if the
        // receiver was tuned elsewhere since.
        name = names.lastName.substr(0, cut + 1) + number;
    }
    while (host_.FileExists(folder + name)) {
        ++names.counter;
        name = NumberedName(names.counter);
    }
    // Left one past the number used, which is where a continuing file goes on.
    ++names.counter;
    names.lastName = name;
    return name;
}

bool IqRecorder::WriteHeader(std::uint64_t dataBytes)
{
    const IqHeader::Bytes header = IqHeader::BuildIqHeader(
        IqHeader::FrequencyHz(host_.ActiveFrequencyMhz()), startTime_, dataBytes);
    return WriteAllAt(fd_, header.data(), header.size(), 0);
}

void IqRecorder::CompleteHeader()
{
    if (fd_ < 0) {
        return;
    }
    const std::int64_t written = capture_.bytesWritten;
    WriteHeader(written > 0 ? static_cast<std::uint64_t>(written) : 0);
}

void IqRecorder::CloseFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool IqRecorder::OpenRecordingFile(int continuing)
{
    // The old file is completed before bytesWritten is cleared below, because its header takes the
    // size from there.
    if (fd_ >= 0) {
        CompleteHeader();
        CloseFile();
    }
    capture_.bytesWritten = 0;
    capture_.bufferUsage = 0.0;
    fileName_ = MakeFileName(folder_, continuing);
    const std::string path = folder_ + fileName_;
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A file whose header cannot be written is closed again, so the one test below catches both
    // failures.
    if (fd_ >= 0 && !WriteHeader(0)) {
        CloseFile();
    }
    if (fd_ < 0) {
        host_.MessageBox("Can not create file!", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    recording_ = true;
    return true;
}

void IqRecorder::Start()
{
    ReadDiskSpace();
    if (kMinimumFreeBytes > disk_.freeBytes) {
        host_.MessageBox("No disk space.", MB_OK);
        return;
    }
    if (!OpenRecordingFile(0)) {
        return;
    }
    host_.Sleep(kWriterStartPauseMs);
    capture_.writerStart = true;
}

void IqRecorder::Stop()
{
    recording_ = false;
    // CompleteHeader reads bytesWritten, and a count taken while the writer still adds samples
    // would declare too few. The wait has a limit, so a writer that stays busy cannot hold up the
    // stop forever.
    host_.WaitUntil([this] { return capture_.writerIdle.load(); }, IqDeviceControl::kCaptureWaitMs);
    CompleteHeader();
    CloseFile();
}

void IqRecorder::OnStartButton()
{
    if (recording_) {
        Stop();
    } else {
        Start();
    }
    autoRecording_ = false;
}

void IqRecorder::StartStopRecording(bool start)
{
    if (start && !recording_) {
        Start();
    } else if (!start && recording_) {
        Stop();
    }
}

void IqRecorder::OnAutoRecMessage(std::uintptr_t start)
{
    if (capture_.captureRunning) {
        StartStopRecording(start == 1);
    }
}

void IqRecorder::StopOnDisconnect()
{
    if (!capture_.captureRunning) {
        return;
    }
    if (!device_->Valid()) {
        host_.MessageBox("It is not opened.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    StartStopRecording(false);
    control_.StopDevice();
    // If closing fails, captureRunning stays set and a later call tries again.
    if (control_.CloseDevice()) {
        capture_.captureRunning = false;
    }
}

void IqRecorder::UpdateStatus()
{
    diskBar_ = IqStatus::DiskBar(disk_.freeBytes, disk_.totalBytes);
    statusText_ = IqStatus::Text({.folder = folder_,
                                  .fileName = fileName_,
                                  .bytesWritten = capture_.bytesWritten,
                                  .freeBytes = disk_.freeBytes,
                                  .totalBytes = disk_.totalBytes,
                                  .bufferUsage = capture_.bufferUsage,
                                  .ackTime = capture_.ackTime,
                                  .phTime = capture_.phTime});
}

bool IqRecorder::OnTimer(int id)
{
    if (id != kStatusTimerId) {
        return false;
    }
    UpdateStatus();
    if (capture_.diskFull) {
        // The button's action, to stop the recording; with none running nothing starts.
        if (recording_) {
            OnStartButton();
        }
        // Cleared before the box, so a timer tick that arrives while it is open does not report
        // the same full disk again.
        capture_.diskFull = false;
        host_.MessageBox("No disk space.", MB_OK);
    }
    return true;
}
