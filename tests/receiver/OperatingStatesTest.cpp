#include <cstdio>
#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/ConnectedRigFixture.h"

namespace {

// The expected command texts spell this number out, as in SR05, SS05 and FF05, so a change here
// needs the same change in those strings.
constexpr int kSearchBank = 5;

class OperatingStatesTest : public ConnectedRigFixture
{
protected:
    void SetUp() override
    {
        ConnectedRigFixture::SetUp();
        // A search bank of 21 positions around the stand-in's signal at 144.800 MHz, and a
        // memory bank 1 with one channel on it.
        Sim([](SimReceiver& rx) {
            SimStoredData::SearchBank bank;
            bank.lowerHz = 144700000;
            bank.upperHz = 144900000;
            bank.stepKhz = 10.0;
            bank.mode = "24";
            bank.text = "TWO METRES";
            rx.State().stored.searchBanks[kSearchBank] = bank;
            SimStoredData::Channel channel;
            channel.frequencyHz = 145500000;
            // Bank 1 is the lowest bank holding a channel, so a scan entry gets past MS00 and
            // stops at MS01. The 145.5 MHz carrier below lies on this channel and gives the scan
            // something to rest on.
            rx.State().stored.memory[1][3] = channel;
            rx.State().status.carriers = {{144800000, 80}, {145500000, 60}};
            // Slow enough that a busy test machine cannot outrun the stand-in's runs.
            rx.State().run.restMs = 1e9;
            rx.State().run.minPassMs = 3000.0;
        });
    }

    void SimState(int state)
    {
        Sim([state](SimReceiver& rx) { rx.State().status.operatingState = state; });
    }

    // Enters SEARCH on the test bank and lets the stand-in's search run into its signal.
    void SearchIntoSignal()
    {
        // The bank has to be set before the state is entered, because the entry builds its SR05
        // and SS05 from it.
        RigStatePreset::Of(*rig_).status.searchBank = kSearchBank;
        rig_->States().SetOperatingState(STATE_SEARCH);
        ASSERT_EQ(rig_->State().status.operatingState, STATE_SEARCH);
        // 5000 ms is longer than the minPassMs of 3000 set in SetUp, so the search has met the
        // 144.8 MHz carrier by the time a test polls.
        AdvanceSim(5000.0);
    }
};

TEST_F(OperatingStatesTest, EachStateSendsItsEntryCommands)
{
    // This threshold comes back as FT-040 in the RAPIX row: the rig takes it from the receiver and
    // not from a preset.
    Sim([](SimReceiver& rx) { rx.State().settings.squelchMain.threshold = 40; });
    RigStatePreset::Of(*rig_).status.searchBank = kSearchBank;
    RigStatePreset::Of(*rig_).rapix.bank = kSearchBank;
    RigStatePreset::Of(*rig_).rapix.stepKhz = 10.0;
    struct Case
    {
        int state;
        std::vector<std::string> commands;
    };
    // The rows run in this order on one rig and depend on it. The first VFO entry reads EF and CF,
    // so the second one, after three other states, sends only FP. In the RAPIX row, bank 5, 10 kHz
    // and threshold 40 become FF05, FS04 and FT-040.
    const Case cases[] = {
        {STATE_VFO, {"LC0\\r", "LT00\\r", "VFA\\r", "FP\\r", "EF\\r", "CF\\r", "FP\\r"}},
        {STATE_MEMORY, {"LC0\\r", "LT00\\r", "MR0000\\r"}},
        {STATE_SEARCH, {"SR05\\r", "IF\\r", "SS05\\r", "ZK\\r"}},
        {STATE_RAPIX, {"FL%%\\r", "HQ.\\r", "FF05 FS04 FT-040\\r"}},
        // The bounds are read in VFO only; the span whatever the state was.
        {STATE_VFO, {"LC0\\r", "LT00\\r", "VFA\\r", "FP\\r"}},
        {STATE_SCAN, {"MS00\\r", "MS01\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ClearLog();
        rig_->States().SetOperatingState(c.state);
        // ReceivedCommands() leaves out the RX status poll, which is counted separately where it
        // matters, so these lists hold just the commands that belong to the entry.
        EXPECT_EQ(ReceivedCommands(), c.commands);
        EXPECT_EQ(rig_->State().status.operatingState, c.state);
        EXPECT_FALSE(rig_->State().mainBand.busy);
        EXPECT_EQ(Sim([](SimReceiver& rx) { return rx.State().status.operatingState; }), c.state);
    }
    // A search ends its entry with the step-up key: no status poll after it.
    rig_->States().SetOperatingState(STATE_SEARCH);
    // Received() is used here because it keeps RX; the filtered list would hide a status poll sent
    // after ZK.
    EXPECT_EQ(Received().back(), "ZK\\r");
}

TEST_F(OperatingStatesTest, StatesNothingEntersOnlyPollTheStatus)
{
    for (int state : {STATE_VFO_SEARCH, STATE_RAPIX_SCAN, STATE_OFF}) {
        SCOPED_TRACE(state);
        ClearLog();
        rig_->States().SetOperatingState(state);
        EXPECT_EQ(Received(), std::vector<std::string>{"RX\\r"});
        EXPECT_EQ(rig_->State().status.operatingState, STATE_VFO);
    }
}

TEST_F(OperatingStatesTest, ScanEntryTakesTheFirstBankThatAnswers)
{
    // Bank 0 holds nothing and is refused; a bank that does not answer counts as refused too.
    Fault(SimFaultKind::Silent, "MS01", 1);
    // Bank 2 needs a channel of its own, or it would be refused like bank 0 and the entry would
    // run on past MS02.
    Sim([](SimReceiver& rx) { rx.State().stored.memory[2][0] = rx.State().stored.memory[1][3]; });
    rig_->States().SetOperatingState(STATE_SCAN);
    EXPECT_EQ(ReceivedCommands(), (std::vector<std::string>{"MS00\\r", "MS01\\r", "MS02\\r"}));
    EXPECT_EQ(rig_->State().status.operatingState, STATE_SCAN);
    EXPECT_EQ(std::vector<int>(host_.sleeps.begin(), host_.sleeps.begin() + 6),
              std::vector<int>(6, 300));

    // Every bank refused: the state stays, the status is still polled.
    rig_->States().SetOperatingState(STATE_VFO);
    Fault(SimFaultKind::Refuse, "MS");
    ClearLog();
    rig_->States().SetOperatingState(STATE_SCAN);
    EXPECT_EQ(Count("RX\\r"), 1);
    // 39 commands are banks 00 to 38, each tried once before the entry gives up.
    EXPECT_EQ(ReceivedCommands().size(), 39u);
    EXPECT_EQ(ReceivedCommands().back(), "MS38\\r");
    EXPECT_EQ(rig_->State().status.operatingState, STATE_VFO);
}

TEST_F(OperatingStatesTest, RapixStepIndexAndThreshold)
{
    struct Case
    {
        double stepKhz;
        int threshold;
        const char* command;
    };
    // A threshold above 110 is cut to 110, so 150 and 110 both send FT-110. The FS number is an
    // index and not a step: 5 kHz is 00, 6 kHz is 01, 12.5 kHz is 05 and 200 kHz is 11.
    const Case cases[] = {
        {12.5, 40, "FF05 FS05 FT-040\\r"},
        {200.0, 40, "FF05 FS11 FT-040\\r"},
        {5.0, 150, "FF05 FS00 FT-110\\r"},
        {6.0, 110, "FF05 FS01 FT-110\\r"},
    };
    RigStatePreset::Of(*rig_).rapix.bank = kSearchBank;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Sim([&](SimReceiver& rx) { rx.State().settings.squelchMain.threshold = c.threshold; });
        RigStatePreset::Of(*rig_).rapix.stepKhz = c.stepKhz;
        ClearLog();
        rig_->States().SetOperatingState(STATE_RAPIX);
        EXPECT_EQ(ReceivedCommands().back(), c.command);
        EXPECT_EQ(rig_->State().status.operatingState, STATE_RAPIX);
    }
}

TEST_F(OperatingStatesTest, RefusedRapixStartLeavesTheState)
{
    RigStatePreset::Of(*rig_).rapix.bank = kSearchBank;
    for (const char* refused : {"FL", "FF"}) {
        SCOPED_TRACE(refused);
        Sim([&](SimReceiver& rx) {
            // Without the clearing, the FL refusal of the first round would still stand in the
            // second and stop the entry before FF.
            rx.Faults().Clear();
            rx.Faults().Add(SimFaultKind::Refuse, refused);
        });
        ClearLog();
        rig_->States().SetOperatingState(STATE_RAPIX);
        EXPECT_EQ(rig_->State().status.operatingState, STATE_VFO);
        // A refused RAPIX start ends without a status poll, unlike a refused scan, which still
        // sends one RX.
        EXPECT_EQ(Count("RX\\r"), 0);
        // When FL is refused the start command is never sent; when FF is refused it has gone out
        // once. The std::string makes this a comparison of text and not of pointers.
        EXPECT_EQ(Count("FF05 FS00 FT-080\\r"), refused == std::string("FF") ? 1 : 0);
    }
}

TEST_F(OperatingStatesTest, SearchStopLogsOneRowUntilTheSquelchClosesAgain)
{
    SearchIntoSignal();
    // With the rig's own level at 0, the "- 80" in the row can only come from this poll.
    RigStatePreset::Of(*rig_).level.sLevel = 0;
    host_.calendarTime = 1700000000;
    const std::vector<std::string> row = rig_->States().PollSearchScan();
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[LogRecord::Frequency], "0144.800000");
    EXPECT_EQ(row[LogRecord::Mode], "NFM(IF15k)");
    EXPECT_EQ(row[LogRecord::Attenuator], "RF Amp:OFF Att:0dB");
    EXPECT_EQ(row[LogRecord::Antenna], "Ant 1");
    EXPECT_EQ(row[LogRecord::Level], "- 80") << "the stand-in's 144.8 MHz signal";
    // The expected text is built with the machine's own time zone, so the test passes in any zone.
    // In UTC it would be "Tue Nov 14 22:13:20 2023"; %e pads a one-digit day with a space, which
    // keeps the length at 24.
    const std::time_t t = 1700000000;
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    EXPECT_EQ(row[LogRecord::LastHeard], text);
    EXPECT_EQ(row[LogRecord::LastHeard].size(), 24u);

    // Still busy on the same frequency: nothing more.
    EXPECT_TRUE(rig_->States().PollSearchScan().empty());
    EXPECT_TRUE(rig_->States().PollSearchScan().empty());

    // The squelch closes and opens again on the same frequency: a new row.
    Sim([](SimReceiver& rx) { rx.State().status.level = 0; });
    EXPECT_TRUE(rig_->States().PollSearchScan().empty());
    Sim([](SimReceiver& rx) {
        rx.State().status.level = 45;
        rx.State().status.levelLetters = "Q";
    });
    const std::vector<std::string> again = rig_->States().PollSearchScan();
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again[LogRecord::Level], "- 45");
}

TEST_F(OperatingStatesTest, SearchPollMeasuresTheSweep)
{
    SearchIntoSignal();
    // 100 steps of 10 kHz in 0.4 s is 250 steps a second: too fast to be a sweep.
    RigStatePreset::Of(*rig_).sweep.pollFrequencyMhz = 144.8 - 1.0;
    RigStatePreset::Of(*rig_).sweep.pollClock = host_.nowMs - 400;
    // The old speed is set to 50 so that the 100 expected below proves a replacement: a rate that
    // is too high gives 100, neither the measured 250 nor the previous value.
    RigStatePreset::Of(*rig_).sweep.speed = 50.0;
    rig_->States().PollSearchScan();
    EXPECT_DOUBLE_EQ(rig_->State().sweep.speed, 100.0);
    EXPECT_DOUBLE_EQ(rig_->State().sweep.stepKhz, 10.0);
    EXPECT_DOUBLE_EQ(rig_->State().sweep.pollFrequencyMhz, 144.8);

    // 30 steps in a second is taken as it is; no time passed keeps the last speed.
    RigStatePreset::Of(*rig_).sweep.pollFrequencyMhz = 144.8 - 0.3;
    RigStatePreset::Of(*rig_).sweep.pollClock = host_.nowMs - 1000;
    rig_->States().PollSearchScan();
    EXPECT_NEAR(rig_->State().sweep.speed, 30.0, 1e-9);
    // The frequency differs from the receiver's 144.8 MHz while the clock does not, so a rate
    // would mean dividing by zero; the earlier 30 has to survive.
    RigStatePreset::Of(*rig_).sweep.pollFrequencyMhz = 144.9;
    RigStatePreset::Of(*rig_).sweep.pollClock = host_.nowMs;
    rig_->States().PollSearchScan();
    EXPECT_NEAR(rig_->State().sweep.speed, 30.0, 1e-9);
}

TEST_F(OperatingStatesTest, ScanRestingOnAChannelStopsTheEstimate)
{
    rig_->States().SetOperatingState(STATE_SCAN);
    ASSERT_EQ(rig_->State().status.operatingState, STATE_SCAN);
    RigStatePreset::Of(*rig_).sweep.scanFrequencies = {145.5, 146.0, 147.0};
    RigStatePreset::Of(*rig_).sweep.scanChannelCount = 3;
    AdvanceSim(1000.0);
    rig_->States().PollSearchScan();
    // The first poll has no earlier one on this channel to compare with and gives 100; only the
    // second one, finding the same channel, sets the speed to 0.
    EXPECT_DOUBLE_EQ(rig_->State().sweep.speed, 100.0);
    rig_->States().PollSearchScan();
    EXPECT_DOUBLE_EQ(rig_->State().sweep.speed, 0.0); // two polls on channel 01-03
    // At 100 channels a second these 2000 ms would be 200 channels, and 200 mod 3 = 2 would give
    // 147.0. Speed 0 keeps the estimate on the resting channel.
    host_.nowMs += 2000;
    EXPECT_DOUBLE_EQ(rig_->States().EstimateSweepFrequency(), 145.5);
}

TEST_F(OperatingStatesTest, SweepEstimate)
{
    struct Case
    {
        const char* name;
        int state;
        bool up;
        double speed;
        int elapsedMs;
        double expected;
    };
    // A search moves speed x time x step: 100 a second for 500 ms is 50 steps of 10 kHz, so 100.0
    // becomes 100.5. Past an edge it wraps by the 2 MHz width: 102.5 becomes 100.5, and 98.5
    // becomes 100.5 as well. A scan takes the channel count modulo 3: 40 ms is 4 channels, index
    // 1, 146.0. Speed 40 is too low for an estimate while 50 is enough, and without an estimate
    // the displayed 145.0 is returned.
    const Case cases[] = {
        {"upwards", STATE_SEARCH, true, 100.0, 500, 100.5},
        {"upwards past the upper edge", STATE_SEARCH, true, 100.0, 2500, 100.5},
        {"downwards", STATE_SEARCH, false, 50.0, 1000, 99.5},
        {"downwards past the lower edge", STATE_SEARCH, false, 100.0, 1500, 100.5},
        {"too slow to tell", STATE_SEARCH, true, 40.0, 1000, 145.0},
        {"scan", STATE_SCAN, true, 100.0, 40, 146.0},
        {"scan wraps over the channels", STATE_SCAN, true, 100.0, 50, 147.0},
        {"scan after the last channel", STATE_SCAN, true, 100.0, 60, 145.0},
        {"not running", STATE_VFO, true, 100.0, 500, 145.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigStatePreset::Of(*rig_).status.operatingState = c.state;
        RigStatePreset::Of(*rig_).mainBand.busy = false;
        RigStatePreset::Of(*rig_).status.lastStepUp = c.up;
        RigStatePreset::Of(*rig_).sweep.speed = c.speed;
        RigStatePreset::Of(*rig_).mainBand.stepText = "010.000";
        RigStatePreset::Of(*rig_).mainBand.frequencyText = "0145.000000";
        RigStatePreset::Of(*rig_).sweep.lowerMhz = 99.0;
        RigStatePreset::Of(*rig_).sweep.upperMhz = 101.0;
        RigStatePreset::Of(*rig_).sweep.pollFrequencyMhz = 100.0;
        RigStatePreset::Of(*rig_).sweep.scanFrequencies = {145.0, 146.0, 147.0};
        RigStatePreset::Of(*rig_).sweep.scanChannelCount = 3;
        // Moving the poll time back stands for elapsed time, so no clock has to run.
        RigStatePreset::Of(*rig_).sweep.pollClock = host_.nowMs - c.elapsedMs;
        EXPECT_NEAR(rig_->States().EstimateSweepFrequency(), c.expected, 1e-9);
    }
    RigStatePreset::Of(*rig_).status.operatingState = STATE_SEARCH;
    // An open squelch means the search has stopped on a signal, so the displayed frequency is
    // returned although state and speed would allow an estimate.
    RigStatePreset::Of(*rig_).mainBand.busy = true;
    EXPECT_DOUBLE_EQ(rig_->States().EstimateSweepFrequency(), 145.0);
}

TEST_F(OperatingStatesTest, RapixPassEitherScansWhatItFoundOrMovesOn)
{
    Sim([](SimReceiver& rx) {
        SimStoredData::SearchBank other;
        other.lowerHz = 430000000;
        other.upperHz = 440000000;
        other.stepKhz = 25.0;
        other.mode = "24";
        rx.State().stored.searchBanks[7] = other;
    });
    // -1 marks an unused slot. With slots 0 and 1 filled, the advance after bank 7 meets -1 in
    // slot 2 and starts again at slot 0.
    RigStatePreset::Of(*rig_).rapix.chain.fill(-1);
    RigStatePreset::Of(*rig_).rapix.chain[0] = kSearchBank;
    RigStatePreset::Of(*rig_).rapix.chain[1] = 7;
    RigStatePreset::Of(*rig_).rapix.chainIndex = 0;
    RigStatePreset::Of(*rig_).rapix.bank = kSearchBank;
    RigStatePreset::Of(*rig_).rapix.stepKhz = 10.0;
    rig_->States().SetOperatingState(STATE_RAPIX);
    ASSERT_EQ(rig_->State().status.operatingState, STATE_RAPIX);

    // Nothing new yet.
    ClearLog();
    rig_->States().PollRapix();
    // FM3 opens the handling of a finished pass, so its absence shows that an unchanged find count
    // does nothing.
    EXPECT_EQ(Count("FM3\\r"), 0);

    // The pass over bank 05 found the signal at 144.800 MHz: scan it.
    AdvanceSim(4000.0);
    ClearLog();
    rig_->States().PollRapix();
    EXPECT_EQ(ReceivedCommands(), (std::vector<std::string>{"FM3\\r", "MS38\\r"}));
    EXPECT_EQ(rig_->State().status.operatingState, STATE_RAPIX_SCAN);
    // Both counters must be equal afterwards, or the next poll would handle the same pass again.
    EXPECT_EQ(rig_->State().rapix.seenCounter, rig_->State().rapix.findCounter);

    // The found channels' scan ends with the next count: on to bank 07, also when the squelch
    // is closed then.
    Sim([](SimReceiver& rx) { rx.State().status.carriers.clear(); });
    AdvanceSim(5000.0);
    ClearLog();
    EXPECT_TRUE(rig_->States().PollSearchScan().empty());
    const std::vector<std::string> moved = ReceivedCommands();
    // SR07 goes out twice on this way out of the found channels' scan; the change made by
    // PollRapix further down sends its SR05 once.
    EXPECT_EQ(std::count(moved.begin(), moved.end(), "SR07\\r"), 2);
    EXPECT_EQ(moved.back(), "FF07 FS07 FT-080\\r");
    EXPECT_EQ(rig_->State().rapix.bank, 7);
    EXPECT_EQ(rig_->State().rapix.chainIndex, 1);
    // The step is read from the new bank and replaces the preset 10 kHz; FS07 in the command above
    // is the index for 25 kHz.
    EXPECT_DOUBLE_EQ(rig_->State().rapix.stepKhz, 25.0);
    EXPECT_EQ(rig_->State().status.operatingState, STATE_RAPIX);

    // A pass over bank 07 finds nothing: back to the first bank.
    AdvanceSim(5000.0);
    ClearLog();
    rig_->States().PollRapix();
    EXPECT_EQ(ReceivedCommands(), (std::vector<std::string>{"FM3\\r", "SR05\\r", "FL%%\\r",
                                                            "HQ.\\r", "FF05 FS04 FT-080\\r"}));
    EXPECT_EQ(rig_->State().rapix.bank, kSearchBank);
    EXPECT_EQ(rig_->State().rapix.chainIndex, 0);
}

TEST_F(OperatingStatesTest, RapixBankListWrapsAtItsLastSlot)
{
    // Every slot holds a bank, so no -1 can end the list early and only the slot count can bring
    // the index back to 0.
    RigStatePreset::Of(*rig_).rapix.chain.fill(kSearchBank);
    RigStatePreset::Of(*rig_).rapix.chainIndex = kRapixBankSlots - 1;
    RigStatePreset::Of(*rig_).rapix.bank = kSearchBank;
    RigStatePreset::Of(*rig_).rapix.findCounter = 1;
    RigStatePreset::Of(*rig_).rapix.seenCounter = 0;
    Sim([](SimReceiver& rx) { rx.State().status.findCounter = 1; });
    rig_->States().PollRapix();
    EXPECT_EQ(rig_->State().rapix.chainIndex, 0);
    EXPECT_EQ(Count("SR05\\r"), 1);
}

TEST_F(OperatingStatesTest, VfoPollCycle)
{
    RigStatePreset::Of(*rig_).settings.dtmfOn = true;
    ClearLog();
    for (int tick = 0; tick < 10; ++tick) {
        ASSERT_TRUE(rig_->States().PollVfo());
    }
    // Ten ticks make one full cycle. FD is filtered out of the list below, which fixes the order
    // of the slower queries but not the tick each one falls on.
    EXPECT_EQ(rig_->State().polls.vfoCycle, 0);
    std::vector<std::string> extra;
    for (const std::string& c : ReceivedCommands()) {
        if (c != "FD\\r") {
            extra.push_back(c);
        }
    }
    EXPECT_EQ(extra, (std::vector<std::string>{"SD PST\\r", "DX\\r", "HQ\\r", "AG\\r", "IF\\r",
                                               "FP\\r", "EF\\r", "CF\\r"}));
    EXPECT_EQ(Count("RX\\r"), 1);

    // A failed frame ends the tick without moving the cycle.
    Fault(SimFaultKind::Silent, "FD", 2);
    EXPECT_FALSE(rig_->States().PollVfo());
    // As the cycle stays put, the next call repeats the failed tick and none of the slower queries
    // is skipped.
    EXPECT_EQ(rig_->State().polls.vfoCycle, 0);
}

// A card that answers at once but is not ready gets its further tries; a silent card, or one
// whose reply never ends, cannot hold the poll beyond the status budget.
TEST_F(OperatingStatesTest, SdStatusIsAskedAgainWithinOneTimeBudget)
{
    struct Case
    {
        const char* name;
        const char* reply; // nullptr: silent
        int tries;
        int pauses;
        const char* text;
    };
    // Quick answers leave room for 4 tries with 3 pauses of 500 ms, 1500 ms in all. A silent card
    // uses up the time waiting and gets only 2. The third reply lacks the space before \r\n that
    // the complete replies have, so it costs as much as silence.
    const Case cases[] = {
        {"not ready", " \r\n", 4, 3, "SD Reading.."},
        {"silent", nullptr, 2, 1, "SD Reading.."},
        {"a reply without its end", "SD PST 0\r\n", 2, 1, "SD Reading.."},
        {"ready", "SD PST 2 \r\n", 1, 0, "PLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim([&](SimReceiver& rx) {
            // A fault left from the silent row would also mute the rows after it. The reply set by
            // the first row, in contrast, is still registered during the silent row, where the
            // fault goes before it.
            rx.Faults().Clear();
            if (c.reply == nullptr) {
                rx.Faults().Add(SimFaultKind::Silent, "SD PST");
                return;
            }
            rx.Commands().Add("SD PST",
                              [reply = std::string(c.reply)](SimReceiver&, const SimCommand&) {
                                  return SimReply::Bytes(reply);
                              });
        });
        // Cycle 3 is the tick that asks for the card status; PollVfo moves the cycle on, so every
        // row has to set it again.
        RigStatePreset::Of(*rig_).polls.vfoCycle = 3;
        host_.sleeps.clear();
        ClearLog();
        const std::int64_t start = host_.nowMs;
        // A card that gives no usable answer does not fail the tick, whereas a silent FD does.
        ASSERT_TRUE(rig_->States().PollVfo());
        EXPECT_EQ(Count("SD PST\\r"), c.tries);
        EXPECT_EQ(std::count(host_.sleeps.begin(), host_.sleeps.end(), 500), c.pauses);
        EXPECT_LE(host_.nowMs - start, 2000 + 3 * kReadTimeoutMs); // the card, then FD and LM
        EXPECT_EQ(rig_->State().sd.statusText, c.text);
    }
}

TEST_F(OperatingStatesTest, FftSearchBankIsAFullSearchBankRow)
{
    host_.calendarTime = 1700000123;
    rig_->States().WriteFftSearchBank(430.0, 440.0);
    EXPECT_DOUBLE_EQ(rig_->State().fftSearch.startMhz, 430.0);
    EXPECT_DOUBLE_EQ(rig_->State().fftSearch.endMhz, 440.0);
    // 10 MHz over 640 entries is 0.015625 MHz each. Entry 639 therefore lies 9.984375 MHz above
    // the start, one step short of the upper edge.
    EXPECT_DOUBLE_EQ(rig_->State().fftSearch.stepMhz, 10.0 / 640);
    EXPECT_DOUBLE_EQ(rig_->State().fftSearch.cursorMhz, 430.0);
    EXPECT_DOUBLE_EQ(rig_->State().fftSearch.table[639].offsetMhz, 639 * 10.0 / 640);
    EXPECT_EQ(rig_->State().fftSearch.table[639].level, -115);
    EXPECT_EQ(rig_->State().fftSearch.table[0].timeStamp, 1700000123);
    // The whole log is compared, so the bank is written with this single command and no status
    // poll follows.
    EXPECT_EQ(Received(), std::vector<std::string>{"SE39 SL0430.000000 SU0440.000000 ST000.000 "
                                                   "AU0 MD00 AT0 AN0 TTFFT SEARCH\\r"});
    const auto bank = Sim([](SimReceiver& rx) { return rx.State().stored.searchBanks[39]; });
    ASSERT_TRUE(bank.has_value());
    EXPECT_EQ(bank->text, "FFT SEARCH");
}

TEST_F(OperatingStatesTest, VfoSettingsSaveAndRestore)
{
    RigStatePreset::Of(*rig_).mainBand.frequencyText = "0145.500000";
    RigStatePreset::Of(*rig_).mainBand.modeName = "AM(IF6k)";
    RigStatePreset::Of(*rig_).settings.ctcssOn = 2;
    RigStatePreset::Of(*rig_).mainBand.attenuator = 2;
    RigStatePreset::Of(*rig_).hfBand.attenuator = 3;
    RigStatePreset::Of(*rig_).mainBand.antenna = 1;
    RigStatePreset::Of(*rig_).settings.priorityOn = true;
    std::vector<std::string> row = rig_->States().SaveVfoSettings();
    ASSERT_EQ(row.size(), 17u);
    EXPECT_EQ(row[MemoryRecord::Frequency], "0145.500000");
    EXPECT_EQ(row[MemoryRecord::Mode], "AM(IF6k)");
    EXPECT_EQ(row[MemoryRecord::Tone], " 67.0");
    EXPECT_EQ(row[MemoryRecord::Attenuator], "RF Amp:OFF Att:-10dB");
    EXPECT_EQ(row[MemoryRecord::Antenna], "Ant 1");
    EXPECT_EQ(row[MemoryRecord::Priority], "ON");
    EXPECT_EQ(row[MemoryRecord::VoiceSquelch], "");
    EXPECT_EQ(rig_->State().saved.vfoRow, row);
    // With the main side deselected the attenuator is taken from hfBand, where 3 reads -20dB; the
    // main band's 2 gave -10dB.
    RigStatePreset::Of(*rig_).status.mainSideSelected = false;
    EXPECT_EQ(rig_->States().SaveVfoSettings()[MemoryRecord::Attenuator], "RF Amp:OFF Att:-20dB");

    ClearLog();
    // A row with 16 fields instead of 17 is turned down before anything is sent, so a short row
    // cannot leave the receiver half restored.
    EXPECT_FALSE(rig_->States().RestoreVfoSettings(std::vector<std::string>(16)));
    EXPECT_TRUE(Received().empty());

    // The main side is selected again because the saved row describes the main band.
    RigStatePreset::Of(*rig_).status.mainSideSelected = true;
    ClearLog();
    EXPECT_TRUE(rig_->States().RestoreVfoSettings(row));
    const std::vector<std::string> sent = ReceivedCommands();
    const std::vector<std::string> expected = {"RF0145.500000\\r", "MD27\\r", "AT2\\r", "AN1\\r",
                                               "CN02\\r",          "VQ0\\r",  "PO1\\r"};
    // Only the expected commands are kept, in the order sent. Others may come between them, but a
    // missing, repeated or misplaced one fails the comparison. The values are the saved ones
    // turned back into codes: the tone " 67.0" becomes CN02 and the empty voice squelch VQ0.
    std::vector<std::string> picked;
    for (const std::string& c : sent) {
        for (const std::string& e : expected) {
            if (c == e) {
                picked.push_back(c);
            }
        }
    }
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(Sim([](SimReceiver& rx) { return rx.State().status.Current().frequencyHz; }),
              145500000);
}

} // namespace
