/*
 * Gives tests a small blocking client for a terminal device. The constructor opens the path and
 * sets raw mode; Send() writes, Read() collects bytes under one overall time limit, and Exchange()
 * does both in turn. A failed open is not thrown but shows in IsOpen().
 */
#pragma once

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

// The far end of the stand-in receiver's terminal, opened as a raw tty the way a program
// would open its COM port.
class SimTestTty
{
public:
    explicit SimTestTty(const std::string& path)
    {
        // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal, where
        // a hangup could signal the process.
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd_ >= 0) {
            termios tio{};
            ::tcgetattr(fd_, &tio);
            ::cfmakeraw(&tio);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~SimTestTty()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice.
    SimTestTty(const SimTestTty&) = delete;
    SimTestTty& operator=(const SimTestTty&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Send(const std::string& bytes)
    {
        return ::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // Up to n bytes, waiting at most timeoutMs in all; `hungUp` tells whether the line died.
    std::string Read(std::size_t n, int timeoutMs, bool* hungUp = nullptr)
    {
        std::string got;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < n) {
            // Worked out anew each round, so bytes that trickle in do not extend the limit.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            char buffer[256];
            const ssize_t r = ::read(fd_, buffer, std::min(sizeof buffer, n - got.size()));
            // poll() also wakes for a hangup; the read then gives 0 or an error.
            if (r <= 0) {
                if (hungUp != nullptr) {
                    *hungUp = true;
                }
                break;
            }
            got.append(buffer, static_cast<std::size_t>(r));
        }
        return got;
    }
    std::string Exchange(const std::string& bytes, std::size_t n, int timeoutMs = 2000)
    {
        Send(bytes);
        return Read(n, timeoutMs);
    }

private:
    int fd_ = -1;
};
