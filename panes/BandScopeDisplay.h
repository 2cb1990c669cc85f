#pragma once

#include <QPoint>
#include <QRegion>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

#include "panes/BandScopeGeometry.h"
#include "panes/BandScopePicture.h"
#include "panes/BandScopeRenderer.h"
#include "panes/WaterfallRing.h"
#include "platform/ui/OwnerDrawnWidget.h"
#include "platform/ui/PaintThrottle.h"

class PaneContext;

// The upper half of the main view: the band scope trace or the waterfall, the FFT search levels,
// or a short status text; a left click tunes to the frequency under the cursor, a right click
// sets the offset there, the wheel steps or shifts the frequency. It reads the receiver and the
// view's settings through the view's pane context and posts its requests to the view.
class BandScopeDisplay : public OwnerDrawnWidget
{
    Q_OBJECT
public:
    // The widget's object name, by which the benchmarks' paint counters find it.
    static constexpr const char* kObjectName = "bandScope";

    explicit BandScopeDisplay(QWidget* parent = nullptr);

    void SetContext(PaneContext* context) { context_ = context; }

    // A new client size of the view: the area is the upper half, the waterfall starts again
    // from a black picture at line 0.
    void SetViewSize(int clientWidth, int clientHeight);
    const BandScopeGeometry& Geometry() const { return geometry_; }

    // At most one repaint per this many milliseconds (a screen shows no more).
    static constexpr int kPaintIntervalMs = 20;
    // A repaint of more pieces than this paints, in each of this many column slices, the
    // bounding rectangle of its part there.
    static constexpr int kPaintPieces = 16;
    // No piece is painted taller than this.
    static constexpr int kPieceRows = 64;
    // The plain rectangles a repaint of the region paints, each clipped to on its own.
    static std::vector<QRect> PaintPieces(const QRegion& region);
    using Clock = std::function<std::int64_t()>; // milliseconds of a monotonic clock

    // A new frame or a redraw: repainted where the picture differs. Under the waterfall the
    // frame goes into the newest row at once and the rows are repainted. A repaint sooner than
    // kPaintIntervalMs after the last one is held back until then.
    void InvalidateBandScope();
    // A new waterfall line, written into the ring at once while the waterfall is drawn, and
    // painted once the event at hand is done, without the interval's wait: the view's waterfall
    // timer hands its ticks over in batches spaced kPaintIntervalMs apart while the waterfall is
    // drawn, so every batch's lines share one paint.
    void InvalidateWaterfall();
    // The waterfall's rows are drawn: its layout, not in dual band.
    bool WaterfallDrawn() const;
    // Hands on a repaint held back by the interval (the hold's end; tests call it directly).
    // Under the waterfall the rows on the screen move down by the new lines in the window
    // system's copy of the window, and only the new rows and what is drawn over the rows are
    // painted.
    void FlushPaint();
    bool PaintHeld() const { return !held_.isEmpty(); }
    // Paint events so far.
    long Paints() const { return paints_; }
    // The clock of the interval; tests set their own.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Conversions in MHz, x in client pixels; the waterfall's picture is 0.9 of the width.
    double XToFrequency(int x, int y) const;
    double XToFrequencyHz(int x, double startMhz, double endMhz) const;
    double SnappedXToFrequency(int x, int y) const;

    // Mouse input at client positions (the wheel's flags are its keys and buttons).
    void OnLButtonDown(const QPoint& point);
    void OnRButtonDown(const QPoint& point);
    void OnLButtonUp();
    void OnMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta,
                      const QPoint& point);
    // The message a wheel turn posts to the view: only Shift shifts the band scope, only the
    // middle button does nothing (0), anything else steps; a zero delta does nothing.
    static unsigned WheelMessage(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                                 int delta);

    BandScopeSettings Settings() const;
    BandScopeLayout CurrentLayout() const;
    const WaterfallRing& Ring() const { return ring_; }

    void Draw(QPainter& painter, const QSize& size) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Inside(const QPoint& point) const;
    template <class F> void Guarded(F&& handler);
    // The current frame into the ring's newest row (after the black of a new waterfall); false
    // when no pixel of the ring changed.
    bool FoldFrame();
    // Where the ring's rows are shown.
    QRect RowsRect() const;
    // Asks for a repaint of rows and of whatever else drawn changed.
    void Invalidate(const QRegion& rows);
    // At once when the event at hand is done, or within the interval.
    void RequestFlush(bool atOnce);
    // Moves the rows on the screen down by the rows added since the last paint.
    void ScrollRows();

    PaneContext* context_ = nullptr;
    BandScopeGeometry geometry_;
    BandScopeRenderer renderer_;
    WaterfallRing ring_;
    BandScopePicture composed_; // scratch; after a paint, the picture before it
    BandScopePicture painted_;  // what the area shows
    PaintThrottle throttle_{kPaintIntervalMs};
    QTimer holdEnd_;
    QRegion held_; // to repaint once the interval is over
    Clock clock_;
    long paints_ = 0;
    int newRows_ = 0;       // ring rows added since the last paint was handed on
    bool rowsStale_ = true; // the rows on the screen are not what a scroll may move
    bool flushQueued_ = false;
    bool folded_ = false; // foldedFrame_ is in the newest row
    WaterfallRing::Levels foldedFrame_{};
    int foldedColour_ = 0;
};
