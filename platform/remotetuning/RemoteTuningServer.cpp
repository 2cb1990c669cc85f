/*
 * Serves a Unix stream socket to one client at a time. After a successful Listen the worker calls
 * AcceptClient, then ReadSome until it gives 0, then DropClient before the next AcceptClient,
 * which stores the new descriptor over the old one. These waits also poll wakeFd_, through which
 * Interrupt ends them from another thread. clientLock_ keeps clientFd_ steady while another thread
 * writes. Close takes away descriptors that the waits use, so the worker must have left them by
 * then.
 */
#include "platform/remotetuning/RemoteTuningServer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr mode_t kFolderMode = 0700;
// Connecting to a Unix socket on Linux needs write permission on its file.
constexpr mode_t kSocketMode = 0600;
constexpr int kRetryAfterMs = 100; // after running out of descriptors

// Setting fd to -1 makes a second call harmless and lets the other methods test for an open
// descriptor.
void CloseFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must fit together with its closing zero; a path exactly as long as sun_path is
    // refused.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// True when a server answers on the socket at path.
bool ServerAlive(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return false;
    }
    // A socket file whose server is gone refuses the connection, while a listening server's queue
    // takes it even before accept.
    const bool alive =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return alive;
}

} // namespace

RemoteTuningServer::RemoteTuningServer() = default;

RemoteTuningServer::~RemoteTuningServer()
{
    Close();
}

std::string RemoteTuningServer::DefaultFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A variable that is set but empty counts as unset.
    if (runtime && *runtime) {
        return std::string(runtime) + "/rxdesk";
    }
    return "/tmp/rxdesk-" + std::to_string(::geteuid());
}

bool RemoteTuningServer::MakePrivateFolder(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    // EEXIST is also the answer for a file or a link of that name, so the checks below decide.
    // Only the last folder of the path is created.
    if (::mkdir(folder.c_str(), kFolderMode) != 0 && errno != EEXIST) {
        return false;
    }
    // Checked through a handle so that a folder swapped in meanwhile cannot be narrowed or used.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info
    {
    };
    // Ownership is checked before the mode is touched.
    bool safe = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
    // The mask 07777 covers the setuid, setgid and sticky bits too. A folder found with 0755 is
    // narrowed to 0700.
    if (safe && (info.st_mode & 07777) != kFolderMode) {
        safe = ::fchmod(fd, kFolderMode) == 0;
    }
    ::close(fd);
    return safe;
}

bool RemoteTuningServer::Listen(const std::string& folder)
{
    // Lets Listen be called again: the former client, socket and file are given up first.
    Close();
    if (!MakePrivateFolder(folder)) {
        return false;
    }
    const std::string path = folder + "/" + kSocketName;
    sockaddr_un address{};
    if (!FillAddress(path, address)) {
        return false;
    }
    struct stat existing
    {
    };
    // bind fails on any existing name, even a stale socket, so the name has to be cleared. lstat
    // sees a link as a link, which is then refused.
    if (::lstat(path.c_str(), &existing) == 0) {
        // Only a socket left behind by a server that is gone may be replaced.
        if (!S_ISSOCK(existing.st_mode) || ServerAlive(address)) {
            return false;
        }
        ::unlink(path.c_str());
    }
    // Non-blocking, so that accept4 cannot hang when a client leaves between the poll and the
    // accept.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        CloseFd(fd);
        return false;
    }
    // The mode is set before listen, so no client can connect while the file still has the mode
    // that bind gave it.
    if (::chmod(path.c_str(), kSocketMode) != 0 || ::listen(fd, 1) != 0) {
        CloseFd(fd);
        ::unlink(path.c_str());
        return false;
    }
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) {
        CloseFd(fd);
        ::unlink(path.c_str());
        return false;
    }
    // Set only once every step has succeeded: after a failure Listening() is false, and Close has
    // no path to remove.
    listenFd_ = fd;
    path_ = path;
    return true;
}

bool RemoteTuningServer::WaitReadable(int fd, int timeoutMs) const
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // The wake-up wins over waiting data. Its counter is not read here, so it stays readable
        // and ends later waits as well.
        if (ready <= 0 || fds[1].revents != 0) {
            return false;
        }
        // A hang-up or error on fd counts as readable too; the read or accept that follows reports
        // it.
        return fds[0].revents != 0;
    }
}

bool RemoteTuningServer::AcceptClient()
{
    if (listenFd_ < 0 || wakeFd_ < 0) {
        return false;
    }
    const uid_t own = ::geteuid();
    for (;;) {
        if (!WaitReadable(listenFd_)) {
            return false;
        }
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // The client may have gone since the poll; wait for another one.
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Wait a little for descriptors to come free (or for the interrupt).
                pollfd wake{wakeFd_, POLLIN, 0};
                // The connection is still queued, so polling listenFd_ would return at once and
                // spin. Only wakeFd_ is watched here, and only a time-out leads to another try.
                if (::poll(&wake, 1, kRetryAfterMs) != 0) {
                    return false;
                }
                continue;
            }
            return false;
        }
        // The user is checked before clientFd_ is set, so WriteClient cannot reach another user's
        // process.
        const std::optional<uid_t> peer = PeerUid(fd);
        if (!peer || !PeerAllowed(*peer, own)) {
            ::close(fd);
            continue;
        }
        const std::lock_guard lock(clientLock_);
        clientFd_ = fd;
        return true;
    }
}

std::size_t RemoteTuningServer::ReadSome(unsigned char* buffer, std::size_t n)
{
    if (clientFd_ < 0 || n == 0) {
        return 0;
    }
    for (;;) {
        if (!WaitReadable(clientFd_)) {
            return 0;
        }
        const ssize_t got = ::read(clientFd_, buffer, n);
        if (got > 0) {
            return static_cast<std::size_t>(got);
        }
        // Nothing to read after all, or a signal: wait again. A result of 0 is the end of the
        // stream and falls through.
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        return 0;
    }
}

std::size_t RemoteTuningServer::WriteClient(const void* bytes, std::size_t n)
{
    // Held across the send so that DropClient cannot close the descriptor in the middle of it.
    const std::lock_guard lock(clientLock_);
    if (clientFd_ < 0 || n == 0) {
        return 0;
    }
    // Never waits: a client that does not read cannot stall the caller.
    const ssize_t sent = ::send(clientFd_, bytes, n, MSG_DONTWAIT | MSG_NOSIGNAL);
    // May be less than n when the socket buffer is nearly full; the rest is left to the caller.
    // MSG_NOSIGNAL turns a write to a departed client into an error instead of SIGPIPE.
    return sent > 0 ? static_cast<std::size_t>(sent) : 0;
}

void RemoteTuningServer::DropClient()
{
    const std::lock_guard lock(clientLock_);
    CloseFd(clientFd_);
}

bool RemoteTuningServer::HasClient() const
{
    const std::lock_guard lock(clientLock_);
    return clientFd_ >= 0;
}

void RemoteTuningServer::Interrupt()
{
    if (wakeFd_ >= 0) {
        const eventfd_t one = 1;
        // The result can be ignored: a write fails for a full counter, which is already readable.
        [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
    }
}

void RemoteTuningServer::Close()
{
    DropClient();
    CloseFd(listenFd_);
    CloseFd(wakeFd_);
    // path_ is set only by a successful Listen, so another server's socket file is left alone.
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
}

std::optional<uid_t> RemoteTuningServer::PeerUid(int fd)
{
    // The kernel recorded these credentials when the connection was made; the client does not send
    // them.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials) {
        return std::nullopt;
    }
    return credentials.uid;
}
