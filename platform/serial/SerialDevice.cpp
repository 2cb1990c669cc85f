/*
 * Drives a Linux tty in raw, non-blocking mode. Open claims the device exclusively and hands out
 * an object only when every step worked; Apply then changes line settings, starting from those in
 * force. Read and Write try the system call first and poll only when it would block, until their
 * deadlines pass. Both note a lost line in hungUp_ and return the bytes moved so far. markState_
 * carries a half-read parity mark from one Read to the next, so whatever discards input or changes
 * parity must reset it.
 */
#include "platform/serial/SerialDevice.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Pairs the plain number with the constant that cfsetispeed and cfsetospeed take.
struct BaudRate
{
    int bitsPerSecond;
    speed_t speed;
};

// Rates the kernel offers by name; others (14400, 56000, 128000, 256000) are refused.
constexpr BaudRate kBaudRates[] = {
    {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// Only exact matches count: 14400 returns false, leaves speed alone and makes Apply refuse the
// settings.
bool FindSpeed(int bitsPerSecond, speed_t& speed)
{
    for (const BaudRate& rate : kBaudRates) {
        if (rate.bitsPerSecond == bitsPerSecond) {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

bool FindCharSize(int dataBits, tcflag_t& size)
{
    switch (dataBits) {
    case 5:
        size = CS5;
        return true;
    case 6:
        size = CS6;
        return true;
    case 7:
        size = CS7;
        return true;
    case 8:
        size = CS8;
        return true;
    default:
        return false;
    }
}

// The errors of a tty whose device or far end is gone for good.
bool LineGone(int error)
{
    return error == EIO || error == ENXIO || error == ENODEV;
}

// Milliseconds until the deadline, rounded up so poll() never wakes just before it.
int MsUntil(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    // With 0.3 ms left this gives 1. Rounding down would give 0, which Read and Write take as a
    // time-out.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

enum class Wait
{
    Ready,
    TimedOut,
    Failed
};

Wait WaitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR) {
            continue; // the deadline is re-checked by the caller's loop
        }
        if (r < 0) {
            return Wait::Failed;
        }
        if (r == 0) {
            return Wait::TimedOut;
        }
        // Checked before the failure below: when data and a hang-up come together, the remaining
        // bytes are read first.
        if (p.revents & events) {
            return Wait::Ready;
        }
        return Wait::Failed; // hang-up or error without data
    }
}

} // namespace

std::unique_ptr<SerialDevice> SerialDevice::Open(const std::string& path, SerialOpenError* why)
{
    SerialOpenError ignored;
    SerialOpenError& failure = why != nullptr ? *why : ignored;
    // Cleared at the start so that a caller's object does not keep the error of an earlier
    // attempt.
    failure = {};
    // The error is passed by value, so close() cannot overwrite errno before it is stored.
    const auto fail = [&failure](SerialOpenError::Step step, int error, int fd) {
        failure = {step, error};
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    };
    // O_NONBLOCK keeps the open from waiting for a carrier and makes later reads return EAGAIN.
    // O_NOCTTY keeps the tty from becoming the program's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return fail(SerialOpenError::Step::Open, errno, -1);
    }
    if (!::isatty(fd)) {
        return fail(SerialOpenError::Step::NotTerminal, errno, fd);
    }
    // TIOCEXCL keeps other openers out but not root; the lock also stops a second open by root.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB makes a held lock fail here at once instead of waiting for the other holder.
        return fail(SerialOpenError::Step::Lock, errno, fd);
    }
    termios t{};
    if (::ioctl(fd, TIOCEXCL) != 0 || ::tcgetattr(fd, &t) != 0) {
        return fail(SerialOpenError::Step::Settings, errno, fd);
    }
    ::cfmakeraw(&t);
    // cfmakeraw leaves these flags as the last user of the tty set them, so they are cleared by
    // hand.
    t.c_iflag &= ~(IXOFF | IXANY | INPCK | IGNPAR | IUCLC | IMAXBEL);
    // CLOCAL ignores the modem's carrier line; CREAD switches the receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    // VMIN 1 only lets read() tell "no data yet" (EAGAIN) from a hang-up (0); poll() does the
    // timing.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        // Saved first, because the ioctl below may change errno.
        const int error = errno;
        ::ioctl(fd, TIOCNXCL);
        return fail(SerialOpenError::Step::Settings, error, fd);
    }
    std::unique_ptr<SerialDevice> device(new SerialDevice(fd));
    // written_ holds the settings last given to the tty; Apply updates it in the same way.
    device->written_ = t;
    return device;
}

SerialDevice::~SerialDevice()
{
    Close();
}

bool SerialDevice::Close()
{
    // Closing twice is fine, which the destructor relies on after an explicit Close.
    if (fd_ < 0) {
        return true;
    }
    // A pty keeps its exclusive flag after the last close, which would lock out a later open.
    ::ioctl(fd_, TIOCNXCL);
    const int fd = fd_;
    fd_ = -1; // Linux releases the descriptor even when close() reports an error
    return ::close(fd) == 0;
}

// Zero and Keep leave a setting as it is. Requests that cannot be met are refused before
// tcsetattr, so they change nothing on the device. DTR and RTS follow afterwards, and a failure
// there leaves the other settings in force.
bool SerialDevice::Apply(const Settings& s)
{
    if (fd_ < 0) {
        return false;
    }
    // Read back from the tty, so that whatever s does not mention keeps its present value.
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) {
        return false;
    }
    speed_t speed = 0;
    if (s.baud != 0 && !FindSpeed(s.baud, speed)) {
        return false;
    }
    tcflag_t charSize = 0;
    if (s.dataBits != 0 && !FindCharSize(s.dataBits, charSize)) {
        return false;
    }
    if (s.stopBits == StopBits::OneAndHalf || s.dsrFlow == Switch::On ||
        s.dtr == LineControl::Handshake || s.dtr == LineControl::Toggle ||
        s.rts == LineControl::Toggle) {
        return false; // no Linux equivalent
    }

    if (s.baud != 0) {
        ::cfsetispeed(&t, speed);
        ::cfsetospeed(&t, speed);
    }
    if (s.stopBits == StopBits::One) {
        t.c_cflag &= ~CSTOPB;
    } else if (s.stopBits == StopBits::Two) {
        t.c_cflag |= CSTOPB;
    }
    if (s.parity == Parity::None) {
        t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
        t.c_iflag &= ~(INPCK | PARMRK | IGNPAR);
    } else if (s.parity != Parity::Keep) {
        t.c_cflag |= PARENB;
        // Cleared first, since an earlier parity may have left them set. Odd then adds PARODD,
        // Mark adds PARODD and CMSPAR, Space adds CMSPAR, and Even adds neither.
        t.c_cflag &= ~(PARODD | CMSPAR);
        if (s.parity == Parity::Odd || s.parity == Parity::Mark) {
            t.c_cflag |= PARODD;
        }
        if (s.parity == Parity::Mark || s.parity == Parity::Space) {
            t.c_cflag |= CMSPAR;
        }
        // Marked errors let Read() put a blank where a byte arrived with a parity error.
        t.c_iflag |= INPCK | PARMRK;
        // IGNPAR would make the kernel drop the damaged bytes instead of marking them.
        t.c_iflag &= ~(IGNPAR | ISTRIP);
    }
    if (s.dataBits != 0) {
        // The size is a field of several bits, so it must be emptied first: CS7 laid over CS8
        // would still read as CS8.
        t.c_cflag = (t.c_cflag & ~CSIZE) | charSize;
    }
    if (s.ctsFlow == Switch::On) {
        t.c_cflag |= CRTSCTS;
    } else if (s.ctsFlow == Switch::Off) {
        t.c_cflag &= ~CRTSCTS;
    }
    if (s.xonXoff == Switch::On) {
        // IXON obeys the far end's stop and start characters; IXOFF sends them when the input
        // buffer fills.
        t.c_iflag |= IXON | IXOFF;
        // Without IXANY only the start character resumes the output, not just any byte.
        t.c_iflag &= ~IXANY;
    } else if (s.xonXoff == Switch::Off) {
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
    }
    // Linux drives RTS by handshake only together with CTS flow control.
    if (s.rts == LineControl::Handshake && !(t.c_cflag & CRTSCTS)) {
        return false;
    }
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) {
        return false;
    }
    written_ = t;
    // A changed parity makes a half-read mark meaningless. With Keep the marking goes on, and so
    // must its state.
    if (s.parity != Parity::Keep) {
        replaceParityErrors_ = (t.c_iflag & PARMRK) != 0;
        markState_ = 0;
    }

    bool ok = true;
    if (s.dtr == LineControl::On || s.dtr == LineControl::Off) {
        // SetModemLine stands before ok, so RTS below is still tried when DTR has failed.
        ok = SetModemLine(TIOCM_DTR, s.dtr == LineControl::On) && ok;
        dtr_ = s.dtr == LineControl::On;
    }
    if (s.rts == LineControl::On || s.rts == LineControl::Off) {
        ok = SetModemLine(TIOCM_RTS, s.rts == LineControl::On) && ok;
        rts_ = s.rts == LineControl::On;
    }
    return ok;
}

bool SerialDevice::SetModemLine(int line, bool on)
{
    // TIOCMBIS and TIOCMBIC change just the given line and leave the other modem lines alone.
    if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0) {
        return true;
    }
    // A pty has no modem lines; that is not a failure of the settings.
    return errno == ENOTTY || errno == EINVAL || errno == EOPNOTSUPP;
}

void SerialDevice::SetReadTimeouts(int intervalMs, int totalMs)
{
    // Negative values become 0, which means no limit. With both at 0, Read waits until n bytes are
    // there or the line fails.
    intervalMs_ = std::max(0, intervalMs);
    totalMs_ = std::max(0, totalMs);
}

void SerialDevice::SetWriteTimeout(int totalMs)
{
    writeTotalMs_ = std::max(0, totalMs);
}

// Returns when n bytes are there, a time-out passes or the line fails; fewer than n bytes is a
// normal result.
std::size_t SerialDevice::Read(char* buffer, std::size_t n)
{
    if (fd_ < 0 || n == 0) {
        return 0;
    }
    const Clock::time_point start = Clock::now();
    const Clock::time_point totalDeadline = start + std::chrono::milliseconds(totalMs_);
    Clock::time_point lastByte = start;
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd_, buffer + got, n - got);
        if (r > 0) {
            const auto count = static_cast<std::size_t>(r);
            // Unmarking shortens the data, so got may grow by less than was read, even by nothing,
            // and the next read fills the space gained.
            got +=
                replaceParityErrors_ ? UnmarkParityErrors(buffer + got, count, markState_) : count;
            lastByte = Clock::now();
            continue;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r == 0 || errno != EAGAIN) {
            // Once set, the flag stays set through later reads.
            hungUp_ = hungUp_ || r == 0 || LineGone(errno);
            break; // hang-up or device error
        }
        int waitMs = -1;
        if (totalMs_ > 0) {
            waitMs = MsUntil(totalDeadline);
        }
        // The interval counts only after a first byte. With a total of 500 and an interval of 20,
        // one byte at 100 ms leaves 400 and 20; the smaller is waited, and Read returns that byte
        // at about 120 ms.
        if (intervalMs_ > 0 && got > 0) {
            const int intervalLeft = MsUntil(lastByte + std::chrono::milliseconds(intervalMs_));
            waitMs = waitMs < 0 ? intervalLeft : std::min(waitMs, intervalLeft);
        }
        // A deadline has passed, and the read just above has already found nothing more.
        if (waitMs == 0) {
            break;
        }
        const Wait wait = WaitFor(fd_, POLLIN, waitMs);
        hungUp_ = hungUp_ || wait == Wait::Failed;
        if (wait != Wait::Ready) {
            break;
        }
    }
    return got;
}

// Undoes the kernel's parity marking in place: "\377\377" is a data byte 0xFF, "\377\0x" a byte
// x that arrived with a parity error (or a break), which reads as a blank.
std::size_t SerialDevice::UnmarkParityErrors(char* data, std::size_t count, int& state)
{
    // out never overtakes i, so writing into the same buffer cannot spoil bytes still to be read.
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        // State 0 is plain data, 1 follows an 0xFF, 2 follows 0xFF 0x00. The bytes 41 FF FF FF 00
        // 42 43 become 41 FF, a blank and 43. The state belongs to the caller because a mark may
        // be split between two reads.
        switch (state) {
        case 0:
            if (byte == 0xFF) {
                state = 1;
            } else {
                data[out++] = static_cast<char>(byte);
            }
            break;
        case 1:
            if (byte == 0x00) {
                state = 2;
            } else {
                // The second 0xFF of a pair: one data byte is kept.
                data[out++] = static_cast<char>(byte);
                state = 0;
            }
            break;
        default:
            data[out++] = ' ';
            state = 0;
            break;
        }
    }
    return out;
}

std::size_t SerialDevice::Write(const char* buffer, std::size_t n)
{
    if (fd_ < 0) {
        return 0;
    }
    // One deadline covers the whole write, however many pieces the kernel takes it in; 0 means no
    // limit.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(writeTotalMs_);
    std::size_t sent = 0;
    while (sent < n) {
        const ssize_t w = ::write(fd_, buffer + sent, n - sent);
        if (w > 0) {
            // The kernel has taken these bytes into its buffer; they need not have left the line
            // yet.
            sent += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w == 0 || errno != EAGAIN) {
            hungUp_ = hungUp_ || (w < 0 && LineGone(errno));
            break;
        }
        const int waitMs = writeTotalMs_ > 0 ? MsUntil(deadline) : -1;
        // On a time-out or a failed wait the caller learns from a count below n that the rest was
        // not sent.
        if (waitMs == 0 || WaitFor(fd_, POLLOUT, waitMs) != Wait::Ready) {
            break;
        }
    }
    return sent;
}

int SerialDevice::BytesPending() const
{
    int count = 0;
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &count) != 0) {
        return 0;
    }
    // These are the kernel's bytes, parity marks included, so Read may deliver fewer: the seven
    // bytes traced in UnmarkParityErrors count as 7 and read as 4.
    return count;
}

bool SerialDevice::PurgeInput()
{
    if (fd_ < 0) {
        return false;
    }
    // The rest of a split mark is flushed too; keeping the state would make the next fresh byte
    // look like part of it.
    markState_ = 0;
    // Drops only what was received and not read; output still waiting is left to go out.
    return ::tcflush(fd_, TCIFLUSH) == 0;
}
