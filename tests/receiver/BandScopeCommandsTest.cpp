/*
 * Checks the band scope commands of the rig against a simulated receiver. A test sets the
 * receiver's bins and presets parts of the rig state, calls a command, then looks at the resulting
 * state and at the text the receiver got. A frame travels from bins to the live frame, from there
 * through the chosen calculation to the processed frame, and a separate average supplies the
 * peaks. A frameCentreMhz that differs from the main frequency makes the next frame count as the
 * first after a retune, and several tests preset 100.0 to get that effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/LinkTestRig.h"

namespace {

using Bins = std::vector<std::pair<int, int>>; // (bin, level)

// A rig showing 144.5 to 145.5 MHz around 145 MHz with a 9 kHz step, on a receiver whose frames
// carry the bins given.
class BandScopeCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        t_.Open();
        RigCore& rig = t_.Rig();
        // The three texts must agree: 145.5 - 144.5 = 1 MHz. Over 640 pixels this makes 1.5625 kHz
        // per pixel, with 145 MHz at pixel 320, and the pixel numbers in the tests rest on it.
        RigStatePreset::Of(rig).bandScope.spanText = "0001.000000";
        RigStatePreset::Of(rig).bandScope.startText = "0144.500000";
        RigStatePreset::Of(rig).bandScope.endText = "0145.500000";
        SetBins({});
    }

    void SetBins(const Bins& bins, int floor = 0)
    {
        std::array<int, SimStatus::kBandScopeBins> levels{};
        // Bins not listed get the floor. Bin b appears at pixel 4 x b, so bin 100 is pixel 400.
        levels.fill(floor);
        for (const auto& [bin, level] : bins) {
            levels[static_cast<std::size_t>(bin)] = level;
        }
        // The lambda borrows levels by reference, so it must have run by the time SetBins returns.
        t_.Sim([&](SimReceiver& rx) {
            rx.State().status.bandScopeBins = levels;
            rx.State().status.level = 0;
        });
    }

    RigCore& Rig() { return t_.Rig(); }

    LinkTestRig t_;
};

TEST_F(BandScopeCommandsTest, AFlatFrameHasNoPeaks)
{
    // Preset to 1 so that the reset to 0 by a good frame can be seen.
    RigStatePreset::Of(Rig()).link.failureCount = 1;
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    EXPECT_EQ(t_.Received(), (std::vector<std::string>{"FD\\r", "LM\\r"})); // level poll after
    EXPECT_EQ(Rig().State().link.failureCount, 0);
    EXPECT_TRUE(std::all_of(Rig().State().bandScope.liveFrame.begin(),
                            Rig().State().bandScope.liveFrame.end(), [](int v) { return v == 0; }));
    EXPECT_TRUE(Rig().State().bandScope.peakList.empty());
    // A 0 ends the list of peak pixels and the entries after it hold -1, so with no peak the 0
    // comes first.
    EXPECT_EQ(Rig().State().bandScope.peakPixels[0], 0);
    EXPECT_TRUE(std::all_of(Rig().State().bandScope.peakPixels.begin() + 1,
                            Rig().State().bandScope.peakPixels.end(),
                            [](int v) { return v == -1; }));
}

TEST_F(BandScopeCommandsTest, OneBinResamplesToItsBumpAndIsTheStrongestPeak)
{
    SetBins({{100, 150}});
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    // Seven pixels, 397 to 403, centred on pixel 400. The resampling spreads one bin evenly to
    // both sides but keeps its full level in the middle.
    const std::vector<int> bump(Rig().State().bandScope.liveFrame.begin() + 397,
                                Rig().State().bandScope.liveFrame.begin() + 404);
    EXPECT_EQ(bump, (std::vector<int>{41, 84, 123, 150, 123, 84, 41}));
    EXPECT_EQ(Rig().State().bandScope.processedFrame, Rig().State().bandScope.liveFrame);
    EXPECT_EQ(Rig().State().bandScope.peakList, std::vector<int>{400});
    EXPECT_EQ(Rig().State().bandScope.peakPixels[0], 400);
    // The end mark follows directly after the one peak.
    EXPECT_EQ(Rig().State().bandScope.peakPixels[1], 0);
    EXPECT_EQ(Rig().State().bandScope.peakPixels[2], -1);
    EXPECT_EQ(Rig().State().bandScope.frameCentreMhz, 145.0);
}

TEST_F(BandScopeCommandsTest, PeaksComeFromTheEightFrameAverageAndMustExceedTheThreshold)
{
    SetBins({{100, 150}});
    RigStatePreset::Of(Rig()).bandScope.peakThreshold = 149;
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    EXPECT_TRUE(
        Rig().State().bandScope.peakList.empty()); // one frame in eight: the average is 18 there
    // Seven more frames fill the average with 150, which exceeds 149.
    for (int i = 0; i < 7; ++i) {
        Rig().BandScope().GetFrame();
    }
    EXPECT_EQ(Rig().State().bandScope.peakList, std::vector<int>{400});
    // The average is still 150, and a level equal to the threshold is no peak.
    RigStatePreset::Of(Rig()).bandScope.peakThreshold = 150;
    Rig().BandScope().GetFrame();
    EXPECT_TRUE(Rig().State().bandScope.peakList.empty());
    // After a retune the peaks come from the frame itself.
    RigStatePreset::Of(Rig()).bandScope.peakThreshold = 149;
    // The new centre refills the average with the next frame, so bin 30 counts at once with 150 at
    // pixel 120. Averaged with seven older frames it would reach just 150 / 8 = 18, below the
    // threshold.
    RigStatePreset::Of(Rig()).bandScope.frameCentreMhz = 100.0;
    SetBins({{30, 150}});
    Rig().BandScope().GetFrame();
    EXPECT_EQ(Rig().State().bandScope.peakList, std::vector<int>{120});
}

TEST_F(BandScopeCommandsTest, HighBytesAreLevelsAboveTheScale)
{
    // The level is the byte less 32: 250 - 32 = 218. The live frame stops at 200, while
    // calculation mode -1 passes the raw level on.
    SetBins({{40, 218}}); // the byte 250
    RigStatePreset::Of(Rig()).bandScope.calcMode = -1;
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    EXPECT_EQ(Rig().State().bandScope.liveFrame[160], 200);
    for (int x = 160; x < 164; ++x) {
        EXPECT_EQ(Rig().State().bandScope.processedFrame[x], 218); // raw bins, four pixels each
    }
    EXPECT_EQ(Rig().State().bandScope.processedFrame[164], 0);
}

TEST_F(BandScopeCommandsTest, MaxHoldNeverFallsWhileTheFrequencyStays)
{
    RigStatePreset::Of(Rig()).bandScope.calcMode = 1;
    SetBins({{30, 100}}, 20);
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    // A copy, not a reference, because the next GetFrame overwrites the frame in the state.
    const auto first = Rig().State().bandScope.processedFrame;
    SetBins({{120, 90}}, 10);
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    for (int x = 0; x < BAND_SCOPE_WIDTH; ++x) {
        ASSERT_GE(Rig().State().bandScope.processedFrame[x], first[x]) << x;
        ASSERT_GE(Rig().State().bandScope.processedFrame[x], Rig().State().bandScope.liveFrame[x])
            << x;
    }
    // The live level at pixel 120 has dropped to the floor of 10, but the 100 of the first frame
    // is held. At pixel 480 the new 90 replaces the old floor of 20.
    EXPECT_EQ(Rig().State().bandScope.processedFrame[120], 100);
    EXPECT_EQ(Rig().State().bandScope.processedFrame[480], 90);
}

TEST_F(BandScopeCommandsTest, AverageRefillsAfterARetuneThenAveragesEightFrames)
{
    RigStatePreset::Of(Rig()).bandScope.calcMode = 2;
    RigStatePreset::Of(Rig()).bandScope.frameCentreMhz = 100.0; // a retune since the last frame
    SetBins({}, 80);
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    // The retune puts the first frame into all eight places of the average, so the result equals
    // the live frame. With empty places it would be 80 / 8 = 10.
    EXPECT_EQ(Rig().State().bandScope.processedFrame, Rig().State().bandScope.liveFrame);
    EXPECT_EQ(Rig().State().bandScope.processedFrame[321], 80);
    SetBins({}, 0);
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    EXPECT_EQ(Rig().State().bandScope.processedFrame[321], 70); // (7 x 80 + 0) / 8
}

TEST_F(BandScopeCommandsTest, NothingIsShownBelowFortyKilohertz)
{
    // The rig's text, the frame centre and the receiver's frequency are all set to 0.3 MHz, so the
    // frame does not count as retuned.
    RigStatePreset::Of(Rig()).mainBand.frequencyText = "0000.300000";
    RigStatePreset::Of(Rig()).bandScope.frameCentreMhz = 0.3;
    t_.Sim([](SimReceiver& rx) { rx.State().status.Main().frequencyHz = 300000; });
    SetBins({}, 50);
    RigStatePreset::Of(Rig()).bandScope.calcMode = 1;
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    // 0.3 MHz with a 1 MHz span starts at -0.2 MHz: 0.24 MHz is 153.6 pixels.
    for (const auto* frame :
         {&Rig().State().bandScope.liveFrame, &Rig().State().bandScope.processedFrame}) {
        // Pixel 153 runs from about 39.1 to 40.6 kHz. The limit of 40 kHz falls inside it, so it
        // is the first pixel shown, and 152 is blanked.
        EXPECT_EQ((*frame)[152], 0);
        EXPECT_EQ((*frame)[153], 50);
    }
}

TEST_F(BandScopeCommandsTest, IsSkippedWhileSearchingScanningOrInRapix)
{
    for (const int state : {STATE_SEARCH, STATE_SCAN, STATE_RAPIX, STATE_RAPIX_SCAN}) {
        // The state is checked before anything is sent, which is why the log stays empty after the
        // refused calls.
        RigStatePreset::Of(Rig()).status.operatingState = state;
        EXPECT_FALSE(Rig().BandScope().GetFrame()) << state;
    }
    EXPECT_TRUE(t_.Received().empty());
    // A state outside the list lets the same call through, so the refusals above came from the
    // state alone.
    RigStatePreset::Of(Rig()).status.operatingState = STATE_MEMORY;
    EXPECT_TRUE(Rig().BandScope().GetFrame());
}

TEST_F(BandScopeCommandsTest, AMissingFrameCountsAFailureAndKeepsTheLastGoodOne)
{
    SetBins({{100, 150}});
    ASSERT_TRUE(Rig().BandScope().GetFrame());
    const auto shown = Rig().State().bandScope.processedFrame;
    RigStatePreset::Of(Rig()).link.failureCount = 1;
    for (const SimFaultKind fault : {SimFaultKind::Silent, SimFaultKind::Short}) {
        // The old fault is cleared first, so each round tests one kind: no answer at all, then an
        // answer that is too short.
        t_.Sim([&](SimReceiver& rx) {
            rx.Faults().Clear();
            rx.Faults().Add(fault, "FD", 1);
        });
        EXPECT_FALSE(Rig().BandScope().GetFrame());
        EXPECT_EQ(Rig().State().bandScope.processedFrame, shown);
    }
    // Starts at 1 and rises by one for each of the two bad frames; the next good frame sets it
    // back to 0.
    EXPECT_EQ(Rig().State().link.failureCount, 3);
    t_.Sim([](SimReceiver& rx) { rx.Faults().Clear(); });
    EXPECT_TRUE(Rig().BandScope().GetFrame());
    EXPECT_EQ(Rig().State().link.failureCount, 0);
}

TEST_F(BandScopeCommandsTest, TheReceiverReportsBoundsAroundItsCentre)
{
    // The receiver is moved to 433.92 MHz while the rig still shows 145 MHz. The bounds must
    // therefore come from the receiver's answer: 433.92 less and plus half of the 2 MHz span.
    t_.Sim([](SimReceiver& rx) { rx.State().status.Main().frequencyHz = 433920000; });
    Rig().BandScope().SetSpan(2.0);
    EXPECT_EQ(Rig().State().bandScope.spanText, "0002.000000");
    EXPECT_EQ(Rig().State().bandScope.startText, "0432.920000");
    EXPECT_EQ(Rig().State().bandScope.endText, "0434.920000");
    EXPECT_EQ(Rig().State().bandScope.centreText, "0433.920000");
}

TEST_F(BandScopeCommandsTest, FrequencyAndPixelScales)
{
    // (145.0 - 144.5) x 640 = 320. A frequency outside the span has no pixel and gives -1.
    EXPECT_EQ(Rig().BandScope().FrequencyToPixel(145.0), 320);
    EXPECT_EQ(Rig().BandScope().FrequencyToPixel(146.0), -1);
    // The result is rounded down to the step: 145.000 MHz is 16111.1 steps of 9 kHz, and 16111 x 9
    // kHz = 144.999 MHz. Pixel 400 lies exactly on step 16125.
    EXPECT_DOUBLE_EQ(Rig().BandScope().PixelToFrequency(320), 144.999);
    EXPECT_DOUBLE_EQ(Rig().BandScope().PixelToFrequency(400), 145.125);
    RigStatePreset::Of(Rig()).mainBand.stepText = "012.500";
    // Pixel 333 is about 145.0203 MHz, or 11601.6 steps of 12.5 kHz. Rounding down gives 145.0125;
    // rounding to the nearest would give 145.025.
    EXPECT_DOUBLE_EQ(Rig().BandScope().PixelToFrequency(333), 145.0125);
    RigStatePreset::Of(Rig()).bandScope.spanText = "";
    EXPECT_EQ(Rig().BandScope().FrequencyToPixel(145.0), -1); // no span yet
}

TEST_F(BandScopeCommandsTest, StrongestPeakTunesTheMainFrequencyOrTheOffset)
{
    Rig().BandScope().GetFrame();
    t_.ClearLog();
    Rig().BandScope().TuneToStrongestPeak(); // no peak: nothing to tune to
    EXPECT_TRUE(t_.Received().empty());

    // Bin 100 is the stronger of the two, so the target is pixel 400, which is 145.125 MHz.
    SetBins({{100, 150}, {50, 90}});
    RigStatePreset::Of(Rig()).bandScope.frameCentreMhz = 100.0;
    Rig().BandScope().GetFrame();
    // An arbitrary pixel, so that the move of the marker shows. Once the main frequency has moved
    // to the peak, the peak is in the middle, at 320.
    RigStatePreset::Of(Rig()).bandScope.peakMarkerPixel = 17;
    t_.ClearLog();
    Rig().BandScope().TuneToStrongestPeak();
    ASSERT_FALSE(t_.Received().empty());
    EXPECT_EQ(t_.Received()[0], "RF0145.125000\\r");
    EXPECT_EQ(Rig().State().bandScope.peakMarkerPixel, 320);

    // Back to the display of 145 MHz, now moving the offset.
    RigStatePreset::Of(Rig()).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(Rig()).bandScope.startText = "0144.500000";
    RigStatePreset::Of(Rig()).bandScope.endText = "0145.500000";
    RigStatePreset::Of(Rig()).bandScope.peakTunesMain = false;
    RigStatePreset::Of(Rig()).link.connected = true; // the offset acts only while connected
    t_.ClearLog();
    Rig().BandScope().TuneToStrongestPeak();
    ASSERT_FALSE(t_.Received().empty());
    // The main frequency stays at 145 MHz, and the offset makes up the difference of 0.125 MHz to
    // the same peak.
    EXPECT_EQ(t_.Received().front(), "WF+0000.125000\\r");
}

TEST_F(BandScopeCommandsTest, NextPeakUpSkipsTheMarkedPeakAndDownLeavesTheMarker)
{
    SetBins({{90, 100}, {110, 100}, {130, 100}});
    // Lets the single frame below count in full for the peaks, without seven more.
    RigStatePreset::Of(Rig()).bandScope.frameCentreMhz = 100.0;
    Rig().BandScope().GetFrame();
    ASSERT_EQ(Rig().State().bandScope.peakList, (std::vector<int>{360, 440, 520}));
    RigStatePreset::Of(Rig()).bandScope.peakTunesMain = false;
    RigStatePreset::Of(Rig()).link.connected = true;
    t_.ClearLog();

    // Tuned to 145 MHz, pixel 320, the next peak above is 360, or 145.0625 MHz. Rounded down to
    // the 9 kHz step this is 145.062, an offset of 0.062 MHz.
    Rig().BandScope().TuneToNextPeakUp();
    EXPECT_EQ(Rig().State().bandScope.peakMarkerPixel, 360);
    EXPECT_EQ(Rig().State().status.offsetFrequencyText, "+0000.062000");
    // The offset snapped down to the step puts the tuned pixel at 359: 360 is next above it
    // but marked.
    Rig().BandScope().TuneToNextPeakUp();
    // Without the skip the command would pick 360 again and never get past it. Pixel 440 is
    // 145.1875 MHz, which rounds down to 145.179.
    EXPECT_EQ(Rig().State().bandScope.peakMarkerPixel, 440);
    EXPECT_EQ(Rig().State().status.offsetFrequencyText, "+0000.179000");
    // The offset of 0.179 MHz puts the tuned pixel at 434, so the next peak below is 360. The
    // marker stays at 440: after a step down it does not name the tuned peak.
    Rig().BandScope().TuneToNextPeakDown();
    EXPECT_EQ(Rig().State().bandScope.peakMarkerPixel, 440);
    EXPECT_EQ(Rig().State().status.offsetFrequencyText, "+0000.062000");
    EXPECT_EQ(t_.Received(), (std::vector<std::string>{"WF+0000.062000\\r", "WF+0000.179000\\r",
                                                       "WF+0000.062000\\r"}));
}

TEST_F(BandScopeCommandsTest, NextPeakFromOutsideTheSpanWithNothingBeyondSendsNothing)
{
    SetBins({{90, 100}});
    Rig().BandScope().GetFrame();
    RigStatePreset::Of(Rig()).bandScope.peakTunesMain = false;
    RigStatePreset::Of(Rig()).link.connected = true;
    RigStatePreset::Of(Rig()).status.offsetFrequencyText =
        "+0002.000000"; // tuned 147 MHz, off the display
    t_.ClearLog();
    // From 147 MHz the command does not jump back into the display, to the bin at pixel 360.
    Rig().BandScope().TuneToNextPeakDown();
    EXPECT_TRUE(t_.Received().empty());
    // An empty peak list must be accepted too, with nothing sent.
    RigStatePreset::Of(Rig()).bandScope.peakList.clear();
    Rig().BandScope().TuneToNextPeakUp();
    EXPECT_TRUE(t_.Received().empty());
}

TEST_F(BandScopeCommandsTest, ASmallStepShiftsTheFrameAndALargeOneFetchesANewFrame)
{
    SetBins({{100, 150}});
    Rig().BandScope().GetFrame();
    t_.ClearLog();
    RigStatePreset::Of(Rig()).mainBand.frequencyText =
        "0145.025000"; // 25 kHz is 16 pixels of a 1 MHz span
    Rig().BandScope().ShiftBandScope();
    EXPECT_TRUE(t_.Received().empty());
    // The peak moves left from 400 to 384, as a higher centre requires, with no request to the
    // receiver. Pixel 639 would need pixel 655 of the old frame, which does not exist, and gets 0.
    EXPECT_EQ(Rig().State().bandScope.processedFrame[384], 150);
    EXPECT_EQ(Rig().State().bandScope.processedFrame[400], 0);
    EXPECT_EQ(Rig().State().bandScope.processedFrame[639], 0); // from beyond the frame
    // The centre stays that of the fetched frame, because shifting brings no new data.
    EXPECT_EQ(Rig().State().bandScope.frameCentreMhz, 145.0);

    // 0.3 MHz away from the frame's centre, against a limit of 0.25 MHz for this span. Too little
    // of the old frame would remain, so a new one is fetched and its centre recorded.
    RigStatePreset::Of(Rig()).mainBand.frequencyText = "0145.300000"; // more than a quarter span
    Rig().BandScope().ShiftBandScope();
    EXPECT_EQ(t_.Received().front(), "FD\\r");
    EXPECT_EQ(Rig().State().bandScope.frameCentreMhz, 145.3);
}

} // namespace
