/*
 * Checks that a status poll sends RX and reads the answer in the form of the operating state the
 * rig believes in. The tests set the simulated receiver's status, preset the rig's believed state,
 * poll and compare the fields. A reply that does not fit counts one failure and leads to the state
 * being worked out again from the first two characters, so that the next poll can use the right
 * form. Fields go to the main or the HF band depending on the selected side, and the attenuator
 * also on the frequency.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/LinkTestRig.h"

namespace {

// Compares whole strings, so a longer command that merely begins with the same letters is not
// counted.
int Count(const std::vector<std::string>& commands, const std::string& command)
{
    return static_cast<int>(std::count(commands.begin(), commands.end(), command));
}

// One operating state for StatusReplyForm: preset changes the simulator before the poll and check
// looks at the rig after it. Both are called without a test for emptiness, so both must be set.
struct StateCase
{
    const char* name;
    int state;
    std::function<void(SimStatus&)> preset;
    std::function<void(const RigCore&)> check;
};

class StatusReplyForm : public testing::TestWithParam<StateCase>
{
};

// Each operating state has its own reply form; the poll reads the one of the state it believes.
TEST_P(StatusReplyForm, IsReadIntoTheFieldsOfItsState)
{
    const StateCase& c = GetParam();
    LinkTestRig t;
    t.Open();
    t.Sim([&](SimReceiver& rx) {
        rx.State().status.operatingState = c.state;
        c.preset(rx.State().status);
    });
    // The believed state has to match the simulator's before the poll. Left at VFO, a reply in
    // another form would count as a failure instead of being read.
    RigStatePreset::Of(t.Rig()).status.operatingState = c.state;
    EXPECT_TRUE(t.Rig().PollStatus());
    EXPECT_EQ(t.Rig().State().link.failureCount, 0);
    EXPECT_EQ(t.Rig().State().status.operatingState, c.state);
    c.check(t.Rig());
}

// For cases that want the simulator's starting status. An empty std::function in its place would
// throw std::bad_function_call when the test calls it.
void NoPreset(SimStatus&) {}

// The last argument turns the name of a case into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    States, StatusReplyForm,
    testing::Values(
        StateCase{"Vfo", STATE_VFO,
                  [](SimStatus& s) {
                      // Both letters move to B and the values below go into B's own entry, so the
                      // expected 433.92 MHz can only come from a poll that read B.
                      s.vfo = s.mainVfo = 'B';
                      SimVfo& v = s.Vfo('B');
                      v.frequencyHz = 433920000;
                      v.step = "012.500";
                      v.mode = 27;
                      v.autoMode = true;
                      // Twelve is kept as 7, while the 3 in FieldRules stays 3: the 5 is not taken
                      // off every value.
                      v.attenuator = 12;
                      // The first digit tells an antenna program from an antenna and the second
                      // gives its number. So "01" becomes 5, while "11" and "12" in the tests
                      // below become 1 and 2.
                      v.antenna = "01";
                      s.adjust = true;
                  },
                  [](const RigCore& rig) {
                      EXPECT_EQ(rig.State().status.vfoLetter, 'B');
                      EXPECT_EQ(rig.State().mainBand.frequencyText, "0433.920000");
                      EXPECT_EQ(rig.State().mainBand.stepText, "012.500");
                      EXPECT_EQ(rig.State().mainBand.modeCode, 27);
                      // The reply carries only the number 27; the name and the IF text are looked
                      // up by it.
                      EXPECT_EQ(rig.State().mainBand.modeName, "AM(IF6k)");
                      EXPECT_EQ(rig.State().mainBand.ifText, "6k");
                      EXPECT_TRUE(rig.State().mainBand.autoMode);
                      EXPECT_EQ(rig.State().mainBand.attenuator, 7); // 12 less 5
                      EXPECT_EQ(rig.State().mainBand.antenna, 5);    // "01": antenna program 1
                      EXPECT_TRUE(rig.State().status.adjust);
                  }},
        StateCase{"Memory", STATE_MEMORY,
                  [](SimStatus& s) {
                      // In memory state the kept field holds the bank alone. Storing the channel
                      // would give 4, and combining them as the scan states do would give 40 * 17
                      // + 4 = 684; both would fail.
                      s.memoryBank = 17;
                      s.memoryChannel = 4;
                  },
                  [](const RigCore& rig) {
                      EXPECT_EQ(rig.State().status.memoryChannel, 17); // the bank
                      EXPECT_EQ(rig.State().mainBand.frequencyText, "0145.000000");
                  }},
        StateCase{"Search", STATE_SEARCH, [](SimStatus& s) { s.searchBank = 23; },
                  [](const RigCore& rig) { EXPECT_EQ(rig.State().status.searchBank, 23); }},
        StateCase{
            "Scan", STATE_SCAN,
            [](SimStatus& s) {
                // The scan states fold bank and channel into one index with 40 channels to a bank:
                // 40 * 3 + 12 = 132.
                s.memoryBank = 3;
                s.memoryChannel = 12;
            },
            [](const RigCore& rig) { EXPECT_EQ(rig.State().status.memoryChannel, 40 * 3 + 12); }},
        StateCase{"SScan", STATE_SSCAN,
                  [](SimStatus& s) {
                      s.memoryBank = 1;
                      s.memoryChannel = 2;
                  },
                  [](const RigCore& rig) { EXPECT_EQ(rig.State().status.memoryChannel, 42); }},
        StateCase{"RapixChannelScan", STATE_RAPIX_SCAN,
                  [](SimStatus& s) {
                      // Channel 0 is the lowest of its bank, so the index is exactly 40 * 38 =
                      // 1520, with nothing added for counting from 1.
                      s.memoryBank = 38;
                      s.memoryChannel = 0;
                  },
                  [](const RigCore& rig) { EXPECT_EQ(rig.State().status.memoryChannel, 1520); }},
        StateCase{"Rapix", STATE_RAPIX,
                  [](SimStatus& s) {
                      // The 150 MHz is set only to show that it does not reach the rig: in this
                      // state the poll takes the bank and leaves the main band at its old 145 MHz.
                      s.rapixBank = 12;
                      s.Main().frequencyHz = 150000000;
                  },
                  [](const RigCore& rig) {
                      EXPECT_EQ(rig.State().rapix.bank, 12);
                      EXPECT_EQ(rig.State().mainBand.frequencyText,
                                "0145.000000"); // no fields in RAPIX
                  }},
        StateCase{"VfoNothingSpecial", STATE_VFO, NoPreset,
                  [](const RigCore& rig) {
                      EXPECT_EQ(rig.State().status.vfoLetter, 'A');
                      EXPECT_EQ(rig.State().mainBand.stepText, "009.000");
                      EXPECT_FALSE(rig.State().status.adjust);
                  }}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// The receiver marks "adjust" with a "+" that may stand in the reply or follow it; a reply of
// the state's full length with the mark behind it is a good reply, not one that ran long.
TEST(PollStatus, TheAdjustMarkCountsInOrAfterTheReply)
{
    struct Case
    {
        const char* name;
        int state;
        const char* adjust; // the stand-in's control line
        bool marked;
    };
    // "adjust after" puts the mark behind a reply that already has its full length, and "adjust
    // on" puts it inside. Both must end in the same flag, and the row without a mark must clear
    // it.
    const Case cases[] = {
        {"vfo: after the 48 bytes", STATE_VFO, "adjust after", true},
        {"vfo: in the reply", STATE_VFO, "adjust on", true},
        {"vfo: no mark", STATE_VFO, "adjust off", false},
        {"memory: after the 69 bytes", STATE_MEMORY, "adjust after", true},
        {"memory: in the reply", STATE_MEMORY, "adjust on", true},
        {"search: after the line", STATE_SEARCH, "adjust after", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkTestRig t;
        t.Open();
        // A failed ASSERT returns from the whole test, not just from this row, so no later case
        // runs with an unknown mark setting.
        ASSERT_TRUE(t.Control(c.adjust));
        t.Sim([&](SimReceiver& rx) {
            rx.State().status.operatingState = c.state;
            rx.State().status.Main().frequencyHz = 433920000;
        });
        RigCore& rig = t.Rig();
        RigStatePreset::Of(rig).status.operatingState = c.state;
        // Starts at the opposite of the expected value, so the poll has to write the flag in both
        // directions; a poll that left it alone would fail each row.
        RigStatePreset::Of(rig).status.adjust = !c.marked;
        rig.PollStatus();
        EXPECT_EQ(rig.State().status.adjust, c.marked);
        EXPECT_EQ(rig.State().link.failureCount, 0);
        EXPECT_EQ(rig.State().status.operatingState, c.state);
        EXPECT_EQ(rig.State().mainBand.frequencyText, "0433.920000");
        EXPECT_EQ(t.Received(), std::vector<std::string>{"RX\\r"});
        // A mark behind the reply has to be consumed as well. Left in the input, it would stand in
        // front of the answer to the next command. The single RX above shows that no second
        // attempt was needed.
        EXPECT_EQ(rig.Link().PendingBytes(), 0);
    }
}

TEST(PollStatus, FieldRules)
{
    LinkTestRig t;
    t.Open();
    RigCore& rig = t.Rig();

    // 1000 kHz comes as "000.000"; an AT of 03 is 3; an antenna "11" is antenna 1.
    t.Sim([](SimReceiver& rx) {
        SimVfo& v = rx.State().status.Main();
        v.step = "000.000";
        v.attenuator = 3;
        v.antenna = "11";
        v.mode = 2; // AM: the table fixes no IF band
    });
    // Mode 2 has no IF band in the table, so this text must survive the poll. Mode 27 in the VFO
    // case does fix one and overwrites the text with "6k".
    RigStatePreset::Of(rig).mainBand.ifText = "3k";
    rig.PollStatus();
    EXPECT_EQ(rig.State().mainBand.stepText, "1000.00");
    EXPECT_EQ(rig.State().mainBand.attenuator, 3);
    EXPECT_EQ(rig.State().mainBand.antenna, 1);
    EXPECT_EQ(rig.State().mainBand.modeName, "AM");
    EXPECT_EQ(rig.State().mainBand.ifText, "3k");

    // On the main side below 25 MHz the attenuator belongs to the HF band's setting.
    t.Sim([](SimReceiver& rx) {
        rx.State().status.Main().frequencyHz = 10000000;
        rx.State().status.Main().attenuator = 2;
    });
    // The first poll left 3 here. With 0 in its place, an attenuator of 2 stored on the main band
    // would show. Only the attenuator moves to the HF band; the frequency is still written to the
    // main one.
    RigStatePreset::Of(rig).mainBand.attenuator = 0;
    rig.PollStatus();
    EXPECT_EQ(rig.State().mainBand.frequencyText, "0010.000000");
    EXPECT_EQ(rig.State().hfBand.attenuator, 2);
    EXPECT_EQ(rig.State().mainBand.attenuator, 0);
}

TEST(PollStatus, TheHfSideWritesTheHfFieldsAndNeverStoresVfoE)
{
    LinkTestRig t;
    t.Open();
    t.Sim([](SimReceiver& rx) {
        rx.State().status.vfo = 'E';
        // Only these two fields are preset; the 7.05 MHz, the 1 kHz step and LSB expected below
        // are the simulator's own starting values for E.
        rx.State().status.Vfo('E').attenuator = 1;
        rx.State().status.Vfo('E').antenna = "12";
    });
    RigCore& rig = t.Rig();
    // These two flags together send the fields to hfBand. The receiver reports E, but vfoLetter
    // must stay at A, and the main band keeps its starting frequency and mode 24.
    RigStatePreset::Of(rig).status.dualBand = true;
    RigStatePreset::Of(rig).status.mainSideSelected = false;
    rig.PollStatus();
    EXPECT_EQ(rig.State().status.vfoLetter, 'A');
    EXPECT_EQ(rig.State().hfBand.frequencyText, "0007.050000");
    EXPECT_EQ(rig.State().mainBand.frequencyText, "0145.000000");
    EXPECT_EQ(rig.State().hfBand.stepText, "001.000");
    EXPECT_EQ(rig.State().hfBand.modeCode, 5);
    EXPECT_EQ(rig.State().hfBand.modeName, "LSB");
    EXPECT_EQ(rig.State().hfBand.attenuator, 1);
    EXPECT_EQ(rig.State().hfBand.antenna, 2);
    EXPECT_EQ(rig.State().mainBand.modeCode, 24);
}

TEST(PollStatus, CrossingTwentyFiveMegahertzInVfoReadsTheAgcAgain)
{
    LinkTestRig t;
    t.Open();
    RigCore& rig = t.Rig();
    // The crossing is found by comparing the kept frequency with the new one, so the old side is
    // planted here: from 24.9 to 25.1 MHz asks for AC once.
    RigStatePreset::Of(rig).mainBand.frequencyText = "0024.900000";
    t.Sim([](SimReceiver& rx) { rx.State().status.Main().frequencyHz = 25100000; });
    rig.PollStatus();
    EXPECT_EQ(Count(t.Received(), "AC\\r"), 1);

    t.ClearLog();
    // The first poll stored 25.1 MHz, so both values now lie above 25 and AC must not be asked
    // again.
    t.Sim([](SimReceiver& rx) { rx.State().status.Main().frequencyHz = 26000000; });
    rig.PollStatus();
    EXPECT_EQ(Count(t.Received(), "AC\\r"), 0);
}

TEST(PollStatus, AReplyOfAnotherStateCountsAFailureAndTheStateIsFoundAgain)
{
    LinkTestRig t;
    t.Open();
    // Only the simulator changes state; the rig still believes VFO and reads the memory reply in
    // the wrong form. That costs one failure, after which the detected state is stored.
    t.Sim([](SimReceiver& rx) { rx.State().status.operatingState = STATE_MEMORY; });
    RigCore& rig = t.Rig();
    rig.PollStatus();
    EXPECT_EQ(rig.State().link.failureCount, 1);
    EXPECT_EQ(rig.State().status.operatingState, STATE_MEMORY);
    // Now it reads the memory form.
    rig.PollStatus();
    // Still 1: the second poll adds no failure, and a good poll does not clear the earlier one
    // either.
    EXPECT_EQ(rig.State().link.failureCount, 1);
}

// Replies the receiver's own forms never take; each must count as malformed.
struct MalformedCase
{
    const char* name;
    int state;
    const char* reply;
};

class MalformedStatus : public testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedStatus, CountsAFailureAndKeepsWhatWasTakenBefore)
{
    const MalformedCase& c = GetParam();
    LinkTestRig t;
    t.Open();
    const std::string reply = c.reply;
    // Replaces the RX handler with fixed bytes, so the query that finds the state again gets the
    // same answer as the poll. The text is captured by value because the handler outlives this
    // lambda.
    t.Sim([&](SimReceiver& rx) {
        rx.Commands().Add(
            "RX", [reply](SimReceiver&, const SimCommand&) { return SimReply::Bytes(reply); });
    });
    RigCore& rig = t.Rig();
    RigStatePreset::Of(rig).status.operatingState = c.state;
    // A figure found in none of the replies, so it shows that a rejected RAPIX reply leaves the
    // bank alone.
    RigStatePreset::Of(rig).rapix.bank = 7;
    rig.PollStatus();
    EXPECT_EQ(rig.State().link.failureCount, 1);
    EXPECT_EQ(rig.State().rapix.bank, 7);
    EXPECT_EQ(rig.State().mainBand.modeCode, 24);
    // VFO fields are stored as they are read and nothing is rolled back. RF stands before the
    // faulty key, so 145.5 MHz is already kept when the poll gives up.
    if (c.state == STATE_VFO) {
        EXPECT_EQ(rig.State().mainBand.frequencyText, "0145.500000"); // taken before the fault
        EXPECT_EQ(rig.State().status.operatingState, STATE_VFO);      // "VA..." re-detects VFO
    }
}

// The VFO replies each hold one fault, placed after RF. MD45 is well formed, but 45 has no entry
// in the mode table and must be rejected before a lookup.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedStatus,
    testing::Values(MalformedCase{"NoModeKey", STATE_VFO,
                                  "VA RF0145.500000 ST009.000 AU0 XX24 AT01 AN11 \r\n"},
                    MalformedCase{"ModeOutsideTheTable", STATE_VFO,
                                  "VA RF0145.500000 ST009.000 AU0 MD45 AT01 AN11 \r\n"},
                    MalformedCase{"NoAttenuatorKey", STATE_VFO,
                                  "VA RF0145.500000 ST009.000 AU0 MD24 XX01 AN11 \r\n"},
                    MalformedCase{"RapixRefused", STATE_RAPIX, "?\r\n"},
                    MalformedCase{"RapixTooShort", STATE_RAPIX, "F\r\n"},
                    MalformedCase{"SearchRefused", STATE_SEARCH, "?\r\n"},
                    MalformedCase{"ScanTooShort", STATE_SCAN, "MS01 0\r\n"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// A status reply the poll cannot read has the receiver asked which state it is in.
TEST(DetectOperatingState, ClassifiesTheFirstTwoCharacters)
{
    struct Case
    {
        const char* reply;
        int state;
        char letter;
    };
    LinkTestRig t;
    t.Open();
    // The rig believes VFO on each pass, and none of these short replies is a whole VFO status.
    // The poll therefore fails and the classification runs on the same bytes. With "?" the state
    // stays VFO and the letter stays A.
    for (const Case& c : std::vector<Case>{{"VC RF\r\n", STATE_VFO, 'C'},
                                           {"MR012\r\n", STATE_MEMORY, 'A'},
                                           {"MS01 0102\r\n", STATE_SCAN, 'A'},
                                           {"SR05\r\n", STATE_SEARCH, 'A'},
                                           {"FF03\r\n", STATE_RAPIX, 'A'},
                                           {"SM01 0102\r\n", STATE_SSCAN, 'A'},
                                           {"?\r\n", STATE_VFO, 'A'}}) {
        const std::string reply = c.reply;
        t.Sim([&](SimReceiver& rx) {
            rx.Commands().Add(
                "RX", [reply](SimReceiver&, const SimCommand&) { return SimReply::Bytes(reply); });
        });
        // The rig is shared by all rows, so both fields are put back first. Otherwise the C from
        // the first row would remain, since the replies of the other states do not change the
        // letter.
        RigStatePreset::Of(t.Rig()).status.vfoLetter = 'A';
        RigStatePreset::Of(t.Rig()).status.operatingState = STATE_VFO;
        t.Rig().PollStatus();
        EXPECT_EQ(t.Rig().State().status.operatingState, c.state) << c.reply;
        EXPECT_EQ(t.Rig().State().status.vfoLetter, c.letter) << c.reply;
    }
}

} // namespace
