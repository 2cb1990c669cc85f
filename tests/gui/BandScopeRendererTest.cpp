/*
 * Checks what the band scope would draw without painting it. BandScopeRenderer::Compose turns
 * receiver state, settings and a geometry into a BandScopePicture, and the tests compare its
 * ordered items and trace points with exact pixels, texts and colours. The fixture starts from one
 * receiver state, which each test changes through RigStatePreset before composing again. Those
 * changes pile up within a test, so the order of its steps matters. Layout choice, grid lines and
 * colour scale are also checked directly through the renderer's static functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panes/BandScopeGeometry.h"
#include "panes/BandScopeRenderer.h"
#include "panes/WaterfallColor.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/BandScopeAt145.h"
#include "tests/gui/GuiTestApp.h"

namespace {

TEST(BandScopeRendererTest, LayoutByConnectionStateAndChoice)
{
    struct Case
    {
        const char* name;
        bool connected;
        int state;
        bool waterfall;
        BandScopeLayout layout;
    };
    // The SEARCH and RAPIX channel scan rows ask for the waterfall and still get NoData and Sweep:
    // there the receiver state outranks the user's choice. A missing connection outranks the state
    // in the same way.
    const Case cases[] = {
        {"disconnected", false, STATE_VFO, false, BandScopeLayout::NoConnect},
        {"VFO, trace", true, STATE_VFO, false, BandScopeLayout::BandScope},
        {"MEMORY, waterfall", true, STATE_MEMORY, true, BandScopeLayout::Waterfall},
        {"SEARCH", true, STATE_SEARCH, true, BandScopeLayout::NoData},
        {"SCAN", true, STATE_SCAN, false, BandScopeLayout::NoData},
        {"RAPIX", true, STATE_RAPIX, false, BandScopeLayout::Sweep},
        {"RAPIX channel scan", true, STATE_RAPIX_SCAN, true, BandScopeLayout::Sweep},
        {"S.SCAN shows nothing", true, STATE_SSCAN, false, BandScopeLayout::Black},
    };
    RigCore rig;
    // All rows share one rig, so each must write both fields; a row that skipped one would inherit
    // it from the row before.
    for (const Case& c : cases) {
        RigStatePreset::Of(rig).link.connected = c.connected;
        RigStatePreset::Of(rig).status.operatingState = c.state;
        EXPECT_EQ(BandScopeRenderer::LayoutOf(rig, c.waterfall), c.layout) << c.name;
    }
}

using Kind = BandScopePicture::Kind;

// Keeps drawing order but drops the other kinds, so an index here is not an item index: in the
// trace layout the mark "1" is item 7 but text 4.
std::vector<std::string> Texts(const BandScopePicture& picture)
{
    std::vector<std::string> texts;
    for (const BandScopePicture::Item& item : picture.Items()) {
        if (item.kind == Kind::Text) {
            texts.push_back(item.Text());
        }
    }
    return texts;
}

// A connected receiver in VFO at 145 MHz, showing 144 to 146 MHz with a 12.5 kHz step.
class BandScopeComposeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RigStatePreset::Of(rig).link.connected = true;
        RigStatePreset::Of(rig).status.operatingState = STATE_VFO;
        ShowBandScopeAt145Mhz(rig);
        RigStatePreset::Of(rig).mainBand.stepText = "012.500";
        // A flat floor of level 10, so that pixels a test does not touch have a known height in
        // the trace.
        RigStatePreset::Of(rig).bandScope.processedFrame.fill(10);
    }

    // Two peaks found: pixel 200 at level 100 and pixel 400 at 60; the ordered list ends in
    // the extra 0, then -1.
    void TwoPeaks()
    {
        RigStatePreset::Of(rig).bandScope.processedFrame[200] = 100;
        RigStatePreset::Of(rig).bandScope.processedFrame[400] = 60;
        RigStatePreset::Of(rig).bandScope.peakList = {200, 400};
        RigStatePreset::Of(rig).bandScope.peakPixels.fill(-1);
        RigStatePreset::Of(rig).bandScope.peakPixels[0] = 200;
        RigStatePreset::Of(rig).bandScope.peakPixels[1] = 400;
        // Pixel 0 is also a valid position, so this value alone cannot be told from a peak at the
        // left edge; peakList, with its two entries, shows how many are real.
        RigStatePreset::Of(rig).bandScope.peakPixels[2] = 0;
    }

    // The expected pixels hang on the default size: the plot is 270 high and 2 MHz span 640
    // pixels, or 320 pixels per MHz. Each call fills a new picture, so nothing is left over from
    // an earlier one.
    BandScopePicture Compose(int w = 640, int h = 600)
    {
        BandScopePicture picture;
        BandScopeRenderer::Compose(rig, settings, BandScopeGeometry(w, h), picture);
        return picture;
    }

    RigCore rig;
    BandScopeSettings settings;
};

TEST_F(BandScopeComposeTest, TraceLayoutInDrawingOrder)
{
    TwoPeaks();
    RigStatePreset::Of(rig).bandScope.peakThreshold = 20;
    const BandScopePicture p = Compose();
    ASSERT_EQ(p.Layout(), BandScopeLayout::BandScope);
    const auto& items = p.Items();
    ASSERT_GE(items.size(), 8u);
    EXPECT_EQ(items[0].kind, Kind::Grid);
    EXPECT_EQ(items[0].y2, 270);
    EXPECT_EQ(items[1].Text(), " 144.000");
    EXPECT_EQ(std::make_pair(items[1].x1, items[1].y1), std::make_pair(5, 270));
    EXPECT_EQ(items[2].Text(), " 146.000");
    EXPECT_EQ(items[2].x1, 580);
    EXPECT_EQ(items[3].Text(), " 145.000");
    EXPECT_EQ(items[3].x1, 290);
    EXPECT_EQ(items[4].Text(), "Span:   2.00MHz");
    EXPECT_EQ(items[4].colour, BandScopeRenderer::kText);

    // Trace from (0, 270) through every point, then the threshold at 270 - (int)(20 * 2.34375).
    EXPECT_EQ(items[5].kind, Kind::Trace);
    // One starting point plus one per pixel, so pixel n is point n + 1. Level 10 rises 10 *
    // 2.34375 = 23.4, cut to 23; level 100 at pixel 200 rises 234, to y 36.
    ASSERT_EQ(p.TraceCount(), 641);
    EXPECT_EQ(p.TracePoints()[0], QPoint(0, 270));
    EXPECT_EQ(p.TracePoints()[1], QPoint(0, 270 - 23));
    EXPECT_EQ(p.TracePoints()[201], QPoint(200, 270 - 234));
    EXPECT_EQ(items[6].kind, Kind::Line);
    EXPECT_EQ((std::vector<int>{items[6].x1, items[6].y1, items[6].x2, items[6].y2}),
              (std::vector<int>{0, 224, 640, 224}));

    // Marks, then the list: only the two real peaks, never the extra 0.
    ASSERT_EQ(items.size(), 7u + 4u + 2u);
    EXPECT_EQ(items[7].Text(), "1");
    // The marks are placed from the peak's own point (200, 36): the number 3 to the left and 20
    // above, the box 5 pixels out on each side.
    EXPECT_EQ(std::make_pair(items[7].x1, items[7].y1), std::make_pair(197, 16));
    EXPECT_EQ(items[8].kind, Kind::Frame);
    EXPECT_EQ((std::vector<int>{items[8].x1, items[8].y1, items[8].x2, items[8].y2}),
              (std::vector<int>{195, 31, 205, 41}));
    EXPECT_EQ(items[8].colour, BandScopeRenderer::kPeakBox);
    EXPECT_EQ(items[9].Text(), "2");
    // Pixel 200 is 144 + 200 * 2 / 640 = 144.625 MHz, and level 100 reads as 100 - 110 = -10 dB.
    EXPECT_EQ(items[11].Text(), "Peak 1:   144.625MHz -10dB");
    EXPECT_EQ(std::make_pair(items[11].x1, items[11].y1), std::make_pair(420, 0));
    EXPECT_EQ(items[12].Text(), "Peak 2:   145.250MHz -50dB");
    EXPECT_EQ(items[12].y1, 20);
}

TEST_F(BandScopeComposeTest, PeakMarksFollowTheCountAndTheFoundPeaks)
{
    TwoPeaks();
    // Composes anew on each call, so it sees the settings and state of that moment. Only texts
    // that begin with "Peak " count, which leaves out the bare numbers over the boxes.
    const auto peakLines = [&] {
        int n = 0;
        for (const std::string& t : Texts(Compose())) {
            n += t.rfind("Peak ", 0) == 0;
        }
        return n;
    };
    settings.peakCount = 1;
    EXPECT_EQ(peakLines(), 1);
    settings.peakCount = 10;
    EXPECT_EQ(peakLines(), 2) << "fewer found than asked for";
    settings.peakCount = 0;
    EXPECT_EQ(peakLines(), 0);
    RigStatePreset::Of(rig).bandScope.peakList.clear();
    RigStatePreset::Of(rig).bandScope.peakPixels.fill(-1);
    // The state when nothing was found: an empty list, but still the extra 0 in front of the -1
    // entries.
    RigStatePreset::Of(rig).bandScope.peakPixels[0] = 0;
    settings.peakCount = 3;
    EXPECT_EQ(peakLines(), 0) << "no peak: no box at pixel 0";

    // A level above 110 keeps its double minus.
    TwoPeaks();
    // Must follow TwoPeaks, which puts 100 back at this pixel. The text has a fixed minus followed
    // by 110 - 115 = -5, hence "--5dB".
    RigStatePreset::Of(rig).bandScope.processedFrame[200] = 115;
    settings.peakCount = 1;
    const std::vector<std::string> texts = Texts(Compose());
    EXPECT_EQ(texts.back(), "Peak 1:   144.625MHz --5dB");
}

TEST_F(BandScopeComposeTest, OffsetVideoAndDualBand)
{
    RigStatePreset::Of(rig).status.offsetBand = true;
    RigStatePreset::Of(rig).status.offsetFrequencyText = "+0000.500000";
    RigStatePreset::Of(rig).settings.video = 1;
    BandScopePicture p = Compose();
    std::vector<std::string> texts = Texts(p);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[4], "Offset:+0000.500000,145.500000MHz");
    EXPECT_EQ(texts[5], "Video Mode");
    // Looked up by kind and colour, so the check does not depend on where the line stands among
    // the items.
    const auto offsetLine = std::find_if(p.Items().begin(), p.Items().end(), [](const auto& i) {
        return i.kind == Kind::Line && i.colour == BandScopeRenderer::kOffset;
    });
    ASSERT_NE(offsetLine, p.Items().end());
    // 145 + 0.5 MHz lies 1.5 MHz into the 2 MHz span: 1.5 / 2 * 640 = 480.
    EXPECT_EQ(offsetLine->x1, 480);
    EXPECT_EQ(offsetLine->y2, 270);

    // On the HF side the offset is not shown; below 25 MHz video is not either.
    RigStatePreset::Of(rig).status.mainSideSelected = false;
    RigStatePreset::Of(rig).mainBand.frequencyText = "0007.000000";
    texts = Texts(Compose());
    // The offset and video flags are still set from above; comparing the whole list proves that
    // neither text appears.
    EXPECT_EQ(texts,
              (std::vector<std::string>{" 144.000", " 146.000", " 145.000", "Span:   2.00MHz"}));

    RigStatePreset::Of(rig).status.dualBand = true;
    p = Compose();
    EXPECT_EQ(Texts(p).back(), "No FFT Data");
    EXPECT_EQ(p.TraceCount(), 0);
}

TEST_F(BandScopeComposeTest, StatusTextsAndSweep)
{
    RigStatePreset::Of(rig).link.connected = false;
    BandScopePicture p = Compose();
    ASSERT_EQ(p.Items().size(), 1u);
    EXPECT_EQ(p.Items()[0].Text(), "No Connect");
    EXPECT_EQ(std::make_pair(p.Items()[0].x1, p.Items()[0].y1), std::make_pair(270, 150));

    RigStatePreset::Of(rig).link.connected = true;
    RigStatePreset::Of(rig).status.operatingState = STATE_SEARCH;
    EXPECT_EQ(Texts(Compose()), (std::vector<std::string>{"No FFT Data"}));
    RigStatePreset::Of(rig).status.operatingState = STATE_SSCAN;
    EXPECT_TRUE(Compose().Items().empty());

    RigStatePreset::Of(rig).status.operatingState = STATE_RAPIX;
    RigStatePreset::Of(rig).fftSearch.startMhz = 144.0;
    RigStatePreset::Of(rig).fftSearch.endMhz = 146.0;
    // One table entry per pixel: entry 160 is drawn at x 160, and the cursor at 144.5 MHz falls
    // there too, 0.5 / (2 / 640) = 160.
    RigStatePreset::Of(rig).fftSearch.stepMhz = 2.0 / 640;
    RigStatePreset::Of(rig).fftSearch.cursorMhz = 144.5;
    RigStatePreset::Of(rig).fftSearch.table[160].level = -40;
    p = Compose();
    EXPECT_EQ(Texts(p),
              (std::vector<std::string>{"144.000000", "146.000000", "Current:144.500000MHz"}));
    // The sweep puts its texts before the grid, while the trace layout begins with the grid.
    EXPECT_EQ(p.Items()[3].kind, Kind::Grid);
    ASSERT_EQ(p.TraceCount(), 641);
    EXPECT_EQ(p.TracePoints()[0], QPoint(0, 0));
    EXPECT_EQ(p.TracePoints()[1], QPoint(0, 269)) << "a cleared entry hangs near the bottom";
    // Sweep levels are negative and measured down from the top: 40 * 2.34375 = 93.75, cut to 93.
    EXPECT_EQ(p.TracePoints()[161], QPoint(160, 93));
    EXPECT_EQ(p.Items().back().kind, Kind::Frame);
    EXPECT_EQ(p.Items().back().x1, 155);

    // The cursor's place is its distance from the start divided by the step, so a zero step gives
    // it no place.
    RigStatePreset::Of(rig).fftSearch.stepMhz = 0.0;
    EXPECT_NE(Compose().Items().back().kind, Kind::Frame) << "no step: no cursor mark";
    RigStatePreset::Of(rig).fftSearch.stepMhz = 2.0 / 640;
    // (150 - 144) / (2 / 640) = 1920, far beyond the 640 pixels of the trace.
    RigStatePreset::Of(rig).fftSearch.cursorMhz = 150.0;
    EXPECT_NE(Compose().Items().back().kind, Kind::Frame) << "cursor outside the table";
}

TEST_F(BandScopeComposeTest, WaterfallLayout)
{
    settings.waterfallShown = true;
    RigStatePreset::Of(rig).status.offsetBand = true;
    RigStatePreset::Of(rig).status.offsetFrequencyText = "+0000.500000";
    BandScopePicture p = Compose();
    ASSERT_EQ(p.Layout(), BandScopeLayout::Waterfall);
    const auto& items = p.Items();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].kind, Kind::Waterfall);
    // The waterfall takes nine tenths of the width, leaving room for the colour bar. Marks scale
    // with it: the offset stands at 0.75 * 576 = 432, not at 480 as in the trace layout.
    EXPECT_EQ(std::make_pair(items[0].x2, items[0].y2), std::make_pair(576, 300));
    EXPECT_EQ(items[1].colour, BandScopeRenderer::kOffset);
    EXPECT_EQ(items[1].x1, 432);
    EXPECT_EQ(items[2].colour, BandScopeRenderer::kWaterfallCentre);
    EXPECT_EQ(items[2].x1, 288);
    EXPECT_EQ(items[3].kind, Kind::ColourBar);
    // For the colour bar the last two numbers are width and height, not a second corner as for a
    // frame: it starts at y 10 and has 280 rows.
    EXPECT_EQ((std::vector<int>{items[3].x1, items[3].y1, items[3].x2, items[3].y2}),
              (std::vector<int>{614, 10, 19, 280}));
    EXPECT_EQ(Texts(p), (std::vector<std::string>{" 144.000", " 146.000", "-30", "-60", "-110"}));
    EXPECT_EQ(items[5].x1, 510);
    EXPECT_EQ(items[7].y1, 140);

    RigStatePreset::Of(rig).status.dualBand = true;
    p = Compose();
    // The message takes the waterfall's place as first item, but the colour bar is still drawn.
    EXPECT_EQ(p.Items()[0].Text(), "No FFT Data");
    EXPECT_EQ(p.Items()[1].kind, Kind::ColourBar);
}

TEST(BandScopeRendererTest, GridAndColourScale)
{
    // Sizes that do not divide evenly show the rounding down: a tenth of 1001 gives 100, nine
    // tenths 900, the middle 500. The height 360 is nine tenths of 400, the half of 801.
    const std::vector<BandScopeRenderer::GridLine> lines =
        BandScopeRenderer::GridLines(BandScopeGeometry(1001, 801));
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[1], (BandScopeRenderer::GridLine{100, 0, 100, 360, 1}));
    EXPECT_EQ(lines[9], (BandScopeRenderer::GridLine{900, 0, 900, 360, 1}));
    EXPECT_EQ(lines[11], (BandScopeRenderer::GridLine{0, 36, 1001, 36, 1}));
    EXPECT_EQ(lines[20], (BandScopeRenderer::GridLine{0, 360, 1001, 360, 1}));
    EXPECT_EQ(lines[21], (BandScopeRenderer::GridLine{500, 0, 500, 360, 3}));

    // The scale runs from red at the top to black at the bottom; the setting shifts it.
    EXPECT_EQ(BandScopeRenderer::ColourBarRow(10, 300, 50), WaterfallColor(1.0));
    // The bar covers rows 10 to 289, and row y has the value 1 - (y - 10) / 280, so the last row
    // stops just short of 0. Row 150 gives 0.5 at setting 50 and drops to 0.0 at setting 0.
    EXPECT_EQ(BandScopeRenderer::ColourBarRow(289, 300, 50), WaterfallColor(1.0 - 279.0 / 280));
    EXPECT_EQ(BandScopeRenderer::ColourBarRow(150, 300, 50), WaterfallColor(0.5));
    EXPECT_EQ(BandScopeRenderer::ColourBarRow(150, 300, 0), WaterfallColor(0.0));
}

} // namespace
