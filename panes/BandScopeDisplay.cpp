#include "panes/BandScopeDisplay.h"

#include <QMouseEvent>

#include <exception>

#include "platform/text/NumberText.h"
#include "platform/ui/MessagePump.h"
#include "receiver/RigCore.h"
#include "panes/PaneContext.h"

namespace {

double TextMhz(const std::string& text)
{
    return NumberText::LeadingDouble(text);
}

bool TunesHere(int state)
{
    return state == STATE_VFO || state == STATE_MEMORY;
}

} // namespace

BandScopeDisplay::BandScopeDisplay(QWidget* parent) : OwnerDrawnWidget(parent)
{
    setObjectName(QStringLiteral("spectrum"));
}

template <class F> void BandScopeDisplay::Guarded(F&& handler)
{
    // Nothing the receiver throws may leave an input handler into Qt.
    try {
        handler();
    } catch (const RigError&) {
        ++context_->Rig().failureCount;
    } catch (const std::exception& error) {
        qWarning("rxdesk: %s", error.what());
    }
}

void BandScopeDisplay::SetViewSize(int clientWidth, int clientHeight)
{
    geometry_ = BandScopeGeometry(clientWidth, clientHeight);
    const PanelRect& area = geometry_.Area();
    setGeometry(area.left, area.top, area.Width(), area.Height());
    renderer_.SetGeometry(geometry_);
    ring_.Resize(area.Width(), area.Height());
    // Lines of the old height mean nothing in the new ring.
    if (context_ != nullptr) {
        context_->State().waterfallLine = 0;
        context_->State().waterfallClear = 1;
    }
}

SpectrumSettings BandScopeDisplay::Settings() const
{
    SpectrumSettings settings;
    if (context_ != nullptr) {
        settings.waterfallShown = context_->State().waterfallShown == 1;
        settings.waterfallColor = context_->State().waterfallColor;
        settings.peakCount = context_->Env().peakCount;
    }
    return settings;
}

SpectrumLayout BandScopeDisplay::CurrentLayout() const
{
    if (context_ == nullptr) {
        return SpectrumLayout::Black;
    }
    return BandScopeRenderer::LayoutOf(context_->Rig(), Settings().waterfallShown);
}

BandScopePicture BandScopeDisplay::Compose() const
{
    BandScopePicture picture;
    if (context_ != nullptr) {
        BandScopeRenderer::Compose(context_->Rig(), Settings(), geometry_, picture);
    }
    return picture;
}

void BandScopeDisplay::Draw(QPainter& painter, const QSize&)
{
    if (context_ == nullptr) {
        return;
    }
    RigCore& rig = context_->Rig();
    ViewState& state = context_->State();
    const SpectrumSettings settings = Settings();
    if (BandScopeRenderer::LayoutOf(rig, settings.waterfallShown) == SpectrumLayout::Waterfall &&
        !rig.dualBand) {
        if (state.waterfallClear == 1) {
            state.waterfallClear = 0;
            ring_.Clear();
        }
        ring_.AddFrame(state.waterfallLine, rig.processedFrame, state.waterfallColor,
                       geometry_.XScale());
    }
    BandScopeRenderer::Compose(rig, settings, geometry_, composed_);
    renderer_.Paint(painter, composed_, ring_);
    std::swap(composed_, painted_);
}

void BandScopeDisplay::InvalidateSpectrum()
{
    if (context_ == nullptr) {
        return;
    }
    if (CurrentLayout() == SpectrumLayout::Waterfall) {
        update();
        return;
    }
    BandScopeRenderer::Compose(context_->Rig(), Settings(), geometry_, composed_);
    if (!(composed_ == painted_)) {
        update();
    }
}

void BandScopeDisplay::InvalidateWaterfall()
{
    if (CurrentLayout() == SpectrumLayout::Waterfall) {
        update();
    }
}

double BandScopeDisplay::XToFrequency(int x, int) const
{
    const RigCore& rig = context_->Rig();
    return geometry_.XToFrequency(x, TextMhz(rig.spectrumStartText), TextMhz(rig.spectrumEndText),
                                  Settings().waterfallShown);
}

double BandScopeDisplay::XToFrequencyHz(int x, double startMhz, double endMhz) const
{
    return geometry_.XToFrequencyHz(x, startMhz, endMhz, TextMhz(context_->Rig().stepTextMain),
                                    Settings().waterfallShown);
}

double BandScopeDisplay::SnappedXToFrequency(int x, int) const
{
    const RigCore& rig = context_->Rig();
    return XToFrequencyHz(x, TextMhz(rig.spectrumStartText), TextMhz(rig.spectrumEndText));
}

int BandScopeDisplay::FrequencyToX(double mhz) const
{
    const RigCore& rig = context_->Rig();
    return geometry_.FrequencyToX(mhz, TextMhz(rig.mainFrequencyText),
                                  TextMhz(rig.spectrumSpanText), Settings().waterfallShown);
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
    if (!rig.connected || !Inside(point)) {
        return;
    }
    if (!rig.dualBand && TunesHere(rig.operatingState)) {
        Guarded([&] {
            rig.SelectDualBandSide(1);
            rig.SetFrequency(NumberText::Frequency(XToFrequency(point.x(), point.y())));
        });
    }
}

void BandScopeDisplay::OnRButtonDown(const QPoint& point)
{
    if (context_ == nullptr) {
        return;
    }
    RigCore& rig = context_->Rig();
    const double main = TextMhz(rig.mainFrequencyText);
    if (!rig.connected || !Inside(point) || main < BandScopeRenderer::kBandEdgeMhz ||
        !rig.mainSideSelected || !TunesHere(rig.operatingState)) {
        return;
    }
    Guarded([&] {
        rig.SelectDualBandSide(1);
        if (!rig.offsetBand) {
            rig.SetOffsetBand(true);
        }
        rig.SetOffsetFrequency(SnappedXToFrequency(point.x(), point.y()) - main);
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
        return forward ? UM_SPECTRUM_SHIFT_DOWN : UM_SPECTRUM_SHIFT_UP;
    }
    return forward ? UM_STEP_DOWN : UM_STEP_UP;
}

void BandScopeDisplay::OnMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                                    int delta, const QPoint& point)
{
    if (context_ == nullptr || !context_->Rig().connected) {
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
