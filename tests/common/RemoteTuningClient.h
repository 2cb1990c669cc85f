/*
 * Connects a Unix stream socket in the constructor, then sends and reads raw bytes on it. The
 * descriptor is the whole state: -1 after a failed connect or Leave, so a test checks Connected
 * first.
 */
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

// Another program of the same user on the remote-tuning socket; the connection closes with the
// object or on Leave.
class RemoteTuningClient
{
public:
    explicit RemoteTuningClient(const std::string& path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy writes no terminator; the zeroed address supplies it in the byte held back.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        if (fd_ >= 0 &&
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            Leave();
        }
    }
    ~RemoteTuningClient() { Leave(); }
    RemoteTuningClient(const RemoteTuningClient&) = delete;
    RemoteTuningClient& operator=(const RemoteTuningClient&) = delete;

    bool Connected() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

    [[nodiscard]] bool Send(const std::string& bytes)
    {
        // MSG_NOSIGNAL makes a closed peer a false result instead of a SIGPIPE.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

    // The next n bytes, or fewer when the connection ends or the limit passes first.
    std::string Receive(std::size_t n, int limitMs = 10000)
    {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (got.size() < n) {
            // The limit covers the whole call: after 3000 of 10000 ms, the next poll waits at most
            // 7000.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) {
                break;
            }
            char buffer[64];
            // Asks only for what is still missing, so later bytes stay queued for the next call.
            const ssize_t read = ::recv(fd_, buffer, std::min(sizeof buffer, n - got.size()), 0);
            if (read <= 0) {
                break;
            }
            got.append(buffer, static_cast<std::size_t>(read));
        }
        return got;
    }

    void Leave()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            // Lets the destructor run after an explicit Leave without closing a descriptor number
            // since reused.
            fd_ = -1;
        }
    }

private:
    int fd_ = -1;
};
