/*
 * Turns a level into an opaque colour by scaling it to 1280 steps and splitting the step into a
 * ramp number and a position in that ramp. NaN and levels off the scale are answered before the
 * split.
 */
#include "panes/WaterfallColor.h"

#include <cmath>

namespace {

constexpr std::uint32_t Rgb(int r, int g, int b)
{
    return 0xff000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

constexpr double kSteps = 1280.0; // five ramps of 256

} // namespace

std::uint32_t WaterfallColor(double v)
{
    // Compared as a double first: the int conversion must not overflow.
    const double scaled = v * kSteps;
    if (std::isnan(scaled) || scaled <= -1.0) {
        return Rgb(0, 0, 0);
    }
    if (scaled >= kSteps) {
        return Rgb(255, 0, 0);
    }
    // For v = 0.5, n is 640: ramp 2 at position 128, which gives Rgb(0, 255, 127).
    const int n = static_cast<int>(scaled);
    const int r = n % 256;
    switch (n / 256) {
    case 0:
        return Rgb(0, 0, r);
    case 1:
        return Rgb(0, r, 255);
    case 2:
        return Rgb(0, 255, 255 - r);
    case 3:
        return Rgb(r, 255, 0);
    default:
        return Rgb(255, 255 - r, 0);
    }
}
