/*
 * Drives the SD card commands of a connected rig against the simulated receiver. A test prepares
 * the card through Sim(), or makes it fail with a fault or a replaced command handler, then calls
 * rig_->SdCard(). It checks the result, the rig's cached picture in State().sd and often the exact
 * commands received. The flag listStale ties the calls together: commands that change the card set
 * it, a successful listing clears it, and NextWavName reads the card again only while it is set.
 */
#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/ConnectedRigFixture.h"

namespace {

class SdCardCommandsTest : public ConnectedRigFixture
{
protected:
    // Replaces the whole card, so whatever the caller left alone in its SimSdCard goes back to
    // that type's defaults.
    void SetCard(const SimSdCard& card)
    {
        Sim([&](SimReceiver& rx) { rx.State().sdCard = card; });
    }

    // Returns a copy; call it again after a command to see the change.
    SimSdCard Card()
    {
        return Sim([](SimReceiver& rx) { return rx.State().sdCard; });
    }
};

// Digits 1 and 3 share the text REC, but playState keeps the digit itself, so the two stay
// distinguishable there.
TEST_F(SdCardCommandsTest, StatusDigitGivesTextAndPlayState)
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
        // Cleared first, so that the check below proves an answered status leaves the listing
        // valid.
        RigStatePreset::Of(*rig_).sd.listStale = false;
        EXPECT_EQ(rig_->SdCard().GetStatus(), c.cardState);
        EXPECT_EQ(rig_->State().sd.statusText, c.text);
        EXPECT_EQ(rig_->State().sd.playState, c.cardState);
        EXPECT_FALSE(rig_->State().sd.listStale);
    }
}

// Three ways to fail, told apart by the result: no answer and a refusal with an error both make
// the listing stale, while a plain refusal only empties the status text.
TEST_F(SdCardCommandsTest, StatusWithoutAnswerOrRefusedMarksTheCard)
{
    RigStatePreset::Of(*rig_).sd.listStale = false;
    Fault(SimFaultKind::Silent, "SD PST", 1);
    EXPECT_EQ(rig_->SdCard().GetStatus(), SdCardCommands::SD_NO_ANSWER);
    EXPECT_EQ(rig_->State().sd.statusText, "SD Reading..");
    EXPECT_TRUE(rig_->State().sd.listStale);

    // No card: refused with an error.
    RigStatePreset::Of(*rig_).sd.listStale = false;
    Sim([](SimReceiver& rx) { rx.State().sdCard.inserted = false; });
    EXPECT_EQ(rig_->SdCard().GetStatus(), SdCardCommands::SD_REFUSED_ERROR);
    EXPECT_EQ(rig_->State().sd.statusText, "BUSY");
    EXPECT_TRUE(rig_->State().sd.listStale);

    // Refused without an error: nothing shown, the list stays as it was.
    RigStatePreset::Of(*rig_).sd.listStale = false;
    // This handler answers in place of the card's own, so it no longer matters that the card is
    // still out.
    Sim([](SimReceiver& rx) {
        rx.Commands().Add("SD PST", [](SimReceiver&, const SimCommand&) {
            return SimReply::Bytes("SD PST ? \r\n");
        });
    });
    EXPECT_EQ(rig_->SdCard().GetStatus(), SdCardCommands::SD_REFUSED);
    EXPECT_EQ(rig_->State().sd.statusText, "");
    EXPECT_FALSE(rig_->State().sd.listStale);
}

TEST_F(SdCardCommandsTest, ListingGivesFilesInformationAndTheNextName)
{
    SimSdCard card;
    card.info = "1234567890ABCD"; // "SD INF " + 14 + " \r\n": 24 characters
    card.files = {
        {"00000007.WAV", "00:00:07"}, {"VOICE.WAV", "00:01:00"}, {"00000012.WAV", "00:00:12"}};
    SetCard(card);
    ASSERT_TRUE(rig_->State().sd.listStale);
    // No ListFiles call is needed before this: the list is stale, so NextWavName reads it first.
    // The highest numbered file is 12, which gives 13; VOICE.WAV has no number to count.
    EXPECT_EQ(rig_->SdCard().NextWavName(), "00000013.WAV");
    EXPECT_FALSE(rig_->State().sd.listStale);
    EXPECT_EQ(rig_->State().sd.infoText, "1234567890ABCD");
    ASSERT_EQ(rig_->State().sd.files.size(), 3u);
    EXPECT_EQ(rig_->State().sd.files[0].first, "00000007.WAV");
    EXPECT_EQ(rig_->State().sd.files[0].second.substr(0, 8), "00:00:07");
    // Names are kept at the 12 characters of an 8.3 name, here nine plus three spaces.
    EXPECT_EQ(rig_->State().sd.files[1].first, "VOICE.WAV   ");

    // A fresh list is not read again; an empty card starts at 1.
    ClearLog();
    EXPECT_EQ(rig_->SdCard().NextWavName(), "00000013.WAV");
    EXPECT_TRUE(Received().empty());
    card.files.clear();
    SetCard(card);
    // The explicit listing is needed because the list still counts as fresh; NextWavName alone
    // would go on using the three old files.
    ASSERT_TRUE(rig_->SdCard().ListFiles());
    EXPECT_TRUE(rig_->State().sd.files.empty());
    EXPECT_EQ(rig_->SdCard().NextWavName(), "00000001.WAV");
}

TEST_F(SdCardCommandsTest, AFailedListingIsNotAnEmptyCard)
{
    // Taking a failed listing for an empty card would name the next recording after the first
    // file on the card.
    for (const char* target : {"SD INF", "SD DIR"}) {
        for (SimFaultKind kind : {SimFaultKind::Silent, SimFaultKind::Refuse}) {
            SCOPED_TRACE(std::string(target) + (kind == SimFaultKind::Silent ? " silent" : " ?"));
            // Faults add up, so those of the previous round are cleared before the next one is
            // set.
            Sim([&](SimReceiver& rx) {
                rx.Faults().Clear();
                rx.Faults().Add(kind, target);
            });
            EXPECT_FALSE(rig_->SdCard().ListFiles());
            EXPECT_TRUE(rig_->State().sd.listStale);
            EXPECT_TRUE(rig_->State().sd.files.empty());
            // Number 0 marks the failure and cannot be confused with 00000001.WAV, the answer for
            // an empty card.
            EXPECT_EQ(rig_->SdCard().NextWavName(), "00000000.WAV");
        }
    }
    // The receiver's own refusal of the listing.
    Sim([](SimReceiver& rx) {
        rx.Faults().Clear();
        // The reply also says "0 File(s)", which taken alone would read as an empty card; the
        // question mark has to decide.
        rx.Commands().Add("SD DIR", [](SimReceiver&, const SimCommand&) {
            return SimReply::Bytes("SD DIR ?    0 File(s) \r\n");
        });
    });
    EXPECT_FALSE(rig_->SdCard().ListFiles());
    EXPECT_TRUE(rig_->State().sd.listStale);
}

// The steps build on each other: the file recorded first is the one played and deleted later. A
// refused step must leave the state of the one before it intact.
TEST_F(SdCardCommandsTest, RecordingAndPlaybackFollowTheCard)
{
    EXPECT_TRUE(rig_->SdCard().StartRecording("00000003.WAV"));
    EXPECT_EQ(rig_->State().sd.statusText, "REC");
    EXPECT_EQ(rig_->State().sd.playState, 1);
    EXPECT_FALSE(rig_->SdCard().StartRecording("00000004.WAV")); // already recording
    RigStatePreset::Of(*rig_).sd.listStale = false;
    EXPECT_TRUE(rig_->SdCard().StopRecording());
    // A finished recording changes what is on the card, so the listing must be read again.
    EXPECT_TRUE(rig_->State().sd.listStale);
    EXPECT_FALSE(rig_->SdCard().StopRecording()); // nothing to stop

    EXPECT_FALSE(rig_->SdCard().StartPlayback("NOFILE.WAV"));
    EXPECT_TRUE(rig_->SdCard().StartPlayback("00000003.WAV"));
    EXPECT_EQ(rig_->State().sd.statusText, "PLAY");
    EXPECT_EQ(rig_->State().sd.playState, 2);
    EXPECT_TRUE(rig_->SdCard().StopPlayback());
    EXPECT_FALSE(rig_->SdCard().StopPlayback());

    RigStatePreset::Of(*rig_).sd.listStale = false;
    EXPECT_FALSE(rig_->SdCard().DeleteFile("NOFILE.WAV"));
    // Nothing was deleted, so the cached listing is still right.
    EXPECT_FALSE(rig_->State().sd.listStale);
    EXPECT_TRUE(rig_->SdCard().DeleteFile("00000003.WAV"));
    EXPECT_TRUE(rig_->State().sd.listStale);

    EXPECT_TRUE(rig_->SdCard().SetSquelchSkip(true));
    EXPECT_TRUE(Card().squelchSkip);
    EXPECT_TRUE(rig_->SdCard().SetSquelchSkip(false));

    // Refused commands appear once each, so a refusal is not retried. A lone slash in place of a
    // name stops recording or playback. No SD PST is expected: text and play state follow from the
    // accepted command itself.
    EXPECT_EQ(ReceivedCommands(),
              (std::vector<std::string>{
                  "SD REC 00000003.WAV\\r", "SD REC 00000004.WAV\\r", "SD REC /\\r", "SD REC /\\r",
                  "SD PLY NOFILE.WAV\\r", "SD PLY 00000003.WAV\\r", "SD PLY /\\r", "SD PLY /\\r",
                  "SD DEL NOFILE.WAV\\r", "SD DEL 00000003.WAV\\r", "SD RSQ 1\\r", "SD RSQ 0\\r"}));
}

// The card's commands go unanswered while the receiver answers a ping between them (a second of
// silence each; more in a row would take the receiver for gone).
TEST_F(SdCardCommandsTest, CommandsWithoutAnswerFail)
{
    // The target "SD" covers all the card's commands but not the ping, which is a bare carriage
    // return.
    Fault(SimFaultKind::Silent, "SD");
    const auto alive = [&] { ASSERT_TRUE(rig_->Link().Ping()); };
    EXPECT_FALSE(rig_->SdCard().StartRecording("00000003.WAV"));
    alive();
    EXPECT_FALSE(rig_->SdCard().StopRecording());
    alive();
    EXPECT_FALSE(rig_->SdCard().StartPlayback("00000001.WAV"));
    alive();
    EXPECT_FALSE(rig_->SdCard().StopPlayback());
    alive();
    RigStatePreset::Of(*rig_).sd.listStale = false;
    EXPECT_FALSE(rig_->SdCard().DeleteFile("00000001.WAV"));
    EXPECT_FALSE(rig_->State().sd.listStale);
    alive();
    EXPECT_FALSE(rig_->SdCard().SetSquelchSkip(true));
    alive();
    EXPECT_FALSE(rig_->SdCard().WriteMemoryFile("MEM.DAT"));
    // Text and play state change only on an accepted command, and the card still has the three
    // files it began with.
    EXPECT_EQ(rig_->State().sd.statusText, "");
    EXPECT_EQ(rig_->State().sd.playState, 0);
    EXPECT_EQ(Card().files.size(), 3u);
}

TEST_F(SdCardCommandsTest, UnsafeFileNamesAreRefusedWithNothingSent)
{
    // A carriage return ends a command, so the first name would send a second one, a deletion. The
    // explicit length 3 keeps the NUL, where a plain literal would end at it. The quote matters
    // because the memory commands put the name in quotes.
    const std::string names[] = {"A\rSD DEL B", std::string("A\0B", 3), "QUO\"TE", "TAB\tX",
                                 "DEL\x7F"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClearLog();
        EXPECT_FALSE(rig_->SdCard().StartRecording(name));
        EXPECT_FALSE(rig_->SdCard().StartPlayback(name));
        EXPECT_FALSE(rig_->SdCard().DeleteFile(name));
        EXPECT_FALSE(rig_->SdCard().ReadMemoryFile(name));
        EXPECT_FALSE(rig_->SdCard().WriteMemoryFile(name));
        EXPECT_TRUE(Received().empty());
    }
    EXPECT_TRUE(SdCardCommands::IsFileNameSafe("00000001.WAV"));
    EXPECT_TRUE(SdCardCommands::IsFileNameSafe("NAME WITH.B"));
}

TEST_F(SdCardCommandsTest, MemoryDataToAndFromTheCard)
{
    Sim([](SimReceiver& rx) { rx.State().sdCard.memoryFileMs = 20.0; });
    EXPECT_TRUE(rig_->SdCard().WriteMemoryFile("MEM1.DAT"));
    // The three files the card starts with, plus the one just written.
    ASSERT_EQ(Card().files.size(), 4u);
    EXPECT_EQ(Card().files.back().name, "MEM1.DAT");
    EXPECT_TRUE(rig_->SdCard().ReadMemoryFile("MEM1.DAT"));

    // No such file: "start", a line without "Completed", and one more line; nothing is left over.
    EXPECT_FALSE(rig_->SdCard().ReadMemoryFile("NONE.DAT"));
    // A line left unread here would be taken for the reply to the next command.
    EXPECT_EQ(rig_->Link().PendingBytes(), 0);

    // Refused at once: no "start", no further line read.
    Sim([](SimReceiver& rx) { rx.State().sdCard.inserted = false; });
    EXPECT_FALSE(rig_->SdCard().ReadMemoryFile("MEM1.DAT"));

    // The memory commands send the name in quotes, logged as \x22, unlike recording, playback and
    // deletion, which send it bare.
    EXPECT_EQ(
        ReceivedCommands(),
        (std::vector<std::string>{"SD MMW \\x22MEM1.DAT\\x22\\r", "SD MMR \\x22MEM1.DAT\\x22\\r",
                                  "SD MMR \\x22NONE.DAT\\x22\\r", "SD MMR \\x22MEM1.DAT\\x22\\r"}));
}

// A real card needs seconds, far past the ordinary line bound: the clone still succeeds, and
// its "Completed" is not left for the command after it.
TEST_F(SdCardCommandsTest, ASlowCardStillCompletesTheMemoryData)
{
    Sim([](SimReceiver& rx) {
        rx.State().sdCard.files.push_back({"CLONE.DAT", "MEMORY"});
        rx.State().sdCard.memoryFileMs = 3000.0;
    });
    EXPECT_TRUE(rig_->SdCard().ReadMemoryFile("CLONE.DAT"));
    EXPECT_EQ(rig_->Link().PendingBytes(), 0);
    // The status read shows that the line is in step: a late "Completed" would arrive in place of
    // its reply.
    EXPECT_EQ(rig_->SdCard().GetStatus(), 0);
}

} // namespace
