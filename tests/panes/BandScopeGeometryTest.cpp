/*
 * Pins the arithmetic that lays out the band scope and converts between pixels and frequencies. A
 * BandScopeGeometry is built from a client width and height, and its scales, control places and
 * conversions all follow from that size, so no window is needed. The conversions take the
 * frequency range with each call, and the edge cases expect a defined number for zero sizes, empty
 * spans, NaN and huge values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panes/BandScopeGeometry.h"
#include "panes/PanelLayout.h"

namespace {

TEST(BandScopeGeometryTest, AreaScalesAndBaselineFollowTheClientSize)
{
    struct Case
    {
        const char* name;
        int w, h;
        // Heights of the upper and lower halves, which add up to h: 801 splits into 400 and 401.
        int area, lower;
        // The expected factors are the width over 640 and the lower height over 128, so 1001 x 801
        // gives 1001/640 = 1.5640625 and 401/128 = 3.1328125.
        double xScale, yScale;
        int baseline;
    };
    const Case cases[] = {
        {"640 x 600: halves of 300, one pixel per point", 640, 600, 300, 300, 1.0, 2.34375, 270},
        {"1001 x 801: the odd pixel goes to the lower half", 1001, 801, 400, 401, 1.5640625,
         3.1328125, 360},
        {"0 x 0: nothing to draw, all zero", 0, 0, 0, 0, 0.0, 0.0, 0},
    };
    for (const Case& c : cases) {
        const BandScopeGeometry g(c.w, c.h);
        EXPECT_EQ(g.Area(), (PanelRect{0, 0, c.w, c.area})) << c.name;
        EXPECT_EQ(g.LowerHeight(), c.lower) << c.name;
        EXPECT_DOUBLE_EQ(g.XScale(), c.xScale) << c.name;
        EXPECT_DOUBLE_EQ(g.YScale(), c.yScale) << c.name;
        // The expected baseline lies at nine tenths of the upper half, 270 of 300 and 360 of 400.
        EXPECT_EQ(g.Baseline(), c.baseline) << c.name;
    }
}

TEST(BandScopeGeometryTest, ControlsBelowTheArea)
{
    // Rectangles read left, top, right, bottom. The 24 passed in equals the combo's height, 345 to
    // 369, and the list starts one pixel below it.
    const BandScopeGeometry::ControlPlaces p = BandScopeGeometry(640, 600).Controls(24);
    EXPECT_EQ(p.tab, (PanelRect{0, 300, 640, 340}));
    EXPECT_EQ(p.columnLabel, (PanelRect{5, 348, 40, 368}));
    EXPECT_EQ(p.filterCombo, (PanelRect{40, 345, 150, 369}));
    EXPECT_EQ(p.filterEdit, (PanelRect{170, 345, 420, 365}));
    EXPECT_EQ(p.list, (PanelRect{5, 370, 630, 595}));
}

TEST(BandScopeGeometryTest, ConversionsBetweenXAndFrequency)
{
    // S 144, E 146, main 145 with a span of 2, a step of 12.5 kHz, 640 pixels wide.
    const BandScopeGeometry g(640, 600);
    // A zero-sized geometry, to show that the conversions return 0 where dividing by the width
    // would fail.
    const BandScopeGeometry none(0, 0);
    struct Case
    {
        const char* name;
        double got;
        double expected;
    };
    // On the trace x 481 is 144 + 2 * 481 / 640 = 145.503125. The step is in kHz but both
    // functions return MHz: 145.503125 holds 11640.25 steps of 0.0125, cut to 11640, which gives
    // 145.5.
    const Case cases[] = {
        {"x 160 on the trace", g.XToFrequency(160, 144, 146, false), 144.5},
        {"x 481 on the trace", g.XToFrequency(481, 144, 146, false), 145.503125},
        {"x 481 snapped to 12.5 kHz", g.XToFrequencyHz(481, 144, 146, 12.5, false), 145.5},
        {"x 144 under the waterfall: 0.9 of the width", g.XToFrequency(144, 144, 146, true), 144.5},
        {"snapping rounds toward zero", g.XToFrequencyHz(479, 144, 146, 12.5, false), 145.4875},
        {"equal start and end give 0", g.XToFrequency(160, 145, 145, false), 0.0},
        {"equal start and end give 0 snapped too", g.XToFrequencyHz(160, 145, 145, 12.5, false),
         0.0},
        {"no width gives 0", none.XToFrequency(160, 144, 146, false), 0.0},
        {"a zero step does not snap", g.XToFrequencyHz(481, 144, 146, 0.0, false), 145.503125},
        {"an empty step text reads as zero step", BandScopeGeometry::SnapToStep(145.503125, 0.0),
         145.503125},
    };
    for (const Case& c : cases) {
        // A tolerance is needed because steps such as 0.0125 have no exact binary form.
        EXPECT_NEAR(c.got, c.expected, 1e-9) << c.name;
    }

    struct XCase
    {
        const char* name;
        int got;
        int expected;
    };
    // FrequencyToX takes the centre and the span instead of start and end: 145.5 lies three
    // quarters along 144 to 146, so 480 of 640 pixels, or 432 of the 576 used under the waterfall.
    // The clamp has to come before the conversion to int, which is undefined for a double out of
    // range, and the origin must not be subtracted in int either, since -10 minus the largest int
    // overflows.
    const XCase xCases[] = {
        {"145.5 on the trace", g.FrequencyToX(145.5, 145, 2, false), 480},
        {"145.5 under the waterfall", g.FrequencyToX(145.5, 145, 2, true), 432},
        {"an empty span gives x 0", g.FrequencyToX(145.5, 145, 0, false), 0},
        {"no width gives x 0", none.FrequencyToX(145.5, 145, 2, false), 0},
        {"far outside the span is clamped, not overflowed", g.FrequencyToX(1e300, 145, 2, false),
         std::numeric_limits<int>::max()},
        {"NaN gives 0", g.FrequencyToX(std::nan(""), 145, 2, false), 0},
        {"a level's y is its pixels above the origin", g.LevelY(200, 10),
         200 - static_cast<int>(10 * g.YScale())},
        {"an absurd level is clamped, not overflowed", g.LevelY(100, -1e300),
         std::numeric_limits<int>::max()},
        {"an absurd level above a negative origin", g.LevelY(-10, 1e300),
         std::numeric_limits<int>::min()},
    };
    for (const XCase& c : xCases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
}

} // namespace
