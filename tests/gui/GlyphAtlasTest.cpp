#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>

#include "panes/GlyphAtlas.h"
#include "panes/MainPanelRenderer.h"
#include "tests/gui/GuiTestApp.h"

namespace {

constexpr QRgb kColour = 0xffc8c8c8;
constexpr int kHeight = 16;

// Draws text at (3, 2) on a white image, once from the atlas and once the usual way.
struct Drawn
{
    QImage atlas;
    QImage direct;
    int width = 0;
};

Drawn DrawBoth(const char* text)
{
    GuiTestApp();
    Drawn drawn;
    for (QImage* image : {&drawn.atlas, &drawn.direct}) {
        *image = QImage(240, 24, QImage::Format_RGB32);
        image->fill(Qt::white);
    }
    GlyphAtlas atlas;
    atlas.Prepare(MainPanelRenderer::Font(kHeight), kColour);
    {
        QPainter painter(&drawn.atlas);
        drawn.width = atlas.Draw(painter, 3, 2, text);
    }
    QPainter painter(&drawn.direct);
    MainPanelRenderer::TextOut(painter, kHeight, 3, 2, QString::fromLatin1(text),
                               QColor::fromRgb(kColour));
    return drawn;
}

int Lit(const QImage& image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            lit += image.pixel(x, y) != qRgb(0, 0, 0) && image.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    return lit;
}

TEST(GlyphAtlasTest, StampsTheTextAsOrdinaryDrawingWould)
{
    for (const char* text : {"Span:   1.00MHz", "Peak 1: 145.125MHz --40dB", " 144.500", "-110"}) {
        SCOPED_TRACE(text);
        const Drawn drawn = DrawBoth(text);
        const QFontMetrics metrics(MainPanelRenderer::Font(kHeight));
        // An opaque black box from (3, 2), within a few pixels of the laid-out width.
        EXPECT_NEAR(drawn.width, metrics.horizontalAdvance(QString::fromLatin1(text)), 3);
        EXPECT_EQ(drawn.atlas.pixel(3, 2), qRgb(0, 0, 0));
        EXPECT_EQ(drawn.atlas.pixel(2, 2), qRgb(255, 255, 255)) << "nothing left of the box";
        EXPECT_EQ(drawn.atlas.pixel(3, 2 + metrics.height()), qRgb(255, 255, 255))
            << "nothing below the box";
        const int atlasLit = Lit(drawn.atlas);
        const int directLit = Lit(drawn.direct);
        EXPECT_GT(atlasLit, 20);
        EXPECT_NEAR(atlasLit, directLit, directLit / 10) << "the same glyphs, not others";
    }
}

// Labels are kept whole once stamped: a kept one, and one made again after others pushed it
// out, paint what the first stamp did, and nothing of it lies outside its bounds (a repaint of
// those alone must cover it).
TEST(GlyphAtlasTest, AKeptLabelPaintsAsItsFirstStampWithinItsBounds)
{
    GuiTestApp();
    GlyphAtlas atlas;
    atlas.Prepare(MainPanelRenderer::Font(kHeight), kColour);
    const auto draw = [&](const std::string& text) {
        QImage image(240, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        atlas.Draw(painter, 3, 2, text.c_str());
        return image;
    };
    for (const std::string text : {"Peak 3: 145.485MHz -80dB", "-110", "W"}) {
        SCOPED_TRACE(text);
        const QImage first = draw(text);
        EXPECT_EQ(draw(text), first) << "kept";
        for (int other = 0; other < 40; ++other) {
            draw(std::to_string(other));
        }
        EXPECT_EQ(draw(text), first) << "made again";
        const QRect bounds = atlas.Bounds(3, 2, text.c_str());
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                if (!bounds.contains(x, y)) {
                    ASSERT_EQ(first.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
                }
            }
        }
    }
}

TEST(GlyphAtlasTest, TextBeyondAsciiIsDrawnTheUsualWay)
{
    const Drawn drawn = DrawBoth("Offset:\xb1,1.0MHz");
    EXPECT_EQ(drawn.atlas, drawn.direct);
}

} // namespace
