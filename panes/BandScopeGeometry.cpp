/*
 * Splits the view's client area into an upper drawing area and the controls below it, and converts
 * between pixels, levels and frequencies. The constructor derives the scales once from the client
 * size, and the conversions only read them, so a new size needs a new object. Pixel and whole-Hz
 * results pass through two clamping helpers, which keep extreme or NaN input from reaching an
 * undefined cast.
 */
#include "panes/BandScopeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

BandScopeGeometry::BandScopeGeometry(int clientWidth, int clientHeight)
    : width_(std::max(0, clientWidth)), clientHeight_(std::max(0, clientHeight))
{
    // An odd height gives its spare pixel to the lower part: 601 splits into 300 and 301.
    const int middle = clientHeight_ / 2;
    area_ = PanelRect{0, 0, width_, middle};
    lowerHeight_ = clientHeight_ - middle;
    // The factor is 1/128, so a level of 128 spans the whole lower height.
    yScale_ = lowerHeight_ * 0.0078125;
    baseline_ = static_cast<int>(lowerHeight_ * kBaselineShare);
    xScale_ = width_ / static_cast<double>(kPoints);
}

BandScopeGeometry::ControlPlaces BandScopeGeometry::Controls(int comboHeight) const
{
    const int w = width_;
    const int h = clientHeight_;
    const int m = area_.bottom;
    const auto place = [](int x, int y, int width, int height) {
        return PanelRect{x, y, x + width, y + height};
    };
    ControlPlaces places;
    places.tab = place(0, m, w, 40);
    places.columnLabel = place(5, m + 48, 35, 20);
    places.filterCombo = place(40, m + 45, 110, comboHeight);
    places.filterEdit = place(170, m + 45, 250, 20);
    places.list = place(5, m + 70, w - 15, h - 5 - (m + 70));
    return places;
}

double BandScopeGeometry::PlotWidth(bool waterfallShown) const
{
    // At a width of 1280 this is 1280 pixels, or 1152 with the waterfall shown.
    const double full = kPoints * xScale_;
    return waterfallShown ? full * kWaterfallShare : full;
}

double BandScopeGeometry::XToFrequency(int x, double startMhz, double endMhz,
                                       bool waterfallShown) const
{
    const double w = PlotWidth(waterfallShown);
    if (startMhz == endMhz || w <= 0.0) {
        return 0.0;
    }
    // x is not clamped, so a position right of the plot width gives a frequency beyond endMhz.
    return startMhz + (endMhz - startMhz) / w * x;
}

double BandScopeGeometry::XToFrequencyHz(int x, double startMhz, double endMhz, double stepKhz,
                                         bool waterfallShown) const
{
    if (startMhz == endMhz) {
        return 0.0;
    }
    return SnapToStep(XToFrequency(x, startMhz, endMhz, waterfallShown), stepKhz);
}

int BandScopeGeometry::FrequencyToX(double mhz, double mainMhz, double spanMhz,
                                    bool waterfallShown) const
{
    const double left = mainMhz - spanMhz * 0.5;
    const double right = mainMhz + spanMhz * 0.5;
    if (left == right) {
        return 0;
    }
    return ToPixel((mhz - left) / (right - left) * PlotWidth(waterfallShown));
}

double BandScopeGeometry::SnapToStep(double mhz, double stepKhz)
{
    const std::int64_t hz = ToWholeHz(mhz * 1000000.0);
    const std::int64_t stepHz = ToWholeHz(stepKhz * 1000.0);
    // Also keeps the modulo below from dividing by zero.
    if (stepHz <= 0) {
        return static_cast<double>(hz) / 1000000.0;
    }
    // With a 12.5 kHz step, 145.0301 MHz leaves a remainder of about 5100 Hz and becomes 145.025
    // MHz.
    return static_cast<double>(hz - hz % stepHz) / 1000000.0;
}

int BandScopeGeometry::LevelY(int originY, double level) const
{
    // An absurd level gives a pixel at the int range's edge; the subtraction must not leave it.
    const std::int64_t y = std::int64_t{originY} - ToPixel(level * yScale_);
    return static_cast<int>(std::clamp<std::int64_t>(y, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int BandScopeGeometry::ToPixel(double value)
{
    // NaN must be caught first, because std::clamp would pass it through to the cast.
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kMin, kMax));
}

std::int64_t BandScopeGeometry::ToWholeHz(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // Within what a double holds exactly; far beyond any receiver's range.
    constexpr double kLimit = 9.0e15;
    return static_cast<std::int64_t>(std::clamp(value, -kLimit, kLimit));
}
