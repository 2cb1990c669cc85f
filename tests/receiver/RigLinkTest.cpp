#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "receiver/RigCore.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/SimLink.h"

namespace {

constexpr int kExchangePort = 7;
constexpr int kTestReadTimeoutMs = 20;

// A rig on the stand-in receiver over a serial line in memory, with a fake clock. The commands
// used here are registered by the test itself so that each case controls the reply exactly.
class RigLinkTest : public ::testing::Test
{
protected:
    template <class F> decltype(auto) Sim(F&& f) { return link_.Sim(f); }

    void SetUp() override
    {
        Sim([](SimReceiver& rx) {
            SimCommandTable& table = rx.Commands();
            table.Add("AG", [](SimReceiver&, const SimCommand&) { return SimReply::Accept(); });
            table.Add("DX", [](SimReceiver&, const SimCommand& cmd) {
                return cmd.args == "%%" ? SimReply::Accept() : SimReply::Refuse();
            });
            table.Add("LM", [](SimReceiver&, const SimCommand&) {
                return SimReply::Fixed("LM", "045 0A3", 11);
            });
            table.Add("LX", [](SimReceiver&, const SimCommand&) {
                return SimReply::Bytes("LM045 0A3 \r\n"); // one byte more than asked
            });
            table.Add("SR", [](SimReceiver&, const SimCommand&) {
                return SimReply::Bytes("SR00 SL0100.000000\r\nSR01 SL0200.000000\r\n");
            });
            table.Add("NT", [](SimReceiver&, const SimCommand&) {
                return SimReply::Bytes("SR00 SL0100.000000"); // a line that never ends
            });
            table.Add("LG", [](SimReceiver&, const SimCommand&) {
                return SimReply::Bytes(std::string(300, 'x'));
            });
            table.Add("BG", [](SimReceiver&, const SimCommand&) {
                return SimReply::Bytes(std::string(600, 'b'));
            });
            table.Add("TA", [](SimReceiver&, const SimCommand&) {
                return SimReply::Bytes("Okay \r\nmore");
            });
        });

        rig_ = std::make_unique<RigCore>(&host_);
        ASSERT_TRUE(link_.OpenOn(*rig_, kTestReadTimeoutMs));
    }

    void TearDown() override { rig_.reset(); }

    void Fault(SimFaultKind kind, const std::string& target, int amount = 0, int times = -1)
    {
        link_.Fault(kind, target, amount, times);
    }

    // The commands the receiver got, as received, in order.
    std::vector<std::string> Received() { return link_.Received(); }

    int Count(const std::string& escapedCommand)
    {
        int n = 0;
        for (const std::string& c : Received()) {
            n += c == escapedCommand;
        }
        return n;
    }

    void WaitPending(int bytes)
    {
        for (int i = 0; i < 500 && rig_->Link().PendingBytes() < bytes; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(rig_->Link().PendingBytes(), bytes);
    }

    SimLink link_{kExchangePort};
    FakeRigHost host_;
    std::unique_ptr<RigCore> rig_;
};

TEST_F(RigLinkTest, SendCommandAcknowledgedAtOnce)
{
    EXPECT_TRUE(rig_->Link().SendCommand("AG010\r"));
    EXPECT_EQ(Received(), std::vector<std::string>{"AG010\\r"});
    EXPECT_TRUE(host_.sleeps.empty());
}

TEST_F(RigLinkTest, SendCommandGivesUpAfterTwentyAttempts)
{
    // A refusal and a lost reply are retried alike: pause, then a ping after every attempt.
    for (SimFaultKind kind : {SimFaultKind::Refuse, SimFaultKind::Silent}) {
        SCOPED_TRACE(kind == SimFaultKind::Refuse ? "refused" : "silent");
        host_.sleeps.clear();
        Sim([&](SimReceiver& rx) {
            rx.Log().ClearLines();
            rx.Faults().Clear();
            rx.Faults().Add(kind, "AG");
        });
        EXPECT_FALSE(rig_->Link().SendCommand("AG010\r"));
        const std::vector<std::string> received = Received();
        ASSERT_EQ(received.size(), 40u);
        for (std::size_t i = 0; i < received.size(); i += 2) {
            EXPECT_EQ(received[i], "AG010\\r") << i;
            EXPECT_EQ(received[i + 1], "\\r") << i;
        }
        EXPECT_EQ(host_.sleeps, std::vector<int>(20, 100));
    }
}

TEST_F(RigLinkTest, SendCommandSucceedsOnALaterAttempt)
{
    Fault(SimFaultKind::Refuse, "AG", 0, 2);
    EXPECT_TRUE(rig_->Link().SendCommand("AG010\r"));
    EXPECT_EQ(Count("AG010\\r"), 3);
    EXPECT_EQ(host_.sleeps, (std::vector<int>{100, 100}));
}

TEST_F(RigLinkTest, PercentSignsGoOutLiterally)
{
    EXPECT_TRUE(rig_->Link().SendCommand("DX%%\r"));
    EXPECT_EQ(Received(), std::vector<std::string>{"DX%%\\r"});
    EXPECT_EQ(rig_->Link().Port().LastSent().find("DX%%"), 0u);
}

TEST_F(RigLinkTest, QueryKeepsTheValueWithItsLineEnd)
{
    std::string text = "LM";
    EXPECT_TRUE(rig_->Link().Query(text, 11, "LM\r"));
    EXPECT_EQ(text, "045 0A3\r\n");
    EXPECT_EQ(Count("LM\\r"), 1);
}

TEST_F(RigLinkTest, QueryOfAShortReplyFailsTwiceWithoutPause)
{
    Fault(SimFaultKind::Short, "LM", 1);
    std::string text = "LM";
    EXPECT_FALSE(rig_->Link().Query(text, 11, "LM\r"));
    EXPECT_EQ(text, "LM");
    EXPECT_EQ(Count("LM\\r"), 2);
    EXPECT_TRUE(host_.sleeps.empty());
    // Each attempt is followed by a ping, and nothing is left on the line.
    EXPECT_EQ(Count("\\r"), 2);
    EXPECT_EQ(rig_->Link().PendingBytes(), 0);
}

// What follows the reply is the caller's to read (the status poll's adjust mark); only a reply
// whose own shape is wrong fails.
TEST_F(RigLinkTest, QueryTakesItsLengthAndLeavesWhatFollows)
{
    std::string text = "LM";
    EXPECT_TRUE(rig_->Link().Query(text, 11, "LX\r"));
    EXPECT_EQ(text, "045 0A3 \r");
    EXPECT_EQ(Count("LX\\r"), 1);
    EXPECT_EQ(rig_->Link().PendingBytes(), 1);
    rig_->Link().Flush("test");

    // Where the caller knows where the line end falls, a longer reply shows in it.
    Sim([](SimReceiver& rx) { rx.Log().ClearLines(); });
    text = "LM";
    EXPECT_FALSE(rig_->Link().Query(text, 11, "LX\r", "\r\n"));
    EXPECT_EQ(text, "LM");
    EXPECT_EQ(Count("LX\\r"), 2);
}

TEST_F(RigLinkTest, QueryPrefixCheckIsBinarySafe)
{
    Sim([](SimReceiver& rx) {
        rx.Commands().Add("FD", [](SimReceiver&, const SimCommand&) {
            std::string bytes("FD \r\n", 5);
            bytes += std::string("\0\x01 ", 3);
            return SimReply::Bytes(bytes);
        });
    });
    std::string text = "FD \r\n";
    EXPECT_TRUE(rig_->Link().Query(text, 8, "FD\r"));
    EXPECT_EQ(text, std::string("\0\x01 ", 3));

    // Bytes after a NUL in the prefix are compared too.
    text = std::string("FD \r\n\0\x02", 7);
    EXPECT_FALSE(rig_->Link().Query(text, 8, "FD\r"));
}

TEST_F(RigLinkTest, FlushReadsAtMost500OfALargeBacklog)
{
    ASSERT_EQ(rig_->Link().WriteCommand("BG\r"), 3u);
    WaitPending(600);
    EXPECT_FALSE(rig_->Link().Flush("GetFFT"));
    EXPECT_EQ(rig_->Link().PendingBytes(), 100);
    EXPECT_FALSE(rig_->Link().Flush("GetFFT"));
    EXPECT_EQ(rig_->Link().PendingBytes(), 0);
    EXPECT_TRUE(rig_->Link().Flush("GetFFT"));
}

TEST_F(RigLinkTest, PingNeedsAQuestionMark)
{
    EXPECT_TRUE(rig_->Link().Ping());
    Fault(SimFaultKind::Silent, "\r");
    EXPECT_FALSE(rig_->Link().Ping());
}

TEST_F(RigLinkTest, SendAndWaitForReturnsOnAnyTerminator)
{
    std::string reply = "unchanged";
    EXPECT_TRUE(rig_->Link().SendAndWaitFor(reply, {"File(s) \r\n", " \r\n"}, "TA\r"));
    // Everything that had arrived comes back, also past the terminator.
    EXPECT_EQ(reply.substr(0, 7), "Okay \r\n");

    EXPECT_TRUE(rig_->Link().SendAndWaitFor(reply, {" \r\n"}, "VR\r"));
    EXPECT_NE(reply.find("C7150"), std::string::npos);
    EXPECT_LT(host_.sleeps.size(), 12u);
}

TEST_F(RigLinkTest, SendAndWaitForGivesUpAfterTwelvePollsOfSilence)
{
    Fault(SimFaultKind::Silent, "VR");
    std::string reply = "unchanged";
    EXPECT_FALSE(rig_->Link().SendAndWaitFor(reply, {" \r\n"}, "VR\r"));
    EXPECT_EQ(reply, "unchanged");
    EXPECT_EQ(host_.sleeps, std::vector<int>(12, 80));
}

// Silence after a partial reply ends the wait as silence before one does; only a receiver that
// keeps talking without a terminator runs into the poll limit.
TEST_F(RigLinkTest, SendAndWaitForGivesUpOnSilenceAfterAPartialReplyOrAtItsPollLimit)
{
    Sim([](SimReceiver& rx) {
        rx.Commands().Add("TK", [](SimReceiver&, const SimCommand&) {
            SimReply reply = SimReply::Bytes("x");
            for (int i = 0; i < 1000; ++i) {
                reply.Then("x", RigLink::kWaitPollMs);
            }
            return reply;
        });
    });
    struct Case
    {
        const char* command;
        int maxPolls;
        std::size_t polls;
    };
    const Case cases[] = {
        {"NT\r", RigLink::kWaitMaxPolls, 12},  // a line that never ends, then silence
        {"TK\r", RigLink::kWaitMaxPolls, 400}, // a byte every poll, never the terminator
        {"TK\r", 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case on the port opened afresh: three useless replies in a row take the line
        // for garbled.
        ASSERT_TRUE(link_.OpenOn(*rig_, kTestReadTimeoutMs));
        host_.sleeps.clear();
        std::string reply = "unchanged";
        EXPECT_FALSE(rig_->Link().SendAndWaitFor(reply, {" \r\n"}, c.command, c.maxPolls));
        EXPECT_EQ(reply, "unchanged");
        EXPECT_EQ(host_.sleeps.size(), c.polls);
    }
}

TEST_F(RigLinkTest, LineReadStopsAtTheTerminator)
{
    std::string reply;
    EXPECT_EQ(rig_->Link().SendAndReadLine("SR00\r", reply, "\r\n"), 20);
    EXPECT_EQ(reply, "SR00 SL0100.000000\r\n");
    // The second line is still waiting; an empty command sends nothing and reads on.
    EXPECT_EQ(rig_->Link().SendAndReadUntil("", reply, "\r\n"), 20);
    EXPECT_EQ(reply, "SR01 SL0200.000000\r\n");
    EXPECT_EQ(Count("SR00\\r"), 1);
    EXPECT_EQ(Received().size(), 1u);
}

TEST_F(RigLinkTest, LineReadGivesUpOnSilence)
{
    std::string reply = "old";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig_->Link().SendAndReadLine("NT\r", reply, "\r\n", 200), 18);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply, "SR00 SL0100.000000");
    EXPECT_LT(took, std::chrono::seconds(2));

    Fault(SimFaultKind::Silent, "NT");
    EXPECT_EQ(rig_->Link().SendAndReadUntil("NT\r", reply, "\r\n", 100), 0);
    EXPECT_EQ(reply, "");
}

TEST_F(RigLinkTest, LineReadsStopAtTheirLimits)
{
    std::string reply;
    EXPECT_EQ(rig_->Link().SendAndReadUntil("LG\r", reply, "\r\n"), 254);
    EXPECT_EQ(reply, std::string(254, 'x'));
    ASSERT_TRUE(rig_->Link().Flush("test") == false);

    // An empty terminator sends the command and reads nothing.
    EXPECT_EQ(rig_->Link().SendAndReadLine("AG001\r", reply, ""), 0);
    WaitPending(3);
    EXPECT_EQ(Count("AG001\\r"), 1);
}

} // namespace
