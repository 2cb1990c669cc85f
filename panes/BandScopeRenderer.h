#pragma once

#include <QImage>
#include <QPen>

#include <vector>

#include "panes/BandScopeGeometry.h"
#include "panes/BandScopePicture.h"
#include "panes/GlyphAtlas.h"

class QPainter;
class RigCore;
class WaterfallRing;

// The view's own settings the spectrum drawing reads.
struct SpectrumSettings
{
    bool waterfallShown = false;
    int waterfallColor = 50;
    int peakCount = 3;
};

// Composes the spectrum area's picture from the receiver's state and paints it. The grid, the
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
    static constexpr double kBandEdgeMhz = 25.0;

    struct GridLine
    {
        int x1, y1, x2, y2, penWidth;
        bool operator==(const GridLine&) const = default;
    };

    static SpectrumLayout LayoutOf(const RigCore& rig, bool waterfallShown);
    // The picture of the area; the waterfall's rows are whatever the ring holds.
    static void Compose(const RigCore& rig, const SpectrumSettings& settings,
                        const BandScopeGeometry& geometry, BandScopePicture& picture);
    // The grid: ten vertical lines, eleven horizontal ones, then the wide centre line.
    static std::vector<GridLine> GridLines(const BandScopeGeometry& geometry);
    // The colour of the scale's row y (10 to h - 11) for an area of height h.
    static QRgb ColourBarRow(int y, int height, int colourSetting);

    void Paint(QPainter& painter, const BandScopePicture& picture, const WaterfallRing& ring);
    void SetGeometry(const BandScopeGeometry& geometry);

private:
    const QImage& GridImage();
    const QImage& ColourBarImage(int width, int height, int colourSetting);
    // Pens are made once: a new one per item and paint would allocate.
    const QPen& Pen(QRgb colour, int width);

    BandScopeGeometry geometry_;
    QImage grid_;
    bool gridValid_ = false;
    QImage bar_;
    int barColour_ = 0;
    GlyphAtlas glyphs_;
    std::vector<QPen> pens_;
};
