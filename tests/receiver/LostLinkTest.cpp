#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/LinkTestRig.h"

namespace {

using Strings = std::vector<std::string>;

// The receiver as the program meets it: connected on the fake clock, with the read time-out the
// program sets. Nothing that happened before the operation counts.
class LostLinkRig : public LinkTestRig
{
public:
    static constexpr int kProgramReadTimeoutMs = 80;

    LostLinkRig()
    {
        RigStatePreset::Of(Rig()).link.readTimeoutMs = kProgramReadTimeoutMs;
        Open();
        connected_ = Rig().Connect();
        ClearLog();
    }

    bool Connected() const { return connected_; }

    // The code of the receiver error the operation raised; 0 when it raised none.
    int Run(const std::function<void(RigCore&)>& operation)
    {
        try {
            operation(Rig());
        } catch (const RigError& error) {
            return error.code;
        }
        return 0;
    }

    // When the first command that went unanswered reached the receiver (its log's time, which
    // is the rig's clock); -1 when none did.
    double SilenceBeganMs()
    {
        for (const char* mark : {"[mute]", "[drop]"}) {
            const double at = FirstMarkedMs(mark);
            if (at >= 0) {
                return at;
            }
        }
        return -1.0;
    }

private:
    bool connected_ = false;
};

// "SR00\r" to "SR39\r" and the like, as the stand-in's log writes them.
Strings Numbered(const char* format, int from, int to)
{
    Strings commands;
    for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1) {
        char text[32];
        std::snprintf(text, sizeof text, format, n);
        commands.push_back(text);
    }
    return commands;
}

// A set command tried n times, a ping between each two tries.
Strings Attempts(const std::string& command, int n)
{
    Strings commands;
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            commands.push_back("\\r");
        }
        commands.push_back(command);
    }
    return commands;
}

Strings Join(std::initializer_list<Strings> parts)
{
    Strings all;
    for (const Strings& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Memory rows 145.000 MHz up in 25 kHz steps, FM.
std::vector<StoredRow> MemoryRows(int count)
{
    std::vector<StoredRow> rows;
    for (int i = 0; i < count; ++i) {
        StoredRow row(MemoryRecord::Cells);
        char mhz[16];
        std::snprintf(mhz, sizeof mhz, "%011.6f", 145.0 + 0.025 * i);
        row[MemoryRecord::Frequency] = mhz;
        row[MemoryRecord::Mode] = "FM";
        rows.push_back(row);
    }
    return rows;
}

std::string MemoryCommand(int channel)
{
    char text[80];
    std::snprintf(text, sizeof text, "MX00%02d GA0 MP0 MF%011.6f MD24 AT0 AN1 MT\\r", channel,
                  145.0 + 0.025 * channel);
    return text;
}

Strings MemoryCommands(int from, int to)
{
    Strings commands;
    for (int channel = from; channel <= to; ++channel) {
        commands.push_back(MemoryCommand(channel));
    }
    return commands;
}

struct SilenceCase
{
    const char* name;
    SimFaultKind fault; // Mute: falls silent, the line stays up; Drop: the line hangs up
    const char* at;     // the first command that goes unanswered
    std::function<void(LostLinkRig&)> prepare;
    std::function<void(RigCore&)> operation;
    int raises;   // RIGERR_LINK_LOST, or 0 for an operation that ends on the silence by itself
    Strings sent; // every command the receiver got, the unanswered ones included
};

// Whatever the operation, a receiver that falls silent (or whose line hangs up) ends it within
// 3 s of the silence. Where the silence is long enough to tell, the link counts as lost: the
// host hears of it once and nothing more goes out.
TEST(LostLinkTest, EveryLongOperationEndsWithinSecondsOfTheSilence)
{
    const SilenceCase cases[] = {
        {"scan list write: silent from the 11th channel on",
         SimFaultKind::Mute,
         "MX0010",
         {},
         [](RigCore& rig) {
             std::vector<StoredRow> rows = MemoryRows(60);
             rig.Stored().WriteAllMemory(rows);
         },
         RIGERR_LINK_LOST,
         Join({{"DE26\\r"}, MemoryCommands(0, 9), Attempts(MemoryCommand(10), 9)})},
        // The read-back ends at the first silent reply; the connect's writes that follow in the
        // same operation find the link lost.
        {"connect's backup and writes: silent from the sixth bank title on",
         SimFaultKind::Mute,
         "MW05",
         {},
         [](RigCore& rig) {
             rig.ReadBack().ReadAllForBackup();
             rig.Stored().DeleteAllSearchBanks();
         },
         RIGERR_LINK_LOST,
         Join({Numbered("SR%02d\\r", 0, 39), Numbered("PR%02d\\r", 0, 19),
               Numbered("SG%02d\\r", 19, 0), Numbered("MW%02d\\r", 0, 5), Attempts("DE27\\r", 5)})},
        {"backup read-back alone: silent from the sixth bank title on",
         SimFaultKind::Mute,
         "MW05",
         {},
         [](RigCore& rig) {
             bool complete = true;
             rig.ReadBack().ReadAllForBackup(&complete);
             EXPECT_FALSE(complete);
         },
         0,
         Join({Numbered("SR%02d\\r", 0, 39), Numbered("PR%02d\\r", 0, 19),
               Numbered("SG%02d\\r", 19, 0), Numbered("MW%02d\\r", 0, 5)})},
        {"restore: silent from the fourth line on",
         SimFaultKind::Mute,
         "MW03",
         {},
         [](RigCore& rig) { rig.ReadBack().SendBackupLines(Numbered("MW%02d MC50 TTa", 0, 9)); },
         RIGERR_LINK_LOST,
         Numbered("MW%02d MC50 TTa\\r", 0, 5)},
        {"next search bank: silent from the fifth bank on", SimFaultKind::Mute, "SR05",
         [](LostLinkRig& t) { RigStatePreset::Of(t.Rig()).status.operatingState = STATE_SEARCH; },
         [](RigCore& rig) { rig.Tuning().SelectNext(); }, RIGERR_LINK_LOST,
         Numbered("SR%02d\\r", 1, 7)},
        // The recall gives up after 1.4 s of silence; the verdict comes with what is sent next.
        {"memory bank recall: silent from the recall on",
         SimFaultKind::Mute,
         "MR05",
         [](LostLinkRig& t) { t.Rig().States().SetOperatingState(STATE_MEMORY); },
         [](RigCore& rig) { rig.States().RecallMemoryBank(5); },
         0,
         {"MR0500\\r", "RX\\r", "\\r", "RX\\r", "\\r", "RX\\r"}},
        {"switch to memory scan: silent from the first bank on",
         SimFaultKind::Mute,
         "MS00",
         {},
         [](RigCore& rig) { rig.States().SetOperatingState(STATE_SCAN); },
         RIGERR_LINK_LOST,
         Numbered("MS%02d\\r", 0, 3)},
        {"scan bank selection: silent from the selection on",
         SimFaultKind::Mute,
         "MS03",
         {},
         [](RigCore& rig) { rig.States().SelectScanBank(3); },
         RIGERR_LINK_LOST,
         Numbered("MS%02d\\r", 0, 6)},
        {"dual band on: silent from the switch on",
         SimFaultKind::Mute,
         "VW",
         {},
         [](RigCore& rig) { rig.Tuning().SetDualBand(true); },
         RIGERR_LINK_LOST,
         Attempts("VWA1\\r", 9)},
        {"dual band side: silent from the switch on", SimFaultKind::Mute, "VW",
         [](LostLinkRig& t) { t.Rig().Tuning().SetDualBand(true); },
         [](RigCore& rig) { rig.Tuning().SelectDualBandSide(1); }, RIGERR_LINK_LOST,
         Attempts("VWA0\\r", 9)},
        {"a single setting: silent from its command on",
         SimFaultKind::Mute,
         "RF",
         {},
         [](RigCore& rig) { rig.Tuning().SetFrequency("0433.500000"); },
         RIGERR_LINK_LOST,
         Attempts("RF0433.500000\\r", 9)},
        {"connect: silent from just after the identification on",
         SimFaultKind::Mute,
         "SF0",
         {},
         [](RigCore& rig) { rig.Connect(); },
         RIGERR_LINK_LOST,
         Join({{"\\r", "VR\\r", "LC0\\r", "LT00\\r", "VFA\\r", "FP\\r", "EF\\r", "CF\\r", "FP\\r",
                "RX\\r", "SF0\\r", "VR\\r", "\\r", "VR\\r", "\\r"},
               Attempts("VFE\\r", 7),
               {"\\r"}})},
        {"SD card listing: silent from its first command on",
         SimFaultKind::Mute,
         "SD INF",
         {},
         [](RigCore& rig) { EXPECT_FALSE(rig.SdCard().ListFiles()); },
         0,
         {"SD INF\\r"}},
        {"SD card recording: the line hangs up at the command",
         SimFaultKind::Drop,
         "SD REC",
         {},
         [](RigCore& rig) { rig.SdCard().StartRecording("00000009.WAV"); },
         RIGERR_LINK_LOST,
         {"SD REC 00000009.WAV\\r"}},
    };
    for (const SilenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        LostLinkRig t;
        ASSERT_TRUE(t.Connected());
        if (c.prepare) {
            c.prepare(t);
            t.ClearLog();
        }
        t.Fault(c.fault, c.at);
        const std::int64_t start = t.host.nowMs;

        EXPECT_EQ(t.Run(c.operation), c.raises);
        EXPECT_EQ(t.Received(), c.sent);
        const double silence = c.fault == SimFaultKind::Drop ? start : t.SilenceBeganMs();
        ASSERT_GE(silence, start);
        EXPECT_LT(static_cast<double>(t.host.nowMs) - silence, 3000.0);
        EXPECT_EQ(t.host.linksLost, c.raises == RIGERR_LINK_LOST ? 1 : 0);
        if (c.raises != RIGERR_LINK_LOST) {
            continue;
        }

        // Nothing more goes out, and nobody waits for it, until the port is opened again.
        const Strings sent = t.Received();
        const std::int64_t lostAt = t.host.nowMs;
        EXPECT_EQ(t.Run([](RigCore& rig) { rig.States().SetOperatingState(STATE_VFO); }),
                  RIGERR_LINK_LOST);
        EXPECT_EQ(t.Run([](RigCore& rig) { rig.PollStatus(); }), RIGERR_LINK_LOST);
        EXPECT_EQ(t.Received(), sent);
        EXPECT_EQ(t.host.nowMs, lostAt);
        EXPECT_EQ(t.host.linksLost, 1);
    }
}

// Poll ticks of the VFO state as the view's timer runs them, 100 ms apart.
void VfoPolls(RigCore& rig)
{
    for (int tick = 0; tick < 100; ++tick) {
        {
            const RigLink::PollScope poll(rig.Link());
            try {
                rig.States().PollVfo();
            } catch (const RigError& error) {
                if (error.code == RIGERR_LINK_LOST) {
                    throw;
                }
            }
        }
        rig.Host().Sleep(100);
    }
}

void WriteScanList(RigCore& rig)
{
    std::vector<StoredRow> rows = MemoryRows(30);
    EXPECT_TRUE(rig.Stored().WriteAllMemory(rows));
}

void ReadBackup(RigCore& rig)
{
    bool complete = false;
    rig.ReadBack().ReadAllForBackup(&complete);
    EXPECT_TRUE(complete);
}

struct TroubleCase
{
    const char* name;
    SimFaultKind fault; // on every command, or on the next `times` of them
    int amount;         // ms late, or bytes cut
    int times;
    std::function<void(RigCore&)> operation;
    RigLink::Loss loss;     // Loss::None: the operation ends as it would on a sound line
    const char* target{""}; // the commands the fault hits
};

// Runs each case on a connected receiver; a loss must come within 5 s of the trouble, be told
// to the host once, and end the traffic.
void RunTroubleCases(const std::vector<TroubleCase>& cases)
{
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.name);
        LostLinkRig t;
        ASSERT_TRUE(t.Connected());
        t.Fault(c.fault, c.target, c.amount, c.times);
        const std::int64_t start = t.host.nowMs;

        const int raised = t.Run(c.operation);
        // Bytes kept coming: nothing was ever taken for silence.
        EXPECT_EQ(t.Rig().Link().LossKind(), c.loss);
        if (c.loss == RigLink::Loss::None) {
            EXPECT_EQ(raised, 0);
            EXPECT_EQ(t.host.linksLost, 0);
            EXPECT_TRUE(t.host.messages.empty());
            continue;
        }
        EXPECT_EQ(raised, RIGERR_LINK_LOST);
        EXPECT_EQ(t.host.linksLost, 1);
        EXPECT_LT(t.host.nowMs - start, 5000);
        const std::size_t sent = t.Received().size();
        EXPECT_EQ(t.Run([](RigCore& rig) { rig.PollStatus(); }), RIGERR_LINK_LOST);
        EXPECT_EQ(t.Received().size(), sent);
    }
}

// Replies that come late are a sign of life, also when they are only read away or dropped
// before the next command: the receiver is not taken for silent. A few of them are the
// exchange's trouble alone; a receiver whose replies keep coming late ends the link as a line
// that garbles, so the user is told what it is.
TEST(LostLinkTest, AReceiverThatAnswersLateIsNotGone)
{
    using Kind = SimFaultKind;
    using Loss = RigLink::Loss;
    RunTroubleCases({
        {"backup read-back, every reply 0.5 s late", Kind::Delay, 500, -1, ReadBackup, Loss::None},
        {"scan list write, two replies 0.5 s late", Kind::Delay, 500, 2, WriteScanList, Loss::None},
        {"VFO polls, two replies 0.5 s late", Kind::Delay, 500, 2, VfoPolls, Loss::None},
        // Each just after its read gave up: the rest of the level query's exchange reads a
        // stream shifted by a reply.
        {"VFO polls, two level replies 90 ms late", Kind::Delay, 90, 2, VfoPolls, Loss::None, "LM"},
        {"scan list write, every reply 0.2 s late", Kind::Delay, 200, -1, WriteScanList,
         Loss::Garbled},
        {"scan list write, every reply 0.5 s late", Kind::Delay, 500, -1, WriteScanList,
         Loss::Garbled},
        {"VFO polls, every reply 0.5 s late", Kind::Delay, 500, -1, VfoPolls, Loss::Garbled},
    });
}

// A line that cuts every reply short (a wrong speed, a bad cable) ends the operation as a lost
// link does, within seconds, where it would run for minutes reply by reply; a reply cut now and
// then is the exchange's trouble alone.
TEST(LostLinkTest, ALineThatGarblesEveryReplyEndsTheLink)
{
    using Kind = SimFaultKind;
    using Loss = RigLink::Loss;
    RunTroubleCases({
        {"backup read-back, every reply cut", Kind::Short, 2, -1,
         [](RigCore& rig) { rig.ReadBack().ReadAllForBackup(); }, Loss::Garbled},
        {"scan list write, every reply cut", Kind::Short, 2, -1,
         [](RigCore& rig) {
             std::vector<StoredRow> rows = MemoryRows(30);
             rig.Stored().WriteAllMemory(rows);
         },
         Loss::Garbled},
        {"VFO polls, every reply cut", Kind::Short, 2, -1, VfoPolls, Loss::Garbled},
        {"scan list write, two replies cut", Kind::Short, 2, 2, WriteScanList, Loss::None},
    });
}

struct WrongKindCase
{
    const char* name;
    const char* fault; // a control line for the stand-in
    std::function<void(RigCore&)> prepare;
    std::function<void(RigCore&)> operation;
};

void ReadBackWhatever(RigCore& rig)
{
    rig.ReadBack().ReadAllForBackup();
}

// Whole lines that are not the answer asked for, or noise without a line end, count as
// garbled however they end: the line is given up within 4 s of the first of them.
// The read-back used to take such lines as its data (22 s, an incomplete backup and no word),
// a list read waited for another line after each bad one, and the scan switch's replies went
// unjudged.
TEST(LostLinkTest, RepliesThatAreNotTheAnswerAskedForEndTheLinkAsGarbled)
{
    const auto writeChannels = [](RigCore& rig) {
        std::vector<StoredRow> rows = MemoryRows(5);
        rig.Stored().WriteAllMemory(rows);
    };
    const WrongKindCase cases[] = {
        {"search banks answered with another line", "junk SR #?!x7Qz\\r\\n", {}, ReadBackWhatever},
        {"pass lists answered with another line", "junk PR #?!x7Qz\\r\\n", {}, ReadBackWhatever},
        {"pass lists answered with noise", "junk PR #?!x7Qz", {}, ReadBackWhatever},
        {"search groups answered with another line", "junk SG #?!x7Qz\\r\\n", {}, ReadBackWhatever},
        {"bank titles answered with another line", "junk MW #?!x7Qz\\r\\n", {}, ReadBackWhatever},
        {"channel maps answered with another line", "junk MZ #?!x7Qz\\r\\n", {}, ReadBackWhatever},
        {"channel maps short of their bytes",
         "junk MZ MZ00\\x2000\\x200000\\r\\n",
         {},
         ReadBackWhatever},
        {"channels answered with another line", "junk MA #?!x7Qz\\r\\n\\x20\\r\\n", writeChannels,
         ReadBackWhatever},
        {"memory groups answered with another line", "junk MG #?!x7Qz\\r\\n", {}, ReadBackWhatever},
        {"every reply of the read-back answered with another line",
         "junk * #?!x7Qz\\r\\n",
         {},
         ReadBackWhatever},
        {"the scan switch's banks answered with another line",
         "junk MS #?!x7Qz\\r\\n",
         {},
         [](RigCore& rig) { rig.States().SetOperatingState(STATE_SCAN); }},
    };
    for (const WrongKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        LostLinkRig t;
        ASSERT_TRUE(t.Connected());
        if (c.prepare) {
            c.prepare(t.Rig());
        }
        ASSERT_TRUE(t.Control(c.fault));

        EXPECT_EQ(t.Run(c.operation), RIGERR_LINK_LOST);
        EXPECT_EQ(t.Rig().Link().LossKind(), RigLink::Loss::Garbled);
        EXPECT_TRUE(t.Rig().Link().LossMetByUser());
        const double first = t.FirstMarkedMs("[junk]");
        ASSERT_GE(first, 0.0);
        EXPECT_LT(static_cast<double>(t.host.nowMs) - first, 4000.0);
    }
}

// A key pressed on the receiver itself changes its status line's form and length: a whole line
// of another state, which the poll finds the state from, not a reply the line cut.
// It used to count as cut, so one more disturbed reply in the same poll dropped the receiver.
TEST(LostLinkTest, AStatusLineOfAnotherStateIsNoCutReply)
{
    LostLinkRig t;
    ASSERT_TRUE(t.Connected());
    RigStatePreset::Of(t.Rig()).status.operatingState = STATE_MEMORY;
    ASSERT_TRUE(t.Control("next 1 short \\r 1"));

    EXPECT_EQ(t.Run([](RigCore& rig) {
        for (int tick = 0; tick < 20; ++tick) {
            const RigLink::PollScope poll(rig.Link());
            rig.PollStatus();
            rig.Host().Sleep(100);
        }
    }),
              0);
    EXPECT_FALSE(t.Rig().Link().LinkLost());
    EXPECT_EQ(t.Rig().State().status.operatingState, STATE_VFO);
}

TEST(LostLinkTest, AReceiverThatAnswersButRefusesStillGetsItsRetryAndMessage)
{
    LostLinkRig t;
    ASSERT_TRUE(t.Connected());
    t.Fault(SimFaultKind::Refuse, "MX0003");
    std::vector<StoredRow> rows = MemoryRows(5);

    EXPECT_EQ(t.Run([&](RigCore& rig) { rig.Stored().WriteAllMemory(rows); }), 0);
    EXPECT_EQ(t.host.messages, Strings{"Write Error: 145.075000 \n"});
    int tries = 0;
    for (const std::string& command : t.Received()) {
        tries += command == MemoryCommand(3);
    }
    EXPECT_EQ(tries, 2 * RigLink::kCommandAttempts);
    EXPECT_EQ(t.host.linksLost, 0);
    EXPECT_FALSE(t.Rig().Link().LinkLost());
}

// The card takes its time over the memory data in silence: that is no lost link. Only a line
// that hangs up ends the wait early.
TEST(LostLinkTest, TheCloneLoadWaitsForTheCardUnlessTheLineHangsUp)
{
    {
        LostLinkRig t;
        ASSERT_TRUE(t.Connected());
        ASSERT_TRUE(t.Control("card-delay 20000"));
        bool loaded = false;
        EXPECT_EQ(
            t.Run([&](RigCore& rig) { loaded = rig.SdCard().ReadMemoryFile("00000003.MEM"); }), 0);
        EXPECT_TRUE(loaded);
        EXPECT_GE(t.host.nowMs, 20000);
        EXPECT_EQ(t.host.linksLost, 0);
    }
    {
        LostLinkRig t;
        ASSERT_TRUE(t.Connected());
        ASSERT_TRUE(t.Control("card-delay 20000"));
        const std::int64_t pulled = t.host.nowMs + 5000;
        t.DropWhenClockReaches(pulled);
        EXPECT_EQ(t.Run([](RigCore& rig) { rig.SdCard().ReadMemoryFile("00000003.MEM"); }),
                  RIGERR_LINK_LOST);
        EXPECT_EQ(t.Received(), Strings{"SD MMR \\x2200000003.MEM\\x22\\r"});
        EXPECT_LT(t.host.nowMs - pulled, 100);
        EXPECT_EQ(t.host.linksLost, 1);
    }
}

// Opening the port again starts afresh.
TEST(LostLinkTest, OpeningThePortAgainClearsTheLoss)
{
    LostLinkRig t;
    ASSERT_TRUE(t.Connected());
    t.Fault(SimFaultKind::Mute, "MS00");
    ASSERT_EQ(t.Run([](RigCore& rig) { rig.States().SetOperatingState(STATE_SCAN); }),
              RIGERR_LINK_LOST);
    ASSERT_TRUE(t.Rig().Link().LinkLost());
    // The idle check's reopen leaves the line alone: the view is ending the connection.
    RigStatePreset::Of(t.Rig()).link.connected = true;
    EXPECT_FALSE(t.Rig().Link().Reopen());

    ASSERT_TRUE(t.Rig().Link().OpenPort(LinkTestRig::kPort));
    EXPECT_FALSE(t.Rig().Link().LinkLost());
    t.ClearLog();
    EXPECT_EQ(t.Run([](RigCore& rig) { rig.Link().Ping(); }), 0);
    EXPECT_EQ(t.Received(), Strings{"\\r"});
}

} // namespace
