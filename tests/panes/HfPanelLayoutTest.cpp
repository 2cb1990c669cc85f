/*
 * Checks the HF panel's geometry at design size and after resizing: the first two frequency digit
 * fields stay empty, and a click just left of the tens of MHz hits nothing.
 */
#include <gtest/gtest.h>

#include <utility>

#include "panes/PanelLayout.h"
#include "tests/common/PanelLayouts.h"

namespace {

TEST(HfPanelLayoutTest, TwoIntegerDigitsAtDesignSizeAndAfterEveryResize)
{
    PanelLayout layout = HfDesign();
    EXPECT_EQ(layout.Field(FIELD_FREQUENCY), (PanelRect{110, 15, 110, 15}));
    EXPECT_EQ(layout.Field(FIELD_ENTRY), (PanelRect{110, 45, 110, 25}));
    EXPECT_EQ(layout.Field(FIELD_OFFSET_MARK), (PanelRect{400, 22, 426, 52}));
    EXPECT_EQ(layout.Field(kTensOfMhz), (PanelRect{140, 15, 155, 45}));
    for (const auto& [width, height] : {std::pair{432, 224}, {864, 224}, {300, 150}}) {
        SCOPED_TRACE(width);
        // The first pass checks the layout as built, without Resize, so the design and the resized
        // sizes meet the same rules.
        if (width != 432) {
            layout.Resize(width, height, FixedMeasure);
        }
        EXPECT_EQ(layout.Field(FIELD_FREQ_DIGIT_FIRST), PanelRect{});
        EXPECT_EQ(layout.Field(FIELD_FREQ_DIGIT_FIRST + 1), PanelRect{});
        // Never hit where the main panel has its thousands of MHz.
        const PanelRect& tens = layout.Field(kTensOfMhz);
        // The left edge belongs to the field: one pixel before it gives 0, the edge itself gives
        // kTensOfMhz.
        EXPECT_EQ(layout.HitTest(tens.left - 1, tens.top + 1), 0);
        EXPECT_EQ(layout.HitTest(tens.left, tens.top + 1), kTensOfMhz);
    }
    // The step label is measured without its colon.
    const int f0 = layout.FontHeight(0);
    EXPECT_EQ(layout.Field(FIELD_STEP_LABEL).Width(), FixedMeasure(f0, "STEP").width);
}

} // namespace
