/*
 * Checks the geometry of the main panel: field rectangles and font heights at the design size, the
 * mapping from a point to a field, and the recalculation when the window is resized. InitDesign
 * has to come first, since it lays down the design rectangles that each Resize starts from. Text
 * widths come from FixedMeasure, so the expected pixels do not depend on the fonts of the machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "panes/PanelLayout.h"
#include "tests/common/PanelLayouts.h"

namespace {

PanelLayout Design()
{
    PanelLayout layout;
    layout.InitDesign(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight);
    return layout;
}

// Digit cells touch each other except at the decimal point: the fourth frequency digit ends at 173
// and the fifth starts at 180.
TEST(MainPanelLayoutTest, DesignCellsAndCorners)
{
    const PanelLayout layout = Design();
    const std::pair<int, PanelRect> cases[] = {
        {FIELD_CLIENT, {0, 0, 432, 224}},
        {FIELD_FREQ_DIGIT_FIRST, {113, 15, 128, 45}},
        {FIELD_FREQ_DIGIT_FIRST + 3, {158, 15, 173, 45}},
        {FIELD_FREQ_DIGIT_FIRST + 4, {180, 15, 195, 45}}, // after the point
        {FIELD_FREQ_DIGIT_LAST, {255, 15, 270, 45}},
        {FIELD_STEP_DIGIT_FIRST, {355, 65, 365, 85}},
        {FIELD_STEP_DIGIT_FIRST + 3, {390, 65, 400, 85}},
        {FIELD_STEP_DIGIT_LAST, {410, 65, 420, 85}},
        {FIELD_IF_BAND_HIT, {185, 65, 260, 85}},
        {FIELD_GRIP, {412, 204, 432, 224}},
    };
    for (const auto& [field, rect] : cases) {
        EXPECT_EQ(layout.Field(field), rect) << field;
        // Until the first resize the working rectangles and the design rectangles are equal.
        EXPECT_EQ(layout.designRects[field], rect) << field;
    }
    EXPECT_EQ(layout.fontHeights, PanelLayout::kTemplateHeights);
}

// A right edge no longer belongs to its field: x = 127 hits the first digit and 128 the second,
// while 419 hits the last step digit and 420 nothing. The result 0 covers empty space as well as
// labels that do not react to the mouse.
TEST(MainPanelLayoutTest, HitTestReportsOnlyFieldsSixToThirty)
{
    const PanelLayout layout = Design();
    const struct
    {
        int x;
        int y;
        int field;
    } cases[] = {
        {200, 70, FIELD_IF_BAND_HIT}, // never 23: 20 comes first
        {310, 70, 0},                 // the STEP label
        {10, 90, 0},                  // the AF label
        {90, 90, 0},                  // the SQL label
        {113, 15, FIELD_FREQ_DIGIT_FIRST},
        {127, 44, FIELD_FREQ_DIGIT_FIRST},
        {128, 15, FIELD_FREQ_DIGIT_FIRST + 1},
        {175, 20, 0}, // the decimal point
        {110, 20, 0}, // field 21 is empty
        {360, 30, FIELD_STEP_SYMBOL},
        {410, 30, FIELD_OFFSET_MARK},
        {40, 90, FIELD_AF_DIGITS},
        {130, 90, FIELD_SQUELCH_DIGITS},
        {419, 84, FIELD_STEP_DIGIT_LAST},
        {420, 84, 0},
        {420, 220, 0}, // the grip
        {-1, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout.HitTest(c.x, c.y), c.field) << c.x << "," << c.y;
    }
}

// Positions double, but fonts follow the smaller factor, here 1, so digit cells are rebuilt from
// the text width instead of being stretched. The fifth digit starts at 226 + 4 * 15 for the digits
// + 15 for the point = 301.
TEST(MainPanelLayoutTest, DoubleWidthSpreadsPositionsAndKeepsFonts)
{
    PanelLayout layout = Design();
    layout.Resize(864, 224, FixedMeasure);
    EXPECT_DOUBLE_EQ(layout.scaleX, 2.0);
    EXPECT_DOUBLE_EQ(layout.scaleY, 1.0);
    EXPECT_EQ(layout.fontHeights, PanelLayout::kTemplateHeights);
    const std::pair<int, PanelRect> cases[] = {
        {FIELD_CLIENT, {0, 0, 864, 224}},
        {FIELD_GRIP, {844, 204, 864, 224}},
        {FIELD_STATE_COLUMN, {10, 5, 10, 5}},
        {FIELD_STEP_SYMBOL, {700, 15, 792, 61}},
        {FIELD_OFFSET_MARK, {800, 22, 852, 48}},
        // F1 (30) digits of 15 from field 1 at 226; the point takes a cell's width.
        {FIELD_FREQ_DIGIT_FIRST, {226, 15, 241, 45}},
        {FIELD_FREQ_DIGIT_FIRST + 3, {271, 15, 286, 45}},
        {FIELD_FREQ_DIGIT_FIRST + 4, {301, 15, 316, 45}},
        {FIELD_FREQ_DIGIT_LAST, {376, 15, 391, 45}},
        // F0 (20) step digits of 10 after "STEP:" from field 4 at 610.
        {FIELD_STEP_DIGIT_FIRST, {660, 65, 670, 85}},
        {FIELD_STEP_DIGIT_FIRST + 3, {700, 65, 710, 85}},
        {FIELD_STEP_DIGIT_LAST, {720, 65, 730, 85}},
        // Labels shrink to their text.
        {FIELD_STEP_LABEL, {610, 65, 660, 85}},
        {FIELD_AF, {10, 85, 40, 105}},
        {FIELD_MODE, {10, 65, 50, 85}},
        {FIELD_IF_BAND, {370, 65, 440, 85}},
        {FIELD_IF_BAND_HIT, {370, 65, 440, 85}},
        {FIELD_ATTENUATOR, {370, 85, 630, 105}},
        {FIELD_AF_DIGITS, {40, 85, 70, 105}},
        {FIELD_SQUELCH_DIGITS, {200, 85, 230, 105}},
    };
    for (const auto& [field, rect] : cases) {
        EXPECT_EQ(layout.Field(field), rect) << field;
    }
    // The design stays for the next resize.
    EXPECT_EQ(layout.designRects[FIELD_STEP_SYMBOL], (PanelRect{350, 15, 396, 61}));
}

// A face wider than the design's must not push the step's "k" past the right edge.
TEST(MainPanelLayoutTest, StepTextStaysInsideThePanelInAWideFace)
{
    PanelLayout layout = Design();
    layout.Resize(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight, FixedMeasure);
    // "STEP:000.000k" is 13 characters of 10 pixels: it ends 3 pixels before the edge.
    const PanelRect label = layout.Field(FIELD_STEP_LABEL);
    // From its design position of 305 the text would end at 435, past the width of 432, so the
    // label moves left to 299.
    EXPECT_EQ(label.left + 130, PanelLayout::kDesignWidth - 3);
    EXPECT_EQ(label.right, label.left + 50) << "the label keeps the extent of \"STEP:\"";
    EXPECT_EQ(layout.Field(FIELD_STEP_DIGIT_FIRST).left, label.right)
        << "the digits follow the label";
    // Five label characters and the seven of 000.000 take 120 pixels; the remaining 10 belong to
    // the "k".
    EXPECT_EQ(layout.Field(FIELD_STEP_DIGIT_LAST).right, label.left + 120);
}

// Fonts take the factor 0.5, so the height of 30 becomes 15. Halves round up: the top edge 15 *
// 0.5 = 7.5 gives 8, and the bottom edge 61 * 0.5 = 30.5 gives 31.
TEST(MainPanelLayoutTest, ScalingRoundsAndFontsFollowTheSmallerFactor)
{
    PanelLayout layout = Design();
    layout.Resize(648, 112, FixedMeasure); // 1.5 wide, 0.5 high
    EXPECT_EQ(layout.fontHeights,
              (std::array<int, kPanelFontCount>{10, 15, 7, 9, 5, 10, 10, 10, 10, 10}));
    EXPECT_EQ(layout.Field(FIELD_STEP_SYMBOL), (PanelRect{525, 8, 594, 31})); // 7.5 -> 8
    EXPECT_EQ(layout.Field(FIELD_MEMORY_BLOCK), (PanelRect{8, 53, 8, 53}));
}

TEST(MainPanelLayoutTest, MinimisedOrTinyWindowKeepsUsableLayout)
{
    PanelLayout layout = Design();
    layout.Resize(864, 448, FixedMeasure);
    // Taken at twice the design size, so that falling back to the design instead of keeping the
    // last layout would be noticed.
    const PanelLayout before = layout;
    layout.Resize(0, 0, FixedMeasure);
    EXPECT_EQ(layout.fieldRects, before.fieldRects);
    EXPECT_EQ(layout.fontHeights, before.fontHeights);
    // One zero dimension is enough to ignore the resize.
    layout.Resize(432, 0, FixedMeasure);
    EXPECT_EQ(layout.fieldRects, before.fieldRects);

    // The smaller factor is 4 / 224, about 0.018. A font height of 20 would round to 0 with it, so
    // heights are held at 1 or more.
    layout.Resize(8, 4, FixedMeasure);
    for (int h : layout.fontHeights) {
        EXPECT_GE(h, 1);
    }
}

} // namespace
