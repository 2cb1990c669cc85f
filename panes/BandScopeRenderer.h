#pragma once

#include <QImage>
#include <QPen>
#include <QRegion>

#include <vector>

#include "panes/BandScopeGeometry.h"
#include "panes/BandScopePicture.h"
#include "panes/GlyphAtlas.h"

class QPainter;
class RigCore;
class WaterfallRing;

// The view's own settings the band scope drawing reads.
struct BandScopeSettings
{
    bool waterfallShown = false;
    int waterfallColor = 50;
    int peakCount = 3;
};

// Composes the band scope area's picture from the receiver's state and paints it. The grid, the
// colour scale and the glyphs of the labels change seldom, so they are drawn once into images
// and copied on each paint.
class BandScopeRenderer
{
public:
    static constexpr int kFontHeight = 16;
    static constexpr QRgb kGrid = 0xff505050;            // (80, 80, 80)
    static constexpr QRgb kTrace = 0xffffffff;           // trace and threshold
    static constexpr QRgb kOffset = 0xff7878b4;          // (120, 120, 180)
    static constexpr QRgb kWaterfallCentre = 0xff787878; // (120, 120, 120)
    static constexpr QRgb kPeakBox = 0xffdedede;         // (222, 222, 222)
    static constexpr QRgb kText = 0xffc8c8c8;            // (200, 200, 200)
    static constexpr int kCentrePenWidth = 3;

    struct GridLine
    {
        int x1, y1, x2, y2, penWidth;
        bool operator==(const GridLine&) const = default;
    };

    static BandScopeLayout LayoutOf(const RigCore& rig, bool waterfallShown);
    // The picture of the area; the waterfall's rows are whatever the ring holds.
    static void Compose(const RigCore& rig, const BandScopeSettings& settings,
                        const BandScopeGeometry& geometry, BandScopePicture& picture);
    // The grid: ten vertical lines, eleven horizontal ones, then the wide centre line.
    static std::vector<GridLine> GridLines(const BandScopeGeometry& geometry);
    // The colour of the scale's row y (10 to h - 11) for an area of height h.
    static QRgb ColourBarRow(int y, int height, int colourSetting);

    // Paints the picture; with a rectangle, only what reaches into it (the painter clips to it).
    void Paint(QPainter& painter, const BandScopePicture& picture, const WaterfallRing& ring,
               const QRect& within = QRect());
    void SetGeometry(const BandScopeGeometry& geometry);

    // Where two pictures of the area differ: every pixel that the one paints otherwise than the
    // other lies inside. Of the trace only the runs of points that moved count.
    QRegion Difference(const BandScopePicture& before, const BandScopePicture& after);
    // What the picture draws over the waterfall's rows besides the rows, leaving out the lines
    // that run the rows' whole height: a scroll of the rows keeps those where they are.
    QRegion Overlays(const BandScopePicture& picture, const QRect& rows);
    // What painting the picture covers with opaque pixels, so the black under it can be left
    // out: the grid when it comes first, the waterfall's rows.
    QRegion Covered(const BandScopePicture& picture, const WaterfallRing& ring);
    // Every pixel an item of the picture may touch.
    QRect Bounds(const BandScopePicture& picture, const BandScopePicture::Item& item);

private:
    // The grid on transparency, or opaque on black for a grid drawn before anything else.
    const QImage& GridImage(bool opaque);
    const QImage& ColourBarImage(int width, int height, int colourSetting);
    // Pens are made once: a new one per item and paint would allocate.
    const QPen& Pen(QRgb colour, int width);

    BandScopeGeometry geometry_;
    QImage grid_;
    QImage gridOpaque_;
    bool gridValid_ = false;
    QImage bar_;
    int barColour_ = 0;
    GlyphAtlas glyphs_;
    std::vector<QPen> pens_;
};
