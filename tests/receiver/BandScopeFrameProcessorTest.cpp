#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "receiver/BandScopeFrameProcessor.h"

namespace {

using SP = BandScopeFrameProcessor;

SP::ResampleInput InputWithBins(const std::vector<std::pair<int, int>>& bins, int floor = 0)
{
    SP::ResampleInput in{};
    in.fill(floor);
    for (const auto& [bin, level] : bins) {
        in[static_cast<std::size_t>(bin)] = level;
    }
    for (int i = SP::kBins; i < SP::kResampleInputs; ++i) {
        in[static_cast<std::size_t>(i)] = in[SP::kBins - 1];
    }
    return in;
}

SP::Frame Resampled(const SP::ResampleInput& in)
{
    SP::Frame out{};
    SP::Resample(in, out);
    return out;
}

TEST(BandScopeFrameProcessorTest, OneBinMakesTheCubicBump)
{
    const SP::Frame f = Resampled(InputWithBins({{100, 150}}));
    const std::vector<int> bump(f.begin() + 397, f.begin() + 404);
    EXPECT_EQ(bump, (std::vector<int>{41, 84, 123, 150, 123, 84, 41}));
    // The curve undershoots beside the bump; the clamp keeps it at 0.
    for (int x = 0; x < SP::kPixels; ++x) {
        if (x < 397 || x > 403) {
            ASSERT_EQ(f[x], 0) << "pixel " << x;
        }
    }
}

TEST(BandScopeFrameProcessorTest, EveryFourthPixelCarriesItsBinAndLevelsAreClamped)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(0, 200);
    std::vector<std::pair<int, int>> bins;
    for (int i = 0; i < SP::kBins; ++i) {
        bins.emplace_back(i, level(random));
    }
    const SP::ResampleInput in = InputWithBins(bins);
    const SP::Frame f = Resampled(in);
    for (int k = 0; k < SP::kBins; ++k) {
        ASSERT_EQ(f[4 * k], in[k]) << "bin " << k;
    }
    for (const int pixel : f) {
        ASSERT_GE(pixel, 0);
        ASSERT_LE(pixel, SP::kMaxLevel);
    }
    // A byte of 250 is level 218: shown as 200.
    EXPECT_EQ(Resampled(InputWithBins({{40, 218}}))[160], 200);
}

TEST(BandScopeFrameProcessorTest, AverageTruncatesAndTheIndexWraps)
{
    SP::Ring ring{};
    SP::Frame frame{};
    SP::Frame average{};
    int index = 6;
    frame.fill(7);
    SP::StoreAndAverage(ring, index, frame, average);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(average[0], 0); // 7 / 8
    SP::StoreAndAverage(ring, index, frame, average);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(average[639], 1); // 14 / 8

    SP::Fill(ring, frame);
    frame.fill(15);
    SP::StoreAndAverage(ring, index, frame, average);
    EXPECT_EQ(average[320], (7 * 7 + 15) / 8);
}

TEST(BandScopeFrameProcessorTest, FlatFramesHaveNoPeaks)
{
    SP::Frame zero{};
    EXPECT_TRUE(SP::FindPeaks(zero, 0).empty());
    EXPECT_EQ(SP::SortPeaksByLevel({}, zero), std::vector<int>{0});
}

TEST(BandScopeFrameProcessorTest, OneStrongBinGivesOnePeakNearItsPixelAboveTheThreshold)
{
    for (const int bin : {3, 40, 100, 158}) {
        const SP::Frame f = Resampled(InputWithBins({{bin, 150}}, 10));
        const std::vector<int> peaks = SP::FindPeaks(f, 20);
        ASSERT_EQ(peaks.size(), 1u) << "bin " << bin;
        EXPECT_LE(std::abs(peaks[0] - 4 * bin), 4) << "bin " << bin;
    }
    // The threshold is strict: a peak at exactly the threshold is dropped.
    const SP::Frame f = Resampled(InputWithBins({{80, 120}}));
    EXPECT_EQ(SP::FindPeaks(f, 119), std::vector<int>{320});
    EXPECT_TRUE(SP::FindPeaks(f, 120).empty());
}

TEST(BandScopeFrameProcessorTest, PeaksComeLeftToRightAndSortStrongestFirst)
{
    const SP::Frame f = Resampled(InputWithBins({{20, 60}, {70, 180}, {120, 90}}, 5));
    const std::vector<int> peaks = SP::FindPeaks(f, 10);
    EXPECT_EQ(peaks, (std::vector<int>{80, 280, 480}));
    EXPECT_EQ(SP::SortPeaksByLevel(peaks, f), (std::vector<int>{280, 480, 80, 0}));
}

TEST(BandScopeFrameProcessorTest, SortTakesTheFirstListedOfEquals)
{
    SP::Frame levels{};
    levels[100] = 50;
    levels[200] = 50;
    levels[300] = 70;
    EXPECT_EQ(SP::SortPeaksByLevel({200, 100, 300}, levels), (std::vector<int>{300, 200, 100, 0}));
    // A pixel listed twice is taken once at its level, then at 0.
    EXPECT_EQ(SP::SortPeaksByLevel({100, 100}, levels), (std::vector<int>{100, 100, 0}));
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(BandScopeFrameProcessorTest, FrequencyToPixel)
{
    struct Case
    {
        double mhz, centre, span;
        int pixel;
    };
    for (const Case& c : std::vector<Case>{
             {145.0, 145.0, 1.0, 320},
             {144.5, 145.0, 1.0, 0},
             {145.5, 145.0, 1.0, 640},
             {145.5001, 145.0, 1.0, -1},
             {144.4, 145.0, 1.0, -1},
             {145.0, 145.0, 0.0, -1}, // no span: no pixel rather than a division by zero
             // Spans a wild reply could give: infinite, or too small to widen the window.
             {145.0, 145.0, kInf, -1},
             {0.04, 0.04, kInf, -1},
             {145.0, 145.0, 1e-300, -1},
             {0.04, 0.04, 1e-300, -1},
             {145.0, 145.0, kNan, -1},
             {kNan, 145.0, 1.0, -1},
             {145.0, kInf, 1.0, -1},
         }) {
        EXPECT_EQ(SP::FrequencyToPixel(c.mhz, c.centre, c.span), c.pixel) << c.mhz;
    }
}

TEST(BandScopeFrameProcessorTest, PixelToFrequencySnapsTowardZeroToTheStep)
{
    struct Case
    {
        int pixel;
        double start, end, stepKhz, mhz;
    };
    for (const Case& c : std::vector<Case>{
             {320, 144.5, 145.5, 9.0, 144.999},
             {400, 144.5, 145.5, 9.0, 145.125},
             {0, 144.5, 145.5, 9.0, 144.495},
             {333, 144.5, 145.5, 12.5, 145.0125},
             {320, 144.5, 145.5, 0.0, 145.0}, // no step: unsnapped
             {320, 144.5, 145.5, 1000.0, 145.0},
             {0, -0.5, 0.5, 9.0, -0.495}, // below 0 Hz the remainder keeps the sign
         }) {
        EXPECT_NEAR(SP::PixelToFrequency(c.pixel, c.start, c.end, c.stepKhz), c.mhz, 1e-9)
            << c.pixel << " step " << c.stepKhz;
    }
}

TEST(BandScopeFrameProcessorTest, PixelsBelowTheLowestFrequency)
{
    EXPECT_EQ(SP::PixelsBelowLowest(0.5, 1.0), 25); // 0.04 MHz of 1 MHz over 640 pixels
    EXPECT_EQ(SP::PixelsBelowLowest(145.0, 1.0), 0);
    EXPECT_EQ(SP::PixelsBelowLowest(-1.0, 1.0), 0);
    EXPECT_EQ(SP::PixelsBelowLowest(0.04, 0.0), 0);
    for (const double span : {kInf, 1e-300, kNan, -1.0}) {
        EXPECT_EQ(SP::PixelsBelowLowest(0.04, span), 0) << span;
        EXPECT_EQ(SP::PixelsBelowLowest(0.0, span), 0) << span;
    }
    EXPECT_EQ(SP::PixelsBelowLowest(kNan, 1.0), 0);
}

} // namespace
