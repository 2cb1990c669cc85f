/*
 * Keeps the waterfall picture in an image whose rows are reused in a circle, so a new line
 * overwrites the oldest one. AddFrame moves the current line, folds the frame into that line's
 * running maximum and paints it; Draw puts the rows back in order on the screen. Both find their
 * place through RingRow, which depends on the last line drawn. Until Resize has given the ring a
 * size, both do nothing.
 */
#include "panes/WaterfallRing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "panes/WaterfallColor.h"

void WaterfallRing::Resize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        ring_ = QImage();
    } else {
        ring_ = QImage(width, height, QImage::Format_RGB32);
        ring_.fill(Qt::black);
    }
    lastRow_ = 0;
}

void WaterfallRing::Clear()
{
    if (!ring_.isNull()) {
        ring_.fill(Qt::black);
    }
}

// With h = 100 and lastRow_ = 3, the newest line is in ring row 97; y = 2 gives row 99 and y = 3
// wraps to row 0.
int WaterfallRing::RingRow(int y) const
{
    const int h = Height();
    if (h == 0) {
        return 0;
    }
    // Line L lies h - L rows into a picture twice the height: ring row (h - L) mod h.
    return ((h - lastRow_) % h + y) % h;
}

QRgb WaterfallRing::ColourOf(int level, int colourSetting)
{
    const auto colour = [colourSetting](int v) {
        return WaterfallColor((colourSetting + v - 50.0) / 100.0);
    };
    // The table covers levels -256 to 767; others are computed directly. With a setting of 50,
    // level 50 maps to 0.5.
    if (level < kLowestLevel || level >= kLowestLevel + kLevels) {
        return colour(level);
    }
    if (!coloursMade_ || coloursFor_ != colourSetting) {
        for (int k = 0; k < kLevels; ++k) {
            colours_[static_cast<std::size_t>(k)] = colour(kLowestLevel + k);
        }
        coloursFor_ = colourSetting;
        coloursMade_ = true;
    }
    return colours_[static_cast<std::size_t>(level - kLowestLevel)];
}

bool WaterfallRing::AddFrame(int& line, const Levels& levels, int colourSetting, double xScale)
{
    const int h = Height();
    if (h == 0) {
        return false;
    }
    // A line from before a resize, or any stray value, counts from the ring's own rows.
    int l = ((line % h) + h) % h;
    // Compared before the jump is corrected below: any change of line starts a new maximum, while
    // a repeated line keeps adding to the old one.
    if (l != lastRow_) {
        rowMaximum_ = levels;
    }
    // The wrap also passes here: with h = 100, going from 99 to 0 differs by 99, and (99 + 1) %
    // 100 is 0 again.
    if (std::abs(l - lastRow_) > 1) {
        l = (lastRow_ + 1) % h;
    }
    line = l;
    lastRow_ = l;

    const int w = ring_.width();
    if (columnsWidth_ != w || columnsScale_ != xScale) {
        // Where each point's cell begins, worked out once per size.
        const double step = 0.9 * xScale;
        for (int i = 0; i < kPoints; ++i) {
            columns_[static_cast<std::size_t>(i)] = static_cast<int>(std::floor(step * i));
        }
        // Rounded up past the exact width: w = 1000 gives 1.56 and so 2 columns. Where cells
        // overlap, the later point overwrites the earlier one.
        cell_ = static_cast<int>(std::floor(w / static_cast<double>(kPoints)) + 1.0);
        columnsWidth_ = w;
        columnsScale_ = xScale;
    }
    // lastRow_ must already hold the new line, because RingRow(0) is worked out from it.
    auto* row = reinterpret_cast<QRgb*>(ring_.scanLine(RingRow(0)));
    for (int i = 0; i < kPoints; ++i) {
        int& v = rowMaximum_[static_cast<std::size_t>(i)];
        v = std::max(v, levels[static_cast<std::size_t>(i)]);
        const QRgb colour = ColourOf(v, colourSetting);
        const int x = columns_[static_cast<std::size_t>(i)];
        for (int k = std::max(x, 0); k < std::min(x + cell_, w); ++k) {
            row[k] = colour;
        }
    }
    return true;
}

void WaterfallRing::Draw(QPainter& painter, int visibleWidth, const QRect& within) const
{
    const int h = Height();
    const int w = std::min(visibleWidth, ring_.width());
    if (h == 0 || w <= 0) {
        return;
    }
    const int top = RingRow(0);
    // Ring rows top to h - 1 first, then 0 to top - 1 below them.
    const QRect shown = within.isValid() ? within & QRect(0, 0, w, h) : QRect(0, 0, w, h);
    // With h = 100 and top = 97, ring rows 97 to 99 fill the first 3 picture rows, and rows 0 to
    // 96 follow from y = 3.
    const QRect upper = QRect(0, 0, w, h - top) & shown;
    if (!upper.isEmpty()) {
        painter.drawImage(upper.topLeft(), ring_, upper.translated(0, top));
    }
    const QRect lower = QRect(0, h - top, w, top) & shown;
    if (!lower.isEmpty()) {
        painter.drawImage(lower.topLeft(), ring_, lower.translated(0, top - h));
    }
}
