/*
 * Makes the simulated receiver misbehave on purpose and checks what a caller then sees. A control
 * line passed to Apply() becomes a rule held by the receiver, and Exchange() sends a command whose
 * reply shows what the rule did to it. The timing tests hand in a local variable as the clock and
 * call Receive() and TakeOutput() separately, so they need no sleeping. The last test loads rules
 * from a file through Refresh().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sim/SimControlFile.h"
#include "sim/SimReceiver.h"
#include "tests/common/SimLogCount.h"

namespace {

// Model 0's whole answer to VR: 38 bytes with the closing space, CR and LF.
const std::string kVersion0 = "VRC7150 CPU 1.08 DSP 1.03 FPGA 1.01 \r\n";

TEST(SimFaults, EachKindActsOnItsTargetOnly)
{
    // Shortening by 3 leaves the first 35 of 38 bytes, so the space, CR and LF are gone;
    // shortening by 100, more than there is, leaves nothing. The doubled backslashes put a
    // backslash and a letter into the control line, which the rule turns into the real byte.
    const struct
    {
        const char* line;
        const char* hit;      // the command the fault is aimed at
        std::string expected; // its reply
    } cases[] = {
        {"silent VR", "VR\r", ""},
        {"refuse VR", "VR\r", "?\r\n"},
        {"short VR 3", "VR\r", kVersion0.substr(0, kVersion0.size() - 3)},
        {"short VR 100", "VR\r", ""},
        {"silent \\r", "\r", ""},
        {"refuse *", "VR\r", "?\r\n"},
        {"junk VR #?!x7Qz\\r\\n", "VR\r", "#?!x7Qz\r\n"},
    };
    for (const auto& c : cases) {
        SimReceiver rx;
        std::string error;
        ASSERT_TRUE(rx.Faults().Apply(c.line, &error)) << c.line << ": " << error;
        EXPECT_EQ(rx.Exchange(c.hit), c.expected) << c.line;
        EXPECT_EQ(rx.Exchange(c.hit), c.expected) << c.line << " (it stays)";
        // Now a command the rule does not aim at, which must get its usual answer: VR if the
        // target was a bare CR, else a bare CR. The * row is skipped because no command lies
        // outside its target.
        if (std::string(c.hit) != "VR\r") {
            EXPECT_EQ(rx.Exchange("VR\r"), kVersion0) << c.line;
        } else if (std::string(c.line).find('*') == std::string::npos) {
            EXPECT_EQ(rx.Exchange("\r"), "?\r\n") << c.line;
        }
    }
}

TEST(SimFaults, SilentAndRefusedCommandsTakeNoEffect)
{
    SimReceiver rx;
    rx.Faults().Apply("next 1 silent QP");
    EXPECT_EQ(rx.Exchange("QP\r"), "");
    // The fault stops the command itself and not just its reply, so the power stays on.
    EXPECT_TRUE(rx.State().powered);
    rx.Faults().Apply("next 1 refuse QP");
    EXPECT_EQ(rx.Exchange("QP\r"), "?\r\n");
    EXPECT_TRUE(rx.State().powered);
    EXPECT_GE(rx.Exchange("QP\r").size(), 20u);
    EXPECT_FALSE(rx.State().powered);
}

TEST(SimFaults, FailedWakeUp)
{
    SimReceiver rx(0, false);
    // The target ZP matches ZP00 by its leading letters. The refusal is sent even though the
    // receiver is off.
    rx.Faults().Apply("next 1 refuse ZP");
    EXPECT_EQ(rx.Exchange("ZP00\r"), "?\r\n");
    EXPECT_FALSE(rx.State().powered);
    EXPECT_EQ(rx.Exchange("ZP00\r").size(), 21u);
}

TEST(SimFaults, OneShotRulesCountOnlyMatchingCommands)
{
    SimReceiver rx;
    rx.Faults().Apply("next 2 refuse VR");
    EXPECT_EQ(rx.Exchange("\r"), "?\r\n");
    EXPECT_EQ(rx.Exchange("VR\r"), "?\r\n");
    // A bare CR gets this reply without a fault too, so the reply proves nothing here. The proof
    // is the next VR: had a CR used up one of the two refusals, it would be answered normally.
    EXPECT_EQ(rx.Exchange("\r"), "?\r\n");
    EXPECT_EQ(rx.Exchange("VR\r"), "?\r\n");
    EXPECT_EQ(rx.Exchange("VR\r"), kVersion0);
    EXPECT_TRUE(rx.Faults().Empty());
}

TEST(SimFaults, DelayHoldsTheReplyOnTheClock)
{
    double now = 0.0;
    SimReceiver rx(0, true, [&now] { return now; });
    // The clock counts milliseconds, so the reply is due at 0 + 200: held at 199, released whole
    // at 200. The rule is then spent and the second VR is answered at once.
    rx.Faults().Apply("next 1 delay VR 200");
    rx.Receive("VR\r");
    EXPECT_EQ(rx.TakeOutput(), "");
    now = 199.0;
    EXPECT_EQ(rx.TakeOutput(), "");
    now = 200.0;
    EXPECT_EQ(rx.TakeOutput(), kVersion0);
    rx.Receive("VR\r");
    EXPECT_EQ(rx.TakeOutput(), kVersion0);
    EXPECT_NE(rx.Log().Text().find("[delay 200]"), std::string::npos);
}

TEST(SimFaults, DropEndsTheLineForGood)
{
    double now = 0.0;
    SimReceiver rx(0, true, [&now] { return now; });
    rx.Faults().Apply("delay 100");
    rx.Receive("VR\r"); // still queued when the line goes
    rx.Faults().Apply("drop RX");
    rx.Receive("\r");
    EXPECT_FALSE(rx.Dropped());
    rx.Receive("RX\rVR\r");
    EXPECT_TRUE(rx.Dropped());
    // Far past the due time of 100, yet the reply queued before the drop is lost as well.
    now = 1000.0;
    EXPECT_EQ(rx.TakeOutput(), "");
    // The drop is a state of the receiver, so clearing the rules does not bring the line back.
    rx.Faults().Clear();
    EXPECT_EQ(rx.Exchange("VR\r"), "");
}

TEST(SimFaults, MuteTakesEveryCommandAndAnswersNoneFromItsTargetOn)
{
    double now = 0.0;
    SimReceiver rx(0, true, [&now] { return now; });
    rx.Faults().Apply("mute VR");
    EXPECT_EQ(rx.Exchange("\r"), "?\r\n");
    EXPECT_EQ(rx.Exchange("VR\r"), "");
    rx.Faults().Clear();
    EXPECT_EQ(rx.Exchange("\r"), "");
    EXPECT_TRUE(rx.Muted());
    EXPECT_FALSE(rx.Dropped());
    // The muted VR and the CR after it are tagged; the CR answered before them is not.
    EXPECT_EQ(Occurrences(rx.Log().Text(), "[mute]"), 2);
}

TEST(SimFaults, ControlLines)
{
    // A remaining of -1 means no limit, and amount stays 0 for kinds that take no number. A lone
    // number, as in "short 3", is the amount and not a target, while * gives the same empty target
    // as naming none. Where ok is false, the last four values are fillers that are not compared.
    const struct
    {
        const char* line;
        bool ok;
        SimFaultKind kind;
        const char* target;
        int amount;
        int remaining;
    } cases[] = {
        {"silent RX", true, SimFaultKind::Silent, "RX", 0, -1},
        {"refuse SD PST", true, SimFaultKind::Refuse, "SD PST", 0, -1},
        {"short FD 3", true, SimFaultKind::Short, "FD", 3, -1},
        {"short 3", true, SimFaultKind::Short, "", 3, -1},
        {"delay RX 200", true, SimFaultKind::Delay, "RX", 200, -1},
        {"  next 4   drop  ", true, SimFaultKind::Drop, "", 0, 4},
        {"mute MA", true, SimFaultKind::Mute, "MA", 0, -1},
        {"silent *", true, SimFaultKind::Silent, "", 0, -1},
        {"refuse \\x41T", true, SimFaultKind::Refuse, "AT", 0, -1},
        {"junk SR #?!\\r\\n", true, SimFaultKind::Junk, "SR", 0, -1},
        {"short FD", false, SimFaultKind::Silent, "", 0, 0},
        {"delay RX -5", false, SimFaultKind::Silent, "", 0, 0},
        {"next 0 silent", false, SimFaultKind::Silent, "", 0, 0},
        {"next x silent", false, SimFaultKind::Silent, "", 0, 0},
        {"explode RX", false, SimFaultKind::Silent, "", 0, 0},
        {"silent \\q", false, SimFaultKind::Silent, "", 0, 0},
        {"next 2 clear", false, SimFaultKind::Silent, "", 0, 0},
        {"junk", false, SimFaultKind::Silent, "", 0, 0},
    };
    for (const auto& c : cases) {
        SimFaults faults;
        std::string error;
        EXPECT_EQ(faults.Apply(c.line, &error), c.ok) << c.line;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.line;
            EXPECT_TRUE(faults.Empty()) << c.line;
            continue;
        }
        ASSERT_EQ(faults.Rules().size(), 1u) << c.line;
        const SimFaultRule& rule = faults.Rules()[0];
        EXPECT_EQ(rule.kind, c.kind) << c.line;
        EXPECT_EQ(rule.target, c.target) << c.line;
        EXPECT_EQ(rule.amount, c.amount) << c.line;
        EXPECT_EQ(rule.remaining, c.remaining) << c.line;
    }

    SimFaults faults;
    EXPECT_TRUE(faults.Apply("silent RX"));
    EXPECT_TRUE(faults.Apply("# a comment"));
    EXPECT_TRUE(faults.Apply(""));
    EXPECT_EQ(faults.Rules().size(), 1u);
    EXPECT_TRUE(faults.Apply("clear"));
    EXPECT_TRUE(faults.Empty());
}

// The receiver's own conditions set by a control line: where the adjust mark stands in the
// status reply, and how long the card takes with memory data.
TEST(SimFaults, ConditionLines)
{
    SimReceiver rx;
    const std::string plain = rx.Exchange("RX\r");
    ASSERT_EQ(plain.size(), 48u);
    EXPECT_EQ(plain.find('+'), std::string::npos);

    ASSERT_TRUE(rx.Control("adjust after"));
    const std::string after = rx.Exchange("RX\r");
    EXPECT_EQ(after, plain + "+");

    ASSERT_TRUE(rx.Control("adjust on"));
    const std::string inside = rx.Exchange("RX\r");
    // Here the mark takes up a place within the reply: the length stays 48 and the text before the
    // mark is unchanged.
    ASSERT_EQ(inside.size(), 48u);
    EXPECT_EQ(inside.substr(0, inside.find('+')), plain.substr(0, inside.find('+')));

    ASSERT_TRUE(rx.Control("adjust off"));
    EXPECT_EQ(rx.Exchange("RX\r"), plain);

    ASSERT_TRUE(rx.Control("card-delay 3000"));
    EXPECT_EQ(rx.State().sdCard.memoryFileMs, 3000.0);
    ASSERT_TRUE(rx.Control("silent VR")); // fault lines still go to the faults
    EXPECT_EQ(rx.Faults().Rules().size(), 1u);

    for (const char* bad : {"adjust", "adjust sideways", "card-delay", "card-delay -1",
                            "card-delay 5s", "adjust on off"}) {
        std::string error;
        EXPECT_FALSE(rx.Control(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(rx.State().sdCard.memoryFileMs, 3000.0);
}

class SimControlFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running side by side out of each other's
        // control file.
        dir_ =
            std::filesystem::temp_directory_path() / ("simcontrol-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "control").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Replaces the whole file. Binary mode keeps "\r\n" as written, and the temporary stream
    // closes at the end of the statement, so Refresh() finds the full text.
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(SimControlFileTest, NewTextReplacesEveryRule)
{
    SimReceiver rx;
    SimControlFile control(path_);
    EXPECT_FALSE(control.Refresh(rx)); // no file yet

    Write("next 1 refuse VR\r\nbogus line\nsilent RX\n");
    EXPECT_TRUE(control.Refresh(rx));
    // The bogus line is logged and skipped; the lines before and after it still become rules,
    // whether they end in CR LF or LF.
    EXPECT_EQ(rx.Faults().Rules().size(), 2u);
    EXPECT_EQ(rx.Exchange("VR\r"), "?\r\n");
    EXPECT_FALSE(control.Refresh(rx)); // same text: the used one-shot rule is not re-armed
    EXPECT_EQ(rx.Exchange("VR\r"), kVersion0);
    EXPECT_NE(rx.Log().Text().find("control error"), std::string::npos);

    Write("");
    // Empty text is still new text and clears the rules, whereas the missing file above counted as
    // no change.
    EXPECT_TRUE(control.Refresh(rx));
    EXPECT_TRUE(rx.Faults().Empty());
}

} // namespace
