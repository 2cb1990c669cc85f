/*
 * Carries bytes from a pipe client to the UI thread through a ring buffer. A worker thread accepts
 * one client at a time and fills the ring; Drain empties it and feeds the parser, while Write goes
 * straight to the client. mutex_ guards the ring and its indices, and room_ holds the worker back
 * while the ring is full.
 */
#include "shell/CPipeLink.h"

#include <algorithm>

namespace {

constexpr int kReadChunk = 4096;

} // namespace

CPipeLink::~CPipeLink()
{
    Close();
}

bool CPipeLink::Open()
{
    return Open(PipeServer::DefaultFolder());
}

bool CPipeLink::Open(const std::string& folder)
{
    // Ends any earlier worker first: assigning to a std::thread that is still joinable would
    // terminate the program.
    Close();
    if (!server_.Listen(folder)) {
        return false;
    }
    {
        const std::lock_guard lock(mutex_);
        writeIndex_ = 0;
        readIndex_ = 0;
    }
    stop_ = false;
    state_ = kListening;
    thread_ = std::thread(&CPipeLink::ServerThreadProc, this);
    return true;
}

void CPipeLink::Close()
{
    if (thread_.joinable()) {
        stop_ = true;
        server_.Interrupt();
        {
            // Taking the mutex keeps the notify from falling between the worker's check of stop_
            // and its sleep, where it would be lost and join would hang.
            const std::lock_guard lock(mutex_);
            room_.notify_all();
        }
        thread_.join();
    }
    server_.Close();
    stop_ = false;
    state_ = kClosed;
}

void CPipeLink::ServerThreadProc()
{
    while (!stop_) {
        state_ = kListening;
        if (!server_.AcceptClient()) {
            break;
        }
        ReadLoop();
        server_.DropClient();
    }
    state_ = kWorkerEnded;
}

void CPipeLink::ReadLoop()
{
    state_ = kClientConnected;
    std::array<unsigned char, kReadChunk> chunk{};
    while (!stop_) {
        std::size_t room = 0;
        {
            std::unique_lock lock(mutex_);
            // One slot stays empty, so equal indices mean an empty ring and never a full one.
            // After the wait, room is at least 1.
            room_.wait(lock, [this] { return stop_ || UsedLocked() < kRingSize - 1; });
            if (stop_) {
                break;
            }
            room = static_cast<std::size_t>(kRingSize - 1 - UsedLocked());
        }
        // The mutex is not held during the read, so a slow client cannot block the UI thread in
        // Read or Pending.
        const std::size_t got = server_.ReadSome(chunk.data(), std::min(room, chunk.size()));
        if (got == 0) {
            break;
        }
        // Only the UI thread consumes, so the room seen above is still there.
        const std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < got; ++i) {
            ring_[static_cast<std::size_t>(writeIndex_)] = chunk[i];
            writeIndex_ = (writeIndex_ + 1) % kRingSize;
        }
    }
}

int CPipeLink::UsedLocked() const
{
    // Adding kRingSize keeps the difference from going negative after a wrap: with a size of 8,
    // write 2 and read 6 give (2 - 6 + 8) % 8 = 4.
    return (writeIndex_ - readIndex_ + kRingSize) % kRingSize;
}

int CPipeLink::Pending() const
{
    const std::lock_guard lock(mutex_);
    return UsedLocked();
}

int CPipeLink::Read(unsigned char* bytes, int n)
{
    if (state_ == kClosed || n <= 0) {
        return 0;
    }
    int count = 0;
    {
        const std::lock_guard lock(mutex_);
        while (count < n && readIndex_ != writeIndex_) {
            bytes[count++] = ring_[static_cast<std::size_t>(readIndex_)];
            readIndex_ = (readIndex_ + 1) % kRingSize;
        }
        if (count > 0) {
            room_.notify_all();
        }
    }
    return count;
}

int CPipeLink::Write(const void* bytes, int n)
{
    if (state_ != kClientConnected || n <= 0) {
        return 0;
    }
    return static_cast<int>(server_.WriteClient(bytes, static_cast<std::size_t>(n)));
}

std::vector<PipeRequest> CPipeLink::Drain()
{
    std::vector<PipeRequest> requests;
    // One pass over what is there now: a client that keeps sending cannot hold the UI thread.
    std::array<unsigned char, kRingSize> bytes{};
    const int got = Read(bytes.data(), kRingSize);
    if (got > 0) {
        parser_.Feed(bytes.data(), static_cast<std::size_t>(got), requests);
    }
    return requests;
}
