/*
 * Runs the link against real clients on a Unix socket in a temporary folder, with both ends in one
 * process except where a child acts as another user. Bytes a client sends collect in the link's
 * ring, where Pending counts them; Drain turns them into requests, while Read hands them out raw,
 * and Answer writes back to the connected client. State and Pending catch up some time after the
 * client acts, so the tests wait for the expected value before they drain or answer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "controllers/RemoteTuningLink.h"
#include "controllers/RemoteTuningParser.h"
#include "platform/remotetuning/RemoteTuningServer.h"
#include "tests/common/FileMode.h"
#include "tests/common/RemoteTuningClient.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "tests/controllers/RemoteTuningRequests.h"

namespace fs = std::filesystem;

TEST(RemoteTuningLinkTest, ClientTunesAndStepsAndGetsTheAnswer)
{
    TempFolder temp;
    const fs::path folder = fs::path(temp.Path()) / "rxdesk";
    RemoteTuningLink link;
    EXPECT_EQ(link.State(), RemoteTuningLink::kClosed);
    ASSERT_TRUE(link.Open(folder));
    EXPECT_EQ(link.State(), RemoteTuningLink::kListening);
    EXPECT_EQ(link.SocketPath(), (folder / "test").string());
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "test"), 0600u);
    EXPECT_EQ(link.Answer(), 0); // nobody to answer yet

    RemoteTuningClient client(link.SocketPath());
    ASSERT_TRUE(client.Connected());
    // A client's connect can succeed as soon as the socket listens, before the link has taken the
    // connection, so the state has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kClientConnected; }));
    // Asked on the client's end, the peer is the process that listens, here this same process, so
    // its own user id must come back.
    EXPECT_EQ(RemoteTuningServer::PeerUid(client.Fd()), std::optional<uid_t>(::geteuid()));

    ASSERT_TRUE(client.Send("0101"));
    ASSERT_TRUE(client.Send("45.000000\n02\n"));
    // The first line comes in two sends: 4 bytes, then 10 to its newline, and 3 for the step line
    // make 17. Draining sooner could miss the step.
    ASSERT_TRUE(WaitFor([&] { return link.Pending() == 17; }));
    EXPECT_EQ(link.Drain(), (std::vector<RemoteTuningRequest>{Tune("0145.000000"), Step()}));
    EXPECT_EQ(link.Pending(), 0);
    EXPECT_EQ(link.Answer(), 3);
    EXPECT_EQ(client.Receive(3), std::string(3, '\x03'));

    // The client leaves; the link listens for the next one.
    client.Leave();
    ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kListening; }));
    EXPECT_EQ(link.Answer(), 0);
    link.Close();
    EXPECT_EQ(link.State(), RemoteTuningLink::kClosed);
    EXPECT_FALSE(fs::exists(folder / "test"));
    EXPECT_TRUE(link.Drain().empty());
}

TEST(RemoteTuningLinkTest, FullRingStopsReadingAndLosesNothing)
{
    TempFolder temp;
    RemoteTuningLink link;
    ASSERT_TRUE(link.Open(fs::path(temp.Path()) / "rxdesk"));
    RemoteTuningClient client(link.SocketPath());
    ASSERT_TRUE(client.Connected());

    // More than three times the ring's size, so the data cannot fit at once and the ring has to be
    // refilled while it is read.
    constexpr int kTotal = 3 * RemoteTuningLink::kRingSize + 123;
    std::string sent(kTotal, '\0');
    for (int i = 0; i < kTotal; ++i) {
        // i * 7 alone repeats every 256 bytes; the i / 251 term shifts the pattern, so byte 0 is 0
        // but byte 256 is 1 and a lost or doubled block of 256 shows up.
        sent[static_cast<std::size_t>(i)] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    // Sending needs its own thread: once the ring and the socket buffers are full, Send can block
    // until the loop below reads.
    std::thread writer([&] { EXPECT_TRUE(client.Send(sent)); });

    // The ring fills to one byte short of its size and stays there until drained.
    ASSERT_TRUE(WaitFor([&] { return link.Pending() == RemoteTuningLink::kRingSize - 1; }));
    // Time for a link that reads too much to go past the limit; the count must still be the same
    // afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(link.Pending(), RemoteTuningLink::kRingSize - 1);

    std::string received;
    std::vector<unsigned char> chunk(1000);
    ASSERT_TRUE(WaitFor([&] {
        // Each poll of the condition also takes up to 1000 bytes, so the waiting itself empties
        // the ring and lets the writer go on.
        const int got = link.Read(chunk.data(), static_cast<int>(chunk.size()));
        received.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(got));
        return received.size() >= sent.size();
    }));
    writer.join();
    EXPECT_TRUE(received == sent);
}

TEST(RemoteTuningLinkTest, SecondClientWaitsUntilTheFirstLeaves)
{
    TempFolder temp;
    RemoteTuningLink link;
    ASSERT_TRUE(link.Open(fs::path(temp.Path()) / "rxdesk"));
    RemoteTuningClient first(link.SocketPath());
    ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kClientConnected; }));
    RemoteTuningClient second(link.SocketPath());
    // The system queues this connection and buffers its line, so both calls succeed although the
    // link is still serving the first client.
    ASSERT_TRUE(second.Connected());
    ASSERT_TRUE(second.Send("02\n"));
    ASSERT_TRUE(first.Send("03\n"));
    ASSERT_TRUE(WaitFor([&] { return link.Pending() == 3; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(link.Pending(), 3); // the second client's line is not read yet
    // Emptying the ring here matters: the next wait for 3 pending bytes can then only be met by
    // the second client's line.
    EXPECT_EQ(link.Drain().size(), 1u);

    first.Leave();
    ASSERT_TRUE(WaitFor([&] { return link.Pending() == 3; }));
    EXPECT_EQ(link.Drain(), std::vector<RemoteTuningRequest>{Step()});
    EXPECT_EQ(link.Answer(), 3);
    EXPECT_EQ(second.Receive(3), std::string(3, '\x03'));
}

// A line one client began but never ended must not prefix the next client's first line.
TEST(RemoteTuningLinkTest, APartLineOfAClientThatLeftIsForgotten)
{
    TempFolder temp;
    RemoteTuningLink link;
    ASSERT_TRUE(link.Open(fs::path(temp.Path()) / "rxdesk"));
    // The unfinished "0101" can sit in two places when its client leaves: already taken out by
    // Drain, or still in the ring. Both must be forgotten.
    for (const bool drainedFirst : {true, false}) {
        SCOPED_TRACE(drainedFirst ? "read before the client left" : "read after");
        RemoteTuningClient first(link.SocketPath());
        ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kClientConnected; }));
        ASSERT_TRUE(first.Send("0101"));
        ASSERT_TRUE(WaitFor([&] { return link.Pending() == 4; }));
        if (drainedFirst) {
            EXPECT_TRUE(link.Drain().empty());
        }
        first.Leave();
        // Without this wait the next check for a connected client could be met by the one that is
        // just leaving.
        ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kListening; }));

        RemoteTuningClient second(link.SocketPath());
        ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kClientConnected; }));
        ASSERT_TRUE(second.Send("45.000000\n02\n"));
        // The new lines are 10 + 3 = 13 bytes. If nothing was drained, the 4 old bytes still
        // count, which makes 17, though Drain must not join them to the new line.
        ASSERT_TRUE(WaitFor([&] { return link.Pending() == (drainedFirst ? 13 : 17); }));
        // "0101" and "45.000000" would have tuned 145 MHz.
        EXPECT_EQ(link.Drain(), std::vector<RemoteTuningRequest>{Step()});
        second.Leave();
        ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kListening; }));
    }
}

TEST(RemoteTuningLinkTest, ReopenClosesTheOldLinkAndALiveServerIsNotStolen)
{
    TempFolder temp;
    const fs::path folder = fs::path(temp.Path()) / "rxdesk";
    RemoteTuningLink link;
    ASSERT_TRUE(link.Open(folder));
    RemoteTuningClient client(link.SocketPath());
    ASSERT_TRUE(WaitFor([&] { return link.State() == RemoteTuningLink::kClientConnected; }));

    // Another program's link may not take over the socket in use.
    RemoteTuningLink other;
    EXPECT_FALSE(other.Open(folder));
    EXPECT_EQ(other.State(), RemoteTuningLink::kClosed);
    EXPECT_TRUE(fs::exists(folder / "test"));

    // Opening again drops the client and listens afresh.
    ASSERT_TRUE(link.Open(folder));
    EXPECT_EQ(link.State(), RemoteTuningLink::kListening);
    EXPECT_EQ(client.Receive(8), ""); // end of file
    RemoteTuningClient next(link.SocketPath());
    ASSERT_TRUE(next.Send("010001.000000\n"));
    ASSERT_TRUE(WaitFor([&] { return link.Pending() == 14; }));
    EXPECT_EQ(link.Drain(), std::vector<RemoteTuningRequest>{Tune("0001.000000")});

    // Closing with a client connected ends promptly; a socket left behind is replaced.
    link.Close();
    EXPECT_EQ(next.Receive(8), "");
    // Binding creates the socket's path and closing the descriptor does not remove it, which
    // leaves a path nobody listens on. The bind also needs link.Close() to have removed its own
    // path first.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed because string::copy writes no terminator; copying one byte less than the array holds
    // keeps the last one null.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (folder / "test").string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    EXPECT_TRUE(other.Open(folder));
}

// Run as root, a child under another user id tries the socket: first as it is set up, then with
// the folder and socket opened up by mistake, when only the peer check stands in the way.
TEST(RemoteTuningLinkTest, AnotherUsersClientIsRefused)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as another user";
    }
    // Mode 0711 lets other users pass through the temporary folder, so a refusal comes from the
    // link's own folder and not from this one.
    TempFolder temp;
    ::chmod(temp.Path().c_str(), 0711);
    const fs::path folder = fs::path(temp.Path()) / "rxdesk";
    RemoteTuningLink link;
    ASSERT_TRUE(link.Open(folder));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    link.SocketPath().copy(address.sun_path, sizeof address.sun_path - 1);

    // Child exit codes: 0 could not connect, 1 connected and was hung up on, 2 got an answer.
    const auto tryAsStranger = [&address]() {
        // The second call forks while another thread runs, and the child gets only the forking
        // thread, so it keeps to system calls. It leaves by _exit to skip the exit handlers and
        // buffers copied from the test program.
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, since after setuid the child no longer has the right to change
            // it. Code 9 keeps a failed switch apart from the real outcomes.
            if (::setgid(54321) != 0 || ::setuid(54321) != 0) {
                ::_exit(9);
            }
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                ::_exit(0);
            }
            // Bounds the wait for an answer to five seconds; end of file, an error and a timeout
            // all lead to exit code 1.
            const timeval limit{5, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            // MSG_NOSIGNAL matters if the link hangs up before the send: SIGPIPE would kill the
            // child and the result would be -1 instead of 1.
            const char line[] = "02\n";
            ::send(fd, line, 3, MSG_NOSIGNAL);
            char answer[3];
            ::_exit(::recv(fd, answer, sizeof answer, 0) > 0 ? 2 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(tryAsStranger(), 0);

    ::chmod(folder.c_str(), 0777);
    ::chmod(link.SocketPath().c_str(), 0666);
    std::atomic<bool> childDone{false};
    std::thread answerer([&] {
        // Answers a step request if one ever gets through.
        while (!childDone) {
            if (!link.Drain().empty()) {
                link.Answer();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_EQ(tryAsStranger(), 1);
    childDone = true;
    answerer.join();
    // The refused client neither holds the place of a connected one nor leaves bytes in the ring.
    EXPECT_EQ(link.State(), RemoteTuningLink::kListening);
    EXPECT_EQ(link.Pending(), 0);
}

TEST(RemoteTuningLinkTest, FileInPlaceOfTheSocketIsLeftAlone)
{
    TempFolder temp;
    const fs::path folder = fs::path(temp.Path()) / "rxdesk";
    // The folder is made beforehand so that the file can already lie at the socket's path when
    // Open runs.
    ASSERT_TRUE(RemoteTuningServer::MakePrivateFolder(folder));
    {
        std::FILE* f = std::fopen((folder / "test").c_str(), "w");
        std::fclose(f);
    }
    RemoteTuningLink link;
    EXPECT_FALSE(link.Open(folder));
    EXPECT_TRUE(fs::is_regular_file(folder / "test"));
}
