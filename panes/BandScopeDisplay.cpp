#include "panes/BandScopeDisplay.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>

#include "controllers/ViewState.h"
#include "data/EnvironmentSettings.h"
#include "panes/EventLoopGuard.h"
#include "panes/PaneContext.h"
#include "platform/text/NumberText.h"
#include "platform/ui/MessagePump.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

bool TunesHere(int state)
{
    return state == STATE_VFO || state == STATE_MEMORY;
}

std::int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

BandScopeDisplay::BandScopeDisplay(QWidget* parent) : OwnerDrawnWidget(parent), clock_(SteadyMs)
{
    setObjectName(QString::fromLatin1(kObjectName));
    holdEnd_.setSingleShot(true);
    holdEnd_.setTimerType(Qt::PreciseTimer);
    ConnectGuarded(&holdEnd_, &QTimer::timeout, this, &BandScopeDisplay::FlushPaint);
}

template <class F> void BandScopeDisplay::Guarded(F&& handler)
{
    RunGuarded(handler, [this] { context_->Rig().Link().CountFailedPoll(); });
}

void BandScopeDisplay::SetViewSize(int clientWidth, int clientHeight)
{
    geometry_ = BandScopeGeometry(clientWidth, clientHeight);
    const PanelRect& area = geometry_.Area();
    setGeometry(area.left, area.top, area.Width(), area.Height());
    renderer_.SetGeometry(geometry_);
    ring_.Resize(area.Width(), area.Height());
    folded_ = false;
    newRows_ = 0;
    rowsStale_ = true;
    // Lines of the old height mean nothing in the new ring.
    if (context_ != nullptr) {
        context_->State().waterfallLine = 0;
        context_->State().waterfallClear = 1;
    }
}

BandScopeSettings BandScopeDisplay::Settings() const
{
    BandScopeSettings settings;
    if (context_ != nullptr) {
        settings.waterfallShown = context_->State().waterfallShown == 1;
        settings.waterfallColor = context_->State().waterfallColor;
        settings.peakCount = context_->Env().peakCount;
    }
    return settings;
}

BandScopeLayout BandScopeDisplay::CurrentLayout() const
{
    if (context_ == nullptr) {
        return BandScopeLayout::Black;
    }
    return BandScopeRenderer::LayoutOf(context_->Rig(), Settings().waterfallShown);
}

bool BandScopeDisplay::WaterfallDrawn() const
{
    return CurrentLayout() == BandScopeLayout::Waterfall &&
           !context_->Rig().State().status.dualBand;
}

bool BandScopeDisplay::FoldFrame()
{
    ViewState& state = context_->State();
    const auto& frame = context_->Rig().State().bandScope.processedFrame;
    if (state.waterfallClear == 1) {
        state.waterfallClear = 0;
        ring_.Clear();
        folded_ = false;
        rowsStale_ = true;
    }
    // The same frame again in the same row changes no pixel.
    if (folded_ && state.waterfallLine == ring_.LastRow() && foldedFrame_ == frame &&
        foldedColour_ == state.waterfallColor) {
        return false;
    }
    const int lastRow = ring_.LastRow();
    if (!ring_.AddFrame(state.waterfallLine, frame, state.waterfallColor, geometry_.XScale())) {
        return false;
    }
    if (ring_.LastRow() != lastRow) {
        ++newRows_;
    }
    folded_ = true;
    foldedFrame_ = frame;
    foldedColour_ = state.waterfallColor;
    return true;
}

QRect BandScopeDisplay::RowsRect() const
{
    const int shown = static_cast<int>(BandScopeGeometry::kWaterfallShare * geometry_.Width());
    return QRect(0, 0, std::min(shown, ring_.Width()), ring_.Height());
}

void BandScopeDisplay::Draw(QPainter& painter, const QSize&)
{
    if (context_ == nullptr) {
        return;
    }
    // The frame is in the newest row already when a tick or a poll asked for this paint; a
    // paint for any other reason draws what it would have added.
    if (WaterfallDrawn()) {
        FoldFrame();
    }
    BandScopeRenderer::Compose(context_->Rig(), Settings(), geometry_, composed_);
    renderer_.Paint(painter, composed_, ring_);
    std::swap(composed_, painted_);
}

std::vector<QRect> BandScopeDisplay::PaintPieces(const QRegion& region)
{
    std::vector<QRect> parts;
    if (region.rectCount() <= kPaintPieces) {
        parts.assign(region.begin(), region.end());
    } else {
        // A trace that moved over the whole width is many thin rectangles: one bounding
        // rectangle per slice keeps each small and leaves out the rows where nothing moved.
        const QRect bounds = region.boundingRect();
        for (int k = 0; k < kPaintPieces; ++k) {
            const int left = bounds.left() + bounds.width() * k / kPaintPieces;
            const int right = bounds.left() + bounds.width() * (k + 1) / kPaintPieces;
            const QRect part =
                (region & QRect(left, bounds.top(), right - left, bounds.height())).boundingRect();
            if (!part.isEmpty()) {
                parts.push_back(part);
            }
        }
    }
    // Qt fills and copies more rows than this on worker threads, waking each of them: cheaper
    // to draw such a piece in bands on this thread.
    std::vector<QRect> pieces;
    for (const QRect& part : parts) {
        for (int top = part.top(); top <= part.bottom(); top += kPieceRows) {
            pieces.emplace_back(part.left(), top, part.width(),
                                std::min(kPieceRows, part.bottom() + 1 - top));
        }
    }
    return pieces;
}

void BandScopeDisplay::paintEvent(QPaintEvent* event)
{
    if (context_ == nullptr) {
        OwnerDrawnWidget::paintEvent(event);
        return;
    }
    const bool waterfall = WaterfallDrawn();
    // As Draw, with black only where the picture leaves the area uncovered.
    const bool folded = waterfall && FoldFrame();
    BandScopeRenderer::Compose(context_->Rig(), Settings(), geometry_, composed_);
    {
        QPainter painter(this);
        const QRegion covered = renderer_.Covered(composed_, ring_);
        // Piece by piece, each a plain rectangle to clip to: through a clip of many pieces Qt
        // draws span by span, and it hands a large fill or image to worker threads.
        for (const QRect& piece : PaintPieces(event->region())) {
            painter.setClipRect(piece);
            for (const QRect& black : QRegion(piece) - covered) {
                painter.fillRect(black, Qt::black);
            }
            renderer_.Paint(painter, composed_, ring_, piece);
        }
    }
    std::swap(composed_, painted_);
    ++paints_;
    const QRegion& painted = event->region();
    // The present picture is painted in this region only; whatever else changed since the last
    // paint without being asked for is painted next.
    QRegion rest = (renderer_.Difference(composed_, painted_) & rect()) - painted;
    if (waterfall) {
        const QRect rows = RowsRect();
        if ((QRegion(rows) - painted).isEmpty()) {
            // Every row on the screen is the ring's now.
            newRows_ = 0;
            rowsStale_ = false;
        } else if (painted.intersects(rows) && (folded || newRows_ > 0)) {
            // Some rows are newer than the others: a scroll would mix them.
            rowsStale_ = true;
        } else if (folded) {
            rest += QRect(rows.left(), rows.top(), rows.width(), 1);
        }
    }
    held_ += rest;
    if (!held_.isEmpty() || (waterfall && (rowsStale_ || newRows_ > 0))) {
        RequestFlush(false);
    }
}

void BandScopeDisplay::Invalidate(const QRegion& rows)
{
    BandScopeRenderer::Compose(context_->Rig(), Settings(), geometry_, composed_);
    held_ += rows;
    if (!(composed_ == painted_)) {
        held_ += renderer_.Difference(painted_, composed_) & rect();
    }
    if (!held_.isEmpty() || newRows_ > 0) {
        RequestFlush(false);
    }
}

void BandScopeDisplay::RequestFlush(bool atOnce)
{
    if (atOnce) {
        // Once the event at hand is done: all the lines of a batch of ticks go in one paint.
        if (!flushQueued_) {
            flushQueued_ = true;
            QMetaObject::invokeMethod(this, &BandScopeDisplay::FlushPaint, Qt::QueuedConnection);
        }
        return;
    }
    const int wait = throttle_.Request(clock_());
    if (wait == 0) {
        FlushPaint();
    } else if (wait > 0) {
        holdEnd_.start(wait);
    }
}

void BandScopeDisplay::ScrollRows()
{
    const QRect rows = RowsRect();
    const int n = newRows_;
    newRows_ = 0;
    if (rowsStale_ || n >= rows.height() || (QRegion(rows) - held_).isEmpty()) {
        rowsStale_ = false;
        held_ += rows;
        return;
    }
    if (n == 0) {
        return;
    }
    // What waits for a repaint inside the rows is a row that moves down with the scroll, or
    // something drawn over them that stays: both places are repainted.
    held_ += (held_ & rows).translated(0, n) & rows;
    const QRegion overlays = renderer_.Overlays(painted_, rows);
    held_ += overlays;
    held_ += overlays.translated(0, n) & rows;
    held_ += QRect(rows.left(), rows.top(), rows.width(), n);
    // The rows already on the screen move down in the window system's copy of the window; only
    // the new ones at the top are drawn.
    scroll(0, n, rows);
}

void BandScopeDisplay::FlushPaint()
{
    flushQueued_ = false;
    holdEnd_.stop();
    throttle_.Handed(clock_());
    if (context_ != nullptr && WaterfallDrawn()) {
        ScrollRows();
    } else {
        newRows_ = 0;
        rowsStale_ = false;
    }
    if (!held_.isEmpty()) {
        update(held_);
        held_ = QRegion();
    }
}

void BandScopeDisplay::InvalidateBandScope()
{
    if (context_ == nullptr) {
        return;
    }
    QRegion rows;
    if (WaterfallDrawn() && FoldFrame()) {
        // The frame went into the newest row, the top one.
        rows = QRect(0, 0, RowsRect().width(), 1);
    }
    Invalidate(rows);
}

void BandScopeDisplay::InvalidateWaterfall()
{
    if (context_ == nullptr || !WaterfallDrawn() || !FoldFrame()) {
        return;
    }
    // Anything else drawn that changed shows at this paint's end, where the picture painted is
    // compared with the one before.
    if (newRows_ == 0) {
        held_ += QRect(0, 0, RowsRect().width(), 1);
    }
    RequestFlush(true);
}

double BandScopeDisplay::XToFrequency(int x, int) const
{
    const RigCore& rig = context_->Rig();
    return geometry_.XToFrequency(x, Mhz(rig.State().bandScope.startText),
                                  Mhz(rig.State().bandScope.endText), Settings().waterfallShown);
}

double BandScopeDisplay::XToFrequencyHz(int x, double startMhz, double endMhz) const
{
    return geometry_.XToFrequencyHz(
        x, startMhz, endMhz, NumberText::LeadingDecimal(context_->Rig().State().mainBand.stepText),
        Settings().waterfallShown);
}

double BandScopeDisplay::SnappedXToFrequency(int x, int) const
{
    const RigCore& rig = context_->Rig();
    return XToFrequencyHz(x, Mhz(rig.State().bandScope.startText),
                          Mhz(rig.State().bandScope.endText));
}

bool BandScopeDisplay::Inside(const QPoint& point) const
{
    return geometry_.Area().Contains(point.x(), point.y());
}

void BandScopeDisplay::OnLButtonDown(const QPoint& point)
{
    if (context_ == nullptr) {
        return;
    }
    RigCore& rig = context_->Rig();
    if (!rig.State().link.connected || !Inside(point)) {
        return;
    }
    if (!rig.State().status.dualBand && TunesHere(rig.State().status.operatingState)) {
        Guarded([&] {
            rig.Tuning().SelectDualBandSide(1);
            rig.Tuning().SetFrequency(NumberText::Frequency(XToFrequency(point.x(), point.y())));
        });
    }
}

void BandScopeDisplay::OnRButtonDown(const QPoint& point)
{
    if (context_ == nullptr) {
        return;
    }
    RigCore& rig = context_->Rig();
    const double main = Mhz(rig.State().mainBand.frequencyText);
    if (!rig.State().link.connected || !Inside(point) || main < kMainBandLowerMhz ||
        !rig.State().status.mainSideSelected || !TunesHere(rig.State().status.operatingState)) {
        return;
    }
    Guarded([&] {
        rig.Tuning().SelectDualBandSide(1);
        if (!rig.State().status.offsetBand) {
            rig.Tuning().SetOffsetBand(true);
        }
        rig.Tuning().SetOffsetFrequency(SnappedXToFrequency(point.x(), point.y()) - main);
    });
}

void BandScopeDisplay::OnLButtonUp()
{
    if (context_ != nullptr) {
        context_->State().clickScreenPos = ScreenPoint{-1, -1};
    }
}

unsigned BandScopeDisplay::WheelMessage(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                                        int delta)
{
    if (delta == 0) {
        return 0;
    }
    // The wheel's flags hold Shift, Ctrl and the mouse buttons, nothing else.
    const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    if (keys == Qt::NoModifier && buttons == Qt::MiddleButton) {
        return 0;
    }
    const bool forward = delta > 0;
    if (keys == Qt::ShiftModifier && buttons == Qt::NoButton) {
        return forward ? UM_BAND_SCOPE_SHIFT_DOWN : UM_BAND_SCOPE_SHIFT_UP;
    }
    return forward ? UM_STEP_DOWN : UM_STEP_UP;
}

void BandScopeDisplay::OnMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                                    int delta, const QPoint& point)
{
    if (context_ == nullptr || !context_->Rig().State().link.connected) {
        return;
    }
    PumpOneMessage();
    if (!Inside(point)) {
        return;
    }
    if (const unsigned message = WheelMessage(modifiers, buttons, delta)) {
        context_->PostToView(message, 0);
    }
}

void BandScopeDisplay::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        OnLButtonDown(point);
    } else if (event->button() == Qt::RightButton) {
        OnRButtonDown(point);
    }
    event->accept();
}

void BandScopeDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        OnLButtonUp();
    }
    event->accept();
}
