#include "panes/BandScopeRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "panes/MainPanelRenderer.h"
#include "panes/WaterfallColor.h"
#include "panes/WaterfallRing.h"
#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

namespace {

constexpr int kGridStep = 64;              // spectrum points between vertical grid lines
constexpr int kGridRows = 10;              // horizontal grid lines: 0 to 10 tenths of the baseline
constexpr int kCentrePoint = 320;          // the span's centre
constexpr int kWaterfallCentrePoint = 288; // the centre of the 0.9-wide waterfall picture
constexpr int kPeakBox = 5;
constexpr int kBarMargin = 10;

double Mhz(const std::string& text)
{
    return NumberText::LeadingDouble(text);
}

// The trace from (0, origin) through the 640 points of levels.
template <class LevelOf>
void AddTrace(BandScopePicture& picture, const BandScopeGeometry& g, int originY, LevelOf level)
{
    picture.BeginTrace(0, originY, BandScopeRenderer::kTrace);
    for (int i = 0; i < SPECTRUM_WIDTH; ++i) {
        picture.AddTracePoint(g.PointX(i), g.LevelY(originY, level(i)));
    }
}

void ComposeSpectrum(const RigCore& rig, const SpectrumSettings& settings,
                     const BandScopeGeometry& g, BandScopePicture& picture)
{
    const int w = g.Width();
    const int h = g.AreaHeight();
    const int baseline = g.Baseline();
    const QRgb text = BandScopeRenderer::kText;
    const double start = Mhz(rig.spectrumStartText);
    const double end = Mhz(rig.spectrumEndText);
    const double main = Mhz(rig.mainFrequencyText);
    const double span = Mhz(rig.spectrumSpanText);

    // 1, 2. Grid and centre line.
    picture.AddGrid(w, baseline);
    // 3. Frequency labels.
    picture.AddText(5, baseline, text, "%8.3lf", start);
    picture.AddText(w - 60, baseline, text, "%8.3lf", end);
    picture.AddText(w / 2 - 30, baseline, text, "%8.3lf", Mhz(rig.spectrumCentreText));
    // 4. Span.
    picture.AddText(2, 0, text, "Span:%7.2lfMHz", span);
    // 5. Offset.
    if (rig.offsetBand && rig.mainSideSelected) {
        const double offset = Mhz(rig.offsetFrequencyText);
        picture.AddText(2, 20, text, "Offset:%s,%lfMHz", rig.offsetFrequencyText.c_str(),
                        main + offset);
        const int x = g.FrequencyToX(main + offset, main, span, false);
        picture.AddLine(x, 0, x, baseline, BandScopeRenderer::kOffset);
    }
    // 6. Video.
    if (rig.video == 1 && main >= BandScopeRenderer::kBandEdgeMhz) {
        picture.AddText(2, 40, text, "Video Mode");
    }
    // 7. Dual band shows no spectrum.
    if (rig.dualBand) {
        picture.AddText(w / 2 - 50, h / 2, text, "No FFT Data");
        return;
    }
    // 8.1 Trace.
    const auto& frame = rig.processedFrame;
    AddTrace(picture, g, baseline, [&](int i) { return frame[static_cast<std::size_t>(i)]; });
    // 8.2 Threshold.
    const int threshold = g.LevelY(baseline, rig.peakThreshold);
    picture.AddLine(0, threshold, w, threshold, BandScopeRenderer::kTrace);
    // 8.3, 8.4 Peaks: only as many as were found. The ordered list ends in an extra pixel 0
    // that is no peak.
    const int found =
        static_cast<int>(std::min<std::size_t>(rig.peakList.size(), rig.peakPixels.size()));
    const int marked = std::clamp(settings.peakCount, 0, found);
    const auto levelAt = [&](int pixel) {
        return pixel >= 0 && pixel < SPECTRUM_WIDTH ? frame[static_cast<std::size_t>(pixel)] : 0;
    };
    for (int k = 0; k < marked; ++k) {
        const int p = rig.peakPixels[static_cast<std::size_t>(k)];
        if (p < 0 || p >= SPECTRUM_WIDTH) {
            continue;
        }
        const int x = g.PointX(p);
        const int y = g.LevelY(baseline, levelAt(p));
        picture.AddText(x - 3, y - 20, text, "%d", k + 1);
        picture.AddFrame(PanelRect{x - kPeakBox, y - kPeakBox, x + kPeakBox, y + kPeakBox},
                         BandScopeRenderer::kPeakBox);
    }
    for (int k = 0; k < marked; ++k) {
        const int p = rig.peakPixels[static_cast<std::size_t>(k)];
        if (p < 0 || p >= SPECTRUM_WIDTH) {
            continue;
        }
        picture.AddText(w - 220, 20 * k, text, "Peak %d: %9.3lfMHz -%ddB", k + 1,
                        rig.PixelToFrequency(p), 110 - levelAt(p));
    }
}

void ComposeWaterfall(const RigCore& rig, const SpectrumSettings& settings,
                      const BandScopeGeometry& g, BandScopePicture& picture)
{
    const int w = g.Width();
    const int h = g.AreaHeight();
    const QRgb text = BandScopeRenderer::kText;
    // 1. Dual band shows no rows.
    if (rig.dualBand) {
        picture.AddText(w / 2 - 50, h / 2, text, "No FFT Data");
    } else {
        // 2. The rows, 0.9 of the width.
        picture.AddWaterfall(static_cast<int>(BandScopeGeometry::kWaterfallShare * w), h);
        // 3. Offset and centre.
        if (rig.offsetBand) {
            const double main = Mhz(rig.mainFrequencyText);
            const int x = g.FrequencyToX(Mhz(rig.offsetFrequencyText) + main, main,
                                         Mhz(rig.spectrumSpanText), true);
            picture.AddLine(x, 0, x, h, BandScopeRenderer::kOffset);
        }
        const int centre = g.PointX(kWaterfallCentrePoint);
        picture.AddLine(centre, 0, centre, h, BandScopeRenderer::kWaterfallCentre);
    }
    // 4. Colour scale.
    const int barX = static_cast<int>(w * 0.96);
    const int barWidth = static_cast<int>(w * 0.03);
    if (h > 2 * kBarMargin) {
        picture.AddColourBar(barX, kBarMargin, barWidth, h - 2 * kBarMargin,
                             settings.waterfallColor);
    }
    // 5. Labels.
    picture.AddText(5, g.Baseline(), text, "%8.3lf", Mhz(rig.spectrumStartText));
    picture.AddText(w - 130, g.Baseline(), text, "%8.3lf", Mhz(rig.spectrumEndText));
    picture.AddText(barX - 35, 0, text, "-30");
    picture.AddText(barX - 35, (h - 20) / 2, text, "-60");
    picture.AddText(barX - 35, h - 20, text, "-110");
}

void ComposeSweep(const RigCore& rig, const BandScopeGeometry& g, BandScopePicture& picture)
{
    const int w = g.Width();
    const QRgb text = BandScopeRenderer::kText;
    // 1. Labels.
    picture.AddText(5, g.Baseline(), text, "%lf", rig.fftSearchStartMhz);
    picture.AddText(w - 90, g.Baseline(), text, "%lf", rig.fftSearchEndMhz);
    picture.AddText(2, 0, text, "Current:%lfMHz", rig.fftSearchCursorMhz);
    // 2. Grid.
    picture.AddGrid(w, g.Baseline());
    // 3. The levels hang down from the top edge.
    const auto& table = rig.fftSearchTable;
    const auto level = [&](int i) { return table[static_cast<std::size_t>(i)].level; };
    AddTrace(picture, g, 0, level);
    // 4. Cursor; no step, no cursor.
    if (rig.fftSearchStepMhz != 0.0) {
        const int k = BandScopeGeometry::ToPixel((rig.fftSearchCursorMhz - rig.fftSearchStartMhz) /
                                                 rig.fftSearchStepMhz);
        if (k >= 0 && k < kFftSearchEntries) {
            const int x = g.PointX(k);
            const int y = g.LevelY(0, level(k));
            picture.AddFrame(PanelRect{x - kPeakBox, y - kPeakBox, x + kPeakBox, y + kPeakBox},
                             BandScopeRenderer::kPeakBox);
        }
    }
}

} // namespace

SpectrumLayout BandScopeRenderer::LayoutOf(const RigCore& rig, bool waterfallShown)
{
    if (!rig.connected) {
        return SpectrumLayout::NoConnect;
    }
    switch (rig.operatingState) {
    case STATE_VFO:
    case STATE_MEMORY:
        return waterfallShown ? SpectrumLayout::Waterfall : SpectrumLayout::Spectrum;
    case STATE_SEARCH:
    case STATE_SCAN:
        return SpectrumLayout::NoFftData;
    case STATE_RAPIX:
    case STATE_RAPIX_SCAN:
        return SpectrumLayout::Sweep;
    default:
        return SpectrumLayout::Black;
    }
}

void BandScopeRenderer::Compose(const RigCore& rig, const SpectrumSettings& settings,
                                const BandScopeGeometry& g, BandScopePicture& picture)
{
    const SpectrumLayout layout = LayoutOf(rig, settings.waterfallShown);
    const int w = g.Width();
    const int h = g.AreaHeight();
    picture.Reset(layout, w, h);
    switch (layout) {
    case SpectrumLayout::NoConnect:
        picture.AddText(w / 2 - 50, h / 2, kText, "No Connect");
        break;
    case SpectrumLayout::NoFftData:
        picture.AddText(w / 2 - 50, h / 2, kText, "No FFT Data");
        break;
    case SpectrumLayout::Spectrum:
        ComposeSpectrum(rig, settings, g, picture);
        break;
    case SpectrumLayout::Waterfall:
        ComposeWaterfall(rig, settings, g, picture);
        break;
    case SpectrumLayout::Sweep:
        ComposeSweep(rig, g, picture);
        break;
    case SpectrumLayout::Black:
        break;
    }
}

std::vector<BandScopeRenderer::GridLine> BandScopeRenderer::GridLines(const BandScopeGeometry& g)
{
    std::vector<GridLine> lines;
    const int baseline = g.Baseline();
    for (int i = 0; i < SPECTRUM_WIDTH; i += kGridStep) {
        const int x = g.PointX(i);
        lines.push_back({x, 0, x, baseline, 1});
    }
    for (int j = 0; j <= kGridRows; ++j) {
        const int y = BandScopeGeometry::ToPixel(j * baseline / 10.0);
        lines.push_back({0, y, g.Width(), y, 1});
    }
    const int centre = g.PointX(kCentrePoint);
    lines.push_back({centre, 0, centre, baseline, kCentrePenWidth});
    return lines;
}

QRgb BandScopeRenderer::ColourBarRow(int y, int height, int colourSetting)
{
    // Real numbers throughout: an integer division would leave the scale in steps.
    const double share = static_cast<double>(y - kBarMargin) / (height - 2 * kBarMargin);
    return WaterfallColor(1.0 - share + (colourSetting - 50.0) / 100.0);
}

void BandScopeRenderer::SetGeometry(const BandScopeGeometry& geometry)
{
    if (!(geometry == geometry_)) {
        geometry_ = geometry;
        gridValid_ = false;
        bar_ = QImage();
    }
}

const QImage& BandScopeRenderer::GridImage()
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
        gridValid_ = true;
    }
    return grid_;
}

const QImage& BandScopeRenderer::ColourBarImage(int width, int height, int colourSetting)
{
    if (bar_.width() != width || bar_.height() != height || barColour_ != colourSetting) {
        bar_ = QImage(width, height, QImage::Format_RGB32);
        const int areaHeight = height + 2 * kBarMargin;
        for (int row = 0; row < height; ++row) {
            const QRgb colour = ColourBarRow(row + kBarMargin, areaHeight, colourSetting);
            auto* pixels = reinterpret_cast<QRgb*>(bar_.scanLine(row));
            std::fill(pixels, pixels + width, colour);
        }
        barColour_ = colourSetting;
    }
    return bar_;
}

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

void BandScopeRenderer::Paint(QPainter& painter, const BandScopePicture& picture,
                              const WaterfallRing& ring)
{
    for (const BandScopePicture::Item& item : picture.Items()) {
        switch (item.kind) {
        case BandScopePicture::Kind::Text:
            glyphs_.Prepare(MainPanelRenderer::Font(kFontHeight), item.colour);
            glyphs_.Draw(painter, item.x1, item.y1, item.text.data());
            break;
        case BandScopePicture::Kind::Line:
            painter.setPen(Pen(item.colour, item.penWidth));
            painter.drawLine(item.x1, item.y1, item.x2, item.y2);
            break;
        case BandScopePicture::Kind::Frame:
            painter.setPen(Pen(item.colour, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.x1, item.y1, item.x2 - item.x1 - 1, item.y2 - item.y1 - 1);
            break;
        case BandScopePicture::Kind::Trace:
            painter.setPen(Pen(item.colour, 1));
            painter.drawPolyline(picture.TracePoints(), picture.TraceCount());
            break;
        case BandScopePicture::Kind::Grid:
            painter.drawImage(0, 0, GridImage());
            break;
        case BandScopePicture::Kind::Waterfall:
            ring.Draw(painter, item.x2);
            break;
        case BandScopePicture::Kind::ColourBar:
            if (item.x2 > 0 && item.y2 > 0) {
                painter.drawImage(item.x1, item.y1,
                                  ColourBarImage(item.x2, item.y2, item.penWidth));
            }
            break;
        }
    }
}
