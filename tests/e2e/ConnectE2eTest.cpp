#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/DeskE2eRig.h"

namespace {

namespace fs = std::filesystem;

const std::string kNoReceiver = "ERROR  Try Menu[File] -> [Select Device]";

// The commands a connect to an awake QX7150 sends, as the stand-in's log writes them.
std::vector<std::string> ConnectSequenceOfModel0()
{
    std::ifstream in(std::string(RXDESK_SOURCE_DIR) + "/tests/receiver/data/connect_model0.txt");
    std::vector<std::string> commands;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            commands.push_back(line);
        }
    }
    return commands;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

class ConnectE2e : public DeskE2eRig
{
protected:
    void Start() { StartDesk({{"RXDESK_TEST_LINE_IN", "128"}}); }

    // A connect ends by opening the remote tuning socket.
    bool WaitConnected()
    {
        return WaitFor([&] { return fs::exists(SocketPath()); }, std::chrono::seconds(60));
    }

    std::vector<std::string> Boxes() const { return Lines(Read(dir_ / "boxes.log")); }

    // The commands after the connect's own, up to the next n.
    std::vector<std::string> AfterConnect(std::size_t n) const
    {
        const std::vector<std::string> all = SimCommands();
        const std::size_t from = ConnectSequenceOfModel0().size();
        if (all.size() <= from) {
            return {};
        }
        return {all.begin() + static_cast<long>(from),
                all.begin() + static_cast<long>(std::min(all.size(), from + n))};
    }
};

TEST_F(ConnectE2e, FirstRunFindsTheReceiverAndEndsTheConnectionInOrderOnClose)
{
    StartSim();
    Start();
    ASSERT_TRUE(WaitConnected()) << SimLog();

    // Nothing but the connect reaches the receiver first; the backup of its memory follows.
    const std::vector<std::string> expected = ConnectSequenceOfModel0();
    const std::vector<std::string> commands = SimCommands();
    ASSERT_GE(commands.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(commands.begin(),
                                       commands.begin() + static_cast<long>(expected.size())),
              expected);
    EXPECT_EQ(AfterConnect(1), std::vector<std::string>{"SR00\\r"});
    // A first run has no channel data file yet.
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << Read(dir_ / "boxes.log");
    EXPECT_EQ(boxes[0], "Create File " + (home_ / "untitle.qxc").string() + ".");

    EXPECT_EQ(StopDesk(), 0);

    // The restore, then the switch-off last of all.
    const std::vector<std::string> after = SimCommands();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[after.size() - 2], "\\r");
    EXPECT_EQ(after.back(), "QP\\r");
    const auto restore =
        std::find(after.begin() + static_cast<long>(expected.size()), after.end(), "DE27\\r");
    EXPECT_NE(restore, after.end());
    EXPECT_EQ(SimCount("QP\\r"), 1);

    // The settings are written on the way out; the remote tuning socket is gone.
    const std::vector<std::string> environment = Lines(Read(home_ / "rcvenv.qxe"));
    ASSERT_EQ(environment.size(), 52u);
    EXPECT_EQ(environment[0], "com1");
    EXPECT_TRUE(fs::exists(home_ / "database.qxd"));
    EXPECT_FALSE(fs::exists(SocketPath()));
    EXPECT_EQ(Boxes().back(), "Save changes to " + (home_ / "untitle.qxc").string() + " ?");
}

TEST_F(ConnectE2e, BandPlanAreaIsSentAndTheDatabaseKeptAcrossTheConnection)
{
    Write(home_ / "rcvenv.qxe", "com1,2\r\n");
    const std::string database = "0145.000000,FM,Tower,\n0433.920000,NFM,Remote,\n";
    Write(home_ / "database.qxd", database);
    StartSim();
    Start();
    ASSERT_TRUE(WaitConnected()) << SimLog();
    EXPECT_EQ(AfterConnect(1), std::vector<std::string>{"AZ2\\r"});

    EXPECT_EQ(StopDesk(), 0);
    EXPECT_EQ(Read(home_ / "database.qxd"), database);
    // The area digit is the user's own: it is not written back.
    EXPECT_EQ(Lines(Read(home_ / "rcvenv.qxe")).at(0), "com1");
}

TEST_F(ConnectE2e, WithoutADriverNoPortIsTriedAndTheFailureIsReportedInOrder)
{
    Start();
    ASSERT_TRUE(
        WaitFor([&] { return Read(dir_ / "boxes.log").find("Try Menu") != std::string::npos; },
                std::chrono::seconds(60)));
    // Both boxes say why: there was no port to try.
    const std::string why = "No port to try: no USB serial adapter of the ftdi_sio driver is "
                            "attached, and " +
                            home_.string() + "/ports holds no COM link.";
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Cannot Find Driver.", "", why,
                                                 "Reciver not found.", "", why, kNoReceiver}));
    EXPECT_EQ(StopDesk(), 0);
    // Ended while disconnected: nothing is written.
    EXPECT_FALSE(fs::exists(home_ / "rcvenv.qxe"));
    EXPECT_FALSE(fs::exists(SocketPath()));
}

TEST_F(ConnectE2e, ASilentReceiverIsReportedAndNothingIsOpened)
{
    Write(home_ / "rcvenv.qxe", "com1\n");
    StartSim();
    SimControl("silent");
    Start();
    ASSERT_TRUE(
        WaitFor([&] { return Read(dir_ / "boxes.log").find("Try Menu") != std::string::npos; },
                std::chrono::seconds(90)));
    const std::string device = fs::canonical(home_ / "ports/COM1").string();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Reciver not found.", "",
                           "COM1 (" + device + "): it opened, but no receiver answered there.",
                           kNoReceiver}));
    EXPECT_FALSE(fs::exists(SocketPath()));
    EXPECT_EQ(StopDesk(), 0);
    EXPECT_EQ(SimCount("QP\\r"), 0);
}

} // namespace
