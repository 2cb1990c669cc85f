/*
 * Runs the built rxsim program as a child process and checks it from outside, through its exit
 * code, serial link, control file and log. A test starts it, waits until its link appears,
 * exchanges commands, ends it with SIGTERM and collects the exit code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "tests/sim/SimTestTty.h"

namespace fs = std::filesystem;

namespace {

const std::string kRxsim = std::string(RXDESK_BINARY_DIR) + "/rxsim";

pid_t Spawn(std::vector<std::string> args)
{
    args.insert(args.begin(), kRxsim);
    // The pointers refer to the strings in args, so args must not change once they are collected.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, kRxsim.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

// Gives -1 when a signal killed the child, so an expected 0 after SIGTERM means that the program
// caught it and ended by itself.
int WaitExit(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tries 500 times, 10 ms apart, so it gives up after about five seconds.
template <class Pred> bool WaitFor(Pred pred)
{
    for (int i = 0; i < 500; ++i) {
        if (pred()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A file that does not exist yet reads as empty text, so this can be polled.
std::string Slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RxsimProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(kRxsim)) << kRxsim << " is not built";
        dir_ = fs::temp_directory_path() / ("rxsim-proc-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(RxsimProcess, StartsOffTakesControlFileAndCleansUpOnSigterm)
{
    const fs::path link = dir_ / "ports" / "COM3";
    const fs::path log = dir_ / "sim.log";
    const fs::path control = dir_ / "control";
    const pid_t pid = Spawn({"--model", "2", "--link", link.string(), "--log", log.string(),
                             "--control", control.string(), "--off"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::is_symlink(link); }));

    {
        SimTestTty tty(link.string());
        ASSERT_TRUE(tty.IsOpen());
        EXPECT_EQ(tty.Exchange("\r", 3, 200), "");
        EXPECT_EQ(tty.Exchange("ZP00\r", 21).size(), 21u);

        // Written under another name and then renamed, so the program cannot read a half-written
        // control file.
        std::ofstream(dir_ / "control.new") << "refuse VR\n";
        fs::rename(dir_ / "control.new", control);
        ASSERT_TRUE(
            WaitFor([&] { return Slurp(log).find("# control: refuse VR") != std::string::npos; }));
        EXPECT_EQ(tty.Exchange("VR\r", 3), "?\r\n");
    }

    ::kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    // symlink_status does not follow the link, so a dangling one left behind would still be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    const std::string text = Slurp(log);
    EXPECT_NE(text.find("> \\r  < none [off]"), std::string::npos);
    EXPECT_NE(text.find("> VR\\r  < \"?\\r\\n\" [refuse]"), std::string::npos);
}

TEST_F(RxsimProcess, BadArgumentsAreRefused)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--model", "3", "--link", (dir_ / "COM1").string()},
          std::vector<std::string>{"--model", "0"},
          std::vector<std::string>{"--link", (dir_ / "COM1").string(), "--fault", "explode"}}) {
        const pid_t pid = Spawn(args);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitExit(pid), 2);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "COM1")));
}

} // namespace
