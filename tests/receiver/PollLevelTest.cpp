/*
 * Sets a level, status letters and a counter on the simulated receiver, calls PollLevel and
 * compares the rig's state and the logged commands. The letters decide the busy and kind flags
 * afresh on each good reply, while a reply of the wrong length leaves the state alone. Tone
 * queries go ahead of the level query on alternate polls, so the number of polls made on one rig
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/LinkTestRig.h"

namespace {

// Writes all three values together, so a call without findCounter puts the counter back to 0. The
// rig sees them at its next poll.
void SetLevel(LinkTestRig& t, int level, const std::string& letters, int findCounter = 0)
{
    t.Sim([&](SimReceiver& rx) {
        rx.State().status.level = level;
        rx.State().status.levelLetters = letters;
        rx.State().status.findCounter = findCounter;
    });
}

// Each model answers with its own length, and the poll asks for that length.
TEST(PollLevel, ReadsTheReplyOfEachModel)
{
    for (const int model : {QX7150, QX8250E, QX9350}) {
        LinkTestRig t(model);
        t.Open();
        // Set after Open, so this value decides the reply length whatever Open has stored.
        RigStatePreset::Of(t.Rig()).link.model = model;
        SetLevel(t, 87, "Q", 5);
        t.Rig().PollLevel();
        EXPECT_EQ(t.Rig().State().level.sLevel, 87) << model;
        EXPECT_TRUE(t.Rig().State().mainBand.busy) << model;
        EXPECT_EQ(t.Rig().State().rapix.findCounter, 5) << model;
        EXPECT_EQ(t.Received(), std::vector<std::string>{"LM\\r"}) << model;
    }
}

TEST(PollLevel, AReplyOfTheOtherLengthChangesNothing)
{
    // The rig believes one model while the simulator answers as another. The reply has to be
    // dropped whole: the level stays at its starting 120 although 87 was sent, and VA sets no
    // flag.
    for (const auto& [rigModel, simModel] : {std::pair{QX7150, QX8250E}, {QX9350, QX7150}}) {
        LinkTestRig t(simModel);
        t.Open();
        RigStatePreset::Of(t.Rig()).link.model = rigModel;
        SetLevel(t, 87, "VA", 5);
        t.Rig().PollLevel();
        EXPECT_EQ(t.Rig().State().level.sLevel, 120);
        EXPECT_FALSE(t.Rig().State().mainBand.busy);
        EXPECT_FALSE(t.Rig().State().level.voiceBusy);
        EXPECT_EQ(t.Rig().State().rapix.findCounter, 0);
        // Only LM commands are counted, so other entries in the log do not disturb the figure.
        int asked = 0;
        for (const std::string& c : t.Received()) {
            asked += c == "LM\\r";
        }
        EXPECT_EQ(asked, 2); // the query's two attempts
    }
}

TEST(PollLevel, LettersSetAndClearTheBusyAndKindFlags)
{
    struct Case
    {
        const char* letters;
        bool busy, voice, code, p25, p25e;
    };
    LinkTestRig t;
    t.Open();
    RigCore& rig = t.Rig();
    // The rows share one rig, so their order matters. The empty row after VA shows that flags are
    // cleared again, and P after DE shows code and p25e falling while busy stays. A lone P, Q or R
    // means busy without a kind.
    for (const Case& c : std::vector<Case>{{"VA", true, true, false, true, false},
                                           {"", false, false, false, false, false},
                                           {"Q", true, false, false, false, false},
                                           {"DE", true, false, true, false, true},
                                           {"P", true, false, false, false, false},
                                           {"R", true, false, false, false, false}}) {
        SetLevel(t, 30, c.letters);
        rig.PollLevel();
        EXPECT_EQ(rig.State().mainBand.busy, c.busy) << c.letters;
        EXPECT_EQ(rig.State().level.voiceBusy, c.voice) << c.letters;
        EXPECT_EQ(rig.State().level.codeBusy, c.code) << c.letters;
        EXPECT_EQ(rig.State().level.p25Busy, c.p25) << c.letters;
        EXPECT_EQ(rig.State().level.p25eBusy, c.p25e) << c.letters;
        EXPECT_EQ(rig.State().level.sLevel, 30);
    }
}

TEST(PollLevel, OnTheHfSideOfDualBandTheHfBandIsBusy)
{
    LinkTestRig t;
    t.Open();
    RigCore& rig = t.Rig();
    RigStatePreset::Of(rig).status.dualBand = true;
    RigStatePreset::Of(rig).status.mainSideSelected = false;
    // The flags are preset to expose a write to the wrong band. In the first poll HF must drop
    // from true while main stays true; in the second HF must rise while main stays false.
    RigStatePreset::Of(rig).mainBand.busy = true;
    SetLevel(t, 40, "");
    RigStatePreset::Of(rig).hfBand.busy = true;
    rig.PollLevel();
    EXPECT_FALSE(rig.State().hfBand.busy);
    EXPECT_TRUE(rig.State().mainBand.busy);
    SetLevel(t, 40, "Q");
    RigStatePreset::Of(rig).mainBand.busy = false;
    rig.PollLevel();
    EXPECT_TRUE(rig.State().hfBand.busy);
    EXPECT_FALSE(rig.State().mainBand.busy);
}

TEST(PollLevel, ToneCodesAreAskedOnEveryOtherPollCtcssFirst)
{
    LinkTestRig t;
    t.Open();
    RigCore& rig = t.Rig();
    // The receiver's own tone settings: each query stores what it reports.
    t.Sim([](SimReceiver& rx) {
        rx.State().settings.ctcss = 10;
        rx.State().settings.dcs = 23;
    });
    // The rig gets the same figures as the simulator, so the answers of the first poll leave both
    // tones on for the later ones.
    RigStatePreset::Of(rig).settings.ctcssOn = 10;
    RigStatePreset::Of(rig).settings.dcsOn = 23;
    SetLevel(t, 40, "");
    rig.PollLevel();
    const std::vector<std::string> first = t.Received();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].substr(0, 2), "CN");
    EXPECT_EQ(first[1].substr(0, 2), "DS");
    EXPECT_EQ(first[2], "LM\\r");
    t.ClearLog();
    rig.PollLevel();
    EXPECT_EQ(t.Received(), std::vector<std::string>{"LM\\r"});
    t.ClearLog();
    // This third poll is again one that asks for tones. With ctcssOn at 0 the CN query drops out,
    // leaving two commands instead of three.
    RigStatePreset::Of(rig).settings.ctcssOn = 0;
    rig.PollLevel();
    EXPECT_EQ(t.Received().size(), 2u); // DS and LM
}

} // namespace
