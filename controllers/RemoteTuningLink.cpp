#include "controllers/RemoteTuningLink.h"

#include <algorithm>

namespace {

constexpr int kReadChunk = 4096;

} // namespace

RemoteTuningLink::~RemoteTuningLink()
{
    Close();
}

bool RemoteTuningLink::Open()
{
    return Open(RemoteTuningServer::DefaultFolder());
}

bool RemoteTuningLink::Open(const std::string& folder)
{
    Close();
    if (!server_.Listen(folder)) {
        return false;
    }
    {
        const std::lock_guard lock(mutex_);
        writeIndex_ = 0;
        readIndex_ = 0;
        written_ = 0;
        drained_ = 0;
        clientEnds_.clear();
    }
    parser_.Clear(); // what an earlier link's client began is gone with it
    stop_ = false;
    state_ = kListening;
    thread_ = std::thread(&RemoteTuningLink::ServerThreadProc, this);
    return true;
}

void RemoteTuningLink::Close()
{
    if (thread_.joinable()) {
        stop_ = true;
        server_.Interrupt();
        {
            const std::lock_guard lock(mutex_);
            room_.notify_all();
        }
        thread_.join();
    }
    server_.Close();
    stop_ = false;
    state_ = kClosed;
}

void RemoteTuningLink::ServerThreadProc()
{
    while (!stop_) {
        state_ = kListening;
        if (!server_.AcceptClient()) {
            break;
        }
        ReadLoop();
        server_.DropClient();
        const std::lock_guard lock(mutex_);
        clientEnds_.push_back(written_);
    }
    state_ = kWorkerEnded;
}

void RemoteTuningLink::ReadLoop()
{
    state_ = kClientConnected;
    std::array<unsigned char, kReadChunk> chunk{};
    while (!stop_) {
        std::size_t room = 0;
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [this] { return stop_ || UsedLocked() < kRingSize - 1; });
            if (stop_) {
                break;
            }
            room = static_cast<std::size_t>(kRingSize - 1 - UsedLocked());
        }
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
        written_ += got;
    }
}

int RemoteTuningLink::UsedLocked() const
{
    return (writeIndex_ - readIndex_ + kRingSize) % kRingSize;
}

int RemoteTuningLink::Pending() const
{
    const std::lock_guard lock(mutex_);
    return UsedLocked();
}

int RemoteTuningLink::Read(unsigned char* bytes, int n)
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
        drained_ += static_cast<std::uint64_t>(count);
        if (count > 0) {
            room_.notify_all();
        }
    }
    return count;
}

int RemoteTuningLink::Write(const void* bytes, int n)
{
    if (state_ != kClientConnected || n <= 0) {
        return 0;
    }
    return static_cast<int>(server_.WriteClient(bytes, static_cast<std::size_t>(n)));
}

std::vector<RemoteTuningRequest> RemoteTuningLink::Drain()
{
    std::vector<RemoteTuningRequest> requests;
    // The view asks after every timer tick; mostly nothing came. The end of a client that left
    // meanwhile waits for the next bytes, which it still precedes.
    if (Pending() == 0) {
        return requests;
    }
    // One pass over what is there now: a client that keeps sending cannot hold the UI thread.
    std::array<unsigned char, kRingSize> bytes{};
    const std::uint64_t from = [this] {
        const std::lock_guard lock(mutex_);
        return drained_;
    }();
    const int got = Read(bytes.data(), kRingSize);
    // The client ends the bytes read reach, taken after the read: a client that left later
    // has its end beyond them.
    std::deque<std::uint64_t> ends;
    {
        const std::lock_guard lock(mutex_);
        while (!clientEnds_.empty() && clientEnds_.front() <= drained_) {
            ends.push_back(clientEnds_.front());
            clientEnds_.pop_front();
        }
    }
    std::uint64_t fed = from;
    for (const std::uint64_t end : ends) {
        if (end > fed) {
            parser_.Feed(bytes.data() + (fed - from), static_cast<std::size_t>(end - fed),
                         requests);
            fed = end;
        }
        parser_.Clear();
    }
    const std::uint64_t upTo = from + static_cast<std::uint64_t>(std::max(got, 0));
    if (upTo > fed) {
        parser_.Feed(bytes.data() + (fed - from), static_cast<std::size_t>(upTo - fed), requests);
    }
    return requests;
}
