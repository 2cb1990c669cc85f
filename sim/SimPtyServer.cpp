/*
 * Runs the receiver behind a pseudo-terminal. The constructor makes the terminal and its link,
 * then starts a worker that carries bytes between the master side and the receiver. The mutex
 * guards the receiver, which callers reach from other threads; the worker lets go of it while it
 * waits. A pipe breaks that wait when the server stops or the line is dropped.
 */
#include "sim/SimPtyServer.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// While nobody holds the slave open the master reports a hang-up at once, so the worker can
// only look again a little later.
constexpr int kNoClientRetryMs = 10;
constexpr std::size_t kReadChunk = 4096;

[[noreturn]] void ThrowErrno(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// TCSANOW applies the settings at once, without waiting for output to drain.
bool MakeRaw(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return false;
    }
    cfmakeraw(&tio);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

} // namespace

// The worker starts last, when the descriptors and paths it may use are set. If a step throws, the
// destructor does not run, so the catch blocks close the master themselves.
SimPtyServer::SimPtyServer(std::string linkPath, int model, bool powered, SimReceiver::Clock clock)
    : linkPath_(std::move(linkPath)), receiver_(model, powered, std::move(clock))
{
    // Non-blocking, so a read or write cannot hold the worker up; O_NOCTTY keeps the terminal from
    // becoming the process's controlling one.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0) {
        ThrowErrno("posix_openpt");
    }
    try {
        // The slave cannot be opened until it is unlocked.
        if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
            ThrowErrno("unlockpt");
        }
        char name[128];
        if (ptsname_r(master_, name, sizeof name) != 0) {
            ThrowErrno("ptsname_r");
        }
        slavePath_ = name;

        // The line discipline sits on the slave side: without raw mode it would turn the
        // receiver's "\r" into "\n" and echo commands back.
        const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave < 0) {
            ThrowErrno("open " + slavePath_);
        }
        const bool raw = MakeRaw(slave) && MakeRaw(master_);
        ::close(slave);
        if (!raw) {
            ThrowErrno("raw mode");
        }

        const fs::path link(linkPath_);
        if (link.has_parent_path()) {
            fs::create_directories(link.parent_path());
        }
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling one is found as well. Anything
        // else at the path is left alone and makes create_symlink throw.
        if (fs::is_symlink(fs::symlink_status(link, ec))) {
            fs::remove(link); // left over from an earlier run
        }
        fs::create_symlink(slavePath_, link);

        int wake[2];
        // Non-blocking at both ends: the worker reads until the pipe is empty, and Wake must not
        // stall on a full one.
        if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            ThrowErrno("pipe2");
        }
        wakeRead_ = wake[0];
        wakeWrite_ = wake[1];
    } catch (const fs::filesystem_error& e) {
        CloseMaster();
        throw std::runtime_error(std::string("link: ") + e.what());
    } catch (...) {
        CloseMaster();
        throw;
    }
    worker_ = std::thread([this] { Run(); });
}

// The flag is set before the wake, so the worker sees it when poll returns. The descriptors are
// closed after the join, when nothing polls them any more.
SimPtyServer::~SimPtyServer()
{
    stop_ = true;
    Wake();
    worker_.join();
    CloseMaster();
    ::close(wakeRead_);
    ::close(wakeWrite_);
    std::error_code ec;
    // The link goes only if it still points at this terminal; another server may have taken over
    // the path. The error_code forms keep the destructor from throwing.
    if (fs::is_symlink(fs::symlink_status(linkPath_, ec)) &&
        fs::read_symlink(linkPath_, ec) == fs::path(slavePath_)) {
        fs::remove(linkPath_, ec);
    }
}

bool SimPtyServer::Control(std::string_view line, std::string* error)
{
    std::lock_guard lock(mutex_);
    return receiver_.Control(line, error);
}

bool SimPtyServer::OpenLog(const std::string& path)
{
    std::lock_guard lock(mutex_);
    return receiver_.Log().OpenFile(path);
}

// Only marks the receiver as dropped. The worker closes the master on its next turn, as it may be
// polling it now.
void SimPtyServer::DropLine()
{
    {
        std::lock_guard lock(mutex_);
        receiver_.DropLine();
    }
    Wake();
}

void SimPtyServer::Wake()
{
    const char byte = 1;
    // The result can be ignored: if the pipe is full, the bytes in it already wake the worker.
    [[maybe_unused]] const auto n = ::write(wakeWrite_, &byte, 1);
}

void SimPtyServer::CloseMaster()
{
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

// Each turn collects due output under the lock, waits without it, then reads or writes.
void SimPtyServer::Run()
{
    std::string out; // due bytes the terminal has not taken yet
    bool clientAbsent = false;
    while (!stop_) {
        int timeoutMs = -1;
        {
            std::lock_guard lock(mutex_);
            // Checked before any transfer, so bytes already taken from the receiver but not yet
            // written are lost with the line.
            if (receiver_.Dropped() && master_ >= 0) {
                lineDropped_ = true; // before the hang-up anyone could see
                CloseMaster();
                out.clear();
            }
            if (master_ >= 0) {
                out += receiver_.TakeOutput();
                if (const auto due = receiver_.NextOutputAt()) {
                    // Rounded up: output due in 2.3 ms waits 3 ms. Rounding down would wake too
                    // early and then spin with a timeout of 0.
                    const double wait = std::ceil(*due - receiver_.NowMs());
                    timeoutMs = wait > 0 ? static_cast<int>(wait) : 0;
                }
            }
        }
        if (clientAbsent && (timeoutMs < 0 || timeoutMs > kNoClientRetryMs)) {
            timeoutMs = kNoClientRetryMs;
        }

        pollfd fds[2] = {{wakeRead_, POLLIN, 0},
                         {master_, static_cast<short>(POLLIN | (out.empty() ? 0 : POLLOUT)), 0}};
        // poll reports a hang-up even when not asked for, so the master is left out for one turn
        // after it. Clearing the flag makes the following turn look again.
        const nfds_t count = (master_ >= 0 && !clientAbsent) ? 2 : 1;
        clientAbsent = false;
        if (::poll(fds, count, timeoutMs) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (fds[0].revents & POLLIN) {
            char drain[64];
            // Several wakes may have piled up; one turn serves them all.
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (count < 2) {
            continue;
        }

        const short ev = fds[1].revents;
        if (ev & POLLIN) {
            char buffer[kReadChunk];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard lock(mutex_);
                receiver_.Receive(std::string_view(buffer, static_cast<std::size_t>(n)));
                continue; // answer on the next turn, after the drop check
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            // End of file or a read error such as EIO means that nobody holds the slave open.
            clientAbsent = true;
        } else if (ev & (POLLHUP | POLLERR)) {
            clientAbsent = true;
        }
        if ((ev & POLLOUT) && !out.empty()) {
            const ssize_t n = ::write(master_, out.data(), out.size());
            if (n > 0) {
                // The terminal may take only part; the rest waits for a later turn.
                out.erase(0, static_cast<std::size_t>(n));
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                out.clear(); // nobody there to read it
            }
        }
    }
}
