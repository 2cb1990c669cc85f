/*
 * Records one paint as a list of items, with the trace's points held apart in a buffer of fixed
 * size. Reset comes first, then the Add calls in drawing order, with BeginTrace before
 * AddTracePoint. Comparison looks at the recorded content, so two paints can be compared without
 * drawing either.
 */
#include "panes/BandScopePicture.h"

#include <algorithm>

void BandScopePicture::Reset(BandScopeLayout layout, int width, int height)
{
    layout_ = layout;
    width_ = width;
    height_ = height;
    items_.clear();
    traceCount_ = 0;
}

BandScopePicture::Item& BandScopePicture::Push(Kind kind, int x1, int y1, int x2, int y2,
                                               QRgb colour)
{
    // A fresh item has zeroed text, so bytes behind a shorter string cannot make equal items
    // compare unequal.
    Item& item = items_.emplace_back();
    item.kind = kind;
    item.x1 = x1;
    item.y1 = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.colour = colour;
    return item;
}

void BandScopePicture::AddLine(int x1, int y1, int x2, int y2, QRgb colour, int penWidth)
{
    Push(Kind::Line, x1, y1, x2, y2, colour).penWidth = penWidth;
}

void BandScopePicture::AddFrame(const PanelRect& rect, QRgb colour)
{
    Push(Kind::Frame, rect.left, rect.top, rect.right, rect.bottom, colour);
}

void BandScopePicture::AddGrid(int width, int baseline)
{
    Push(Kind::Grid, 0, 0, width, baseline, 0);
}

void BandScopePicture::AddWaterfall(int width, int height)
{
    Push(Kind::Waterfall, 0, 0, width, height, 0);
}

void BandScopePicture::AddColourBar(int x, int y, int width, int height, int colourSetting)
{
    Push(Kind::ColourBar, x, y, width, height, 0).penWidth = colourSetting;
}

void BandScopePicture::BeginTrace(int x, int y, QRgb colour)
{
    Push(Kind::Trace, x, y, x, y, colour);
    trace_.resize(kTraceCapacity);
    trace_[0] = QPoint(x, y);
    traceCount_ = 1;
}

void BandScopePicture::AddTracePoint(int x, int y)
{
    // Points added before BeginTrace or past the 641st in total are dropped.
    if (traceCount_ > 0 && traceCount_ < kTraceCapacity) {
        trace_[static_cast<std::size_t>(traceCount_++)] = QPoint(x, y);
    }
}

bool BandScopePicture::operator==(const BandScopePicture& other) const
{
    // The counts are compared before the points; stale points beyond traceCount_ are left out.
    return layout_ == other.layout_ && width_ == other.width_ && height_ == other.height_ &&
           items_ == other.items_ && traceCount_ == other.traceCount_ &&
           std::equal(trace_.begin(), trace_.begin() + traceCount_, other.trace_.begin());
}
