#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "panes/WaterfallColor.h"
#include "panes/WaterfallRing.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// The ring drawn on black, its rows spread over the given columns.
QImage Painted(const WaterfallRing& ring, int columns)
{
    QImage picture(ring.Width(), ring.Height(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
        QPainter painter(&picture);
        ring.Draw(painter, columns);
    }
    return picture;
}

// Ring rows as the picture shows them, newest first: the level's colour at x 0 of each row.
std::vector<QRgb> Rows(const WaterfallRing& ring)
{
    const QImage picture = Painted(ring, ring.Width());
    std::vector<QRgb> rows;
    for (int y = 0; y < picture.height(); ++y) {
        rows.push_back(picture.pixel(0, y));
    }
    return rows;
}

TEST(WaterfallRingTest, RowsRunDownFromTheNewestAndWrap)
{
    GuiTestApp();
    WaterfallRing ring;
    ring.Resize(640, 4);
    WaterfallRing::Levels levels{};
    const auto colour = [](int level) { return WaterfallColor(level / 100.0); };
    const auto add = [&](int& line, int level) {
        levels.fill(level);
        ring.AddFrame(line, levels, 50, 1.0);
    };
    int line = 0;
    add(line, 10); // row 0
    line = 1;
    add(line, 20);
    add(line, 15); // same row: the running maximum stays 20
    EXPECT_EQ(Rows(ring), (std::vector<QRgb>{colour(20), colour(10), 0xff000000, 0xff000000}));

    line = 3; // two ticks passed: the next row is 2, none is skipped
    add(line, 30);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(ring.LastRow(), 2);
    line = 3;
    add(line, 40);
    line = 0; // the wrap
    add(line, 50);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(Rows(ring), (std::vector<QRgb>{colour(50), colour(40), colour(30), colour(20)}));

    // A line from before a resize starts the new ring at row 0, black.
    ring.Resize(640, 2);
    EXPECT_EQ(ring.LastRow(), 0);
    line = 3;
    add(line, 60);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(Rows(ring), (std::vector<QRgb>{colour(60), 0xff000000}));
    // An area without height has no rows to write.
    ring.Resize(640, 0);
    line = 5;
    EXPECT_FALSE(ring.AddFrame(line, levels, 50, 1.0));
}

TEST(WaterfallRingTest, PointsSpanNineTenthsOfTheWidth)
{
    GuiTestApp();
    WaterfallRing ring;
    ring.Resize(1001, 3);
    WaterfallRing::Levels levels{};
    levels[639] = 100;
    int line = 0;
    ring.AddFrame(line, levels, 50, 1001 / 640.0);
    const QImage picture = Painted(ring, static_cast<int>(0.9 * 1001));
    // Point 639 at floor(0.9 * 1.5640625 * 639) = 899, two pixels a point; the picture's
    // columns end at (int)(0.9 * 1001) = 900.
    EXPECT_EQ(picture.pixel(899, 0), WaterfallColor(1.0));
    EXPECT_EQ(picture.pixel(898, 0), WaterfallColor(0.0));
    EXPECT_EQ(picture.pixel(900, 0), 0xff000000) << "outside the copied columns";
}

} // namespace
