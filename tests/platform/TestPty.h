/*
 * Gives tests a pseudo-terminal to stand in for a serial line. The constructor opens the master
 * and prepares the slave path, Send and Receive move bytes through the master, and CloseMaster
 * acts as pulling the plug. The master does not block, so both transfers try first and then wait
 * in poll, which gives them a time limit.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <unistd.h>

// The far end of a pseudo-terminal: the code under test opens the slave, the test talks through
// the master and reads the slave's settings through it.
class TestPty
{
public:
    TestPty()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char name[128] = "";
        // The slave can be opened only after grantpt and unlockpt, so the steps must stay in this
        // order; the first failure skips the rest.
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
            ::ptsname_r(master_, name, sizeof name) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        slavePath_ = name;
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~TestPty() { CloseMaster(); }
    // A copy would close the same descriptor a second time.
    TestPty(const TestPty&) = delete;
    TestPty& operator=(const TestPty&) = delete;

    const std::string& SlavePath() const { return slavePath_; }

    void Send(const std::string& bytes)
    {
        // A write may take just part of the bytes, so the loop goes on from what was sent. The
        // one-second limit applies to each wait, not to the whole text.
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t w = ::write(master_, bytes.data() + sent, bytes.size() - sent);
            if (w > 0) {
                sent += static_cast<std::size_t>(w);
            } else {
                pollfd p{master_, POLLOUT, 0};
                if (::poll(&p, 1, 1000) <= 0) {
                    throw std::runtime_error("pty master does not take bytes");
                }
            }
        }
    }

    // Up to n bytes that the slave side wrote, waiting at most timeoutMs for them.
    std::string Receive(std::size_t n, int timeoutMs = 1000)
    {
        std::string got;
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < n) {
            char buffer[4096];
            // Asking for no more than is still wanted leaves later bytes in the terminal for the
            // next call.
            const ssize_t r = ::read(master_, buffer, std::min(sizeof buffer, n - got.size()));
            if (r > 0) {
                got.append(buffer, static_cast<std::size_t>(r));
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{master_, POLLIN, 0};
            // The cast drops fractions, so one millisecond is added: with 1.9 ms left, poll waits
            // 2 ms and not 1. On time-out the caller gets what has come so far, perhaps nothing.
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) {
                break;
            }
        }
        return got;
    }

    // A pty master reports the slave's settings.
    termios SlaveSettings() const
    {
        termios t{};
        if (::tcgetattr(master_, &t) != 0) {
            throw std::runtime_error("tcgetattr on the pty master failed");
        }
        return t;
    }

    void CloseMaster()
    {
        if (master_ >= 0) {
            ::close(master_);
            // Marks the master as closed, so that the destructor does not close a number that may
            // by then belong to another file.
            master_ = -1;
        }
    }

private:
    int master_ = -1;
    std::string slavePath_;
};
