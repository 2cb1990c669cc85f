/*
 * Checks the remote tuning socket from end to end: text lines go in through RemoteTuningClient,
 * and the commands they cause are looked up in the simulated receiver's log. The fixture brings up
 * the simulator and the program and holds each test back until the socket file exists.
 */
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/common/RemoteTuningClient.h"
#include "tests/e2e/DeskE2eRig.h"

namespace {

namespace fs = std::filesystem;

class RemoteTuningE2eTest : public DeskE2eRig
{
protected:
    void SetUp() override
    {
        DeskE2eRig::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be looked for here.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StartSim();
        StartDesk({{"RXDESK_TEST_LINE_IN", "128"}});
        ASSERT_TRUE(WaitFor([&] { return fs::exists(SocketPath()); }, std::chrono::seconds(60)))
            << SimLog();
    }

    bool WaitCommand(const std::string& command, int times = 1)
    {
        return WaitFor([&] { return SimCount(command) >= times; }, std::chrono::seconds(20));
    }
};

TEST_F(RemoteTuningE2eTest, LinesTuneAndStepTheReceiver)
{
    RemoteTuningClient client(SocketPath());
    ASSERT_TRUE(client.Connected());
    // Masking with perms::all and comparing for equality also rules out rights for group and
    // others.
    EXPECT_EQ(fs::status(SocketPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(client.Send("010145.500000\n"));
    EXPECT_TRUE(WaitCommand("RF0145.500000\\r"));

    // A line may come in pieces.
    ASSERT_TRUE(client.Send("010146."));
    ASSERT_TRUE(client.Send("250000\n"));
    EXPECT_TRUE(WaitCommand("RF0146.250000\\r"));

    // The log keeps growing from the start, so the step is counted against this earlier figure.
    const int stepsBefore = SimCount("ZJ\\r");
    ASSERT_TRUE(client.Send("05\n02\n"));
    EXPECT_EQ(client.Receive(3, 10000), std::string(3, '\x03'));
    EXPECT_TRUE(WaitCommand("ZJ\\r", stepsBefore + 1));
    // "05" answers nothing.
    EXPECT_EQ(client.Receive(1, 300), "");
}

TEST_F(RemoteTuningE2eTest, InjectionAndOverlongLinesAreRefused)
{
    RemoteTuningClient client(SocketPath());
    ASSERT_TRUE(client.Connected());

    // Only the frequency's 11 characters go on; a malformed one sends nothing at all.
    ASSERT_TRUE(client.Send("010147.000000\rQP\r\n"));
    ASSERT_TRUE(client.Send("010147.5\rQP\r12\n"));
    ASSERT_TRUE(client.Send("01 0148.000000\n"));
    ASSERT_TRUE(client.Send("0\x01"
                            "0148.100000\n"));
    // A line of more than 1023 characters is dropped whole; the next one counts.
    ASSERT_TRUE(client.Send("010149.000000" + std::string(1100, '0') + "\n"));
    ASSERT_TRUE(client.Send("010149.500000\n"));

    // The last line is the marker: once its tuning is logged, the lines sent before it have had
    // their turn, and the checks for absence below mean something.
    ASSERT_TRUE(WaitCommand("RF0149.500000\\r"));
    EXPECT_EQ(SimCount("RF0147.000000\\r"), 1);
    EXPECT_EQ(SimCount("QP\\r"), 0);
    const std::string log = SimLog();
    EXPECT_EQ(log.find("RF0147.5"), std::string::npos);
    EXPECT_EQ(log.find("RF0148"), std::string::npos);
    EXPECT_EQ(log.find("RF0149.000000"), std::string::npos);

    EXPECT_EQ(StopDesk(), 0);
    EXPECT_EQ(SimCount("QP\\r"), 1);
}

} // namespace
