#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/common/SimLogCount.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

// rxdesk and the stand-in receiver as processes: a program folder and a runtime folder of their
// own, the window offscreen, message boxes answered from a file, the line-in test source. The
// stand-in is linked as COM1 and logs every command; its faults come from a control file.
class DeskE2eRig : public ::testing::Test
{
protected:
    using Clock = std::chrono::steady_clock;

    static std::string Binary(const char* name)
    {
        return std::string(RXDESK_BINARY_DIR) + "/" + name;
    }

    void SetUp() override
    {
        namespace fs = std::filesystem;
        // A missing program is a broken build, not a reason to pass.
        ASSERT_TRUE(fs::exists(Binary("rxdesk"))) << Binary("rxdesk") << " is not built";
        ASSERT_TRUE(fs::exists(Binary("rxsim"))) << Binary("rxsim") << " is not built";
        temp_.emplace("rxdesk-e2e");
        dir_ = temp_->Path();
        home_ = dir_ / "home";
        runtime_ = dir_ / "run";
        fs::create_directories(home_ / "ports");
        fs::create_directories(runtime_);
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
        // Whatever the program asks on its way out, it keeps the lists as they are.
        Write(dir_ / "answers", "Save changes -> NO\n");
    }

    void TearDown() override
    {
        StopDesk();
        if (sim_ > 0) {
            ::kill(sim_, SIGTERM);
            WaitExit(sim_, std::chrono::seconds(10));
            sim_ = -1;
        }
        if (display_ > 0) {
            ::kill(display_, SIGTERM);
            WaitExit(display_, std::chrono::seconds(10));
            display_ = -1;
        }
        if (temp_ && HasFailure()) {
            temp_->Keep(); // the logs tell what went wrong
        }
    }

    // The stand-in receiver as COM1.
    void StartSim()
    {
        sim_ = Spawn(Binary("rxsim"),
                     {"--model", "0", "--link", (home_ / "ports" / "COM1").string(), "--log",
                      SimLogPath().string(), "--control", (dir_ / "control").string()},
                     {});
        ASSERT_GT(sim_, 0);
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::is_symlink(home_ / "ports" / "COM1"); },
                            std::chrono::seconds(10)));
    }

    // The program, with extra environment variables (or other values for those above).
    void StartDesk(const std::map<std::string, std::string>& extra = {})
    {
        std::map<std::string, std::string> env = {
            {"RXDESK_HOME", home_.string()},
            {"XDG_RUNTIME_DIR", runtime_.string()},
            // The recent-file list goes to the test's folder, not the user's settings.
            {"XDG_CONFIG_HOME", (dir_ / "config").string()},
            {"QT_QPA_PLATFORM", "offscreen"},
            {"RXDESK_TEST_ANSWERS", (dir_ / "answers").string()},
            {"RXDESK_TEST_LOG", (dir_ / "boxes.log").string()},
            // No sound card: the constant test source, one second a second.
            {"RXDESK_TEST_LINE_IN", "128"},
        };
        for (const auto& [name, value] : extra) {
            env[name] = value;
        }
        desk_ = Spawn(Binary("rxdesk"), {}, env);
        ASSERT_GT(desk_, 0);
    }

    // SIGTERM closes the main window as the user would; the exit status, -1 when it had to be
    // killed.
    int StopDesk()
    {
        if (desk_ <= 0) {
            return -1;
        }
        ::kill(desk_, SIGTERM);
        const int status = WaitExit(desk_, std::chrono::seconds(40));
        desk_ = -1;
        return status;
    }

    bool DeskRunning() { return desk_ > 0 && ::waitpid(desk_, nullptr, WNOHANG) == 0; }

    // A virtual X display of the test's own, for a test that clicks the program's windows: the
    // environment that puts the program on it. Xvfb takes a free display number and names it.
    std::map<std::string, std::string> StartDisplay(const std::string& screen = "1280x1024x24")
    {
        const std::filesystem::path named = dir_ / "display";
        display_ = Spawn(
            "/bin/sh",
            {"-c", "exec Xvfb -displayfd 3 -screen 0 \"$1\" -nolisten tcp 3>\"$0\" >/dev/null 2>&1",
             named.string(), screen},
            {});
        EXPECT_GT(display_, 0);
        EXPECT_TRUE(WaitFor([&] { return Read(named).find('\n') != std::string::npos; },
                            std::chrono::seconds(20)));
        displayName_ = ":" + Read(named).substr(0, Read(named).find('\n'));
        return {{"DISPLAY", displayName_}, {"QT_QPA_PLATFORM", "xcb"}};
    }

    // Runs xdotool on the test's display; what it printed.
    std::string Xdotool(const std::string& arguments) const
    {
        const std::string command = "DISPLAY=" + displayName_ + " xdotool " + arguments;
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
                output += buffer;
            }
            ::pclose(pipe);
        }
        return output;
    }

    // Ends the stand-in's process, as pulling the receiver's plug would: its pseudo-terminal
    // hangs up.
    void StopSim()
    {
        if (sim_ > 0) {
            ::kill(sim_, SIGTERM);
            WaitExit(sim_, std::chrono::seconds(10));
            sim_ = -1;
        }
    }

    // A fault line for the stand-in, or "clear".
    void SimControl(const std::string& lines)
    {
        Write(dir_ / "control.new", lines + "\n");
        std::filesystem::rename(dir_ / "control.new", dir_ / "control");
        const std::string note = "# control: " + lines.substr(0, lines.find('\n'));
        const int before = Occurrences(SimLog(), note);
        ASSERT_TRUE(WaitFor([&] { return Occurrences(SimLog(), note) > before; },
                            std::chrono::seconds(10)));
    }

    std::filesystem::path ChannelFile() const { return home_ / "untitle.qxc"; }
    std::filesystem::path SimLogPath() const { return dir_ / "sim.log"; }
    std::string SimLog() const { return Read(SimLogPath()); }
    // How often a command (escaped as the log writes it, "FD\\r") reached the stand-in.
    int SimCount(const std::string& command) const { return SimLogCount(SimLog(), command); }
    // The commands the stand-in received, in order, escaped.
    std::vector<std::string> SimCommands() const
    {
        std::vector<std::string> commands;
        std::istringstream lines(SimLog());
        for (std::string line; std::getline(lines, line);) {
            const auto from = line.find("> ");
            const auto to = line.find("  <");
            if (from != std::string::npos && to != std::string::npos) {
                commands.push_back(line.substr(from + 2, to - from - 2));
            }
        }
        return commands;
    }

    // The remote tuning socket, there while the program is connected.
    std::filesystem::path SocketPath() const { return runtime_ / "rxdesk" / "test"; }

    // Connected and polling in VFO: band scope frames keep coming.
    bool WaitPolling(std::chrono::seconds limit = std::chrono::seconds(60))
    {
        return WaitFor([&] { return SimCount("FD\\r") >= 20; }, limit);
    }

    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Reads files and logs: no need to look more often than this.
    static bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
    {
        return ::WaitFor(done, limit, std::chrono::milliseconds(50));
    }

    // The channel data file the program loads at connect when no environment file names one,
    // with the given rows in its sections (each field followed by ","), the others empty.
    void WriteChannelFile(const std::map<std::string, std::vector<std::string>>& sections)
    {
        std::string text;
        for (const char* tag : {"MEMORY", "LOG", "SCHEDULE", "REC", "BANKTITLE", "MGROUP",
                                "SEARCHPASS", "SEARCHBANK", "SEARCHGROUP", "ANTPRG"}) {
            text += std::string("<") + tag + ">\n";
            const auto rows = sections.find(tag);
            if (rows != sections.end()) {
                for (const std::string& row : rows->second) {
                    text += row + "\n";
                }
            }
            text += ".\n";
        }
        Write(ChannelFile(), text);
    }

    // The local hour and minute a schedule entry written now can start in: this minute while
    // enough of it is left for the start, the connect and a schedule tick on a busy machine, else
    // the next one.
    static std::pair<int, int> NextStartMinute(int marginSeconds)
    {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        if (local.tm_sec > 60 - marginSeconds) {
            now += 60;
            localtime_r(&now, &local);
        }
        return {local.tm_hour, local.tm_min};
    }

    std::optional<TempFolder> temp_;
    std::filesystem::path dir_;
    std::filesystem::path home_;
    std::filesystem::path runtime_;

    // A program with the environment given on top of this one's; -1 when it does not start.
    static pid_t Spawn(const std::string& path, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env)
    {
        std::vector<std::string> argStrings = {path};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStrings) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> envStrings;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (env.count(name) == 0) {
                envStrings.push_back(entry);
            }
        }
        for (const auto& [name, value] : env) {
            envStrings.push_back(name + "=" + value);
        }
        std::vector<char*> envp;
        for (std::string& e : envStrings) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            return -1;
        }
        return pid;
    }

    static int WaitExit(pid_t pid, std::chrono::seconds limit)
    {
        int status = 0;
        const auto until = Clock::now() + limit;
        while (Clock::now() < until) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }

private:
    pid_t sim_ = -1;
    pid_t desk_ = -1;
    pid_t display_ = -1;
    std::string displayName_;
};
