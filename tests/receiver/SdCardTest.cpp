/*
 * Exercises the SD card calls made on the rig object itself, against a simulated receiver whose
 * card the tests set up or make fail. The rig keeps what it learned in members such as
 * sdListStale, sdFiles, sdStatusText and sdPlayState, which the tests preset and read directly.
 * Control runs from the call through the serial commands to those members, so most tests check the
 * result, the members and the commands received. sdListStale decides whether SdNextWavName asks
 * the card again or answers from sdFiles.
 */
#include <string>
#include <vector>

#include "tests/receiver/StatesTestRig.h"

namespace {

class SdCardTest : public StatesTestRig
{
protected:
    // Overwrites all of the simulated card at once; to change a single field, use Sim() directly
    // as the status test does.
    void SetCard(const SimSdCard& card)
    {
        Sim([&](SimReceiver& rx) { rx.State().sdCard = card; });
    }

    // A snapshot taken at the time of the call, which later commands do not update.
    SimSdCard Card()
    {
        return Sim([](SimReceiver& rx) { return rx.State().sdCard; });
    }
};

// The text groups the digits, the play state does not: 3 shows as REC like 1 but is stored as 3,
// and 7 shows as SD NG.
TEST_F(SdCardTest, StatusDigitGivesTextAndPlayState)
{
    struct Case
    {
        int cardState;
        const char* text;
    };
    const Case cases[] = {{0, "SD"}, {1, "REC"}, {2, "PLAY"}, {3, "REC"}, {7, "SD NG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardState);
        Sim([&](SimReceiver& rx) { rx.State().sdCard.state = c.cardState; });
        // Preset to false because a flag that was already true could not show whether the call had
        // touched it.
        rig_->sdListStale = false;
        EXPECT_EQ(rig_->SdGetStatus(), c.cardState);
        EXPECT_EQ(rig_->sdStatusText, c.text);
        EXPECT_EQ(rig_->sdPlayState, c.cardState);
        EXPECT_FALSE(rig_->sdListStale);
    }
}

// The flag is reset before each part, since the first two set it and the last must be seen to
// leave it alone.
TEST_F(SdCardTest, StatusWithoutAnswerOrRefusedMarksTheCard)
{
    rig_->sdListStale = false;
    Fault(SimFaultKind::Silent, "SD PST", 1);
    EXPECT_EQ(rig_->SdGetStatus(), RigCore::SD_NO_ANSWER);
    EXPECT_EQ(rig_->sdStatusText, "SD Reading..");
    EXPECT_TRUE(rig_->sdListStale);

    // No card: refused with an error.
    rig_->sdListStale = false;
    Sim([](SimReceiver& rx) { rx.State().sdCard.inserted = false; });
    EXPECT_EQ(rig_->SdGetStatus(), RigCore::SD_REFUSED_ERROR);
    EXPECT_EQ(rig_->sdStatusText, "BUSY");
    EXPECT_TRUE(rig_->sdListStale);

    // Refused without an error: nothing shown, the list stays as it was.
    rig_->sdListStale = false;
    Sim([](SimReceiver& rx) {
        // Adding a command under an existing name replaces its handler, so the reply is now a
        // question mark without an error, whatever the state of the card.
        rx.Commands().Add("SD PST", [](SimReceiver&, const SimCommand&) {
            return SimReply::Bytes("SD PST ? \r\n");
        });
    });
    EXPECT_EQ(rig_->SdGetStatus(), RigCore::SD_REFUSED);
    EXPECT_EQ(rig_->sdStatusText, "");
    EXPECT_FALSE(rig_->sdListStale);
}

TEST_F(SdCardTest, ListingGivesFilesInformationAndTheNextName)
{
    SimSdCard card;
    card.info = "1234567890ABCD"; // "SD INF " + 14 + " \r\n": 24 characters
    card.files = {
        {"00000007.WAV", "00:00:07"}, {"VOICE.WAV", "00:01:00"}, {"00000012.WAV", "00:00:12"}};
    SetCard(card);
    // The precondition for the next line: only a stale list makes SdNextWavName fetch the files
    // itself. Its answer is then 12 + 1 = 13, written with eight digits.
    ASSERT_TRUE(rig_->sdListStale);
    EXPECT_EQ(rig_->SdNextWavName(), "00000013.WAV");
    EXPECT_FALSE(rig_->sdListStale);
    EXPECT_EQ(rig_->sdInfoText, "1234567890ABCD");
    ASSERT_EQ(rig_->sdFiles.size(), 3u);
    EXPECT_EQ(rig_->sdFiles[0].first, "00000007.WAV");
    // Only the first eight characters are compared, as the stored text may run on after the
    // duration.
    EXPECT_EQ(rig_->sdFiles[0].second.substr(0, 8), "00:00:07");
    // Shorter names keep their padding to 12 characters, so code that compares or sends them has
    // to reckon with the spaces.
    EXPECT_EQ(rig_->sdFiles[1].first, "VOICE.WAV   ");

    // A fresh list is not read again; an empty card starts at 1.
    ClearLog();
    EXPECT_EQ(rig_->SdNextWavName(), "00000013.WAV");
    // An empty log proves that the name came from the cached list.
    EXPECT_TRUE(Received().empty());
    card.files.clear();
    SetCard(card);
    // Changing the simulated card does not make the rig's list stale, so it has to be read again
    // by hand.
    ASSERT_TRUE(rig_->SdListFiles());
    EXPECT_TRUE(rig_->sdFiles.empty());
    EXPECT_EQ(rig_->SdNextWavName(), "00000001.WAV");
}

TEST_F(SdCardTest, AFailedListingIsNotAnEmptyCard)
{
    // Taking a failed listing for an empty card would name the next recording after the first
    // file on the card.
    for (const char* target : {"SD INF", "SD DIR"}) {
        for (SimFaultKind kind : {SimFaultKind::Silent, SimFaultKind::Refuse}) {
            SCOPED_TRACE(std::string(target) + (kind == SimFaultKind::Silent ? " silent" : " ?"));
            Sim([&](SimReceiver& rx) {
                rx.Faults().Clear();
                rx.Faults().Add(kind, target);
            });
            EXPECT_FALSE(rig_->SdListFiles());
            EXPECT_TRUE(rig_->sdListStale);
            EXPECT_TRUE(rig_->sdFiles.empty());
            // With an empty sdFiles, only the stale flag tells a failure from an empty card:
            // 00000000.WAV here, 00000001.WAV there.
            EXPECT_EQ(rig_->SdNextWavName(), "00000000.WAV");
        }
    }
    // The receiver's own refusal of the listing.
    Sim([](SimReceiver& rx) {
        // Left in place, the last fault would answer before the handler added below.
        rx.Faults().Clear();
        rx.Commands().Add("SD DIR", [](SimReceiver&, const SimCommand&) {
            return SimReply::Bytes("SD DIR ?    0 File(s) \r\n");
        });
    });
    EXPECT_FALSE(rig_->SdListFiles());
    EXPECT_TRUE(rig_->sdListStale);
}

// Runs one file through its life: recorded, played, deleted. Each action is also tried when it
// cannot work, such as a second start while recording or a stop with nothing running.
TEST_F(SdCardTest, RecordingAndPlaybackFollowTheCard)
{
    EXPECT_TRUE(rig_->SdStartRecording("00000003.WAV"));
    EXPECT_EQ(rig_->sdStatusText, "REC");
    EXPECT_EQ(rig_->sdPlayState, 1);
    EXPECT_FALSE(rig_->SdStartRecording("00000004.WAV")); // already recording
    rig_->sdListStale = false;
    EXPECT_TRUE(rig_->SdStopRecording());
    // The stop, not the start, is checked to make the list stale, since a new file is then on the
    // card.
    EXPECT_TRUE(rig_->sdListStale);
    EXPECT_FALSE(rig_->SdStopRecording()); // nothing to stop

    EXPECT_FALSE(rig_->SdStartPlayback("NOFILE.WAV"));
    EXPECT_TRUE(rig_->SdStartPlayback("00000003.WAV"));
    EXPECT_EQ(rig_->sdStatusText, "PLAY");
    EXPECT_EQ(rig_->sdPlayState, 2);
    EXPECT_TRUE(rig_->SdStopPlayback());
    EXPECT_FALSE(rig_->SdStopPlayback());

    // Reset so that the failed deletion can be seen to leave the flag alone and the successful one
    // to set it.
    rig_->sdListStale = false;
    EXPECT_FALSE(rig_->SdDeleteFile("NOFILE.WAV"));
    EXPECT_FALSE(rig_->sdListStale);
    EXPECT_TRUE(rig_->SdDeleteFile("00000003.WAV"));
    EXPECT_TRUE(rig_->sdListStale);

    EXPECT_TRUE(rig_->SdSetSquelchSkip(true));
    EXPECT_TRUE(Card().squelchSkip);
    EXPECT_TRUE(rig_->SdSetSquelchSkip(false));

    // The log pins the order and the number of commands: twelve calls that send, twelve entries,
    // with no repeat after a refusal.
    EXPECT_EQ(ReceivedCommands(),
              (std::vector<std::string>{
                  "SD REC 00000003.WAV\\r", "SD REC 00000004.WAV\\r", "SD REC /\\r", "SD REC /\\r",
                  "SD PLY NOFILE.WAV\\r", "SD PLY 00000003.WAV\\r", "SD PLY /\\r", "SD PLY /\\r",
                  "SD DEL NOFILE.WAV\\r", "SD DEL 00000003.WAV\\r", "SD RSQ 1\\r", "SD RSQ 0\\r"}));
}

// Unanswered commands must report failure and leave no trace: no status text, no play state, and
// the listing still valid after a deletion that was not confirmed.
TEST_F(SdCardTest, CommandsWithoutAnswerFail)
{
    Fault(SimFaultKind::Silent, "SD");
    EXPECT_FALSE(rig_->SdStartRecording("00000003.WAV"));
    EXPECT_FALSE(rig_->SdStopRecording());
    EXPECT_FALSE(rig_->SdStartPlayback("00000001.WAV"));
    EXPECT_FALSE(rig_->SdStopPlayback());
    rig_->sdListStale = false;
    EXPECT_FALSE(rig_->SdDeleteFile("00000001.WAV"));
    EXPECT_FALSE(rig_->sdListStale);
    EXPECT_FALSE(rig_->SdSetSquelchSkip(true));
    EXPECT_FALSE(rig_->SdWriteMemoryFile("MEM.DAT"));
    EXPECT_EQ(rig_->sdStatusText, "");
    EXPECT_EQ(rig_->sdPlayState, 0);
    // The count the card starts with, so neither the recording nor the memory file was created.
    EXPECT_EQ(Card().files.size(), 3u);
}

TEST_F(SdCardTest, UnsafeFileNamesAreRefusedWithNothingSent)
{
    // Each name holds one character that must not reach the line: a carriage return, which would
    // start a second command, a NUL, a quote, a tab and DEL (0x7F). The NUL needs the length
    // given, or the string would stop at "A".
    const std::string names[] = {"A\rSD DEL B", std::string("A\0B", 3), "QUO\"TE", "TAB\tX",
                                 "DEL\x7F"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClearLog();
        EXPECT_FALSE(rig_->SdStartRecording(name));
        EXPECT_FALSE(rig_->SdStartPlayback(name));
        EXPECT_FALSE(rig_->SdDeleteFile(name));
        EXPECT_FALSE(rig_->SdReadMemoryFile(name));
        EXPECT_FALSE(rig_->SdWriteMemoryFile(name));
        EXPECT_TRUE(Received().empty());
    }
    EXPECT_TRUE(RigCore::IsSdFileNameSafe("00000001.WAV"));
    // Spaces and a short extension are allowed; the check is about characters, not about the 8.3
    // form.
    EXPECT_TRUE(RigCore::IsSdFileNameSafe("NAME WITH.B"));
}

TEST_F(SdCardTest, MemoryDataToAndFromTheCard)
{
    // A short delay keeps the test quick; the slow card has its own test below.
    Sim([](SimReceiver& rx) { rx.State().sdCard.memoryFileMs = 20.0; });
    EXPECT_TRUE(rig_->SdWriteMemoryFile("MEM1.DAT"));
    ASSERT_EQ(Card().files.size(), 4u);
    EXPECT_EQ(Card().files.back().name, "MEM1.DAT");
    EXPECT_TRUE(rig_->SdReadMemoryFile("MEM1.DAT"));

    // No such file: "start", a line without "Completed", and one more line; nothing is left over.
    EXPECT_FALSE(rig_->SdReadMemoryFile("NONE.DAT"));
    // All lines of the failed read must be consumed, or the next command would start with an old
    // one.
    EXPECT_EQ(rig_->PendingBytes(), 0);

    // Refused at once: no "start", no further line read.
    Sim([](SimReceiver& rx) { rx.State().sdCard.inserted = false; });
    EXPECT_FALSE(rig_->SdReadMemoryFile("MEM1.DAT"));

    // All four commands reach the receiver, also the two that fail, so a missing file or card is
    // found out from the reply and not beforehand.
    EXPECT_EQ(
        ReceivedCommands(),
        (std::vector<std::string>{"SD MMW \\x22MEM1.DAT\\x22\\r", "SD MMR \\x22MEM1.DAT\\x22\\r",
                                  "SD MMR \\x22NONE.DAT\\x22\\r", "SD MMR \\x22MEM1.DAT\\x22\\r"}));
}

// A real card needs seconds, far past the ordinary line bound: the clone still succeeds, and
// its "Completed" is not left for the command after it.
TEST_F(SdCardTest, ASlowCardStillCompletesTheMemoryData)
{
    // The file is added first because a read of a missing name would fail for another reason than
    // time.
    Sim([](SimReceiver& rx) {
        rx.State().sdCard.files.push_back({"CLONE.DAT", "MEMORY"});
        rx.State().sdCard.memoryFileMs = 3000.0;
    });
    EXPECT_TRUE(rig_->SdReadMemoryFile("CLONE.DAT"));
    EXPECT_EQ(rig_->PendingBytes(), 0);
    // A normal status right afterwards shows that nothing of the long exchange was mistaken for
    // its reply.
    EXPECT_EQ(rig_->SdGetStatus(), 0);
}

} // namespace
