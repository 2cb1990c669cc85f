/*
 * Writes files atomically and clears out abandoned temporaries in a scratch folder, then judges
 * both by what the folder holds afterwards: text, permission bits, links and the number of
 * entries.
 */
#include "data/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/data/DataTestSupport.h"

namespace {

TEST(AtomicFile, ReplacesContentsKeepsModeAndLinksLeavesNoTemporary)
{
    TempFolder folder;
    const std::string target = folder.File("data.qxc");
    // Longer than the "new" written later, so writing over the start of the file without cutting
    // it would leave a tail and fail the comparison.
    WriteText(target, "old contents that are longer");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    const std::string link = folder.File("link.qxc");
    std::filesystem::create_symlink(target, link);

    // The write is given the link, not the target. Renaming a new file onto the link's own path
    // would turn the link into a plain file and leave the target with its old text.
    ASSERT_TRUE(AtomicFile::Write(link, "new"));
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);

    std::string error;
    // Making "sub" a regular file lets the next write fail on its path, which holds even for a
    // user whom permission bits do not stop.
    ASSERT_TRUE(AtomicFile::Write(folder.File("sub"), "x"));
    EXPECT_FALSE(AtomicFile::Write(folder.File("sub/x"), "x", &error)); // "sub" is no folder
    EXPECT_FALSE(error.empty());

    // Counted after the failed write as well, so a temporary left by any of the three writes
    // raises the number above 3.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 3); // data.qxc, link.qxc, sub
}

TEST(AtomicFile, LeftoversOfAWriteCutShortGoOthersStay)
{
    TempFolder folder;
    // No process has a number this high: the write that left it was cut short.
    const std::string leftover = AtomicFile::TemporaryName(2147483646, 7);
    // This test's own process is alive: its write may still be under way.
    const std::string live = AtomicFile::TemporaryName(::getpid(), 8);
    // Apart from the live one, these are an ordinary file and near misses of a temporary's name:
    // no numbers, no leading dot, an empty second number, another ending.
    const std::vector<std::string> kept = {
        live,          ".rxdesk-notes.tmp", "rxdesk-1-1.tmp", ".rxdesk-1-.tmp",
        "untitle.qxc", ".rxdesk-1-1.txt"};
    for (const std::string& name : kept)
        WriteText(folder.File(name), "x");
    WriteText(folder.File(leftover), "half a file");

    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File(leftover)));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.File(name))) << name;
    // A folder that does not exist counts as nothing removed.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.File("none")), 0);
}

} // namespace
