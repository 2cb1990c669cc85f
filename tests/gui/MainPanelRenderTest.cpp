/*
 * Renders the main panel into an image, with no window and no receiver, and checks its pixels and
 * field texts. The fixture's scene points at the receiver object, the layout and the memory info
 * beside it; a test changes their state, through RigStatePreset for the receiver, and calls
 * Render, which composes the picture anew. Colour tests count exact matches inside a field's
 * rectangle, while others compare whole pictures or cut-outs, or call the renderer's text
 * functions directly.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>

#include "controllers/RunMode.h"
#include "data/ListColumns.h"
#include "panes/MainPanelRenderer.h"
#include "panes/PanelLayout.h"
#include "panes/PanelMemoryInfo.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"
#include "tests/gui/GuiTestApp.h"

namespace {

using R = MainPanelRenderer;

// The panel at its design size with a receiver state set by hand (no line behind it).
class MainPanelRenderTest : public ::testing::Test
{
protected:
    // The scene keeps pointers to the members, so later changes to them show in the next Render.
    // Run mode, entry text and shown frequency are set in the scene itself.
    void SetUp() override
    {
        GuiTestApp();
        layout_.InitDesign(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight);
        info_.Init(17, 9);
        RigStatePreset::Of(rig_).link.connected = true;
        RigStatePreset::Of(rig_).mainBand.frequencyText = "0145.000000";
        RigStatePreset::Of(rig_).status.operatingState = STATE_VFO;
        scene_.rig = &rig_;
        scene_.layout = &layout_;
        scene_.info = &info_;
        scene_.runMode = RUN_VFO;
        scene_.entryText = "----.------";
        scene_.shownMhz = 145.0;
    }

    QImage Render()
    {
        QImage image(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight, QImage::Format_RGB32);
        image.fill(Qt::magenta); // every pixel must be painted
        QPainter painter(&image);
        R::Paint(painter, R::Compose(image.size(), scene_));
        return image;
    }

    // Only exact matches count, so blended edge pixels of smoothed text are left out and the tests
    // ask for modest minimums. QRect's bottom is top + height - 1, hence the <=: StateLine(1)
    // covers rows 25 to 44. An area outside the image gives an empty intersection and 0.
    static int Count(const QImage& image, const QRect& area, const QColor& color)
    {
        int n = 0;
        const QRect inside = area.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                n += image.pixelColor(x, y) == color;
            }
        }
        return n;
    }

    // The line of the state column (F0, 20 high) from field 32.
    static QRect StateLine(int k) { return QRect(5, 5 + 20 * k, 120, 20); }

    FakeRigHost host_;
    RigCore rig_{&host_};
    PanelLayout layout_;
    PanelMemoryInfo info_;
    MainPanelScene scene_;
};

TEST_F(MainPanelRenderTest, FontsHaveTheirCellHeights)
{
    // A font may fall short of its cell by up to two pixels but must not exceed it: for 20 the
    // height has to be 18 to 20.
    for (int h : {10, 15, 18, 20, 30, 60}) {
        const QFontMetrics metrics(R::Font(h));
        EXPECT_LE(metrics.height(), h);
        EXPECT_GE(metrics.height(), h - 2) << h;
    }
    // An Arial-metric face: a digit at 30 is about 15 pixels, as the design cells are.
    EXPECT_NEAR(R::Measure(30, "0").width, 15, 2);
}

TEST_F(MainPanelRenderTest, DesignSizeColours)
{
    RigStatePreset::Of(rig_).mainBand.busy = true;
    const QImage image = Render();
    EXPECT_EQ(Count(image, image.rect(), Qt::magenta), 0);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    // The frequency digits in bright, the busy text in red, the state in green.
    EXPECT_GT(Count(image, QRect(113, 15, 160, 30), R::kBright), 30);
    EXPECT_GT(Count(image, StateLine(1), R::kRed), 20);
    EXPECT_EQ(Count(image, StateLine(1), R::kDim), 0);
    EXPECT_GT(Count(image, StateLine(2), R::kGreen), 20);
    EXPECT_GT(Count(image, StateLine(0), R::kDim), 10); // "AUTO" off
    // Mode, IF band, step, attenuator, squelch and AF in orange.
    EXPECT_GT(Count(image, QRect(5, 65, 420, 40), R::kOrange), 200);
    // The memory block's labels.
    EXPECT_GT(Count(image, QRect(5, 105, 100, 110), R::kLabelGrey), 50);
}

TEST_F(MainPanelRenderTest, InactiveBandAndIdleState)
{
    RigStatePreset::Of(rig_).status.mainSideSelected = false;
    RigStatePreset::Of(rig_).link.connected = false;
    const QImage image = Render();
    const QRect digits(113, 15, 160, 30);
    EXPECT_GT(Count(image, digits, R::kInactiveFrequency), 30);
    EXPECT_EQ(Count(image, digits, R::kBright), 0);
    EXPECT_GT(Count(image, StateLine(1), R::kDim), 10);
    EXPECT_EQ(Count(image, StateLine(2), R::kGreen), 0);
    EXPECT_GT(Count(image, StateLine(2), R::kDim), 10);
}

TEST_F(MainPanelRenderTest, FieldTexts)
{
    // The bank has no effect on the first call; once the state is STATE_RAPIX it replaces the
    // frequency, written with two digits.
    RigStatePreset::Of(rig_).rapix.bank = 3;
    EXPECT_EQ(R::FrequencyText(rig_, 145.0125), "0145.012500 MHz");
    RigStatePreset::Of(rig_).status.operatingState = STATE_RAPIX;
    EXPECT_EQ(R::FrequencyText(rig_, 145.0), "SEARCH 03");

    EXPECT_EQ(R::BusyText(rig_), "BUSY");
    // The flags stay set from here on, so each further one must outrank those before it: P25 over
    // Voice, Voice over Code, and plain BUSY with none of them set.
    RigStatePreset::Of(rig_).level.p25eBusy = RigStatePreset::Of(rig_).level.codeBusy = true;
    EXPECT_EQ(R::BusyText(rig_), "BUSY(Code)");
    RigStatePreset::Of(rig_).level.voiceBusy = true;
    EXPECT_EQ(R::BusyText(rig_), "BUSY(Voice)");
    RigStatePreset::Of(rig_).level.p25Busy = true;
    EXPECT_EQ(R::BusyText(rig_), "BUSY(P25)");

    RigStatePreset::Of(rig_).status.vfoLetter = 'C';
    RigStatePreset::Of(rig_).status.operatingState = STATE_MEMORY;
    // The receiver state is STATE_MEMORY throughout, so the first five entries show the run mode
    // taking precedence, while RUN_OFF falls back to the receiver's state.
    const std::pair<int, const char*> states[] = {
        {RUN_VFO, "VFO-C"},     {RUN_LIST, "L.SCAN"}, {RUN_SCAN, "SCAN"},  {RUN_SSCAN, "S.SCAN"},
        {RUN_SEARCH, "SEARCH"}, {RUN_OFF, "MEMORY"},  {RUN_MEM, "MEMORY"},
    };
    for (const auto& [mode, text] : states) {
        EXPECT_EQ(R::StateText(rig_, mode), text) << mode;
    }
}

TEST_F(MainPanelRenderTest, StateIndexesOutOfTheTablesDrawNothing)
{
    // Values with no entry in the name tables: below zero, far past the end and, further down,
    // kAttenuatorCount itself, the first index after the last attenuator. Render must still cover
    // the whole image with them set.
    RigStatePreset::Of(rig_).status.operatingState = 42;
    RigStatePreset::Of(rig_).mainBand.modeCode = 99;
    RigStatePreset::Of(rig_).mainBand.attenuator = -1;
    RigStatePreset::Of(rig_).mainBand.antenna = 77;
    EXPECT_EQ(R::StateText(rig_, RUN_OFF), "");
    EXPECT_EQ(R::ModeName(rig_, rig_.State().mainBand.modeCode), "");
    EXPECT_EQ(R::ModeName(rig_, -3), "");
    EXPECT_EQ(R::AttenuatorName(rig_, rig_.State().mainBand.attenuator), "");
    EXPECT_EQ(R::AttenuatorName(rig_, kAttenuatorCount), "");
    EXPECT_EQ(R::AntennaName(rig_, rig_.State().mainBand.antenna), "");
    EXPECT_EQ(R::AntennaName(rig_, 1), "Ant 1");
    const QImage image = Render();
    EXPECT_EQ(Count(image, image.rect(), Qt::magenta), 0);
}

TEST_F(MainPanelRenderTest, ToneMarksOnlyOnTheMainBandWithoutDualBand)
{
    RigStatePreset::Of(rig_).settings.ctcssOn = 5;
    RigStatePreset::Of(rig_).settings.dcsOn = 23;
    const QRect marks(237, 45, 120, 18);
    // 25 MHz itself belongs to the main band: 0025.000000 shows the marks, one hertz less does
    // not. At 145 MHz it is dual band that hides them.
    const struct
    {
        const char* frequency;
        bool dualBand;
        bool shown;
    } cases[] = {
        {"0025.000000", false, true},
        {"0024.999999", false, false},
        {"0145.000000", true, false},
    };
    for (const auto& c : cases) {
        RigStatePreset::Of(rig_).mainBand.frequencyText = c.frequency;
        RigStatePreset::Of(rig_).status.dualBand = c.dualBand;
        EXPECT_EQ(Count(Render(), marks, R::kRed) > 0, c.shown) << c.frequency;
    }
}

TEST_F(MainPanelRenderTest, BandOfTheFrequencyChoosesSquelchAndAttenuator)
{
    // The two bands get different values, so the text tells which was read: 11 and 0dB from
    // mainBand, 22 and -20dB from hfBand, which applies below 25 MHz.
    RigStatePreset::Of(rig_).mainBand.squelch = 11;
    RigStatePreset::Of(rig_).hfBand.squelch = 22;
    RigStatePreset::Of(rig_).mainBand.attenuator = 1;
    RigStatePreset::Of(rig_).hfBand.attenuator = 3;
    // The text as it should stand at the field's origin, on black.
    const auto expected = [](const std::string& text, int width) {
        // Same size and format as the cut-outs below, since QImage's == compares those too.
        QImage image(width, 20, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        R::TextOut(painter, 20, 0, 0, text, R::kOrange);
        return image;
    };
    const struct
    {
        const char* frequency;
        const char* squelch;
        const char* attenuator;
    } cases[] = {
        {"0025.000000", "SQL:011", "RF Amp:OFF Att:0dB"},
        {"0024.999999", "SQL:022", "RF Amp:OFF Att:-20dB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        RigStatePreset::Of(rig_).mainBand.frequencyText = c.frequency;
        const QImage image = Render();
        EXPECT_EQ(image.copy(80, 85, 100, 20), expected(c.squelch, 100));
        EXPECT_EQ(image.copy(185, 85, 240, 20), expected(c.attenuator, 240));
    }
}

TEST_F(MainPanelRenderTest, HoverEdgeFromFieldSixOn)
{
    scene_.hoverField = FIELD_ATTENUATOR;
    QImage image = Render();
    // The first and last row of the field, 85 and 104: white above, grey below.
    EXPECT_EQ(image.pixelColor(300, 85), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(300, 104), QColor(160, 160, 160));
    scene_.hoverField = FIELD_AF;
    image = Render();
    EXPECT_EQ(Count(image, QRect(0, 84, 432, 2), QColor(255, 255, 255)), 0);
}

TEST_F(MainPanelRenderTest, MemoryBlockNeedsAFullRow)
{
    const QRect labels(5, 105, 100, 110);
    // With 16 columns, one short of the fixture's 17, the block is left out together with its
    // labels.
    info_.Init(16, 9);
    EXPECT_EQ(Count(Render(), labels, R::kLabelGrey), 0);
    info_.Init(17, 9);
    EXPECT_GT(Count(Render(), labels, R::kLabelGrey), 50);
}

// A memo of the 8-bit code page showed as "caf" and a replacement mark, where the lists and the
// dialogs show "café".
TEST_F(MainPanelRenderTest, MemoryBlockShowsTextsAsTheListsShowThem)
{
    const auto withTexts = [&](const std::string& memo, const std::string& database) {
        info_.memoryRow[MEMORY_MEMO] = memo;
        info_.memoryRow[MEMORY_DATABASE] = database;
        return Render();
    };
    // A lone E9 or FC here is not valid UTF-8 and is read as one 8-bit character, so the picture
    // equals that of the UTF-8 spelling. EF BF BD is the replacement mark itself; the inequality
    // shows that the texts do reach the picture.
    const QImage latin1 = withTexts("caf\xE9", "Z\xFCrich");
    EXPECT_EQ(latin1, withTexts("caf\xC3\xA9", "Z\xC3\xBCrich"));
    EXPECT_NE(latin1, withTexts("caf\xEF\xBF\xBD", "Z\xEF\xBF\xBDrich"));
}

} // namespace
