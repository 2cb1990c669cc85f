// The band scope: frames and their processing by calculation mode, the peaks and the peak buttons,
// and the span with the bounds the receiver reports.
#include "receiver/BandScopeCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/NumberText.h"
#include "receiver/BandScopeFrameProcessor.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

// The state's arrays are passed straight to the processor by reference, so both sides must agree
// on these sizes.
static_assert(BAND_SCOPE_WIDTH == BandScopeFrameProcessor::kPixels);
static_assert(kBandScopeBins == BandScopeFrameProcessor::kBins);
static_assert(kBandScopeRingFrames == BandScopeFrameProcessor::kRingFrames);

using namespace rigcore;

namespace {

constexpr const char* kFramePrefix = "FD \r\n";
constexpr int kLevelByteOffset = 0x20;
constexpr int kRawBinWidth = BAND_SCOPE_WIDTH / kBandScopeBins;

double SpanMhz(const RigState& state)
{
    return Mhz(state.bandScope.spanText);
}

// Blanks the left end of a frame, where the window around the main frequency reaches below the
// lowest frequency.
void ZeroBelowLowest(const RigState& state, std::array<int, BAND_SCOPE_WIDTH>& frame)
{
    const int n = BandScopeFrameProcessor::PixelsBelowLowest(MainMhz(state), SpanMhz(state));
    std::fill_n(frame.begin(), n, 0);
}

} // namespace

BandScopeCommands::BandScopeCommands(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state)
{
}

bool BandScopeCommands::GetFrame()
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
        link_.PurgeInput();
        link_.CountFailedPoll();
        return false;
    }
    state_.link.failureCount = 0;
    // Taken before the level poll, so the centre stored below is the frequency the frame was
    // processed for. It is stored after ProcessFrame because that compares the previous centre
    // with the current frequency to notice a move.
    const double main = MainMhz(state_);
    ProcessFrame(reply);
    rig_.PollLevel();
    state_.bandScope.frameCentreMhz = main;
    return true;
}

void BandScopeCommands::ProcessFrame(const std::string& data)
{
    std::array<int, 2 * kBandScopeBins> bins{};
    for (int i = 0; i < kBandScopeBins; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // A level byte carries an offset of 0x20: 0x35 gives level 21. Bins that the data does not
        // reach become 0, so a short reply is not read past its end.
        bins[i] = at < data.size() ? static_cast<unsigned char>(data[at]) - kLevelByteOffset : 0;
    }
    // Repeating the last bin gives the interpolation a knot to the right of bin 159.
    std::fill(bins.begin() + kBandScopeBins, bins.end(), bins[kBandScopeBins - 1]);

    std::array<int, BAND_SCOPE_WIDTH> frame{};
    ResampleBandScope(bins, frame);
    state_.bandScope.liveFrame = frame;

    const double main = MainMhz(state_);
    switch (state_.bandScope.calcMode) {
    case -1:
        // Raw mode skips the interpolation: each bin fills kRawBinWidth neighbouring pixels with
        // the same level.
        for (int x = 0; x < BAND_SCOPE_WIDTH; ++x) {
            state_.bandScope.processedFrame[x] = bins[x / kRawBinWidth];
        }
        break;
    case 0:
        state_.bandScope.processedFrame = frame;
        break;
    case 1:
        // The previous processed frame is itself the memory of the hold, so each pixel can rise
        // here but not fall.
        for (int x = 0; x < BAND_SCOPE_WIDTH; ++x) {
            state_.bandScope.processedFrame[x] =
                std::max(state_.bandScope.processedFrame[x], frame[x]);
        }
        break;
    case 2:
        // After a move the older frames show other frequencies at the same pixels. Filling the
        // ring with the new frame makes the average start over instead of blending the two
        // windows.
        if (state_.bandScope.frameCentreMhz != main) {
            BandScopeFrameProcessor::Fill(state_.bandScope.averageRing, frame);
        }
        BandScopeFrameProcessor::StoreAndAverage(state_.bandScope.averageRing,
                                                 state_.bandScope.averageRingIndex, frame,
                                                 state_.bandScope.processedFrame);
        break;
    // An unknown mode leaves the processed frame as it was.
    default:
        break;
    }

    ZeroBelowLowest(state_, state_.bandScope.liveFrame);
    ZeroBelowLowest(state_, state_.bandScope.processedFrame);

    std::array<int, BAND_SCOPE_WIDTH> average{};
    // The peaks have a ring of their own, fed in every mode, so that noise in a single frame
    // counts for less. This ring is not refilled after a move, so the first frame at a new
    // frequency takes its peaks from the processed frame instead.
    BandScopeFrameProcessor::StoreAndAverage(state_.bandScope.peakRing,
                                             state_.bandScope.peakRingIndex, frame, average);
    state_.bandScope.peakList = FindPeaks(
        state_.bandScope.frameCentreMhz == main ? average : state_.bandScope.processedFrame);

    const std::vector<int> ordered = SortPeaksByLevel(state_.bandScope.peakList);
    // Holds the ranked peaks, then the extra 0, then -1 in the slots left over. Peaks at 40 and
    // 90, with 90 the stronger, give 90, 40, 0, -1 and so on, as far as there are slots.
    for (int i = 0; i < kPeakPixelCount; ++i) {
        state_.bandScope.peakPixels[i] = i < static_cast<int>(ordered.size()) ? ordered[i] : -1;
    }
}

void BandScopeCommands::ResampleBandScope(const std::array<int, 2 * kBandScopeBins>& input,
                                          std::array<int, BAND_SCOPE_WIDTH>& frame)
{
    BandScopeFrameProcessor::Resample(input, frame);
}

std::vector<int> BandScopeCommands::FindPeaks(const std::array<int, BAND_SCOPE_WIDTH>& frame) const
{
    return BandScopeFrameProcessor::FindPeaks(frame, state_.bandScope.peakThreshold);
}

std::vector<int> BandScopeCommands::SortPeaksByLevel(const std::vector<int>& peaks) const
{
    return BandScopeFrameProcessor::SortPeaksByLevel(peaks, state_.bandScope.processedFrame);
}

int BandScopeCommands::FrequencyToPixel(double mhz) const
{
    return BandScopeFrameProcessor::FrequencyToPixel(mhz, MainMhz(state_), SpanMhz(state_));
}

// Works from the edges that GetBounds stored, while FrequencyToPixel works from the main frequency
// and the span. The edges must therefore have been read for the window on display.
double BandScopeCommands::PixelToFrequency(int pixel) const
{
    return BandScopeFrameProcessor::PixelToFrequency(
        pixel, Mhz(state_.bandScope.startText), Mhz(state_.bandScope.endText),
        NumberText::LeadingDecimal(state_.mainBand.stepText));
}

void BandScopeCommands::ClearPeaks()
{
    // Both are reset together: the strongest-peak button reads the pixels, the up and down buttons
    // read the list.
    state_.bandScope.peakList.clear();
    state_.bandScope.peakPixels.fill(-1);
}

void BandScopeCommands::TuneToStrongestPeak()
{
    // With no peak the list's only entry is the extra 0, which is no place to tune to.
    if (state_.bandScope.peakList.empty() || state_.bandScope.peakPixels[0] < 0) {
        return;
    }
    TuneToPixel(state_.bandScope.peakPixels[0]);
    state_.bandScope.peakMarkerPixel = BAND_SCOPE_WIDTH / 2;
}

void BandScopeCommands::TuneToNextPeakUp()
{
    const std::vector<int> peaks = state_.bandScope.peakList;
    if (peaks.empty()) {
        return;
    }
    const int chosen = NextPeak(peaks, true);
    if (chosen < 0) {
        return; // the tuned frequency is outside the span and no peak lies above it
    }
    TuneToPixel(chosen);
    state_.bandScope.peakMarkerPixel = chosen;
}

void BandScopeCommands::TuneToNextPeakDown()
{
    const std::vector<int> peaks = state_.bandScope.peakList;
    if (peaks.empty()) {
        return;
    }
    const int chosen = NextPeak(peaks, false);
    // A tuned frequency outside the span has pixel -1, and no peak lies lower than that, so the
    // downward search ends here.
    if (chosen < 0) {
        return;
    }
    TuneToPixel(chosen);
}

void BandScopeCommands::ShiftBandScope()
{
    ZeroBelowLowest(state_, state_.bandScope.liveFrame);
    const double span = SpanMhz(state_);
    const double d = MainMhz(state_) - state_.bandScope.frameCentreMhz;
    // Up to a quarter of the span the last live frame is slid along without asking the receiver.
    // Beyond that too little of it would remain: with a span of 1 MHz, a move of 0.3 MHz fetches a
    // new frame.
    if (std::fabs(d) > span / 4) {
        GetFrame();
        return;
    }
    const double pixelMhz = span / BAND_SCOPE_WIDTH;
    // Moving up slides the picture left: with s = 10, pixel 0 takes live pixel 10 and the last ten
    // pixels become 0. A span without width gives no shift, which avoids a division by zero.
    const int s = pixelMhz > 0.0 ? CheckedInt(d / pixelMhz) : 0;
    for (int x = 0; x < BAND_SCOPE_WIDTH; ++x) {
        const int from = x + s;
        state_.bandScope.processedFrame[x] =
            from >= 0 && from < BAND_SCOPE_WIDTH ? state_.bandScope.liveFrame[from] : 0;
    }
}

bool BandScopeCommands::TuneByTenthOfSpan(int direction)
{
    // With edges at 144 and 146 MHz and the centre at 145, direction +1 tunes to 145.2 and -1 to
    // 144.8.
    const double centre = Mhz(state_.bandScope.centreText);
    const double span = Mhz(state_.bandScope.endText) - Mhz(state_.bandScope.startText);
    return rig_.Tuning().SetFrequency(NumberText::Frequency(centre + direction * span / 10));
}

void BandScopeCommands::SetCalcMode(int mode)
{
    // The processed frame is kept, so MAX hold starts from the levels the previous mode left
    // there.
    state_.bandScope.calcMode = mode;
}

void BandScopeCommands::SetPeakThreshold(int level)
{
    // Takes effect with the next processed frame; the peaks already found are not filtered again.
    state_.bandScope.peakThreshold = level;
}

void BandScopeCommands::SetPeakTarget(bool main)
{
    state_.bandScope.peakMarkerPixel = BAND_SCOPE_WIDTH / 2;
    state_.bandScope.peakTunesMain = main;
}

// The offset is sent as the signed distance from the main frequency: a peak at 145.3 MHz with the
// main band on 145.0 gives +0.3.
void BandScopeCommands::TuneToPixel(int pixel)
{
    const double mhz = PixelToFrequency(pixel);
    if (state_.bandScope.peakTunesMain) {
        rig_.Tuning().SetFrequency(NumberText::Frequency(mhz));
    } else {
        rig_.Tuning().SetOffsetFrequency(mhz - MainMhz(state_));
    }
}

// The marked peak is passed over so that repeated presses move on. From pixel 100 with peaks at
// 80, 120 and 150 and the marker on 120, up gives 150 and down gives 80. From outside the span the
// start is -1, so an upward search begins at the left edge.
int BandScopeCommands::NextPeak(const std::vector<int>& peaks, bool up) const
{
    const double tuned = state_.bandScope.peakTunesMain
                             ? MainMhz(state_)
                             : MainMhz(state_) + Mhz(state_.status.offsetFrequencyText);
    const int p0 = FrequencyToPixel(tuned);
    int chosen = p0;
    int bestDistance = BAND_SCOPE_WIDTH;
    for (const int p : peaks) {
        const int distance = up ? p - p0 : p0 - p;
        if (distance >= 1 && distance < bestDistance && p != state_.bandScope.peakMarkerPixel) {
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
// "inf", 0) would leave the band scope without a width.
bool IsSpanText(const std::string& text)
{
    if (text.find_first_not_of("0123456789. ") != std::string::npos) {
        return false;
    }
    // The character test still lets through blanks and repeated dots, so the parsed number has to
    // be checked as well.
    const double span = Mhz(text);
    return std::isfinite(span) && span > 0.0;
}

} // namespace

// Reads span, upper edge and centre in turn and stores each as it arrives, so a failure partway
// keeps the values already read. The lower edge is not asked for: an upper edge of 146 MHz and a
// span of 2 give 144.
bool BandScopeCommands::GetBounds()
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
    // A reply of full length without the letters does not answer this question, so the line is
    // flushed and the question repeated once.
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
    // The value is taken from behind the letters wherever they stand, so stray bytes before them
    // do not shift it.
    const std::string spanText = Bytes(reply, reply.find("FP") + 2, kBoundValueLength);
    // Tested before it is stored, so a bad reply leaves the last good span in use.
    if (!IsSpanText(spanText)) {
        link_.Flush("GetFFTBound FP");
        return false;
    }
    state_.bandScope.spanText = spanText;
    const double span = Mhz(state_.bandScope.spanText);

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
    state_.bandScope.endText = Bytes(reply, 2, kBoundValueLength);
    const double end = Mhz(state_.bandScope.endText);
    double start = end - span;
    state_.bandScope.startText = NumberText::Frequency(start);

    // The centre reply is not checked: what it does not cover keeps the upper edge's bytes.
    link_.PurgeInput();
    const std::string centre = AskBound(link_, "CF\r");
    std::copy(centre.begin(), centre.begin() + std::min(centre.size(), reply.size()),
              reply.begin());
    if (centre.size() > reply.size()) {
        reply = centre;
    }
    state_.bandScope.centreText = Bytes(reply, 2, kBoundValueLength);

    if (start > end) {
        start = end - span / 2;
        state_.bandScope.startText = NumberText::Frequency(start);
    }
    return true;
}

bool BandScopeCommands::SetSpan(double mhz)
{
    link_.PurgeInput();
    const std::string text = NumberText::Frequency(mhz);
    link_.WriteCommand("FP" + text + "\r");
    // The requested span is stored first. In VFO state GetBounds then replaces it with the one the
    // receiver reports; in other states the request stands.
    state_.bandScope.spanText = text;
    link_.ReadReply(3);
    GetBounds();
    return true;
}

// Falls back on the last stored span when the reply is too short or holds no usable number.
double BandScopeCommands::GetSpan()
{
    link_.PurgeInput();
    const std::string reply = AskBound(link_, "FP\r");
    if (reply.size() > 2 && IsSpanText(Bytes(reply, 2, kBoundValueLength))) {
        state_.bandScope.spanText = Bytes(reply, 2, kBoundValueLength);
    }
    return Mhz(state_.bandScope.spanText);
}
