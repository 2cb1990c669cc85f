/*
 * Checks recording, playing and deleting files on the receiver's SD card by comparing the exact
 * commands a simulated receiver gets. SdCardActions works from three sources: the rig's SD state,
 * the rows the pane currently shows, and the host's answers to questions. Update or SetShownRows
 * must supply the rows before Play or Delete can use an index. Forget clears the command log, so
 * each expectation covers just the commands after it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "panes/SdCardActions.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "sim/SimReceiver.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/MainPanelRig.h"

namespace {

TEST(SdCardRules, FileNamesAndControlsByCardState)
{
    const struct
    {
        const char* name;
        std::string text;
        bool valid;
    } names[] = {
        {"a plain card name", "00000001.WAV", true},
        {"a blank is printable", "A B.WAV", true},
        {"the last printable byte", "~", true},
        {"an empty name passes the byte check", "", true},
        {"a control byte", "X\x1f", false},
        {"DEL", "\x7f", false},
        {"a byte above 127",
         "\x80"
         "ABC",
         false},
    };
    // This check looks at bytes alone, which is why an empty name passes; Play and Delete refuse
    // it by a further rule.
    for (const auto& c : names) {
        EXPECT_EQ(SdCardActions::IsValidSdFileName(c.text), c.valid) << c.name;
    }

    const SdCardEnables idle{
        .record = true, .stop = true, .play = true, .remove = true, .squelchSkip = true};
    const SdCardEnables busy{};
    // The status must be exactly "SD" to count as idle. Even a trailing blank, as in "SD ", leaves
    // the controls as for a busy card.
    EXPECT_EQ(SdCardActions::EnablesFor("SD"), idle);
    for (const char* status : {"SD NG", "REC", "PLAY", "", "SD Reading..", "SD "}) {
        EXPECT_EQ(SdCardActions::EnablesFor(status), busy) << status;
    }
}

// Plays both the pane's host and its desk services. It accepts the proposed recording name
// unchanged, so the names in the expected commands are the ones SdCardActions worked out itself.
class RecordingSdHost : public SdCardHost, public AnsweringDeskServices
{
public:
    void PostRunModeVfo() override { ++vfoPosts; }
    std::string ConfirmRecordingName(const std::string& proposed) override { return proposed; }

    int vfoPosts = 0;
};

// The pane's actions against the stand-in receiver's card.
class SdCardActionsTest : public ::testing::Test
{
protected:
    SdCardActionsTest() : actions_(rig_.Rig(), host_, host_) {}

    void SetCard(const std::string& control)
    {
        // ASSERT_TRUE returns from the lambda alone: a control the simulator rejects fails the
        // test, but the test body runs on.
        rig_.Sim([&](SimReceiver& rx) { ASSERT_TRUE(rx.Control(control)); });
    }
    std::vector<std::string> Sd() { return rig_.Received({"SD"}); }

    // Declaration order matters: actions_ is constructed from rig_ and host_, so both have to
    // exist before it.
    MainPanelRig rig_;
    RecordingSdHost host_;
    SdCardActions actions_;
};

TEST_F(SdCardActionsTest, StopsWhateverRunsByPlayState)
{
    const struct
    {
        int playState;
        std::vector<std::string> sent;
    } cases[] = {
        {0, {}},
        {1, {"SD REC /\\r"}},
        {3, {"SD REC /\\r"}},
        {2, {"SD PLY /\\r"}},
    };
    for (const auto& c : cases) {
        rig_.Forget();
        RigStatePreset::Of(rig_.Rig()).sd.playState = c.playState;
        actions_.StopWhateverRuns();
        EXPECT_EQ(Sd(), c.sent) << c.playState;
    }
}

TEST_F(SdCardActionsTest, RecordsUnderTheNextFreeNameReadingAStaleListingFirst)
{
    // The next name is one above the highest number, 12, and not the first gap after 7. VOICE.WAV
    // has no number and does not count.
    SetCard("sd files 00000007.WAV 00000012.WAV VOICE.WAV");
    RigStatePreset::Of(rig_.Rig()).sd.listStale = true;
    actions_.Record(false);
    EXPECT_EQ(Sd(), (std::vector<std::string>{"SD INF\\r", "SD DIR\\r", "SD RSQ 0\\r",
                                              "SD REC 00000013.WAV\\r"}));
    EXPECT_TRUE(host_.messages.empty());

    // Recording already: stopped first, under the name proposed before the stop; a refused
    // start says so.
    rig_.Forget();
    // The simulator is set idle while the rig's own state says recording, since the decision to
    // stop rests on the rig's state. Removing the card then makes the new start fail, which
    // produces the "File Error" message.
    SetCard("sd state 0");
    RigStatePreset::Of(rig_.Rig()).sd.listStale = false;
    RigStatePreset::Of(rig_.Rig()).sd.playState = 1;
    SetCard("sd removed");
    actions_.Record(true);
    EXPECT_EQ(Sd(),
              (std::vector<std::string>{"SD REC /\\r", "SD RSQ 1\\r", "SD REC 00000013.WAV\\r"}));
    EXPECT_EQ(host_.messages, (std::vector<std::string>{"File Error"}));
}

TEST_F(SdCardActionsTest, RefusesToRecordWhenNoTwelveCharacterNameIsLeft)
{
    // The number after 99999999 has nine digits, and with .WAV the name comes to 13 characters.
    // Play state 2 is set to prove that the name is checked before anything is stopped.
    SetCard("sd files 00000003.WAV 99999999.WAV");
    RigStatePreset::Of(rig_.Rig()).sd.listStale = true;
    RigStatePreset::Of(rig_.Rig()).sd.playState = 2;
    actions_.Record(false);
    EXPECT_EQ(Sd(), (std::vector<std::string>{"SD INF\\r", "SD DIR\\r"}))
        << "nothing stopped, nothing recorded under a cut name";
    EXPECT_EQ(
        host_.messages,
        (std::vector<std::string>{
            "Can not record: the next file name 100000000.WAV is longer than 12 characters."}));
}

TEST_F(SdCardActionsTest, PlaysTheShownRowAskingForVfoFirst)
{
    // Update fills the shown rows, which Play indexes. Without it there would be no name for row 0
    // or 1.
    actions_.Update();
    rig_.Forget();
    actions_.Play(-1);
    EXPECT_TRUE(Sd().empty());

    // Outside VFO state Play posts one request for VFO mode. The second Play below runs in VFO
    // state, so the count stays at 1.
    RigStatePreset::Of(rig_.Rig()).status.operatingState = STATE_SCAN;
    actions_.Play(1);
    EXPECT_EQ(host_.vfoPosts, 1);
    EXPECT_EQ(Sd(), (std::vector<std::string>{"SD PLY 00000002.WAV\\r", "SD PST\\r"}));

    // A second file while one plays: the first stops, then the second starts.
    rig_.Forget();
    RigStatePreset::Of(rig_.Rig()).status.operatingState = STATE_VFO;
    actions_.Play(0);
    EXPECT_EQ(Sd(),
              (std::vector<std::string>{"SD PLY /\\r", "SD PLY 00000001.WAV\\r", "SD PST\\r"}));
    EXPECT_EQ(host_.vfoPosts, 1);
}

TEST_F(SdCardActionsTest, PlayAndDeleteRefuseNamesTheCardWouldMisread)
{
    // A leading slash would read as the stop command, and an empty name would leave the command
    // without its file. Delete still asks its question before refusing. The card is listed once in
    // each round, although no PLY or DEL goes out.
    for (const std::string& name : {std::string(), std::string("/"), std::string("/X.WAV"),
                                    std::string("\x80"
                                                "A.WAV")}) {
        rig_.Forget();
        host_.messages.clear();
        actions_.SetShownRows({{name, ""}});
        actions_.Play(0);
        actions_.Delete({0});
        EXPECT_EQ(Sd(), (std::vector<std::string>{"SD INF\\r", "SD DIR\\r"})) << name;
        EXPECT_EQ(host_.messages,
                  (std::vector<std::string>{"File Name Error", " Do you want to delete really?",
                                            "File Name Error"}))
            << name;
    }
}

TEST_F(SdCardActionsTest, DeletesTheShownSelectionInListOrderThenReadsTheCardOnce)
{
    SetCard("sd files A.WAV B.WAV C.WAV D.WAV");
    actions_.Update();
    rig_.Forget();
    actions_.Delete({});
    EXPECT_EQ(host_.messages, (std::vector<std::string>{"No file(s) selected."}));

    host_.messages.clear();
    // Cancelling must leave the card untouched. The later Delete queues no answer and goes ahead.
    host_.answers = {IDCANCEL};
    actions_.Delete({0, 2, 3});
    EXPECT_TRUE(Sd().empty());

    // The receiver object lists the card again behind the list: the shown names still count.
    SetCard("sd files X.WAV A.WAV B.WAV C.WAV D.WAV");
    rig_.Rig().SdCard().ListFiles();
    rig_.Forget();
    // Row 9 lies past the four shown rows and is skipped. Indexes applied to the new listing would
    // have deleted X.WAV in place of A.WAV.
    actions_.Delete({0, 2, 3, 9});
    // Names go out as listed, blanks and all.
    EXPECT_EQ(Sd(), (std::vector<std::string>{"SD DEL A.WAV       \\r", "SD DEL C.WAV       \\r",
                                              "SD DEL D.WAV       \\r", "SD INF\\r", "SD DIR\\r"}));
    // X.WAV and B.WAV remain, which shows that Delete replaced the old rows with the fresh
    // listing.
    ASSERT_EQ(actions_.ShownRows().size(), 2u);
    EXPECT_EQ(actions_.ShownRows()[0].first, "X.WAV       ");
}

} // namespace
