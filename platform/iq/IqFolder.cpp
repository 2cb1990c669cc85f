/*
 * Asks the system whether a path is taken and how much room its disk has.
 */
#include "platform/iq/IqFolder.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

bool IqFolder::Exists(const std::string& path)
{
    struct stat info
    {
    };
    // lstat examines a link itself and does not follow it.
    return ::lstat(path.c_str(), &info) == 0;
}

IqFolder::Space IqFolder::DiskSpace(const std::string& folder)
{
    struct statvfs fs
    {
    };
    if (::statvfs(folder.c_str(), &fs) != 0) {
        return {};
    }
    // statvfs counts blocks in units of f_frsize.
    const auto unit = static_cast<double>(fs.f_frsize);
    return {static_cast<double>(fs.f_bavail) * unit, static_cast<double>(fs.f_blocks) * unit};
}
