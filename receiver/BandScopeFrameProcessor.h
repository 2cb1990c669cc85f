#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The arithmetic of the band scope display: resampling the receiver's bins to pixels, the frame
// rings, the peak finder and the frequency/pixel scales. No I/O and no state of its own.
class BandScopeFrameProcessor
{
public:
    static constexpr int kPixels = 640;
    static constexpr int kBins = 160;
    static constexpr int kResampleInputs = 2 * kBins; // the bins, then the last one repeated
    static constexpr int kRingFrames = 8;
    static constexpr int kMaxLevel = 200;
    static constexpr int kKnotSpacing = kPixels / kBins;
    static constexpr int kSmoothingReach = 4; // the slope window is x-4 .. x+4
    static constexpr int kCompressedSlots = 656;

    using Frame = std::array<int, kPixels>;
    using ResampleInput = std::array<int, kResampleInputs>;
    using Ring = std::array<Frame, kRingFrames>;

    // Cubic interpolation through knots every four pixels; pixels rounded and clamped to
    // 0..kMaxLevel. Each fourth pixel carries its bin exactly.
    static void Resample(const ResampleInput& input, Frame& out);

    // Stores frame in the ring at index, advances index (mod 8), and gives the truncated
    // average of the eight rows.
    static void StoreAndAverage(Ring& ring, int& index, const Frame& frame, Frame& average);
    static void Average(const Ring& ring, Frame& average);
    static void Fill(Ring& ring, const Frame& frame);

    // Peak pixels left to right whose level exceeds threshold. Pixels beyond the frame count
    // as 0, so the slope window may reach past the last pixel.
    static std::vector<int> FindPeaks(const Frame& frame, int threshold);
    // The peaks ordered by their level in levels, strongest first (the first listed of equals),
    // followed by one extra entry 0.
    static std::vector<int> SortPeaksByLevel(const std::vector<int>& peaks, const Frame& levels);

    // Number of leading pixels below kCommonLowerMhz for a span around the centre; 0 when the
    // span does not reach it or is not positive.
    static int PixelsBelowLowest(double centreMhz, double spanMhz);
    // Pixel of a frequency in the span around the centre (640 at the upper edge), -1 outside
    // it or for a span that is not positive.
    static int FrequencyToPixel(double mhz, double centreMhz, double spanMhz);
    // Frequency of a pixel between start and end, rounded toward zero to a whole multiple of
    // the step counted from 0 Hz; unsnapped when the step is under 1 Hz.
    static double PixelToFrequency(int pixel, double startMhz, double endMhz, double stepKhz);
};
