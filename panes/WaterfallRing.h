#pragma once

#include <QImage>

#include <array>

class QPainter;

// The waterfall's history: a ring of rows as wide as the band scope area and as high as it, one
// row per waterfall line, the newest drawn at the top. A paint writes only the newest row (the
// running maximum of the frames seen since that row began) and copies the ring to the area in
// two blocks, so nothing ever scrolls.
class WaterfallRing
{
public:
    static constexpr int kPoints = 640;
    using Levels = std::array<int, kPoints>;

    // A black ring for an area of the given size; the row last drawn is 0 again.
    void Resize(int width, int height);
    void Clear();

    // One paint's row. line is the view's waterfall line; when it moved on by more than one row
    // since the last paint it is set to the row after that one, so no row is skipped. Returns
    // false (and draws nothing) while the ring has no rows.
    bool AddFrame(int& line, const Levels& levels, int colourSetting, double xScale);

    // The rows from the newest down, columns 0 to visibleWidth - 1, at (0, 0); with a rectangle,
    // only the part inside it.
    void Draw(QPainter& painter, int visibleWidth, const QRect& within = QRect()) const;

    int Width() const { return ring_.width(); }
    int Height() const { return ring_.isNull() ? 0 : ring_.height(); }
    int LastRow() const { return lastRow_; }
    const Levels& RowMaximum() const { return rowMaximum_; }
    // Ring row of the picture's row y (0 = the newest line).
    int RingRow(int y) const;

private:
    // Colours of the levels a frame holds, made again when the colour setting changes.
    static constexpr int kLowestLevel = -256;
    static constexpr int kLevels = 1024;
    QRgb ColourOf(int level, int colourSetting);

    QImage ring_;
    int lastRow_ = 0;
    Levels rowMaximum_{};
    std::array<QRgb, kLevels> colours_{};
    int coloursFor_ = 0;
    bool coloursMade_ = false;
    std::array<int, kPoints> columns_{}; // first column of each point's cell
    int cell_ = 1;                       // columns per cell
    int columnsWidth_ = -1;
    double columnsScale_ = 0.0;
};
