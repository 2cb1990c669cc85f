/*
 * Loads the file into memory once, when the reader is built, and then cuts lines out of that text.
 * The lines are views into text_, so they must not outlive the reader.
 */
#include "data/LineReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/text/TextLines.h"

namespace {

// RAII for the descriptor of the file being read.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool ReadAll(const std::string& path, std::string& out)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    struct stat info
    {
    };
    // Opening a directory read-only can succeed, so it is turned away here.
    if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    // The size is only a hint for the reservation; the loop reads until read returns 0.
    if (info.st_size > 0)
        out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

LineReader::LineReader(const std::string& path)
{
    // A read that fails midway leaves part of the text behind, which is cleared below.
    open_ = ReadAll(path, text_);
    if (!open_)
        text_.clear();
}

bool LineReader::Next(std::string_view& line, bool* hadLineEnd)
{
    return TextLines::Next(text_, pos_, line, hadLineEnd);
}
