/*
 * Drives the simulated receiver directly in memory, without a terminal, and pins down its command
 * protocol: framing by CR, power on and off, choice of handler, reply timing and the traffic log.
 * Exchange() sends bytes and returns the output that is due, while Receive() and TakeOutput()
 * split these steps where time has to pass between them. Tests may change the receiver through
 * State() and replace its handlers through Commands() before sending anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/SimReceiver.h"

namespace {

struct FakeClock
{
    double now = 1000.0;
    SimReceiver::Clock Fn()
    {
        // The function reads this object's now at each call, so a test moves time by assigning to
        // it. The clock must outlive the receiver and stay where it is.
        return [this] { return now; };
    }
};

struct ModelCase
{
    int model;
    const char* identification;
};

class VersionPerModel : public testing::TestWithParam<ModelCase>
{
};

TEST_P(VersionPerModel, VersionIsThirtyEightBytesNamingTheModel)
{
    SimReceiver rx(GetParam().model);
    const std::string reply = rx.Exchange("VR\r");
    ASSERT_EQ(reply.size(), 38u);
    EXPECT_TRUE(reply.starts_with("VR"));
    EXPECT_TRUE(reply.ends_with(" \r\n"));
    EXPECT_NE(reply.find(GetParam().identification), std::string::npos);
    // The device probe keeps the first 33 characters and looks for both letters.
    const std::string probed = reply.substr(0, 33);
    EXPECT_NE(probed.find('C'), std::string::npos);
    EXPECT_NE(probed.find('D'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Models, VersionPerModel,
                         testing::Values(ModelCase{0, "C7150"}, ModelCase{1, "C8250E"},
                                         ModelCase{2, "C9350"}));

TEST(SimReceiver, FramingWhileOn)
{
    SimReceiver rx;
    EXPECT_EQ(rx.Exchange("\r"), "?\r\n");
    EXPECT_EQ(rx.Exchange("XY123\r"), "?\r\n");
    EXPECT_EQ(rx.Exchange("ZP00\r"), "?\r\n"); // already awake
    // A command split over several writes is answered once, when its "\r" arrives.
    EXPECT_EQ(rx.Exchange("V"), "");
    // The first CR completes VR for 38 bytes, and the second is an empty command answered with the
    // 3 bytes "?\r\n".
    EXPECT_EQ(rx.Exchange("R\r\r").size(), 38u + 3u);
}

TEST(SimReceiver, OffAnswersNothingButTheWakeUp)
{
    SimReceiver rx(0, false);
    EXPECT_EQ(rx.Exchange("\r"), "");
    EXPECT_EQ(rx.Exchange("VR\r"), "");
    EXPECT_EQ(rx.Exchange("QP\r"), "");
    // Being near the wake-up command is not enough: with 01 in place of 00 the receiver stays off
    // and silent.
    EXPECT_EQ(rx.Exchange("ZP01\r"), "");
    EXPECT_FALSE(rx.State().powered);

    const std::string banner = rx.Exchange("ZP00\r");
    EXPECT_TRUE(rx.State().powered);
    ASSERT_EQ(banner.size(), 21u); // the connect reads exactly 21 bytes after waking it
    EXPECT_NE(banner.find("Start"), std::string::npos);
    EXPECT_EQ(rx.Exchange("\r"), "?\r\n");
}

TEST(SimReceiver, SwitchOffAnswersTwentyBytesThenGoesQuiet)
{
    for (int model = 0; model < SimModel::kCount; ++model) {
        SimReceiver rx(model);
        const std::string reply = rx.Exchange("QP\r");
        EXPECT_GE(reply.size(), 20u) << model;
        EXPECT_FALSE(rx.State().powered);
        EXPECT_EQ(rx.Exchange("\r"), "");
    }
}

TEST(SimReceiver, TestsCanPresetAndReadTheState)
{
    SimReceiver rx;
    rx.State().model = 2;
    EXPECT_NE(rx.Exchange("VR\r").find("C9350"), std::string::npos);
    rx.State().powered = false;
    EXPECT_EQ(rx.Exchange("VR\r"), "");
}

TEST(SimReceiver, UnknownModelIsRefusedAtConstruction)
{
    EXPECT_THROW(SimReceiver(3), std::out_of_range);
    EXPECT_THROW(SimReceiver(-1), std::out_of_range);
}

TEST(SimReceiver, DispatchTakesTheLongestMatchingLetters)
{
    SimReceiver rx;
    std::string seen;
    // Builds a handler that notes its tag, the matched letters and the rest of the command. The
    // tag is copied into the handler, but seen is shared by reference, so it must live as long as
    // the handlers are called.
    auto record = [&seen](std::string tag) {
        return [&seen, tag](SimReceiver&, const SimCommand& cmd) {
            seen = tag + "|" + std::string(cmd.letters) + "|" + std::string(cmd.args);
            return SimReply::Accept();
        };
    };
    rx.Commands().Remove("MX"); // a real command; without it "M" is the longest match
    rx.Commands().Add("M", record("m"));
    rx.Commands().Add("MA", record("ma"));
    rx.Commands().Add("SD", record("sd"));
    rx.Commands().Add("SD MMR", record("mmr"));

    // With MX removed, MX00 falls back to M and the X becomes part of the arguments. SD MM is one
    // letter short of SD MMR, so SD takes it with " MM" left over; the space before the arguments
    // is kept.
    const struct
    {
        const char* command;
        const char* expected;
    } cases[] = {
        {"MA0102\r", "ma|MA|0102"},
        {"MX00\r", "m|M|X00"},
        {"SD MMR \"A.TXT\"\r", "mmr|SD MMR| \"A.TXT\""},
        {"SD MM\r", "sd|SD| MM"},
        {"SD\r", "sd|SD|"},
    };
    for (const auto& c : cases) {
        seen.clear();
        EXPECT_EQ(rx.Exchange(c.command), " \r\n") << c.command;
        EXPECT_EQ(seen, c.expected) << c.command;
    }
    EXPECT_EQ(rx.Exchange("S\r"), "?\r\n"); // shorter than every key that starts with it
}

TEST(SimReceiver, FixedReplyOfTheWrongLengthIsRefusedAndLogged)
{
    SimReceiver rx;
    // The letters, "123" and CR LF make 2 + 3 + 2 = 7 bytes, not the 11 promised. With seven
    // characters below, the sum is 2 + 7 + 2 = 11 and the reply goes out. Adding LM again replaces
    // the earlier handler.
    rx.Commands().Add(
        "LM", [](SimReceiver&, const SimCommand&) { return SimReply::Fixed("LM", "123", 11); });
    EXPECT_EQ(rx.Exchange("LM\r"), "?\r\n");
    EXPECT_NE(rx.Log().Lines().back().find("handler error"), std::string::npos);

    rx.Commands().Add(
        "LM", [](SimReceiver&, const SimCommand&) { return SimReply::Fixed("LM", "1234567", 11); });
    EXPECT_EQ(rx.Exchange("LM\r"), "LM1234567\r\n");
}

TEST(SimReceiver, LaterReplySegmentsWaitOnTheClock)
{
    FakeClock clock;
    SimReceiver rx(0, true, clock.Fn());
    rx.Commands().Add("SD MMR", [](SimReceiver&, const SimCommand&) {
        return SimReply::Line("start").Then("Completed\r\n", 500);
    });
    rx.Receive("SD MMR \"X\"\r");
    rx.Receive("VR\r");
    EXPECT_EQ(rx.TakeOutput(), "start\r\n");
    ASSERT_TRUE(rx.NextOutputAt());
    // The second part is due 500 ms after the clock's 1000. The VR reply has no delay of its own
    // but waits too, since replies leave in the order of their commands.
    EXPECT_DOUBLE_EQ(*rx.NextOutputAt(), 1500.0);
    clock.now = 1499.0;
    EXPECT_EQ(rx.TakeOutput(), "");
    clock.now = 1500.0;
    // The version reply came later and stays behind the memory-file reply.
    const std::string rest = rx.TakeOutput();
    EXPECT_TRUE(rest.starts_with("Completed\r\nVR"));
    EXPECT_FALSE(rx.HasOutput());
}

TEST(SimReceiver, ResetActsWithoutCarriageReturn)
{
    SimReceiver rx(1);
    EXPECT_EQ(rx.Exchange("RS!"), "");
    // The next connect's ping must find the receiver awake, not a garbled "RS!\r".
    EXPECT_EQ(rx.Exchange("\r"), "?\r\n");
    EXPECT_EQ(rx.State().model, 1);
    EXPECT_TRUE(rx.State().powered);
    EXPECT_NE(rx.Log().Text().find("> RS!  < none"), std::string::npos);
}

TEST(SimReceiver, OverlongCommandIsRefused)
{
    SimReceiver rx;
    // The surplus is dropped up to the CR and answered with one refusal; the VR that follows shows
    // that nothing of it stays in the buffer.
    EXPECT_EQ(rx.Exchange(std::string(SimReceiver::kMaxCommand + 10, 'V') + "\r"), "?\r\n");
    EXPECT_EQ(rx.Exchange("VR\r").size(), 38u);
}

TEST(SimReceiver, TrafficLogHasOneEscapedLinePerCommand)
{
    FakeClock clock;
    SimReceiver rx(0, true, clock.Fn());
    rx.Exchange("\r");
    clock.now = 1234.5678;
    rx.Exchange("RF0145.000000\r");
    rx.State().powered = false;
    rx.Exchange("VR\r");

    const auto& lines = rx.Log().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  1000.000 > \\r  < \"?\\r\\n\"");
    // Times have three decimals, so 1234.5678 is rounded to 1234.568.
    EXPECT_EQ(lines[1], "  1234.568 > RF0145.000000\\r  < \" \\r\\n\"");
    EXPECT_EQ(lines[2], "  1234.568 > VR\\r  < none [off]");
    // The length is given because the bytes are not plain text. A quote is written as \x22, which
    // keeps it apart from the quotes around a reply, and a backslash is doubled so that it cannot
    // be read as the start of an escape.
    EXPECT_EQ(SimTrafficLog::Escape(std::string("a\x01\"\\\xff", 5)), "a\\x01\\x22\\\\\\xFF");
}

} // namespace

namespace {

// Levels fall as the signal grows: nothing heard reads 120, a tuned signal 160 less its
// band scope level; a fixed level stands as set.
TEST(SimReceiver, LevelRepliesInTheReceiversSense)
{
    SimReceiver rx;
    EXPECT_EQ(rx.Exchange("RF0146.000000\r"), " \r\n");
    EXPECT_EQ(rx.Exchange("LM\r"), "LM120   0\r\n");
    EXPECT_EQ(rx.Exchange("RF0145.125000\r"), " \r\n");
    // 160 less 95, the carrier's band scope level, gives 65.
    EXPECT_EQ(rx.Exchange("LM\r"), "LM065 Q 0\r\n");
    // A level set by hand wins over the carrier still tuned in, and the Q goes with it.
    rx.State().status.level = 7;
    EXPECT_EQ(rx.Exchange("LM\r"), "LM007   0\r\n");
}

// The demo shows what a real band would: every carrier's peak within the band scope's range
// (the peak list reads 110 less the level in dB) and clear of the floor.
TEST(SimReceiver, DefaultCarriersLieWithinTheBandScopesRange)
{
    const SimStatus status;
    for (const SimSignal& carrier : status.carriers) {
        // At 110 or more the peak list's 110 less the level would reach zero or turn negative.
        EXPECT_LT(carrier.level, 110) << carrier.frequencyHz;
        EXPECT_GT(carrier.level, status.noiseFloor + 20) << carrier.frequencyHz;
    }
}

} // namespace
