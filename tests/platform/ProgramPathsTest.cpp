/*
 * Checks which folder the program picks for its files and that it can be created and entered.
 * RXDESK_HOME is used as it stands; next comes rxdesk below XDG_DATA_HOME, then
 * .local/share/rxdesk below HOME. The tests steer this through the process environment, which
 * ScopedEnv changes and puts back.
 */
#include "platform/paths/ProgramPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

#include "tests/common/TempProgramFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets or clears one variable for the length of a test.
class ScopedEnv
{
public:
    // The pointer is kept, not the text, so name must outlive the object; the tests pass literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            // Copied before Set runs, because setenv may invalidate the text that getenv returned.
            old_ = old;
        }
        Set(value);
    }
    // Objects for the same variable must end in reverse order of creation, as locals do, or an
    // inner value would be left behind.
    ~ScopedEnv() { Set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        // No value means unset, which differs from an empty string: that one is set, but to
        // nothing.
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramPaths, ChoosesAndCreatesTheFolder)
{
    TempProgramFolder scratch;
    const std::string base = scratch.Path();
    const struct
    {
        std::optional<std::string> own, data, home;
        std::string expected;
    } cases[] = {
        {base + "/own/deep", base + "/data", base + "/home", base + "/own/deep"},
        {std::nullopt, base + "/data", base + "/home", base + "/data/rxdesk"},
        {std::string(), base + "/data", base + "/home", base + "/data/rxdesk"},
        {std::nullopt, std::nullopt, base + "/home", base + "/home/.local/share/rxdesk"},
        {std::nullopt, "relative/data", base + "/home", base + "/home/.local/share/rxdesk"},
    };
    for (const auto& c : cases) {
        ScopedEnv own("RXDESK_HOME", c.own);
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ProgramPaths::ProgramFolder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
}

TEST(ProgramPaths, EnterMakesItTheWorkingFolder)
{
    TempProgramFolder scratch;
    ScopedEnv own("RXDESK_HOME", scratch.Path() + "/enter");
    // Starts from elsewhere, so that the check below can only pass if the call changed the folder.
    fs::current_path("/");
    ASSERT_TRUE(ProgramPaths::EnterProgramFolder());
    EXPECT_EQ(fs::current_path(), fs::path(scratch.Path() + "/enter"));

    // No folder can be made below a plain file, which forces the failure.
    std::ofstream(scratch.Path() + "/file") << "in the way";
    ScopedEnv blocked("RXDESK_HOME", scratch.Path() + "/file/sub");
    EXPECT_FALSE(ProgramPaths::EnterProgramFolder());
}

} // namespace
