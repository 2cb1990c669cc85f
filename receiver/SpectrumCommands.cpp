// The spectrum: frames and their processing by calculation mode, the peaks and the peak buttons,
// and the span with the bounds the receiver reports.
#include "receiver/SpectrumCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"
#include "receiver/SpectrumFrameProcessor.h"

// The arrays in the state are passed straight to SpectrumFrameProcessor, so the sizes on both
// sides have to agree; a change on one side stops the build here.
static_assert(SPECTRUM_WIDTH == SpectrumFrameProcessor::kPixels);
static_assert(kSpectrumBins == SpectrumFrameProcessor::kBins);
static_assert(kSpectrumRingFrames == SpectrumFrameProcessor::kRingFrames);

using namespace rigcore;

namespace {

constexpr const char* kFramePrefix = "FD \r\n";
// Levels arrive as characters counted from 0x20: byte 0x20 is level 0 and byte 0x45 is level 37.
constexpr int kLevelByteOffset = 0x20;
constexpr int kRawBinWidth = SPECTRUM_WIDTH / kSpectrumBins;

double MainMhz(const RigState& state)
{
    return Mhz(state.mainBand.frequencyText);
}

double SpanMhz(const RigState& state)
{
    return Mhz(state.spectrum.spanText);
}

// Blanks the left end of a frame, where the span reaches below the lowest frequency. fill_n does
// not check bounds, so the pixel count must not exceed SPECTRUM_WIDTH.
void ZeroBelowLowest(const RigState& state, std::array<int, SPECTRUM_WIDTH>& frame)
{
    const int n = SpectrumFrameProcessor::PixelsBelowLowest(MainMhz(state), SpanMhz(state));
    std::fill_n(frame.begin(), n, 0);
}

} // namespace

SpectrumCommands::SpectrumCommands(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state)
{
}

bool SpectrumCommands::GetFrame()
{
    if (state_.status.operatingState == STATE_SEARCH ||
        state_.status.operatingState == STATE_SCAN || state_.status.operatingState == STATE_RAPIX ||
        state_.status.operatingState == STATE_RAPIX_SCAN) {
        return false;
    }
    if (!link_.Flush("GetFFT")) {
        link_.Ping();
    }
    std::string reply = kFramePrefix;
    if (!link_.Query(reply, kFrameReplyLength, "FD\r")) {
        // Drops the rest of a broken frame so that it cannot be read as the start of the next
        // reply.
        link_.PurgeInput();
        link_.CountFailedPoll();
        return false;
    }
    state_.link.failureCount = 0;
    // Taken before PollLevel, so that the centre stored below is the frequency this frame was
    // processed for.
    const double main = MainMhz(state_);
    ProcessFrame(reply);
    rig_.PollLevel();
    // Stored after ProcessFrame, which compares the previous frame's centre with the current
    // frequency to notice retuning. Set earlier, the two would be equal and old frames would be
    // averaged into the new position.
    state_.spectrum.frameCentreMhz = main;
    return true;
}

// Turns the bytes into levels, stretches them to the pixel width, combines them with earlier
// frames as calcMode says, and then finds the peaks. A mode without a case leaves processedFrame
// as it was, apart from the blanking, while the live frame and the peaks are still updated.
void SpectrumCommands::ProcessFrame(const std::string& data)
{
    std::array<int, 2 * kSpectrumBins> bins{};
    for (int i = 0; i < kSpectrumBins; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // Bins that a short reply does not cover become 0.
        bins[i] = at < data.size() ? static_cast<unsigned char>(data[at]) - kLevelByteOffset : 0;
    }
    // The upper half repeats the last real bin, so resampling that reaches past the end meets a
    // level value and not a sudden drop to 0.
    std::fill(bins.begin() + kSpectrumBins, bins.end(), bins[kSpectrumBins - 1]);

    std::array<int, SPECTRUM_WIDTH> frame{};
    ResampleSpectrum(bins, frame);
    state_.spectrum.liveFrame = frame;

    const double main = MainMhz(state_);
    switch (state_.spectrum.calcMode) {
    case -1:
        for (int x = 0; x < SPECTRUM_WIDTH; ++x) {
            state_.spectrum.processedFrame[x] = bins[x / kRawBinWidth];
        }
        break;
    case 0:
        state_.spectrum.processedFrame = frame;
        break;
    case 1:
        // processedFrame is itself the memory of the maximum: a held 12 stays against a new 9. It
        // starts from whatever the frame held before this mode was chosen.
        for (int x = 0; x < SPECTRUM_WIDTH; ++x) {
            state_.spectrum.processedFrame[x] =
                std::max(state_.spectrum.processedFrame[x], frame[x]);
        }
        break;
    case 2:
        // After retuning, the ring holds levels of other frequencies. Filling it with the new
        // frame makes the average start afresh.
        if (state_.spectrum.frameCentreMhz != main) {
            SpectrumFrameProcessor::Fill(state_.spectrum.averageRing, frame);
        }
        SpectrumFrameProcessor::StoreAndAverage(state_.spectrum.averageRing,
                                                state_.spectrum.averageRingIndex, frame,
                                                state_.spectrum.processedFrame);
        break;
    default:
        break;
    }

    ZeroBelowLowest(state_, state_.spectrum.liveFrame);
    ZeroBelowLowest(state_, state_.spectrum.processedFrame);

    std::array<int, SPECTRUM_WIDTH> average{};
    // The peaks have a ring of their own that is fed in every mode, so the peak search does not
    // depend on calcMode while the frequency stays put. This ring is not refilled after retuning,
    // which is why processedFrame is searched instead when the centre has changed.
    SpectrumFrameProcessor::StoreAndAverage(state_.spectrum.peakRing, state_.spectrum.peakRingIndex,
                                            frame, average);
    state_.spectrum.peakList = FindPeaks(
        state_.spectrum.frameCentreMhz == main ? average : state_.spectrum.processedFrame);

    const std::vector<int> ordered = SortPeaksByLevel(state_.spectrum.peakList);
    for (int i = 0; i < kPeakPixelCount; ++i) {
        // Slots without a peak get -1, which TuneToStrongestPeak tests for. Peaks beyond
        // kPeakPixelCount remain in peakList alone.
        state_.spectrum.peakPixels[i] = i < static_cast<int>(ordered.size()) ? ordered[i] : -1;
    }
}

void SpectrumCommands::ResampleSpectrum(const std::array<int, 2 * kSpectrumBins>& input,
                                        std::array<int, SPECTRUM_WIDTH>& frame)
{
    SpectrumFrameProcessor::Resample(input, frame);
}

std::vector<int> SpectrumCommands::FindPeaks(const std::array<int, SPECTRUM_WIDTH>& frame) const
{
    return SpectrumFrameProcessor::FindPeaks(frame, state_.spectrum.peakThreshold);
}

// Ranks by the levels in processedFrame, even when the peaks were found in the average.
std::vector<int> SpectrumCommands::SortPeaksByLevel(const std::vector<int>& peaks) const
{
    return SpectrumFrameProcessor::SortPeaksByLevel(peaks, state_.spectrum.processedFrame);
}

int SpectrumCommands::FrequencyToPixel(double mhz) const
{
    return SpectrumFrameProcessor::FrequencyToPixel(mhz, MainMhz(state_), SpanMhz(state_));
}

// Works from the edges that GetBounds stored, so those must have been read for the current span
// and frequency.
double SpectrumCommands::PixelToFrequency(int pixel) const
{
    return SpectrumFrameProcessor::PixelToFrequency(
        pixel, Mhz(state_.spectrum.startText), Mhz(state_.spectrum.endText),
        NumberText::LeadingDouble(state_.mainBand.stepText));
}

void SpectrumCommands::ClearPeaks()
{
    state_.spectrum.peakList.clear();
    state_.spectrum.peakPixels.fill(-1);
}

void SpectrumCommands::TuneToStrongestPeak()
{
    // With no peak the list's only entry is the extra 0, which is no place to tune to.
    if (state_.spectrum.peakList.empty() || state_.spectrum.peakPixels[0] < 0) {
        return;
    }
    // peakPixels is ordered by level, so its first entry is the strongest peak.
    TuneToPixel(state_.spectrum.peakPixels[0]);
    state_.spectrum.peakMarkerPixel = SPECTRUM_WIDTH / 2;
}

void SpectrumCommands::TuneToNextPeakUp()
{
    const std::vector<int> peaks = state_.spectrum.peakList;
    if (peaks.empty()) {
        return;
    }
    const int chosen = NextPeak(peaks, true);
    if (chosen < 0) {
        return; // the tuned frequency is outside the span and no peak lies above it
    }
    TuneToPixel(chosen);
    state_.spectrum.peakMarkerPixel = chosen;
}

void SpectrumCommands::TuneToNextPeakDown()
{
    const std::vector<int> peaks = state_.spectrum.peakList;
    if (peaks.empty()) {
        return;
    }
    const int chosen = NextPeak(peaks, false);
    if (chosen < 0) {
        return;
    }
    TuneToPixel(chosen);
}

// Moves the last frame to follow the tuning without asking the receiver, as long as the move is at
// most a quarter of the span. With a span of 10 MHz, 2 MHz is shifted and 3 MHz fetches a new
// frame.
void SpectrumCommands::ShiftSpectrum()
{
    ZeroBelowLowest(state_, state_.spectrum.liveFrame);
    const double span = SpanMhz(state_);
    const double d = MainMhz(state_) - state_.spectrum.frameCentreMhz;
    if (std::fabs(d) > span / 4) {
        GetFrame();
        return;
    }
    const double pixelMhz = span / SPECTRUM_WIDTH;
    // Without a span there is no pixel width to divide by, and the picture stays in place.
    const int s = pixelMhz > 0.0 ? CheckedInt(d / pixelMhz) : 0;
    for (int x = 0; x < SPECTRUM_WIDTH; ++x) {
        const int from = x + s;
        // Reads from liveFrame and writes to processedFrame, so repeated shifts start from the
        // same picture and do not add up. With s = 10, pixel 0 takes live pixel 10 and the last
        // ten pixels become 0.
        state_.spectrum.processedFrame[x] =
            from >= 0 && from < SPECTRUM_WIDTH ? state_.spectrum.liveFrame[from] : 0;
    }
}

bool SpectrumCommands::TuneByTenthOfSpan(int direction)
{
    const double centre = Mhz(state_.spectrum.centreText);
    const double span = Mhz(state_.spectrum.endText) - Mhz(state_.spectrum.startText);
    // direction is a factor: with centre 100 and span 10, 1 tunes to 101 and -1 to 99.
    return rig_.Tuning().SetFrequency(NumberText::Frequency(centre + direction * span / 10));
}

// Takes effect with the next frame; processedFrame and the rings are not cleared here.
void SpectrumCommands::SetCalcMode(int mode)
{
    state_.spectrum.calcMode = mode;
}

void SpectrumCommands::SetPeakThreshold(int level)
{
    state_.spectrum.peakThreshold = level;
}

void SpectrumCommands::SetPeakTarget(bool main)
{
    state_.spectrum.peakMarkerPixel = SPECTRUM_WIDTH / 2;
    state_.spectrum.peakTunesMain = main;
}

void SpectrumCommands::TuneToPixel(int pixel)
{
    const double mhz = PixelToFrequency(pixel);
    if (state_.spectrum.peakTunesMain) {
        rig_.Tuning().SetFrequency(NumberText::Frequency(mhz));
    } else {
        // The offset is relative to the main frequency: a peak at 145.3 with the main band on
        // 145.0 gives 0.3.
        rig_.Tuning().SetOffsetFrequency(mhz - MainMhz(state_));
    }
}

// Finds the nearest peak on one side of the tuned pixel, passing over the one under the marker.
// From pixel 100 with peaks at 90, 105 and 130, up gives 105, or 130 when the marker is on 105;
// down gives 90. If none qualifies, the tuned pixel itself is returned, which is negative when it
// lies left of the frame.
int SpectrumCommands::NextPeak(const std::vector<int>& peaks, bool up) const
{
    const double tuned = state_.spectrum.peakTunesMain
                             ? MainMhz(state_)
                             : MainMhz(state_) + Mhz(state_.status.offsetFrequencyText);
    const int p0 = FrequencyToPixel(tuned);
    int chosen = p0;
    int bestDistance = SPECTRUM_WIDTH;
    for (const int p : peaks) {
        const int distance = up ? p - p0 : p0 - p;
        if (distance >= 1 && distance < bestDistance && p != state_.spectrum.peakMarkerPixel) {
            chosen = p;
            bestDistance = distance;
        }
    }
    return chosen;
}

// ---------------------------------------------------------------------------------------------
// Span and bounds
// ---------------------------------------------------------------------------------------------

namespace {

constexpr std::size_t kBoundReplyLength = 16; // letters, 11 characters, line end
constexpr std::size_t kBoundValueLength = 11;

std::string AskBound(RigLink& link, const char* command)
{
    link.WriteCommand(command);
    return link.ReadReply(kBoundReplyLength);
}

// A span as the receiver reports it: a plain decimal number above 0. Anything else ("1e999",
// "inf", 0) would leave the spectrum without a width.
bool IsSpanText(const std::string& text)
{
    if (text.find_first_not_of("0123456789. ") != std::string::npos) {
        return false;
    }
    const double span = NumberText::LeadingDecimal(text);
    return std::isfinite(span) && span > 0.0;
}

} // namespace

// Asks for the span, the upper edge and the centre, and works out the lower edge: an upper edge of
// 150 with a span of 10 gives 140. In states other than STATE_VFO nothing is asked, the stored
// texts stay and the result is true.
bool SpectrumCommands::GetBounds()
{
    if (state_.status.operatingState != STATE_VFO) {
        return true;
    }
    link_.PurgeInput();
    std::string reply = AskBound(link_, "FP\r");
    if (reply.size() != kBoundReplyLength) {
        link_.Flush("GetFFTBound TF");
        return false;
    }
    // A reply of the right length but without the letters gets one more try, after the line has
    // been flushed.
    if (reply.find("FP") == std::string::npos) {
        link_.Flush("GetFFTBound FP");
        reply = AskBound(link_, "FP\r");
        if (reply.empty()) {
            link_.Flush("GetFFTBound FP");
            return false;
        }
        if (reply.find("FP") == std::string::npos) {
            return false;
        }
    }
    const std::string spanText = Bytes(reply, reply.find("FP") + 2, kBoundValueLength);
    if (!IsSpanText(spanText)) {
        link_.Flush("GetFFTBound FP");
        return false;
    }
    // Stored after the check, so an unusable reply leaves the earlier span in place.
    state_.spectrum.spanText = spanText;
    const double span = NumberText::LeadingDecimal(state_.spectrum.spanText);

    link_.PurgeInput();
    reply = AskBound(link_, "EF\r");
    if (reply.size() != kBoundReplyLength) {
        link_.Flush("GetFFTBound EF");
        reply = AskBound(link_, "EF\r");
        if (reply.empty()) {
            link_.Flush("GetFFTBound EF");
            return false;
        }
    }
    state_.spectrum.endText = Bytes(reply, 2, kBoundValueLength);
    const double end = NumberText::LeadingDecimal(state_.spectrum.endText);
    double start = end - span;
    state_.spectrum.startText = NumberText::Frequency(start);

    // The centre reply is not checked: what it does not cover keeps the upper edge's bytes.
    link_.PurgeInput();
    const std::string centre = AskBound(link_, "CF\r");
    std::copy(centre.begin(), centre.begin() + std::min(centre.size(), reply.size()),
              reply.begin());
    if (centre.size() > reply.size()) {
        reply = centre;
    }
    state_.spectrum.centreText = Bytes(reply, 2, kBoundValueLength);

    if (start > end) {
        start = end - span / 2;
        state_.spectrum.startText = NumberText::Frequency(start);
    }
    return true;
}

bool SpectrumCommands::SetSpan(double mhz)
{
    link_.PurgeInput();
    const std::string text = NumberText::Frequency(mhz);
    link_.WriteCommand("FP" + text + "\r");
    // The requested span stands until GetBounds replaces it with the reported one; outside
    // STATE_VFO it remains.
    state_.spectrum.spanText = text;
    link_.ReadReply(3);
    GetBounds();
    return true;
}

// Unlike GetBounds, asks in any operating state and does not retry. An unusable reply yields the
// span kept earlier.
double SpectrumCommands::GetSpan()
{
    link_.PurgeInput();
    const std::string reply = AskBound(link_, "FP\r");
    if (reply.size() > 2 && IsSpanText(Bytes(reply, 2, kBoundValueLength))) {
        state_.spectrum.spanText = Bytes(reply, 2, kBoundValueLength);
    }
    return NumberText::LeadingDecimal(state_.spectrum.spanText);
}
