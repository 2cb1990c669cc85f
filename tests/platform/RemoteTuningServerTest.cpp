/*
 * Checks who may connect to the remote tuning server and where its private folder lies.
 * PeerAllowed compares two user ids, MakePrivateFolder creates a folder or tightens it to mode
 * 0700, and DefaultFolder derives the path from the environment. The folder tests use real files
 * in a temporary folder, since ownership, modes and links are what counts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/remotetuning/RemoteTuningServer.h"
#include "tests/common/FileMode.h"
#include "tests/common/TempFolder.h"

namespace fs = std::filesystem;

TEST(RemoteTuningServerTest, OnlyTheSameUserMayConnect)
{
    EXPECT_TRUE(RemoteTuningServer::PeerAllowed(1000, 1000));
    EXPECT_TRUE(RemoteTuningServer::PeerAllowed(0, 0));
    EXPECT_FALSE(RemoteTuningServer::PeerAllowed(1001, 1000));
    // Root gets no exception, neither as the first id nor as the second.
    EXPECT_FALSE(RemoteTuningServer::PeerAllowed(0, 1000));
    EXPECT_FALSE(RemoteTuningServer::PeerAllowed(1000, 0));
}

TEST(RemoteTuningServerTest, FolderIsMadePrivateOrRefused)
{
    TempFolder temp;
    const fs::path fresh = fs::path(temp.Path()) / "fresh";
    ASSERT_TRUE(RemoteTuningServer::MakePrivateFolder(fresh));
    EXPECT_EQ(ModeOf(fresh), 0700u);

    const fs::path open = fs::path(temp.Path()) / "open";
    // The mode is set by a separate chmod because the umask would trim the one given at creation.
    // An existing folder of the user's own is narrowed, not refused.
    fs::create_directory(open);
    ::chmod(open.c_str(), 0777);
    ASSERT_TRUE(RemoteTuningServer::MakePrivateFolder(open));
    EXPECT_EQ(ModeOf(open), 0700u);

    // A link planted where the folder should be is not followed, nor is a file used.
    const fs::path planted = fs::path(temp.Path()) / "planted";
    // The target already passed above, so a refusal here can only be due to the link.
    fs::create_directory_symlink(open, planted);
    EXPECT_FALSE(RemoteTuningServer::MakePrivateFolder(planted));
    const fs::path file = fs::path(temp.Path()) / "file";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    EXPECT_FALSE(RemoteTuningServer::MakePrivateFolder(file));
    EXPECT_FALSE(RemoteTuningServer::MakePrivateFolder(""));

    // A folder someone else made in advance (as in /tmp) is not used.
    if (::geteuid() == 0) {
        // Giving a folder away takes root, so this part is left out for other users. Its mode is
        // already 0700, which leaves the owner as the sole reason to refuse.
        const fs::path foreign = fs::path(temp.Path()) / "foreign";
        fs::create_directory(foreign);
        ASSERT_EQ(::chown(foreign.c_str(), 54321, 54321), 0);
        ::chmod(foreign.c_str(), 0700);
        EXPECT_FALSE(RemoteTuningServer::MakePrivateFolder(foreign));
    }
}

TEST(RemoteTuningServerTest, DefaultFolderFollowsTheRuntimeFolder)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The text is copied because setenv may invalidate what getenv returned. From here on, saved
    // only tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
    EXPECT_EQ(RemoteTuningServer::DefaultFolder(), "/run/user/4242/rxdesk");
    ::setenv("XDG_RUNTIME_DIR", "", 1);
    // An empty variable counts like an unset one. The user id in the name keeps users apart in the
    // shared /tmp.
    EXPECT_EQ(RemoteTuningServer::DefaultFolder(), "/tmp/rxdesk-" + std::to_string(::geteuid()));
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RemoteTuningServer::DefaultFolder(), "/tmp/rxdesk-" + std::to_string(::geteuid()));
    if (saved) {
        ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    }
}
