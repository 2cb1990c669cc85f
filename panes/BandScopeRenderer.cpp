/*
 * Turns the receiver's state into a list of drawing items and paints that list, whole or in part.
 * Compose picks a layout and fills the picture without a painter; Paint then walks the items in
 * order, using cached images, glyphs and pens. Paint skips items by their Bounds, and Difference
 * and Overlays build regions from the same Bounds. SetGeometry must receive the geometry the
 * picture was composed with, since the grid image is sized from the stored one.
 */
#include "panes/BandScopeRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "panes/MainPanelRenderer.h"
#include "panes/WaterfallColor.h"
#include "panes/WaterfallRing.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

constexpr int kGridStep = 64;              // band scope points between vertical grid lines
constexpr int kGridRows = 10;              // horizontal grid lines: 0 to 10 tenths of the baseline
constexpr int kCentrePoint = 320;          // the span's centre
// 0.9 * 320 = 288, so this point on the full-width scale lands on the middle of the narrower rows.
constexpr int kWaterfallCentrePoint = 288; // the centre of the 0.9-wide waterfall picture
constexpr int kPeakBox = 5;
constexpr int kBarMargin = 10;
constexpr int kTraceRun = 32;   // trace segments looked at together for a repaint
constexpr int kTraceMargin = 2; // trace points drawn beyond a repaint's edge

// The trace from (0, origin) through the 640 points of levels.
template <class LevelOf>
void AddTrace(BandScopePicture& picture, const BandScopeGeometry& g, int originY, LevelOf level)
{
    picture.BeginTrace(0, originY, BandScopeRenderer::kTrace);
    for (int i = 0; i < BAND_SCOPE_WIDTH; ++i) {
        picture.AddTracePoint(g.PointX(i), g.LevelY(originY, level(i)));
    }
}

// Items are added back to front, so the peak marks lie over the trace and the trace over the grid.
// The grid must stay first: Paint and Covered treat it as opaque only in that place.
void ComposeBandScope(const RigCore& rig, const BandScopeSettings& settings,
                      const BandScopeGeometry& g, BandScopePicture& picture)
{
    const int w = g.Width();
    const int h = g.AreaHeight();
    const int baseline = g.Baseline();
    const QRgb text = BandScopeRenderer::kText;
    const double start = Mhz(rig.State().bandScope.startText);
    const double end = Mhz(rig.State().bandScope.endText);
    const double main = Mhz(rig.State().mainBand.frequencyText);
    const double span = Mhz(rig.State().bandScope.spanText);

    // Grid and centre line.
    picture.AddGrid(w, baseline);
    // Start, end and centre frequency, and the span.
    picture.AddText(5, baseline, text, "%8.3lf", start);
    picture.AddText(w - 60, baseline, text, "%8.3lf", end);
    picture.AddText(w / 2 - 30, baseline, text, "%8.3lf", Mhz(rig.State().bandScope.centreText));
    picture.AddText(2, 0, text, "Span:%7.2lfMHz", span);
    // The offset frequency and its line, while the offset is on and the main side selected.
    if (rig.State().status.offsetBand && rig.State().status.mainSideSelected) {
        const double offset = Mhz(rig.State().status.offsetFrequencyText);
        picture.AddText(2, 20, text, "Offset:%s,%lfMHz",
                        rig.State().status.offsetFrequencyText.c_str(), main + offset);
        const int x = g.FrequencyToX(main + offset, main, span, false);
        picture.AddLine(x, 0, x, baseline, BandScopeRenderer::kOffset);
    }
    // Video mode is a main-band setting.
    if (rig.State().settings.video == 1 && main >= kMainBandLowerMhz) {
        picture.AddText(2, 40, text, "Video Mode");
    }
    // Dual band shows no band scope.
    if (rig.State().status.dualBand) {
        picture.AddText(w / 2 - 50, h / 2, text, "No FFT Data");
        return;
    }
    // Trace and peak threshold.
    const auto& frame = rig.State().bandScope.processedFrame;
    AddTrace(picture, g, baseline, [&](int i) { return frame[static_cast<std::size_t>(i)]; });
    const int threshold = g.LevelY(baseline, rig.State().bandScope.peakThreshold);
    picture.AddLine(0, threshold, w, threshold, BandScopeRenderer::kTrace);
    // Peaks, their marks then their list: only as many as were found. The ordered list ends in
    // an extra pixel 0 that is no peak.
    const int found = static_cast<int>(std::min<std::size_t>(
        rig.State().bandScope.peakList.size(), rig.State().bandScope.peakPixels.size()));
    // With 2 peaks found and a setting of 3, two are marked; a negative setting marks none.
    const int marked = std::clamp(settings.peakCount, 0, found);
    const auto levelAt = [&](int pixel) {
        return pixel >= 0 && pixel < BAND_SCOPE_WIDTH ? frame[static_cast<std::size_t>(pixel)] : 0;
    };
    for (int k = 0; k < marked; ++k) {
        const int p = rig.State().bandScope.peakPixels[static_cast<std::size_t>(k)];
        // A pixel outside 0 to 639 is skipped but keeps its number, so the marks and the list,
        // which both use k + 1, agree.
        if (p < 0 || p >= BAND_SCOPE_WIDTH) {
            continue;
        }
        const int x = g.PointX(p);
        const int y = g.LevelY(baseline, levelAt(p));
        picture.AddText(x - 3, y - 20, text, "%d", k + 1);
        picture.AddFrame(PanelRect{x - kPeakBox, y - kPeakBox, x + kPeakBox, y + kPeakBox},
                         BandScopeRenderer::kPeakBox);
    }
    for (int k = 0; k < marked; ++k) {
        const int p = rig.State().bandScope.peakPixels[static_cast<std::size_t>(k)];
        if (p < 0 || p >= BAND_SCOPE_WIDTH) {
            continue;
        }
        // Rows are 20 pixels apart by k, so a skipped peak leaves its row empty. The level counts
        // up from -110 dB: a level of 30 prints as -80dB.
        picture.AddText(w - 220, 20 * k, text, "Peak %d: %9.3lfMHz -%ddB", k + 1,
                        rig.BandScope().PixelToFrequency(p), 110 - levelAt(p));
    }
}

// The rows' pixels are not part of the picture: the item holds just their size, and Paint takes
// the content from the ring. The lines follow the rows so that they are drawn over them.
void ComposeWaterfall(const RigCore& rig, const BandScopeSettings& settings,
                      const BandScopeGeometry& g, BandScopePicture& picture)
{
    const int w = g.Width();
    const int h = g.AreaHeight();
    const QRgb text = BandScopeRenderer::kText;
    // Dual band shows no rows.
    if (rig.State().status.dualBand) {
        picture.AddText(w / 2 - 50, h / 2, text, "No FFT Data");
    } else {
        // The rows, 0.9 of the width.
        picture.AddWaterfall(static_cast<int>(BandScopeGeometry::kWaterfallShare * w), h);
        // Offset and centre lines.
        if (rig.State().status.offsetBand) {
            const double main = Mhz(rig.State().mainBand.frequencyText);
            const int x = g.FrequencyToX(Mhz(rig.State().status.offsetFrequencyText) + main, main,
                                         Mhz(rig.State().bandScope.spanText), true);
            picture.AddLine(x, 0, x, h, BandScopeRenderer::kOffset);
        }
        const int centre = g.PointX(kWaterfallCentrePoint);
        picture.AddLine(centre, 0, centre, h, BandScopeRenderer::kWaterfallCentre);
    }
    // Colour scale.
    const int barX = static_cast<int>(w * 0.96);
    const int barWidth = static_cast<int>(w * 0.03);
    // At a height of 20 or less the margins leave no rows for the bar, and at exactly 20
    // ColourBarRow would divide by zero.
    if (h > 2 * kBarMargin) {
        picture.AddColourBar(barX, kBarMargin, barWidth, h - 2 * kBarMargin,
                             settings.waterfallColor);
    }
    // Start and end frequency, the scale's levels.
    picture.AddText(5, g.Baseline(), text, "%8.3lf", Mhz(rig.State().bandScope.startText));
    picture.AddText(w - 130, g.Baseline(), text, "%8.3lf", Mhz(rig.State().bandScope.endText));
    picture.AddText(barX - 35, 0, text, "-30");
    picture.AddText(barX - 35, (h - 20) / 2, text, "-60");
    picture.AddText(barX - 35, h - 20, text, "-110");
}

// Shows the search table through the same trace code as the band scope, entry i at point i. The
// origin is y = 0 instead of the baseline, and the cursor's box uses it too, so that it sits on
// the trace.
void ComposeSweep(const RigCore& rig, const BandScopeGeometry& g, BandScopePicture& picture)
{
    const int w = g.Width();
    const QRgb text = BandScopeRenderer::kText;
    // The search's start, end and current frequency.
    picture.AddText(5, g.Baseline(), text, "%lf", rig.State().fftSearch.startMhz);
    picture.AddText(w - 90, g.Baseline(), text, "%lf", rig.State().fftSearch.endMhz);
    picture.AddText(2, 0, text, "Current:%lfMHz", rig.State().fftSearch.cursorMhz);
    // Grid.
    picture.AddGrid(w, g.Baseline());
    // The levels hang down from the top edge.
    const auto& table = rig.State().fftSearch.table;
    const auto level = [&](int i) { return table[static_cast<std::size_t>(i)].level; };
    AddTrace(picture, g, 0, level);
    // Cursor; no step, no cursor.
    if (rig.State().fftSearch.stepMhz != 0.0) {
        // The cursor's distance from the start, counted in steps, is its table index: start 100,
        // cursor 101 and step 0.5 give entry 2. An index outside the table draws no box.
        const int k = BandScopeGeometry::ToPixel(
            (rig.State().fftSearch.cursorMhz - rig.State().fftSearch.startMhz) /
            rig.State().fftSearch.stepMhz);
        if (k >= 0 && k < kFftSearchEntries) {
            const int x = g.PointX(k);
            const int y = g.LevelY(0, level(k));
            picture.AddFrame(PanelRect{x - kPeakBox, y - kPeakBox, x + kPeakBox, y + kPeakBox},
                             BandScopeRenderer::kPeakBox);
        }
    }
}

// The rectangle around points first to last of both traces, a pixel wider on every side.
QRect PointsBounds(const QPoint* a, const QPoint* b, int first, int last)
{
    // Both arrays need points first to last, and first must not exceed last. Taking in both traces
    // covers the old pixels to be cleared as well as the new ones.
    int left = a[first].x();
    int right = left;
    int top = a[first].y();
    int bottom = top;
    for (const QPoint* points : {a, b}) {
        for (int i = first; i <= last; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1);
}

// Around the segments of the trace that moved (segment i runs from point i - 1 to point i), as a
// few rectangles: neighbouring runs of segments share one unless it would take in much more than
// the runs themselves, as a tall peak beside a low band of noise would.
QRegion TraceDifference(const BandScopePicture& before, const BandScopePicture& after)
{
    const QPoint* a = before.TracePoints();
    const QPoint* b = after.TracePoints();
    const int n = before.TraceCount();
    QRegion region;
    // Points cannot be paired when the counts differ, for example when dual band removes the
    // trace, so both whole traces count.
    if (n != after.TraceCount()) {
        if (n > 0) {
            region += PointsBounds(a, a, 0, n - 1);
        }
        if (after.TraceCount() > 0) {
            region += PointsBounds(b, b, 0, after.TraceCount() - 1);
        }
        return region;
    }
    const auto area = [](const QRect& r) { return static_cast<long>(r.width()) * r.height(); };
    std::vector<QRect> rects;
    // Run 0 must not look like a neighbour of an earlier run: rects is still empty then, and
    // back() would be invalid.
    int lastRun = -2;
    for (int first = 1, run = 0; first < n; first += kTraceRun, ++run) {
        const int last = std::min(n - 1, first + kTraceRun - 1);
        // Neighbouring runs share a point: run 0 compares points 0 to 32, run 1 points 32 to 64. A
        // moved point 32 thus marks the segments on both sides of it.
        if (std::equal(a + first - 1, a + last + 1, b + first - 1)) {
            continue;
        }
        const QRect moved = PointsBounds(a, b, first - 1, last);
        // A run of 30 x 10 after one of 30 x 100 would need a union of 60 x 100 = 6000, more than
        // 3000 + 2 * 300 = 3600, so it gets its own rectangle. After a 30 x 10 neighbour the union
        // is 600 against 900, and the two merge.
        if (run == lastRun + 1 &&
            area(rects.back() | moved) <= area(rects.back()) + 2 * area(moved)) {
            rects.back() |= moved;
        } else {
            rects.push_back(moved);
        }
        lastRun = run;
    }
    for (const QRect& rect : rects) {
        region += rect;
    }
    return region;
}

} // namespace

// The link is checked before the operating state, so a lost connection wins over whatever state is
// stored. The waterfall setting matters just in the VFO and memory states.
BandScopeLayout BandScopeRenderer::LayoutOf(const RigCore& rig, bool waterfallShown)
{
    if (!rig.State().link.connected) {
        return BandScopeLayout::NoConnect;
    }
    switch (rig.State().status.operatingState) {
    case STATE_VFO:
    case STATE_MEMORY:
        return waterfallShown ? BandScopeLayout::Waterfall : BandScopeLayout::BandScope;
    case STATE_SEARCH:
    case STATE_SCAN:
        return BandScopeLayout::NoData;
    case STATE_RAPIX:
    case STATE_RAPIX_SCAN:
        return BandScopeLayout::Sweep;
    default:
        return BandScopeLayout::Black;
    }
}

// Reset runs before the switch, so the picture carries the new layout even when nothing is drawn,
// as for Black, and Difference can see the change.
void BandScopeRenderer::Compose(const RigCore& rig, const BandScopeSettings& settings,
                                const BandScopeGeometry& g, BandScopePicture& picture)
{
    const BandScopeLayout layout = LayoutOf(rig, settings.waterfallShown);
    const int w = g.Width();
    const int h = g.AreaHeight();
    picture.Reset(layout, w, h);
    switch (layout) {
    case BandScopeLayout::NoConnect:
        picture.AddText(w / 2 - 50, h / 2, kText, "No Connect");
        break;
    case BandScopeLayout::NoData:
        picture.AddText(w / 2 - 50, h / 2, kText, "No FFT Data");
        break;
    case BandScopeLayout::BandScope:
        ComposeBandScope(rig, settings, g, picture);
        break;
    case BandScopeLayout::Waterfall:
        ComposeWaterfall(rig, settings, g, picture);
        break;
    case BandScopeLayout::Sweep:
        ComposeSweep(rig, g, picture);
        break;
    case BandScopeLayout::Black:
        break;
    }
}

std::vector<BandScopeRenderer::GridLine> BandScopeRenderer::GridLines(const BandScopeGeometry& g)
{
    std::vector<GridLine> lines;
    const int baseline = g.Baseline();
    for (int i = 0; i < BAND_SCOPE_WIDTH; i += kGridStep) {
        const int x = g.PointX(i);
        lines.push_back({x, 0, x, baseline, 1});
    }
    for (int j = 0; j <= kGridRows; ++j) {
        // Dividing by 10.0 keeps the fraction for ToPixel: row 5 of a baseline of 205 is 102.5,
        // not 102. Row 10 falls on the baseline itself.
        const int y = BandScopeGeometry::ToPixel(j * baseline / 10.0);
        lines.push_back({0, y, g.Width(), y, 1});
    }
    const int centre = g.PointX(kCentrePoint);
    // Point 320 already has a thin line (5 * 64); the wide one comes last and covers it.
    lines.push_back({centre, 0, centre, baseline, kCentrePenWidth});
    return lines;
}

// The top row gets the highest value and the setting shifts the whole scale, with 50 as neutral.
// For a height of 220 and a setting of 50, row 10 gives 1.0, row 110 gives 0.5 and row 209 gives
// 0.005; a setting of 60 adds 0.1 to each.
QRgb BandScopeRenderer::ColourBarRow(int y, int height, int colourSetting)
{
    // Real numbers throughout: an integer division would leave the scale in steps.
    const double share = static_cast<double>(y - kBarMargin) / (height - 2 * kBarMargin);
    return WaterfallColor(1.0 - share + (colourSetting - 50.0) / 100.0);
}

// The grid is merely marked stale and redrawn on the next request. The bar becomes a null image,
// whose zero size matches no size Paint asks for.
void BandScopeRenderer::SetGeometry(const BandScopeGeometry& geometry)
{
    if (!(geometry == geometry_)) {
        geometry_ = geometry;
        gridValid_ = false;
        bar_ = QImage();
    }
}

const QImage& BandScopeRenderer::GridImage(bool opaque)
{
    if (!gridValid_) {
        const QSize size(std::max(1, geometry_.Width() + 1), std::max(1, geometry_.Baseline() + 2));
        grid_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        grid_.fill(Qt::transparent);
        QPainter painter(&grid_);
        for (const GridLine& line : GridLines(geometry_)) {
            painter.setPen(QPen(QColor::fromRgb(kGrid), line.penWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(line.x1, line.y1, line.x2, line.y2);
        }
        // The painter is ended before grid_ is read as the source of the next drawing.
        painter.end();
        // Drawn first on the black area, the grid is copied with its black rather than blended.
        gridOpaque_ = QImage(size, QImage::Format_RGB32);
        gridOpaque_.fill(Qt::black);
        QPainter(&gridOpaque_).drawImage(0, 0, grid_);
        gridValid_ = true;
    }
    return opaque ? gridOpaque_ : grid_;
}

const QImage& BandScopeRenderer::ColourBarImage(int width, int height, int colourSetting)
{
    if (bar_.width() != width || bar_.height() != height || barColour_ != colourSetting) {
        bar_ = QImage(width, height, QImage::Format_RGB32);
        const int areaHeight = height + 2 * kBarMargin;
        for (int row = 0; row < height; ++row) {
            // The image starts at the area's row 10 and the area is 20 pixels taller, so both are
            // added back before asking for the row's colour.
            const QRgb colour = ColourBarRow(row + kBarMargin, areaHeight, colourSetting);
            auto* pixels = reinterpret_cast<QRgb*>(bar_.scanLine(row));
            std::fill(pixels, pixels + width, colour);
        }
        barColour_ = colourSetting;
    }
    return bar_;
}

// rgb() reports full alpha, so a colour needs 0xff there to be found again. The reference holds
// until a new pen grows the vector, so it is to be used at once.
const QPen& BandScopeRenderer::Pen(QRgb colour, int width)
{
    for (const QPen& pen : pens_) {
        if (pen.color().rgb() == colour && pen.width() == width) {
            return pen;
        }
    }
    pens_.emplace_back(QColor::fromRgb(colour), width, Qt::SolidLine, Qt::FlatCap);
    return pens_.back();
}

// An invalid or empty rectangle means a full paint, not an empty one. With a valid one the painter
// must already be clipped to it, because items reaching in may be drawn beyond it.
void BandScopeRenderer::Paint(QPainter& painter, const BandScopePicture& picture,
                              const WaterfallRing& ring, const QRect& within)
{
    const bool everything = !within.isValid();
    for (const BandScopePicture::Item& item : picture.Items()) {
        // Bounds may be too large but must not be too small: an item wrongly skipped would be
        // missing from the repainted part.
        if (!everything && !within.intersects(Bounds(picture, item))) {
            continue;
        }
        switch (item.kind) {
        case BandScopePicture::Kind::Text:
            glyphs_.Prepare(MainPanelRenderer::Font(kFontHeight), item.colour);
            glyphs_.Draw(painter, item.x1, item.y1, item.text.data());
            break;
        case BandScopePicture::Kind::Line: {
            painter.setPen(Pen(item.colour, item.penWidth));
            int y1 = item.y1;
            int y2 = item.y2;
            // For a line from 0 to 200 and a rectangle of rows 50 to 60, rows 49 to 61 are drawn;
            // the clip hides the extra row at each end.
            if (item.x1 == item.x2 && !everything) {
                // Of a vertical line only the part in reach is drawn; its ends lie beyond it.
                const QRect reach = within.adjusted(0, -1, 0, 1);
                const auto [top, bottom] = std::minmax(y1, y2);
                y1 = std::max(top, reach.top());
                y2 = std::min(bottom, reach.bottom());
                if (y1 > y2) {
                    break;
                }
            }
            painter.drawLine(item.x1, y1, item.x2, y2);
            break;
        }
        case BandScopePicture::Kind::Frame:
            painter.setPen(Pen(item.colour, 1));
            painter.setBrush(Qt::NoBrush);
            // drawRect covers one pixel more than the width and height it is given, so the 1 taken
            // off keeps the border inside x2 and y2.
            painter.drawRect(item.x1, item.y1, item.x2 - item.x1 - 1, item.y2 - item.y1 - 1);
            break;
        case BandScopePicture::Kind::Trace: {
            painter.setPen(Pen(item.colour, 1));
            const QPoint* points = picture.TracePoints();
            int first = 0;
            int count = picture.TraceCount();
            if (!everything && count > 0) {
                // The points run left to right: the segments reaching in lie between the last
                // point left of it and the first point right of it. Whole segments beyond
                // those on either side leave the joins inside drawn as the whole line has them.
                const auto byX = [](const QPoint& p, int x) { return p.x() < x; };
                const QPoint* begin = std::lower_bound(points, points + count, within.left(), byX);
                const QPoint* end =
                    std::lower_bound(points, points + count, within.right() + 1, byX);
                // begin is the first point not left of the rectangle, end the first one right of
                // it. Two points more on either side, held to the valid indices, take in the
                // crossing segments and a whole one beyond.
                first = std::max(0, static_cast<int>(begin - points) - kTraceMargin);
                const int last = std::min(count - 1, static_cast<int>(end - points) + kTraceMargin);
                count = last - first + 1;
            }
            painter.drawPolyline(points + first, count);
            break;
        }
        case BandScopePicture::Kind::Grid:
            // Comparing addresses works because Items() returns the vector itself. A grid that is
            // not first needs the transparent image, or its black would wipe out what lies under
            // it.
            painter.drawImage(0, 0, GridImage(&item == &picture.Items().front()));
            break;
        case BandScopePicture::Kind::Waterfall:
            ring.Draw(painter, item.x2, within);
            break;
        case BandScopePicture::Kind::ColourBar:
            // An area narrower than 34 pixels truncates to a bar width of 0, for which there is no
            // image to make.
            if (item.x2 > 0 && item.y2 > 0) {
                painter.drawImage(item.x1, item.y1,
                                  ColourBarImage(item.x2, item.y2, item.penWidth));
            }
            break;
        }
    }
}

// Not const, because measuring text prepares the glyphs. The result has to contain what Paint
// draws for the item, since both skipping and the repaint regions rely on it.
QRect BandScopeRenderer::Bounds(const BandScopePicture& picture, const BandScopePicture::Item& item)
{
    using Kind = BandScopePicture::Kind;
    switch (item.kind) {
    case Kind::Text:
        glyphs_.Prepare(MainPanelRenderer::Font(kFontHeight), item.colour);
        return glyphs_.Bounds(item.x1, item.y1, item.text.data());
    case Kind::Line: {
        const int reach = item.penWidth;
        return QRect(QPoint(std::min(item.x1, item.x2), std::min(item.y1, item.y2)),
                     QPoint(std::max(item.x1, item.x2), std::max(item.y1, item.y2)))
            .adjusted(-reach, -reach, reach, reach);
    }
    case Kind::Frame:
        return QRect(QPoint(item.x1, item.y1), QPoint(item.x2, item.y2)).adjusted(-1, -1, 1, 1);
    case Kind::Trace:
        return picture.TraceCount() > 0 ? PointsBounds(picture.TracePoints(), picture.TracePoints(),
                                                       0, picture.TraceCount() - 1)
                                        : QRect();
    case Kind::Grid:
        // The same width + 1 and baseline + 2 that GridImage uses; the two have to change
        // together.
        return QRect(0, 0, std::max(1, item.x2 + 1), std::max(1, item.y2 + 2));
    case Kind::Waterfall:
        return QRect(0, 0, item.x2, item.y2);
    case Kind::ColourBar:
        return QRect(item.x1, item.y1, item.x2, item.y2);
    }
    return QRect();
}

// Items are compared by position, so one inserted early, such as the offset text, makes later ones
// differ and the region larger. The waterfall's rows are not compared: a scroll leaves equal items
// and adds nothing here.
QRegion BandScopeRenderer::Difference(const BandScopePicture& before, const BandScopePicture& after)
{
    if (before.Layout() != after.Layout() || before.Width() != after.Width() ||
        before.Height() != after.Height()) {
        return QRegion(0, 0, std::max(before.Width(), after.Width()),
                       std::max(before.Height(), after.Height()));
    }
    const auto& a = before.Items();
    const auto& b = after.Items();
    const std::size_t common = std::min(a.size(), b.size());
    QRegion region;
    for (std::size_t i = 0; i < common; ++i) {
        // Traces are handled before the general comparison, because their items can be equal while
        // the points differ: the item holds the start alone.
        if (a[i].kind == BandScopePicture::Kind::Trace && b[i].kind == a[i].kind &&
            a[i].colour == b[i].colour) {
            region += TraceDifference(before, after);
        } else if (!(a[i] == b[i])) {
            region += Bounds(before, a[i]);
            region += Bounds(after, b[i]);
        }
    }
    for (std::size_t i = common; i < a.size(); ++i) {
        region += Bounds(before, a[i]);
    }
    for (std::size_t i = common; i < b.size(); ++i) {
        region += Bounds(after, b[i]);
    }
    return region;
}

QRegion BandScopeRenderer::Overlays(const BandScopePicture& picture, const QRect& rows)
{
    QRegion region;
    for (const BandScopePicture::Item& item : picture.Items()) {
        // A waterfall line runs from 0 to h while rows of that height end at h - 1, so it passes
        // the test. Labels and the colour bar do not, and are cut to rows.
        const bool fullHeight = item.kind == BandScopePicture::Kind::Line && item.x1 == item.x2 &&
                                std::min(item.y1, item.y2) <= rows.top() &&
                                std::max(item.y1, item.y2) > rows.bottom();
        if (item.kind != BandScopePicture::Kind::Waterfall && !fullHeight) {
            region += Bounds(picture, item) & rows;
        }
    }
    return region;
}

// Looks at the first item alone. An empty result means that the whole area needs its black; the
// ring may hold fewer columns or rows than the area, so the smaller extent counts.
QRegion BandScopeRenderer::Covered(const BandScopePicture& picture, const WaterfallRing& ring)
{
    if (picture.Items().empty()) {
        return {};
    }
    const BandScopePicture::Item& first = picture.Items().front();
    const QRect area(0, 0, picture.Width(), picture.Height());
    if (first.kind == BandScopePicture::Kind::Grid) {
        return QRect(QPoint(0, 0), GridImage(true).size()) & area;
    }
    if (first.kind == BandScopePicture::Kind::Waterfall && ring.Height() > 0) {
        return QRect(0, 0, std::min(first.x2, ring.Width()), ring.Height()) & area;
    }
    return {};
}
