#pragma once

#include <algorithm>
#include <cstdint>

#include "panes/PanelLayout.h"

// Where the main view puts the band scope area and the list controls below it, the scales the
// band scope drawing uses, and the conversions between x and frequency (MHz). Made anew for each
// client size of the view; a zero size gives zero scales, and every conversion then yields 0.
class BandScopeGeometry
{
public:
    static constexpr int kPoints = 640;            // band scope points across the area
    static constexpr double kWaterfallShare = 0.9; // of the width the waterfall picture uses
    static constexpr double kBaselineShare = 0.9;

    // The list controls below the area, in view client coordinates.
    struct ControlPlaces
    {
        PanelRect tab;         // tab control 1097
        PanelRect columnLabel; // read-only edit 1152
        PanelRect filterCombo; // filter column combo 1150
        PanelRect filterEdit;  // filter text edit 1151
        PanelRect list;        // list control 1003
    };

    BandScopeGeometry() = default;
    BandScopeGeometry(int clientWidth, int clientHeight);

    int Width() const { return width_; }
    // {0, 0, W, H / 2} of the client area.
    const PanelRect& Area() const { return area_; }
    int AreaHeight() const { return area_.bottom; }
    // H - H / 2: the height the vertical scale and the baseline are taken from.
    int LowerHeight() const { return lowerHeight_; }
    double XScale() const { return xScale_; }
    double YScale() const { return yScale_; }
    // The y of level 0 and of the frequency labels.
    int Baseline() const { return baseline_; }

    // The combo's height is its own (a text line), not the design's drop-down height.
    ControlPlaces Controls(int comboHeight) const;

    // x of band scope point i, and y of a level above the baseline (or below y 0 for the sweep's
    // negative levels).
    int PointX(int point) const { return ToPixel(point * xScale_); }
    int LevelY(int originY, double level) const;

    // Pixels the 640 points span: the whole width, 0.9 of it while the waterfall is shown.
    double PlotWidth(bool waterfallShown) const;
    // The frequency under x between start S and end E; 0.0 when S = E or nothing is shown.
    double XToFrequency(int x, double startMhz, double endMhz, bool waterfallShown) const;
    // The same, snapped down to the main tuning step.
    double XToFrequencyHz(int x, double startMhz, double endMhz, double stepKhz,
                          bool waterfallShown) const;
    // x of a frequency in the span of that width around the main frequency; 0 for an empty span.
    int FrequencyToX(double mhz, double mainMhz, double spanMhz, bool waterfallShown) const;

    // A frequency rounded toward zero to a multiple of the step, through whole Hz. A step below
    // 1 Hz leaves the frequency unsnapped (apart from the whole Hz).
    static double SnapToStep(double mhz, double stepKhz);
    // Truncation toward zero, clamped to the int range; NaN gives 0.
    static int ToPixel(double value);
    static std::int64_t ToWholeHz(double value);

    bool operator==(const BandScopeGeometry&) const = default;

private:
    int width_ = 0;
    int clientHeight_ = 0;
    PanelRect area_;
    int lowerHeight_ = 0;
    double xScale_ = 0.0;
    double yScale_ = 0.0;
    int baseline_ = 0;
};
