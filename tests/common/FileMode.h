#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

// The permission bits of a file or folder, not following a link.
inline mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}
