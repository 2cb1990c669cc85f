#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/e2e/DeskE2eRig.h"

namespace {

namespace fs = std::filesystem;

// A program found on PATH; empty when there is none.
std::string OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// rxdesk on a virtual X display of its own with a window manager, whose frames put a title bar
// above each window: what the offscreen platform leaves out.
class WindowPlacesE2e : public DeskE2eRig
{
protected:
    void SetUp() override
    {
        DeskE2eRig::SetUp();
        const std::string xvfb = OnPath("Xvfb");
        const std::string openbox = OnPath("openbox");
        if (xvfb.empty() || openbox.empty()) {
            GTEST_SKIP() << "needs Xvfb and openbox (scripts/deps.sh installs them)";
        }
        desktop_ = StartDisplay("1280x800x24");
        ASSERT_FALSE(HasFailure()) << "Xvfb gave no display";
        const fs::path started = dir_ / "openbox-started";
        openbox_ = Spawn(openbox, {"--startup", "touch " + started.string()},
                         {{"DISPLAY", desktop_["DISPLAY"]}, {"HOME", dir_.string()}});
        ASSERT_GT(openbox_, 0);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(started); }, std::chrono::seconds(30)));
    }

    void TearDown() override
    {
        StopDesk();
        if (openbox_ > 0) {
            ::kill(openbox_, SIGTERM);
            WaitExit(openbox_, std::chrono::seconds(10));
        }
        DeskE2eRig::TearDown();
    }

    // One run: started, connected, closed as the user closes it. The environment file's lines
    // then.
    std::vector<std::string> Run()
    {
        StartDesk(desktop_);
        EXPECT_TRUE(WaitFor([&] { return fs::exists(SocketPath()); }, std::chrono::seconds(60)))
            << SimLog();
        StopDesk();
        std::vector<std::string> lines;
        std::istringstream in(Read(home_ / "rcvenv.qxe"));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    // The main window's place (line 4) and its size (its scale, lines 21 and 22).
    static std::vector<std::string> MainWindow(const std::vector<std::string>& lines)
    {
        if (lines.size() < 22) {
            return {};
        }
        return {lines[3], lines[20], lines[21]};
    }

    std::map<std::string, std::string> desktop_; // the program on the display
    pid_t openbox_ = -1;
};

// A second start brought the main window back 74 pixels higher and taller than the first left
// it, under the main panel and the S-meter, and every later start came back there.
TEST_F(WindowPlacesE2e, EveryStartPutsTheMainWindowWhereAndAsLargeAsTheLastLeftIt)
{
    StartSim();
    const std::vector<std::string> first = MainWindow(Run());
    ASSERT_FALSE(first.empty()) << "no environment file";
    // The first start put it below the main panel, and made it shorter to end at the bottom.
    EXPECT_NE(first[0], "00000,00000");
    EXPECT_LT(std::stod(first[2]), 1.0) << first[2];
    for (int start = 2; start <= 3; ++start) {
        EXPECT_EQ(MainWindow(Run()), first) << "start " << start;
    }
}

} // namespace
