#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "receiver/RigLink.h"
#include "receiver/RigState.h"

class RigCore;

// The band scope: the receiver's frames, processed by the calculation mode, their peaks and the
// peak buttons, the frequency scale of the display, and the span with the bounds the receiver
// reports for it.
class BandScopeCommands
{
public:
    BandScopeCommands(RigCore& rig, RigLink& link, RigState& state);
    BandScopeCommands(const BandScopeCommands&) = delete;
    BandScopeCommands& operator=(const BandScopeCommands&) = delete;

    static constexpr std::size_t kFrameReplyLength = 168;

    // One "FD" frame, resampled and processed by the calculation mode, its peaks found; then
    // the level poll. False when skipped (search, scan and RAPIX states) or without a valid
    // frame.
    bool GetFrame();
    // 320 levels (the 160 bins, then the last one repeated) to BAND_SCOPE_WIDTH pixels.
    static void ResampleBandScope(const std::array<int, 2 * kBandScopeBins>& input,
                                  std::array<int, BAND_SCOPE_WIDTH>& frame);
    // Everything GetFrame does with a good frame's bytes after "FD \r\n", up to the peak pixels.
    void ProcessFrame(const std::string& data);
    // Peak pixels of a frame, left to right, whose level exceeds the peak threshold.
    std::vector<int> FindPeaks(const std::array<int, BAND_SCOPE_WIDTH>& frame) const;
    // The peaks by their level in the processed frame, strongest first, then one extra entry 0.
    std::vector<int> SortPeaksByLevel(const std::vector<int>& peaks) const;
    // Pixel of a frequency in the displayed span around the main frequency; -1 outside.
    int FrequencyToPixel(double mhz) const;
    // Frequency of a pixel between the span's edges, a multiple of the main tuning step.
    double PixelToFrequency(int pixel) const;
    // Moves the band scope window after a step.
    void ShiftBandScope();
    // Tunes a tenth of the displayed span away from its centre: +1 up, -1 down.
    bool TuneByTenthOfSpan(int direction);

    // The calculation mode (0 off, 1 MAX hold, 2 average); the program's own.
    void SetCalcMode(int mode);
    // The band scope shows the receiver's bins as they come (calculation mode -1).
    void ShowRawBins() { SetCalcMode(-1); }
    // The level a peak must exceed.
    void SetPeakThreshold(int level);
    // The peak buttons tune the main frequency (true) or the offset; the marker goes back to
    // the centre.
    void SetPeakTarget(bool main);
    // No peak found: the peaks of a connection that ended are not those of the next one.
    void ClearPeaks();
    // The peak buttons: tune to a peak. Without a peak nothing is sent.
    void TuneToStrongestPeak();
    void TuneToNextPeakUp();
    void TuneToNextPeakDown();

    // Reads span, upper edge and centre in VFO state; true elsewhere without sending.
    bool GetBounds();
    bool SetSpan(double mhz);
    double GetSpan();

private:
    void TuneToPixel(int pixel);
    // The nearest peak above (or below) the tuned frequency that is not the marked one; the
    // tuned pixel itself when there is none.
    int NextPeak(const std::vector<int>& peaks, bool up) const;

    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
};
