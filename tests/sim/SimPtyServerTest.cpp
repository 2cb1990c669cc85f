/*
 * Runs the simulated receiver behind a real pseudo-terminal and talks to it as a program would
 * talk to a serial port. The server publishes its terminal as a symbolic link; a client opens that
 * link, sends commands and reads replies in real time, so the waits here are true delays. Faults
 * go in through Control(), and the receiver's state is looked at through WithReceiver(). One test
 * uses IOPort instead of the test client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "receiver/IOPort.h"
#include "sim/SimPtyServer.h"
#include "tests/sim/SimTestTty.h"

namespace fs = std::filesystem;

namespace {

class SimPtyServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        home_ = fs::temp_directory_path() /
                ("simpty-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left. The ports folder is not made here, so the
        // server has to create it.
        fs::remove_all(home_);
        link_ = (home_ / "ports" / "COM1").string();
    }
    void TearDown() override { fs::remove_all(home_); }

    fs::path home_;
    std::string link_;
};

TEST_F(SimPtyServerTest, RoundTripOverTheLinkedTerminal)
{
    {
        SimPtyServer server(link_, 1);
        ASSERT_TRUE(fs::is_symlink(link_));
        EXPECT_EQ(fs::read_symlink(link_), fs::path(server.SlavePath()));

        SimTestTty tty(link_);
        ASSERT_TRUE(tty.IsOpen());
        // The bytes cross unchanged: no "\r" to "\n" turn and no echo on either side.
        EXPECT_EQ(tty.Exchange("\r", 3), "?\r\n");
        const std::string version = tty.Exchange("VR\r", 38);
        EXPECT_EQ(version.size(), 38u);
        EXPECT_NE(version.find("C8250E"), std::string::npos);
        EXPECT_EQ(tty.Read(1, 100), ""); // nothing unasked

        // Asks for more than 20 bytes so that the rest of a longer reply is not left over for the
        // next read.
        EXPECT_GE(tty.Exchange("QP\r", 64, 300).size(), 20u);
        EXPECT_EQ(tty.Exchange("\r", 1, 200), "");
        EXPECT_LT(tty.Exchange("ZP00\r", 21).find("Start"), 21u);
        server.WithReceiver([](SimReceiver& rx) {
            EXPECT_TRUE(rx.State().powered);
            // Five commands were sent, and the CR that got no answer while the receiver was off is
            // logged too.
            EXPECT_EQ(rx.Log().Lines().size(), 5u);
        });
    }
    // Looks at the link itself: a link left behind with its terminal gone would pass a plain
    // exists() check.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
}

TEST_F(SimPtyServerTest, ClientMayCloseAndOpenAgain)
{
    SimPtyServer server(link_);
    {
        SimTestTty tty(link_);
        EXPECT_EQ(tty.Exchange("\r", 3), "?\r\n");
    }
    SimTestTty again(link_);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_EQ(again.Exchange("\r", 3), "?\r\n");
}

TEST_F(SimPtyServerTest, DelayedReplyArrivesLate)
{
    SimPtyServer server(link_);
    ASSERT_TRUE(server.Control("next 1 delay VR 150"));
    SimTestTty tty(link_);
    tty.Send("VR\r");
    // 80 ms ends well before the 150 ms delay. The next read may wait 3 s on a slow machine but
    // returns once 38 bytes are in.
    EXPECT_EQ(tty.Read(38, 80), "");
    EXPECT_EQ(tty.Read(38, 3000).size(), 38u);
}

TEST_F(SimPtyServerTest, DroppedLineHangsUpAndCannotBeOpened)
{
    SimPtyServer server(link_);
    ASSERT_TRUE(server.Control("drop RX"));
    SimTestTty tty(link_);
    EXPECT_EQ(tty.Exchange("\r", 3), "?\r\n");
    tty.Send("RX\r");
    bool hungUp = false;
    EXPECT_EQ(tty.Read(3, 2000, &hungUp), "");
    EXPECT_TRUE(hungUp);
    EXPECT_TRUE(server.LineDropped());
    EXPECT_FALSE(SimTestTty(link_).IsOpen());
}

TEST_F(SimPtyServerTest, LinkPathHandling)
{
    fs::create_directories(home_ / "ports");
    fs::create_symlink("/dev/null-left-over", link_);
    {
        SimPtyServer server(link_); // replaces a stale link
        EXPECT_EQ(fs::read_symlink(link_), fs::path(server.SlavePath()));
    }
    // The server above took its link away on destruction, so this creates a plain file. The next
    // server must throw and leave that file alone.
    std::ofstream(link_) << "a plain file";
    EXPECT_THROW(SimPtyServer server(link_), std::runtime_error);
    EXPECT_TRUE(fs::is_regular_file(link_));
}

// The program's own transport against the stand-in: COM1 is the ports/COM1 link.
TEST_F(SimPtyServerTest, IOPortTalksToIt)
{
    SimPtyServer server(link_, 2);
    const char* old = std::getenv("RXDESK_HOME");
    // Copied because setenv() may invalidate the text that getenv() points to; afterwards the
    // pointer is only tested for null.
    const std::string saved = old ? old : "";
    ::setenv("RXDESK_HOME", home_.c_str(), 1);

    IOPort io;
    ASSERT_EQ(io.Open(1), 0);
    ASSERT_EQ(io.SetConfig(1, kConfigReceiver), 0);
    io.SetReadTimeouts(1, 500);
    char reply[64] = {};
    ASSERT_EQ(io.Write(1, "VR\r", 3), 3u);
    const std::string version(reply, io.Read(1, reply, 38));
    EXPECT_NE(version.find("C9350"), std::string::npos);
    EXPECT_TRUE(version.ends_with(" \r\n"));
    io.CloseAll();

    if (old) {
        ::setenv("RXDESK_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("RXDESK_HOME");
    }
}

} // namespace
