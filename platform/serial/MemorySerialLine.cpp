/*
 * Passes bytes between the program and a Peer, with input_ holding what was sent but not read.
 * Time passes only in Read, which tells the peer how long it waited. Close is final: nothing here
 * opens the line again.
 */
#include "platform/serial/MemorySerialLine.h"

#include <algorithm>
#include <cstring>

void MemorySerialLine::SetReadTimeouts(int intervalMs, int totalMs)
{
    // The whole read is bounded by the total; a line in memory has no gaps between bytes.
    readTimeoutMs_ = totalMs > 0 ? totalMs : intervalMs;
}

void MemorySerialLine::Pull() const
{
    input_ += peer_.Send();
}

std::size_t MemorySerialLine::Read(char* buffer, std::size_t n)
{
    if (!open_) {
        return 0;
    }
    Pull();
    int left = readTimeoutMs_;
    while (input_.size() < n && left > 0) {
        const int more = peer_.MsUntilMore();
        // With 50 ms left, a peer due in 20 gets 20, and one with nothing coming (-1) all 50. At
        // least 1 ms passes each round, so the loop ends.
        const int step = more < 0 ? left : std::clamp(more, 1, left);
        peer_.Wait(step);
        left -= step;
        Pull();
    }
    const std::size_t count = std::min(n, input_.size());
    std::memcpy(buffer, input_.data(), count);
    input_.erase(0, count);
    return count;
}

std::size_t MemorySerialLine::Write(const char* buffer, std::size_t n)
{
    if (!open_ || !peer_.Receive(std::string_view(buffer, n))) {
        return 0;
    }
    return n;
}

int MemorySerialLine::BytesPending() const
{
    if (!open_) {
        return 0;
    }
    Pull();
    return static_cast<int>(input_.size());
}

bool MemorySerialLine::PurgeInput()
{
    // Bytes the peer has already sent must go too.
    Pull();
    input_.clear();
    return open_;
}

bool MemorySerialLine::Close()
{
    open_ = false;
    input_.clear();
    return true;
}
