/*
 * Replaces a file's contents in one step, so a reader finds either the old contents or the new.
 * Write puts the data into a temporary file beside the target, syncs it and renames it over the
 * target; a failed step after the temporary is opened removes it again. The temporary's name
 * carries the writer's process id, which lets RemoveLeftovers delete those whose process has
 * ended. Failures travel through errno, which Fail turns into text.
 */
#include "data/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "/etc/a" gives "/etc", "/a" gives "/" and a bare "a" gives ".".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// A link is followed, so the file it names is replaced and the link stays.
std::string ResolveTarget(const std::string& path)
{
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

constexpr std::string_view kTemporaryPrefix = ".rxdesk-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// The process id of a name TemporaryName made; -1 for any other name.
long TemporaryPid(std::string_view name)
{
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return -1;
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    const std::string_view pid = name.substr(0, dash);
    const std::string_view serial =
        dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
    const auto digits = [](std::string_view text) {
        // Eighteen digits at most keep std::stol within a 64-bit long, so it does not throw.
        return !text.empty() && text.size() <= 18 &&
               text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(pid) || !digits(serial))
        return -1;
    return std::stol(std::string(pid));
}

// Signal 0 only probes. Just ESRCH counts as gone: a process that exists but may not be signalled
// gives EPERM, and its file stays. Ids of 0 or less would address process groups, and larger ones
// would not survive the cast, so neither reaches kill.
bool ProcessIsGone(long pid)
{
    if (pid == static_cast<long>(::getpid()))
        return false;
    return pid <= 0 || pid > static_cast<long>(INT32_MAX) ||
           (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

bool Fail(std::string* error)
{
    if (error)
        *error = std::strerror(errno);
    return false;
}

} // namespace

bool AtomicFile::Write(const std::string& path, std::string_view contents, std::string* error)
{
    static std::atomic<unsigned> counter{0};
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/" + TemporaryName(::getpid(), counter.fetch_add(1));
        // O_EXCL refuses a name already in use; EEXIST then moves on to the next serial, while any
        // other error ends the write.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Fail(error);
    }
    if (fd < 0)
        return Fail(error);

    auto abandon = [&]() {
        // close and unlink may change errno, which Fail still has to read.
        const int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        return Fail(error);
    };

    struct stat old
    {
    };
    if (::stat(target.c_str(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);

    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon();
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // Synced before the rename, so that after a crash the name does not lead to data that never
    // reached the disk.
    if (::fsync(fd) != 0)
        return abandon();
    // The descriptor must not be closed twice, so abandon is no longer used from here on.
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return Fail(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return Fail(error);
    }
    return true;
}

std::string AtomicFile::TemporaryName(long pid, unsigned serial)
{
    return std::string(kTemporaryPrefix) + std::to_string(pid) + "-" + std::to_string(serial) +
           std::string(kTemporarySuffix);
}

int AtomicFile::RemoveLeftovers(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const long pid = TemporaryPid(it->path().filename().string());
        std::error_code kind;
        if (pid < 0 || !it->is_regular_file(kind) || !ProcessIsGone(pid))
            continue;
        std::error_code ignored;
        if (fs::remove(it->path(), ignored))
            ++removed;
    }
    return removed;
}
