/*
 * Drives the running program through a Unix socket as a separate program would, and judges the
 * result by the commands that reach the simulated receiver. The fixture starts the simulator, then
 * the program, and waits for the socket file before a test connects. Each test writes text lines
 * to the client and searches the simulator's log for the commands they led to; answers come back
 * on the same connection.
 */
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/e2e/DeskE2eRig.h"

namespace {

namespace fs = std::filesystem;

// Another program of the same user on the pipe.
class PipeClient
{
public:
    explicit PipeClient(const fs::path& path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the copy stops one byte short, so the path stays
        // terminated; a longer one is cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (fd_ >= 0 &&
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~PipeClient()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // The object owns the descriptor, and a copy would close it a second time.
    PipeClient(const PipeClient&) = delete;
    PipeClient& operator=(const PipeClient&) = delete;

    bool Connected() const { return fd_ >= 0; }

    bool Send(const std::string& bytes)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into a false result instead of a SIGPIPE
        // that ends the test run. A partial write counts as failure too.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

    // Up to n bytes that arrive within the time limit.
    std::string Receive(std::size_t n, int limitMs)
    {
        std::string got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (got.size() < n && std::chrono::steady_clock::now() < until) {
            // Waiting in slices of 50 ms lets the loop look at the deadline again while nothing
            // arrives.
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) == 1) {
                char buffer[64];
                const ssize_t read =
                    ::recv(fd_, buffer, std::min(sizeof buffer, n - got.size()), 0);
                // The peer has closed or the read failed: what came so far is returned, shorter
                // than n.
                if (read <= 0) {
                    break;
                }
                got.append(buffer, static_cast<std::size_t>(read));
            }
        }
        return got;
    }

private:
    int fd_ = -1;
};

class PipeE2e : public DeskE2eRig
{
protected:
    void SetUp() override
    {
        DeskE2eRig::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        StartSim();
        StartDesk({{"RXDESK_TEST_LINE_IN", "128"}});
        ASSERT_TRUE(WaitFor([&] { return fs::exists(PipePath()); }, std::chrono::seconds(60)))
            << SimLog();
    }

    fs::path PipePath() const { return runtime_ / "rxdesk" / "test"; }

    bool WaitCommand(const std::string& command, int times = 1)
    {
        return WaitFor([&] { return SimCount(command) >= times; }, std::chrono::seconds(20));
    }
};

TEST_F(PipeE2e, LinesTuneAndStepTheReceiver)
{
    PipeClient client(PipePath());
    ASSERT_TRUE(client.Connected());
    EXPECT_EQ(fs::status(PipePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(client.Send("010145.500000\n"));
    EXPECT_TRUE(WaitCommand("RF0145.500000\\r"));

    // A line may come in pieces.
    ASSERT_TRUE(client.Send("010146."));
    ASSERT_TRUE(client.Send("250000\n"));
    EXPECT_TRUE(WaitCommand("RF0146.250000\\r"));

    const int stepsBefore = SimCount("ZJ\\r");
    ASSERT_TRUE(client.Send("05\n02\n"));
    EXPECT_EQ(client.Receive(3, 10000), std::string(3, '\x03'));
    EXPECT_TRUE(WaitCommand("ZJ\\r", stepsBefore + 1));
    // "05" answers nothing.
    EXPECT_EQ(client.Receive(1, 300), "");
}

TEST_F(PipeE2e, InjectionAndOverlongLinesAreRefused)
{
    PipeClient client(PipePath());
    ASSERT_TRUE(client.Connected());

    // Only the frequency's 11 characters go on; a malformed one sends nothing at all.
    ASSERT_TRUE(client.Send("010147.000000\rQP\r\n"));
    // The 11 characters after "01" are "0147.5", CR, "QP", CR and "1", so a bare cut to length
    // would still let QP through.
    ASSERT_TRUE(client.Send("010147.5\rQP\r12\n"));
    ASSERT_TRUE(client.Send("01 0148.000000\n"));
    // The literal is split because a hex escape takes in every hex digit that follows it.
    ASSERT_TRUE(client.Send("0\x01"
                            "0148.100000\n"));
    // A line of more than 1023 characters is dropped whole; the next one counts.
    ASSERT_TRUE(client.Send("010149.000000" + std::string(1100, '0') + "\n"));
    ASSERT_TRUE(client.Send("010149.500000\n"));

    ASSERT_TRUE(WaitCommand("RF0149.500000\\r"));
    EXPECT_EQ(SimCount("RF0147.000000\\r"), 1);
    EXPECT_EQ(SimCount("QP\\r"), 0);
    const std::string log = SimLog();
    EXPECT_EQ(log.find("RF0147.5"), std::string::npos);
    EXPECT_EQ(log.find("RF0148"), std::string::npos);
    EXPECT_EQ(log.find("RF0149.000000"), std::string::npos);

    EXPECT_EQ(StopDesk(), 0);
    // Closing the program sends one QP of its own, so the check for none has to come before
    // StopDesk().
    EXPECT_EQ(SimCount("QP\\r"), 1);
}

} // namespace
