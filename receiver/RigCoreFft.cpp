// Spectrum frames, their processing by calculation mode, and the peak buttons.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/NumberText.h"
#include "receiver/FftFrameProcessor.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

// The arrays here are handed straight to FftFrameProcessor, so a size changed on one side alone
// must stop the build.
static_assert(SPECTRUM_WIDTH == FftFrameProcessor::kPixels);
static_assert(kFftBins == FftFrameProcessor::kBins);
static_assert(kSpectrumRingFrames == FftFrameProcessor::kRingFrames);

using namespace rigcore;

namespace {

constexpr const char* kFftPrefix = "FD \r\n";
constexpr int kFftByteOffset = 0x20;
constexpr int kRawBinWidth = SPECTRUM_WIDTH / kFftBins;

double MainMhz(const RigCore& rig)
{
    return Mhz(rig.mainFrequencyText);
}

double SpanMhz(const RigCore& rig)
{
    return Mhz(rig.spectrumSpanText);
}

void ZeroBelowLowest(RigCore& rig, std::array<int, SPECTRUM_WIDTH>& frame)
{
    // Pixels left of the lowest frequency carry no signal and are blanked; a count of zero leaves
    // the frame as it is.
    const int n = FftFrameProcessor::PixelsBelowLowest(MainMhz(rig), SpanMhz(rig));
    std::fill_n(frame.begin(), n, 0);
}

void TuneToPixel(RigCore& rig, int pixel)
{
    const double mhz = rig.PixelToFrequency(pixel);
    if (rig.peakTunesMain) {
        rig.SetFrequency(NumberText::Frequency(mhz));
    } else {
        // The offset band is tuned relative to the main frequency: a pixel at 145.5 MHz with the
        // main side on 145.0 gives an offset of 0.5.
        rig.SetOffsetFrequency(mhz - MainMhz(rig));
    }
}

// The nearest peak above (or below) the tuned frequency that is not the marked one; the
// tuned pixel itself when there is none.
int NextPeak(const RigCore& rig, const std::vector<int>& peaks, bool up)
{
    const double tuned =
        rig.peakTunesMain ? MainMhz(rig) : MainMhz(rig) + Mhz(rig.offsetFrequencyText);
    const int p0 = rig.FrequencyToPixel(tuned);
    int chosen = p0;
    int bestDistance = SPECTRUM_WIDTH;
    for (const int p : peaks) {
        const int distance = up ? p - p0 : p0 - p;
        // With p0 at 100 and peaks at 90, 104 and 120, going up picks 104, or 120 if 104 is the
        // marked one, and going down picks 90. A distance of at least 1 excludes the tuned pixel
        // itself.
        if (distance >= 1 && distance < bestDistance && p != rig.peakMarkerPixel) {
            chosen = p;
            bestDistance = distance;
        }
    }
    return chosen;
}

} // namespace

bool RigCore::GetFft()
{
    if (operatingState == STATE_SEARCH || operatingState == STATE_SCAN ||
        operatingState == STATE_RAPIX || operatingState == STATE_RAPIX_SCAN) {
        return false;
    }
    if (!Flush("GetFFT")) {
        Ping();
    }
    std::string reply = kFftPrefix;
    if (!Query(reply, kFftReplyLength, "FD\r")) {
        // Late bytes of the failed reply are thrown away so that they cannot be taken for the next
        // one. The counter measures failures in a row, since a good frame resets it.
        PurgeInput();
        ++failureCount;
        return false;
    }
    failureCount = 0;
    // Taken before processing but stored as the frame's centre only afterwards: ProcessFftFrame
    // compares the previous centre with the present frequency to notice a retune, and storing it
    // earlier would hide the change.
    const double main = MainMhz(*this);
    ProcessFftFrame(reply);
    PollLevel();
    frameCentreMhz = main;
    return true;
}

void RigCore::ProcessFftFrame(const std::string& data)
{
    std::array<int, 2 * kFftBins> bins{};
    for (int i = 0; i < kFftBins; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // A byte of 0x20 is level 0, so 0x45 gives 37. Positions missing from a short reply count
        // as level 0.
        bins[i] = at < data.size() ? static_cast<unsigned char>(data[at]) - kFftByteOffset : 0;
    }
    // The upper half repeats the last bin, so reads that run past the real bins find its level
    // instead of a drop to 0.
    std::fill(bins.begin() + kFftBins, bins.end(), bins[kFftBins - 1]);

    std::array<int, SPECTRUM_WIDTH> frame{};
    ResampleSpectrum(bins, frame);
    liveFrame = frame;

    const double main = MainMhz(*this);
    // -1 shows the raw bins as steps, 0 the resampled frame, 1 holds the maximum (40 held and 35
    // new stays 40) and 2 averages. Any other mode leaves the previous picture standing.
    switch (fftCalcMode) {
    case -1:
        for (int x = 0; x < SPECTRUM_WIDTH; ++x) {
            processedFrame[x] = bins[x / kRawBinWidth];
        }
        break;
    case 0:
        processedFrame = frame;
        break;
    case 1:
        for (int x = 0; x < SPECTRUM_WIDTH; ++x) {
            processedFrame[x] = std::max(processedFrame[x], frame[x]);
        }
        break;
    case 2:
        // After a retune the ring still holds frames of the old frequency. Filling it with the new
        // frame keeps them out of the average.
        if (frameCentreMhz != main) {
            FftFrameProcessor::Fill(averageRing, frame);
        }
        FftFrameProcessor::StoreAndAverage(averageRing, averageRingIndex, frame, processedFrame);
        break;
    default:
        break;
    }

    ZeroBelowLowest(*this, liveFrame);
    ZeroBelowLowest(*this, processedFrame);

    std::array<int, SPECTRUM_WIDTH> average{};
    FftFrameProcessor::StoreAndAverage(peakRing, peakRingIndex, frame, average);
    // The peak ring is fed in every mode, but its average mixes two tunings just after a retune,
    // so the peaks then come from the processed frame.
    peakList = FindPeaks(frameCentreMhz == main ? average : processedFrame);

    const std::vector<int> ordered = SortPeaksByLevel(peakList);
    for (int i = 0; i < kPeakPixelCount; ++i) {
        // Strongest first, with -1 in unused places; TuneToStrongestPeak relies on that to see
        // that there is no peak.
        peakPixels[i] = i < static_cast<int>(ordered.size()) ? ordered[i] : -1;
    }
}

void RigCore::ResampleSpectrum(const std::array<int, 2 * kFftBins>& input,
                               std::array<int, SPECTRUM_WIDTH>& frame)
{
    FftFrameProcessor::Resample(input, frame);
}

std::vector<int> RigCore::FindPeaks(const std::array<int, SPECTRUM_WIDTH>& frame) const
{
    return FftFrameProcessor::FindPeaks(frame, peakThreshold);
}

std::vector<int> RigCore::SortPeaksByLevel(const std::vector<int>& peaks) const
{
    return FftFrameProcessor::SortPeaksByLevel(peaks, processedFrame);
}

int RigCore::FrequencyToPixel(double mhz) const
{
    return FftFrameProcessor::FrequencyToPixel(mhz, MainMhz(*this), SpanMhz(*this));
}

double RigCore::PixelToFrequency(int pixel) const
{
    return FftFrameProcessor::PixelToFrequency(pixel, Mhz(spectrumStartText), Mhz(spectrumEndText),
                                               Mhz(stepTextMain));
}

void RigCore::TuneToStrongestPeak()
{
    // With no peak the list's only entry is the extra 0, which is no place to tune to.
    if (peakList.empty() || peakPixels[0] < 0) {
        return;
    }
    TuneToPixel(*this, peakPixels[0]);
    peakMarkerPixel = SPECTRUM_WIDTH / 2;
}

void RigCore::TuneToNextPeakUp()
{
    const std::vector<int> peaks = peakList;
    if (peaks.empty()) {
        return;
    }
    const int chosen = NextPeak(*this, peaks, true);
    if (chosen < 0) {
        return; // the tuned frequency is outside the span and no peak lies above it
    }
    TuneToPixel(*this, chosen);
    peakMarkerPixel = chosen;
}

void RigCore::TuneToNextPeakDown()
{
    const std::vector<int> peaks = peakList;
    if (peaks.empty()) {
        return;
    }
    const int chosen = NextPeak(*this, peaks, false);
    if (chosen < 0) {
        return;
    }
    TuneToPixel(*this, chosen);
}

void RigCore::ShiftSpectrum()
{
    ZeroBelowLowest(*this, liveFrame);
    const double span = SpanMhz(*this);
    const double d = MainMhz(*this) - frameCentreMhz;
    if (std::fabs(d) > span / 4) {
        GetFft();
        return;
    }
    const double pixelMhz = span / SPECTRUM_WIDTH;
    // With 0.25 MHz per pixel and a move up of 1 MHz, s is 4 and each pixel takes the level 4
    // places to its right. A zero span gives no shift instead of a division by zero.
    const int s = pixelMhz > 0.0 ? CheckedInt(d / pixelMhz) : 0;
    for (int x = 0; x < SPECTRUM_WIDTH; ++x) {
        const int from = x + s;
        // The source is liveFrame, not the picture already shifted, so repeated calls do not add
        // up: the shift is always measured from the frame's own centre. Pixels with no source
        // become 0.
        processedFrame[x] = from >= 0 && from < SPECTRUM_WIDTH ? liveFrame[from] : 0;
    }
}
