/*
 * Builds the FFT control pane from a table of template rows and passes the user's choices on.
 * Span, calculation mode, threshold and peak commands go to the receiver through Guarded, while
 * the waterfall colour and speed and the peak count are posted to the view. BuildControls has to
 * run before ConnectControls, which uses the widgets it made. InitPane puts the controls at their
 * starting values and, with a connection, calls Refresh to load the span. The span slider counts
 * tenths of a MHz above a lowest span that depends on the model, and SpanOfPosition and
 * PositionOfSpan convert between the two.
 */
#include "panes/BandScopeControlPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

#include "panes/EventLoopGuard.h"
#include "receiver/RigCore.h"

namespace {

// Tells BuildControls which Qt widget to make for a row. A new kind needs a case in its switch, or
// the row would yield a null widget that the loop then uses.
enum class Control
{
    Group,
    Label,
    Slider,
    Radio,
    Button,
    Check,
    Combo,
};

// One control of the template; rectangles in dialog units. Sliders carry their range, tick /
// page / line sizes and starting position.
struct ControlRow
{
    // Also becomes the widget's object name, by which Slider and Button find it, so the ids in the
    // table must be unique.
    int id = -1; // -1: a static text or group box
    Control kind = Control::Label;
    const char* text = "";
    int x = 0, y = 0, w = 0, h = 0;
    int minimum = 0, maximum = 0, tick = 0, page = 0, line = 0, initial = 0;
};

// The template in drawing order; every control but the hidden slider is in the re-layout table.
constexpr ControlRow kControls[] = {
    {.kind = Control::Group, .text = "Span", .x = 5, .y = 3, .w = 140, .h = 32},
    {.id = BandScopeControlPane::IDC_SPAN,
     .kind = Control::Slider,
     .x = 10,
     .y = 14,
     .w = 130,
     .h = 16,
     .maximum = 92,
     .tick = 10,
     .page = 5,
     .line = 20},
    {.kind = Control::Group, .text = "Calc", .x = 5, .y = 37, .w = 140, .h = 25},
    {.id = BandScopeControlPane::IDC_CALC_MAX,
     .kind = Control::Radio,
     .text = "MAX",
     .x = 12,
     .y = 48,
     .w = 38,
     .h = 10},
    {.id = BandScopeControlPane::IDC_CALC_AVR,
     .kind = Control::Radio,
     .text = "AVR",
     .x = 56,
     .y = 48,
     .w = 38,
     .h = 10},
    {.id = BandScopeControlPane::IDC_CALC_OFF,
     .kind = Control::Radio,
     .text = "OFF",
     .x = 100,
     .y = 48,
     .w = 38,
     .h = 10},
    {.kind = Control::Group, .text = "Peaks", .x = 5, .y = 64, .w = 140, .h = 92},
    {.kind = Control::Label, .text = "No. of Peaks", .x = 12, .y = 76, .w = 55, .h = 10},
    {.id = BandScopeControlPane::IDC_PEAK_COUNT,
     .kind = Control::Combo,
     .x = 72,
     .y = 74,
     .w = 40,
     .h = 13},
    {.kind = Control::Label, .text = "Threshold Level", .x = 12, .y = 91, .w = 70, .h = 10},
    {.id = BandScopeControlPane::IDC_THRESHOLD,
     .kind = Control::Slider,
     .x = 10,
     .y = 101,
     .w = 130,
     .h = 16,
     .maximum = 100,
     .tick = 10,
     .page = 4,
     .line = 4},
    {.id = BandScopeControlPane::IDC_PEAK_LEFT,
     .kind = Control::Button,
     .text = "LEFT",
     .x = 12,
     .y = 121,
     .w = 38,
     .h = 14},
    {.id = BandScopeControlPane::IDC_PEAK_MAX,
     .kind = Control::Button,
     .text = "MAX",
     .x = 56,
     .y = 121,
     .w = 38,
     .h = 14},
    {.id = BandScopeControlPane::IDC_PEAK_RIGHT,
     .kind = Control::Button,
     .text = "RIGHT",
     .x = 100,
     .y = 121,
     .w = 38,
     .h = 14},
    {.id = BandScopeControlPane::IDC_MOVE_OFFSET,
     .kind = Control::Check,
     .text = "Move Offset Frequency ",
     .x = 12,
     .y = 140,
     .w = 126,
     .h = 10},
    {.kind = Control::Group, .text = "Water Fall Speed", .x = 5, .y = 158, .w = 140, .h = 34},
    {.id = BandScopeControlPane::IDC_SPEED,
     .kind = Control::Slider,
     .x = 10,
     .y = 170,
     .w = 130,
     .h = 16,
     .maximum = BandScopeControlPane::kSpeedMax,
     .tick = 1,
     .page = 1,
     .line = 1,
     .initial = BandScopeControlPane::kSpeedMax},
    {.kind = Control::Group, .text = "Water Fall Color", .x = 5, .y = 195, .w = 140, .h = 34},
    {.id = BandScopeControlPane::IDC_COLOUR,
     .kind = Control::Slider,
     .x = 10,
     .y = 207,
     .w = 130,
     .h = 16,
     .maximum = 100,
     .tick = 10,
     .page = 4,
     .line = 4,
     .initial = 50},
};

// Not in the re-layout table: it lies under the span slider and is never shown.
constexpr ControlRow kHiddenSlider = {.id = BandScopeControlPane::IDC_SPAN_HIDDEN,
                                      .kind = Control::Slider,
                                      .x = 10,
                                      .y = 14,
                                      .w = 130,
                                      .h = 16,
                                      .maximum = 5,
                                      .tick = 1,
                                      .page = 1,
                                      .line = 1};

// The span slider by model: QX8250E (model 1) reaches down to 0.4 MHz, the others to 0.8 MHz;
// both reach 10.0 MHz in steps of 0.1 MHz.
struct SpanRange
{
    // Span at slider position 0.
    double lowestMhz;
    // Highest slider position: 0.4 + 96 / 10 and 0.8 + 92 / 10 both give 10.0 MHz.
    int maximum;
};
SpanRange SpanRangeOf(int model)
{
    return model == QX8250E ? SpanRange{0.4, 96} : SpanRange{0.8, 92};
}

QString IdName(int id)
{
    return QString::number(id);
}

// Converts dialog units to pixels at 1.5 across and 1.625 down. The edges are converted and then
// subtracted, so controls that share an edge in the template share it on screen too. For the LEFT
// button, top 121 becomes 196 and bottom 135 becomes 219, a height of 23; converting its height of
// 14 directly would give 22.
QRect Pixels(const ControlRow& row)
{
    const auto x = [](int du) { return static_cast<int>(du * 1.5); };
    const auto y = [](int du) { return static_cast<int>(du * 1.625); };
    return QRect(x(row.x), y(row.y), x(row.x + row.w) - x(row.x), y(row.y + row.h) - y(row.y));
}

// Blocks signals because setRange may move the value into the new range. Callers set the value
// afterwards, as it is clamped to the range in force.
void SetSizes(QSlider* slider, const ControlRow& row)
{
    const QSignalBlocker quiet(slider);
    slider->setRange(row.minimum, row.maximum);
    slider->setTickInterval(row.tick);
    slider->setPageStep(row.page);
    slider->setSingleStep(row.line);
}

} // namespace

BandScopeControlPane::BandScopeControlPane(QWidget* owner)
    : FloatingPane(owner, QStringLiteral("Ctrl 4  FFT Control"), QSize(150, 233),
                   ID_WINDOW_CTRL_FFT, true)
{
    BuildControls();
    ConnectControls();
}

void BandScopeControlPane::BuildControls()
{
    const auto make = [this](const ControlRow& row) -> QWidget* {
        const QString text = QString::fromLatin1(row.text);
        switch (row.kind) {
        case Control::Group:
            return new QGroupBox(text, this);
        case Control::Label:
            return new QLabel(text, this);
        case Control::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, this);
            slider->setTickPosition(QSlider::TicksBelow);
            SetSizes(slider, row);
            slider->setValue(row.initial);
            return slider;
        }
        case Control::Radio:
            return new QRadioButton(text, this);
        case Control::Button:
            return new QPushButton(text, this);
        case Control::Check:
            return new QCheckBox(text, this);
        case Control::Combo:
            return new QComboBox(this);
        }
        return nullptr;
    };
    for (const ControlRow& row : kControls) {
        QWidget* control = make(row);
        if (row.id >= 0) {
            control->setObjectName(IdName(row.id));
        }
        QRect place = Pixels(row);
        // Takes the style's natural height for the combo box; the template's 13 units would make
        // it 21 pixels high.
        if (row.kind == Control::Combo) {
            place.setHeight(control->sizeHint().height());
        }
        control->setGeometry(place);
        AddLayoutControl(control);
    }
    // Group boxes lie under the controls they frame.
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        group->lower();
    }
    // Looked up by object name, so this has to follow the loop that sets the names.
    span_ = Slider(IDC_SPAN);
    spanHidden_ = static_cast<QSlider*>(make(kHiddenSlider));
    spanHidden_->setObjectName(IdName(IDC_SPAN_HIDDEN));
    spanHidden_->setGeometry(Pixels(kHiddenSlider));
    spanHidden_->hide();
    threshold_ = Slider(IDC_THRESHOLD);
    speed_ = Slider(IDC_SPEED);
    colour_ = Slider(IDC_COLOUR);
    peakCount_ = findChild<QComboBox*>(IdName(IDC_PEAK_COUNT));
}

QSlider* BandScopeControlPane::Slider(int id) const
{
    return findChild<QSlider*>(IdName(id));
}

QAbstractButton* BandScopeControlPane::Button(int id) const
{
    return findChild<QAbstractButton*>(IdName(id));
}

// Runs a handler with the rig, or does nothing without a context, so handlers need no null test of
// their own. RunGuarded also gets a function that counts a failed poll on the link.
template <class F> void BandScopeControlPane::Guarded(F&& handler)
{
    if (Context() == nullptr) {
        return;
    }
    RigCore& rig = Context()->Rig();
    RunGuarded([&] { handler(rig); }, [&] { rig.Link().CountFailedPoll(); });
}

void BandScopeControlPane::ConnectControls()
{
    // actionTriggered comes from the user alone (mouse, keys, wheel), with the new position in
    // sliderPosition; positions set by the program send nothing.
    ConnectGuarded(span_, &QSlider::actionTriggered, this, [this] { OnSpanScroll(); });
    ConnectGuarded(threshold_, &QSlider::actionTriggered, this, [this] {
        const int position = threshold_->sliderPosition();
        Guarded(
            [&](RigCore& rig) { rig.BandScope().SetPeakThreshold(std::clamp(position, 0, 100)); });
    });
    // The colour is posted to the view rather than sent through Guarded, so this lambda makes its
    // own null test.
    ConnectGuarded(colour_, &QSlider::actionTriggered, this, [this] {
        if (Context() != nullptr) {
            Context()->PostToView(UM_SET_WATERFALL_COLOR,
                                  static_cast<WParam>(colour_->sliderPosition()));
        }
    });
    ConnectGuarded(speed_, &QSlider::actionTriggered, this, [this] {
        if (Context() != nullptr) {
            // Reversed: the highest position, kSpeedMax, posts 0 and position 0 posts kSpeedMax.
            Context()->PostToView(UM_SET_WATERFALL_SPEED,
                                  static_cast<WParam>(kSpeedMax - speed_->sliderPosition()));
        }
    });
    // The mode numbers do not follow the order on screen, where MAX, AVR and OFF run from left to
    // right.
    const std::pair<int, int> modes[] = {{IDC_CALC_OFF, 0}, {IDC_CALC_MAX, 1}, {IDC_CALC_AVR, 2}};
    for (const auto& [id, mode] : modes) {
        ConnectGuarded(Button(id), &QAbstractButton::clicked, this,
                       [this, mode = mode](bool checked) { OnCalcClicked(mode, checked); });
    }
    // The index is the peak count itself, since InitPane fills the list with 0, 1, 2 and so on in
    // order.
    ConnectGuarded(peakCount_, &QComboBox::activated, this, [this](int index) {
        if (Context() != nullptr) {
            Context()->PostToView(UM_SET_PEAK_COUNT, static_cast<WParam>(index));
        }
    });
    ConnectGuarded(Button(IDC_PEAK_MAX), &QAbstractButton::clicked, this, [this] {
        Guarded([](RigCore& rig) { rig.BandScope().TuneToStrongestPeak(); });
    });
    ConnectGuarded(Button(IDC_PEAK_LEFT), &QAbstractButton::clicked, this,
                   [this] { Guarded([](RigCore& rig) { rig.BandScope().TuneToNextPeakDown(); }); });
    ConnectGuarded(Button(IDC_PEAK_RIGHT), &QAbstractButton::clicked, this,
                   [this] { Guarded([](RigCore& rig) { rig.BandScope().TuneToNextPeakUp(); }); });
    ConnectGuarded(Button(IDC_MOVE_OFFSET), &QAbstractButton::clicked, this,
                   [this](bool checked) { OnMoveOffsetClicked(checked); });
}

// Works in tenths of a MHz: position 12 gives (12 + 4) / 10 = 1.6 MHz on a QX8250E and (12 + 8) /
// 10 = 2.0 MHz on the others.
double BandScopeControlPane::SpanOfPosition(int model, int position)
{
    return (position + SpanRangeOf(model).lowestMhz * 10.0) / 10.0;
}

int BandScopeControlPane::PositionOfSpan(int model, double spanMhz)
{
    // Truncated as the receiver's own read-back does: 1.0 MHz reads back as position 1.
    const double position = (spanMhz - SpanRangeOf(model).lowestMhz) * 10.0;
    // Clamped first because converting a double beyond the range of int is undefined; the slider
    // later limits the result to its own range.
    return static_cast<int>(std::clamp(position, -1.0e6, 1.0e6));
}

int BandScopeControlPane::SpanMaximum(int model)
{
    return SpanRangeOf(model).maximum;
}

void BandScopeControlPane::OnSpanScroll()
{
    const int position = span_->sliderPosition();
    Guarded([&](RigCore& rig) {
        rig.BandScope().SetSpan(SpanOfPosition(rig.State().link.model, position));
    });
}

void BandScopeControlPane::OnCalcClicked(int mode, bool checked)
{
    // A click reports the button's new state, so a mode is sent for the button that is now on;
    // clicking the chosen one again sends it again.
    if (checked) {
        Guarded([&](RigCore& rig) { rig.BandScope().SetCalcMode(mode); });
    }
}

void BandScopeControlPane::OnMoveOffsetClicked(bool checked)
{
    // Inverted: ticking the box passes false to SetPeakTarget, clearing it passes true.
    Guarded([&](RigCore& rig) { rig.BandScope().SetPeakTarget(!checked); });
}

// Resets first and reads afterwards: Refresh must follow the loop, which would otherwise put the
// span back to 0. Without a connection the sliders stay at the table's starting positions. The
// hidden slider is not in the table and is left alone.
void BandScopeControlPane::InitPane()
{
    for (const ControlRow& row : kControls) {
        if (row.kind == Control::Slider) {
            QSlider* slider = Slider(row.id);
            SetSizes(slider, row);
            const QSignalBlocker quiet(slider);
            slider->setValue(row.initial);
        }
    }
    if (Context() != nullptr && Context()->Rig().State().link.connected) {
        Refresh();
    }
    {
        const QSignalBlocker quiet(peakCount_);
        peakCount_->clear();
        // Both ends count, so the list has kPeakPixelCount + 1 entries.
        for (int n = 0; n <= kPeakPixelCount; ++n) {
            peakCount_->addItem(QString::asprintf("%d", n));
        }
        peakCount_->setCurrentIndex(kPeakCountDefault);
    }
    // setChecked emits no clicked signal, so this changes the display without sending a mode.
    Button(IDC_CALC_OFF)->setChecked(true);
}

// Sets the range for the receiver's model. InitPane restores the table's 0 to 92, so for a
// QX8250E, with its 96, this has to be called after InitPane.
void BandScopeControlPane::SetSpanRange()
{
    if (Context() == nullptr) {
        return;
    }
    const QSignalBlocker quiet(span_);
    span_->setRange(0, SpanMaximum(Context()->Rig().State().link.model));
    span_->setTickInterval(10);
    span_->setPageStep(5);
    span_->setSingleStep(20);
}

void BandScopeControlPane::Refresh()
{
    Guarded([&](RigCore& rig) {
        if (!rig.State().link.connected) {
            return;
        }
        const bool vfo = rig.State().status.operatingState == STATE_VFO;
        span_->setEnabled(vfo);
        // Outside the VFO state the slider keeps its last position and the span is not read.
        if (vfo) {
            const int position = PositionOfSpan(rig.State().link.model, rig.BandScope().GetSpan());
            const QSignalBlocker quietSpan(span_);
            const QSignalBlocker quietHidden(spanHidden_);
            span_->setValue(position);
            spanHidden_->setValue(0);
        }
        // The peak buttons depend on dual band alone and are set in any operating state, unlike
        // the span slider.
        for (const int id : {IDC_PEAK_LEFT, IDC_PEAK_MAX, IDC_PEAK_RIGHT}) {
            Button(id)->setEnabled(!rig.State().status.dualBand);
        }
    });
}

bool BandScopeControlPane::WindowProc(const PostedMessage& msg)
{
    if (msg.Message() == UM_REFRESH) {
        Refresh();
        return true;
    }
    return FloatingPane::WindowProc(msg);
}
