#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "controllers/RemoteTuningParser.h"
#include "platform/remotetuning/RemoteTuningServer.h"

// The socket through which another program of this user tunes the receiver. A worker thread
// accepts one client at a time and copies what it sends into a ring; the UI thread drains the
// ring (Drain) and answers the client (Answer). When the ring is full the worker stops reading
// until the UI thread makes room, so no unread byte is ever overwritten.
class RemoteTuningLink
{
public:
    enum LinkState : int
    {
        kClosed = -1,
        kWorkerEnded = 0,
        kListening = 1,
        kClientConnected = 10,
    };
    static constexpr int kRingSize = 8192;
    static constexpr std::string_view kStepAnswer{"\x03\x03\x03", 3};

    RemoteTuningLink() = default;
    ~RemoteTuningLink();
    RemoteTuningLink(const RemoteTuningLink&) = delete;
    RemoteTuningLink& operator=(const RemoteTuningLink&) = delete;

    // Creates the socket in RemoteTuningServer::DefaultFolder() (or the given folder) and starts
    // the worker; an open link is closed first. False when the socket cannot be created: the link
    // then stays closed and no worker runs.
    bool Open();
    bool Open(const std::string& folder);
    // Ends the worker and closes the socket; a connected client is dropped without a word.
    void Close();

    int State() const { return state_.load(); }
    std::string SocketPath() const { return server_.SocketPath(); }

    // UI thread: copies up to n unread bytes out of the ring; 0 when the link is closed.
    int Read(unsigned char* bytes, int n);
    // Unread bytes in the ring.
    int Pending() const;
    // Bytes to the client, only while one is connected; the number written.
    int Write(const void* bytes, int n);

    // UI thread: everything unread, cut into lines, as requests in the order they came. A line
    // that a client began but did not end before it left is dropped: the next client's first
    // line starts afresh.
    std::vector<RemoteTuningRequest> Drain();
    // The answer to a step request (kStepAnswer), or any other bytes.
    int Answer(std::string_view bytes = kStepAnswer)
    {
        return Write(bytes.data(), static_cast<int>(bytes.size()));
    }

private:
    void ServerThreadProc();
    void ReadLoop();
    int UsedLocked() const;

    RemoteTuningServer server_;
    std::thread thread_;
    mutable std::mutex mutex_; // the ring and its indexes
    std::condition_variable room_;
    std::atomic<int> state_{kClosed};
    std::atomic<bool> stop_{false};
    std::array<unsigned char, kRingSize> ring_{};
    int writeIndex_ = 0;
    int readIndex_ = 0;
    // Bytes through the ring since the link opened, and where in that count each client that
    // left ended, so the UI thread knows where a line can no longer go on.
    std::uint64_t written_ = 0;
    std::uint64_t drained_ = 0;
    std::deque<std::uint64_t> clientEnds_;
    // Kept across reads: a line may arrive in several pieces.
    RemoteTuningParser parser_;
};
