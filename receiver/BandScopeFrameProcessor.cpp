/*
 * Does the band scope's arithmetic without keeping state of its own: callers hand in the frames,
 * the rings and their index. Bins become a pixel frame by interpolation, frames are averaged over
 * a ring, and peaks are found from the slope and then ranked by level. The remaining functions
 * convert between pixels and frequencies for a window given by its centre and span or by its
 * edges.
 */
#include "receiver/BandScopeFrameProcessor.h"

#include "receiver/ModelTable.h"
#include <algorithm>
#include <cmath>

#include "receiver/RigText.h"

namespace {

constexpr int kKnots = BandScopeFrameProcessor::kBins + 1; // knot 160 holds the repeated last bin
constexpr double kHzPerMhz = 1000000.0;
constexpr double kHzPerKhz = 1000.0;

int PixelOrZero(const BandScopeFrameProcessor::Frame& frame, int x)
{
    return x >= 0 && x < BandScopeFrameProcessor::kPixels ? frame[static_cast<std::size_t>(x)] : 0;
}

// The int64 range a frequency in Hz may take; keeps the conversion defined for wild texts.
std::int64_t ToWholeHz(double hz)
{
    constexpr double kLimit = 9.0e18;
    // Written as a negation so that NaN, which fails every comparison, also ends up in this
    // branch.
    if (!(hz > -kLimit)) {
        return std::isnan(hz) ? 0 : -static_cast<std::int64_t>(kLimit);
    }
    return static_cast<std::int64_t>(std::min(hz, kLimit));
}

} // namespace

// Draws a piecewise cubic through the bins. The bend m at each knot is estimated from the change
// of slope around it, without solving the equations of a full spline.
void BandScopeFrameProcessor::Resample(const ResampleInput& input, Frame& out)
{
    constexpr double h = kKnotSpacing;
    std::array<double, kKnots> y{};
    std::array<double, kKnots + 1> s{}; // s[0] and s[161] stay 0
    std::array<double, kKnots> m{};     // m[0] stays 0
    for (int k = 0; k < kKnots; ++k) {
        y[k] = input[static_cast<std::size_t>(k)];
    }
    for (int k = 1; k < kKnots; ++k) {
        s[k] = (y[k] - y[k - 1]) / h;
    }
    for (int k = 1; k < kKnots; ++k) {
        m[k] = (s[k + 1] - s[k]) * 0.25;
    }
    for (int x = 0; x < kPixels; ++x) {
        const int j = x / kKnotSpacing;
        // Distances to the right and left knots, which add up to the spacing. On a knot b is 0,
        // the cubic parts cancel and the value is exactly y[j].
        const double a = (j + 1) * kKnotSpacing - x;
        const double b = x - j * kKnotSpacing;
        const double value = m[j] * a * a * a / (6 * h) + m[j + 1] * b * b * b / (6 * h) +
                             (y[j] / h - m[j] * h / 6) * a + (y[j + 1] / h - m[j + 1] * h / 6) * b;
        const int pixel = CheckedInt(value + 0.5);
        // Between knots the curve can overshoot its neighbours, so it may leave the range of
        // levels.
        out[static_cast<std::size_t>(x)] = std::clamp(pixel, 0, kMaxLevel);
    }
}

void BandScopeFrameProcessor::Average(const Ring& ring, Frame& average)
{
    for (int x = 0; x < kPixels; ++x) {
        int sum = 0;
        for (const Frame& row : ring) {
            sum += row[static_cast<std::size_t>(x)];
        }
        // The divisor is fixed, so slots not yet written count with whatever they hold.
        average[static_cast<std::size_t>(x)] = sum / kRingFrames;
    }
}

void BandScopeFrameProcessor::StoreAndAverage(Ring& ring, int& index, const Frame& frame,
                                              Frame& average)
{
    // The second remainder handles negative values: -1 becomes the last slot.
    index = ((index % kRingFrames) + kRingFrames) % kRingFrames; // a bad index cannot escape
    ring[static_cast<std::size_t>(index)] = frame;
    index = (index + 1) % kRingFrames;
    Average(ring, average);
}

void BandScopeFrameProcessor::Fill(Ring& ring, const Frame& frame)
{
    ring.fill(frame);
}

std::vector<int> BandScopeFrameProcessor::FindPeaks(const Frame& frame, int threshold)
{
    // Smoothed slope; the first few samples count as rising.
    std::array<int, kPixels> d{};
    for (int x = 0; x < kSmoothingReach; ++x) {
        d[static_cast<std::size_t>(x)] = 1;
    }
    for (int x = kSmoothingReach; x < kPixels; ++x) {
        int sum = 0;
        // The weights are antisymmetric, so a level stretch gives 0, a rise a positive sum and a
        // fall a negative one. Pixels past the right edge count as 0, which pulls the slope down
        // there.
        for (int k = -kSmoothingReach; k <= kSmoothingReach; ++k) {
            sum += k * PixelOrZero(frame, x + k);
        }
        d[static_cast<std::size_t>(x)] = sum / (2 * kSmoothingReach + 1);
    }

    // Slope samples with each run of zeros folded into one entry at its middle.
    struct Entry
    {
        // Slots left unfilled read as falling, which also stands in for a run of zeros that
        // reaches the end of the frame.
        int level = -1;
        int position = 0;
    };
    std::array<Entry, kCompressedSlots> list{};
    int count = 0;
    int runStart = -1;
    for (int x = 0; x < kPixels; ++x) {
        const int level = d[static_cast<std::size_t>(x)];
        if (level == 0) {
            if (runStart < 0) {
                runStart = x;
            }
            continue;
        }
        if (runStart >= 0) {
            // A run from pixel 10 to 13 ends at x = 14 and gets position 14 - 4 / 2 = 12.
            list[static_cast<std::size_t>(count++)] = {0, x - (x - runStart) / 2};
            runStart = -1;
        }
        list[static_cast<std::size_t>(count++)] = {level, x};
    }

    std::vector<int> peaks;
    constexpr int kFirst = 3;
    constexpr int kLast = kPixels - 6;
    for (int j = kFirst; j <= kLast; ++j) {
        const int a = list[static_cast<std::size_t>(j)].level;
        const int b = list[static_cast<std::size_t>(j + 1)].level;
        const int c = list[static_cast<std::size_t>(j + 2)].level;
        // A peak is a rise followed by a fall, directly or across one flat entry. Slopes 2, 0, -1
        // make a peak; 2, 0, 3 are a shoulder and do not.
        if (!(a > 0 && (b < 0 || (b == 0 && c < 0)))) {
            continue;
        }
        const int centre = list[static_cast<std::size_t>(j + 1)].position;
        int best = 0;
        int bestLevel = 0;
        // Smoothing can move the turning point, so the highest pixel near it is taken from the
        // frame itself. Among equal levels the leftmost wins.
        for (int x = std::max(0, centre - kSmoothingReach);
             x <= std::min(kPixels - 1, centre + kSmoothingReach); ++x) {
            const int level = frame[static_cast<std::size_t>(x)];
            if (level > bestLevel) {
                best = x;
                bestLevel = level;
            }
        }
        if (bestLevel > threshold) {
            peaks.push_back(best);
        }
    }
    return peaks;
}

std::vector<int> BandScopeFrameProcessor::SortPeaksByLevel(const std::vector<int>& peaks,
                                                           const Frame& levels)
{
    // A working copy, because each chosen peak is set to 0 to let the next strongest win. Peaks 40
    // and 90 with levels 12 and 30 come out as 90, 40, 0.
    Frame w = levels;
    const auto level = [&w](int pixel) {
        return pixel >= 0 && pixel < kPixels ? w[static_cast<std::size_t>(pixel)] : 0;
    };
    std::vector<int> ordered;
    ordered.reserve(peaks.size() + 1);
    for (std::size_t n = 0; n < peaks.size(); ++n) {
        int choice = peaks.front();
        for (const int pixel : peaks) {
            if (level(pixel) > level(choice)) {
                choice = pixel;
            }
        }
        ordered.push_back(choice);
        if (choice >= 0 && choice < kPixels) {
            w[static_cast<std::size_t>(choice)] = 0;
        }
    }
    ordered.push_back(0);
    return ordered;
}

int BandScopeFrameProcessor::PixelsBelowLowest(double centreMhz, double spanMhz)
{
    const double lo = centreMhz - spanMhz / 2;
    const double hi = centreMhz + spanMhz / 2;
    // A span that is not finite, or too small to widen the window at this centre, has no pixels.
    if (!(std::isfinite(lo) && std::isfinite(hi) && hi > lo)) {
        return 0;
    }
    if (!(lo <= kCommonLowerMhz && kCommonLowerMhz <= hi)) {
        return 0;
    }
    // The count is the limit's share of the window: a limit a quarter of the way up blanks a
    // quarter of the pixels.
    return std::clamp(CheckedInt((kCommonLowerMhz - lo) / ((hi - lo) / kPixels)), 0, kPixels);
}

int BandScopeFrameProcessor::FrequencyToPixel(double mhz, double centreMhz, double spanMhz)
{
    const double lo = centreMhz - spanMhz / 2;
    const double hi = centreMhz + spanMhz / 2;
    if (!(std::isfinite(lo) && std::isfinite(hi) && hi > lo)) {
        return -1;
    }
    if (!(lo <= mhz && mhz <= hi)) {
        return -1;
    }
    // The upper edge itself gives kPixels, one past the last pixel, so check the result before
    // indexing a frame with it.
    return std::clamp(CheckedInt((mhz - lo) / ((hi - lo) / kPixels)), 0, kPixels);
}

double BandScopeFrameProcessor::PixelToFrequency(int pixel, double startMhz, double endMhz,
                                                 double stepKhz)
{
    const std::int64_t f =
        ToWholeHz(((endMhz - startMhz) / kPixels * pixel + startMhz) * kHzPerMhz);
    const std::int64_t step = ToWholeHz(stepKhz * kHzPerKhz);
    // A step below 1 Hz would divide by zero in the remainder, so the frequency is returned
    // unrounded.
    if (step < 1) {
        return static_cast<double>(f) / kHzPerMhz;
    }
    // Whole hertz keep the remainder exact. The result rounds down for positive frequencies:
    // 145.020 MHz with a 12.5 kHz step gives 145.0125.
    return static_cast<double>(f - f % step) / kHzPerMhz;
}
