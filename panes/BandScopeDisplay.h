#pragma once

#include <QPoint>

#include "panes/BandScopeGeometry.h"
#include "panes/BandScopePicture.h"
#include "panes/BandScopeRenderer.h"
#include "panes/WaterfallRing.h"
#include "platform/ui/OwnerDrawnWidget.h"

class PaneContext;

// The upper half of the main view: the spectrum trace or the waterfall, the FFT search levels,
// or a short status text; a left click tunes to the frequency under the cursor, a right click
// sets the offset there, the wheel steps or shifts the frequency. It reads the receiver and the
// view's settings through the view's pane context and posts its requests to the view.
class BandScopeDisplay : public OwnerDrawnWidget
{
    Q_OBJECT
public:
    explicit BandScopeDisplay(QWidget* parent = nullptr);

    void SetContext(PaneContext* context) { context_ = context; }

    // A new client size of the view: the area is the upper half, the waterfall starts again
    // from a black picture at line 0.
    void SetViewSize(int clientWidth, int clientHeight);
    const BandScopeGeometry& Geometry() const { return geometry_; }

    // A new frame or a redraw: repainted when the picture differs (always for the waterfall,
    // whose newest row grows with every frame).
    void InvalidateSpectrum();
    // A new waterfall line: repainted only while the waterfall is drawn.
    void InvalidateWaterfall();

    // Conversions in MHz, x in client pixels; the waterfall's picture is 0.9 of the width.
    double XToFrequency(int x, int y) const;
    double XToFrequencyHz(int x, double startMhz, double endMhz) const;
    double SnappedXToFrequency(int x, int y) const;
    int FrequencyToX(double mhz) const;

    // Mouse input at client positions (the wheel's flags are its keys and buttons).
    void OnLButtonDown(const QPoint& point);
    void OnRButtonDown(const QPoint& point);
    void OnLButtonUp();
    void OnMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta,
                      const QPoint& point);
    // The message a wheel turn posts to the view: only Shift shifts the spectrum, only the
    // middle button does nothing (0), anything else steps; a zero delta does nothing.
    static unsigned WheelMessage(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                                 int delta);

    SpectrumSettings Settings() const;
    SpectrumLayout CurrentLayout() const;
    // The picture a paint now would draw (the waterfall's rows as they are).
    BandScopePicture Compose() const;
    const WaterfallRing& Ring() const { return ring_; }

    void Draw(QPainter& painter, const QSize& size) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Inside(const QPoint& point) const;
    template <class F> void Guarded(F&& handler);

    PaneContext* context_ = nullptr;
    BandScopeGeometry geometry_;
    BandScopeRenderer renderer_;
    WaterfallRing ring_;
    BandScopePicture composed_; // scratch for InvalidateSpectrum and Draw
    BandScopePicture painted_;  // what the area shows
};
