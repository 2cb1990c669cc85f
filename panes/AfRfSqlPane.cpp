/*
 * Shows and changes the receiver's step, gains, squelch, AGC, IF band and IF shift in a floating
 * pane. The constructor builds the controls, and InitPane fills them and starts a timer once the
 * context is set. User input goes to the RigCore through handlers such as OnSliderAction,
 * OnAgcChosen and OnSet, while OnTimer and Refresh bring the receiver's state back into the
 * controls. Those write-backs block the controls' signals, so they do not look like user input.
 * AfRfSqlRules supplies the choice of receiver side and the conversions between settings and
 * slider positions.
 */
#include "panes/AfRfSqlPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "controllers/DeskServices.h"
#include "panes/AfRfSqlRules.h"
#include "panes/EventLoopGuard.h"
#include "receiver/RigCore.h"

namespace {

constexpr QSize kCtrlBTemplateDu(150, 234);
constexpr int kCtrlBFontPixels = 11;
// Index of "Manual" in the list Build fills: Fast 0, Mid 1, Slow 2, Manual 3. Reordering that list
// means changing this too.
constexpr int kAgcManual = 3;

// Moves the handle without emitting valueChanged. The slider must not be null, so an id passed
// through Slider() has to name a slider that Build made.
void SetValue(QSlider* slider, int value)
{
    const QSignalBlocker quiet(slider);
    slider->setValue(value); // out-of-range values clamp to the slider's ends
}

} // namespace

AfRfSqlPane::AfRfSqlPane(QWidget* owner)
    : FloatingPane(owner, QStringLiteral("Ctrl 3 AF, RF, SQL control"), kCtrlBTemplateDu,
                   ID_WINDOW_CTRL_AF_RF_SQL, true)
{
    QFont small = font();
    small.setPixelSize(kCtrlBFontPixels);
    setFont(small);
    Build();
}

// Makes a slider and wires it, but leaves it out of the layout table; Build adds it there. The
// object name is the id in decimal, and the lambda keeps the id so that one handler,
// OnSliderAction, can serve all of these sliders.
QSlider* AfRfSqlPane::MakeSlider(int id, const QRect& rect, int min, int max, int tick, int page,
                                 int line, bool ticks)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::number(id));
    slider->setGeometry(rect);
    slider->setRange(min, max);
    slider->setTickInterval(tick);
    slider->setPageStep(page);
    slider->setSingleStep(line);
    slider->setTickPosition(ticks ? QSlider::TicksBelow : QSlider::NoTicks);
    // actionTriggered fires for user moves and not for setValue, so SetValue does not send a
    // setting back to the receiver.
    ConnectGuarded(slider, &QSlider::actionTriggered, this,
                   [this, id](int) { OnSliderAction(id); });
    return slider;
}

void AfRfSqlPane::Build()
{
    // Collects the controls in layout order, 23 of them as in kLayoutEntries, and registers them
    // in the loop at the end. Adding a control here means raising that count.
    std::vector<QWidget*> table;
    const auto label = [this](const QString& text, const QRect& rect) {
        auto* l = new QLabel(text, this);
        l->setGeometry(rect);
        return l;
    };
    table.push_back(MakeGroup(QStringLiteral("Step"), QRect(4, 2, 217, 44)));
    table.push_back(MakeGroup(QStringLiteral("AF Gain"), QRect(4, 48, 108, 48)));
    table.push_back(MakeGroup(QStringLiteral("SQL"), QRect(113, 48, 108, 48)));
    table.push_back(MakeGroup(QStringLiteral("Attenuator and RF Amp."), QRect(4, 98, 217, 48)));
    table.push_back(MakeGroup(QStringLiteral("AGC"), QRect(4, 148, 108, 76)));
    table.push_back(MakeGroup(QStringLiteral("IF Band"), QRect(113, 148, 108, 76)));
    table.push_back(MakeGroup(QStringLiteral("Voice SQL"), QRect(4, 226, 217, 80)));
    table.push_back(MakeGroup(QStringLiteral("IF Shift"), QRect(4, 308, 217, 48)));

    step_ = new QLineEdit(this);
    step_->setObjectName(QString::number(IDC_STEP));
    step_->setGeometry(12, 20, 80, 20);
    table.push_back(step_);
    table.push_back(label(QStringLiteral("kHz"), QRect(96, 23, 24, 14)));
    QPushButton* set = MakeButton(IDC_SET, QStringLiteral("Set"), QRect(150, 19, 60, 22));
    ConnectGuarded(set, &QPushButton::clicked, this, [this] { Guarded([&] { OnSet(); }); });
    table.push_back(set);

    table.push_back(MakeSlider(IDC_AF_GAIN, QRect(10, 66, 96, 24), 0, 255, 10, 5, 20));
    table.push_back(MakeSlider(IDC_SQUELCH, QRect(119, 66, 96, 24), 0, 255, 10, 5, 20));
    table.push_back(MakeSlider(IDC_ATTENUATOR, QRect(10, 116, 205, 24), 0, 4, 1, 1, 1));

    agc_ = new QComboBox(this);
    agc_->setObjectName(QString::number(IDC_AGC));
    agc_->setGeometry(10, 166, 96, 20);
    agc_->addItems({QStringLiteral("Fast"), QStringLiteral("Mid"), QStringLiteral("Slow"),
                    QStringLiteral("Manual")});
    ConnectGuarded(agc_, &QComboBox::activated, this,
                   [this](int index) { Guarded([&] { OnAgcChosen(index); }); });
    table.push_back(agc_);
    table.push_back(MakeSlider(IDC_RF_GAIN, QRect(10, 192, 96, 24), 0, 110, 10, 5, 20));
    table.push_back(MakeSlider(IDC_IF_BAND, QRect(119, 176, 96, 24), 0, 8, 1, 1, 1));

    voiceSquelch_ = new QCheckBox(QStringLiteral("ON/OFF"), this);
    voiceSquelch_->setObjectName(QString::number(IDC_VOICE_SQUELCH));
    voiceSquelch_->setGeometry(12, 244, 70, 18);
    ConnectGuarded(voiceSquelch_, &QCheckBox::clicked, this, [this](bool checked) {
        Guarded([&] {
            if (Context() != nullptr) {
                Context()->Rig().Gains().SetVoiceSquelch(checked);
            }
        });
    });
    table.push_back(voiceSquelch_);
    table.push_back(label(QStringLiteral("Level"), QRect(12, 272, 32, 14)));
    table.push_back(MakeSlider(IDC_VOICE_LEVEL, QRect(44, 268, 64, 24), 0, 7, 1, 1, 2));
    table.push_back(label(QStringLiteral("Delay"), QRect(116, 272, 32, 14)));
    table.push_back(MakeSlider(IDC_VOICE_DELAY, QRect(150, 268, 64, 24), 0, 255, 10, 5, 20));
    table.push_back(MakeSlider(IDC_IF_SHIFT, QRect(10, 326, 205, 24), -24, 24, 1, 1, 1));

    for (QWidget* control : table) {
        AddLayoutControl(control);
    }
}

// Null when the control found under the id is not a slider; callers that use the result at once
// rely on Build having made it.
QSlider* AfRfSqlPane::Slider(int id) const
{
    return qobject_cast<QSlider*>(Control(id));
}

void AfRfSqlPane::InitPane()
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    step_->clear();
    Guarded([&] {
        RigCore& rig = context->Rig();
        // Leaves the lambda, not InitPane, so the timer below still starts while there is no
        // connection.
        if (!rig.State().link.connected) {
            return;
        }
        SetValue(Slider(IDC_AF_GAIN), rig.State().settings.afGain);
        SetValue(Slider(IDC_ATTENUATOR),
                 AfRfSqlRules::AttenuatorPosition(rig.State().mainBand.attenuator));
        SetValue(Slider(IDC_IF_BAND), rig.Tuning().GetIfBandIndex());
        SetValue(Slider(IDC_SQUELCH), rig.State().mainBand.squelch);
        SetValue(Slider(IDC_VOICE_LEVEL), rig.State().settings.voiceSquelchLevel);
        SetValue(Slider(IDC_VOICE_DELAY), rig.State().settings.voiceSquelchDelay);
        SelectAgc(rig.Gains().GetAgc());
        // A shift of 37 gives 2 * 37 / 10 = 7, and one of -37 gives -7.
        SetValue(Slider(IDC_IF_SHIFT), AfRfSqlRules::ShiftPosition(rig.State().mainBand.ifShift));
        const QSignalBlocker quiet(voiceSquelch_);
        voiceSquelch_->setChecked(rig.State().settings.voiceSquelchOn);
    });
    SetTimer(IDT_PANE_STATE, kPaneStateMs);
}

void AfRfSqlPane::SelectAgc(int index)
{
    const QSignalBlocker quiet(agc_);
    // A value the list does not hold leaves it unselected.
    agc_->setCurrentIndex(index >= 0 && index < agc_->count() ? index : -1);
}

// Uses Context() unchecked, so callers must test it for null first, as OnSliderAction and OnSet
// do.
void AfRfSqlPane::RefreshMainPanel()
{
    Context()->PostToPane(SLOT_MAIN_PANEL, UM_REFRESH);
}

void AfRfSqlPane::OnSliderAction(int id)
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    QSlider* slider = Slider(id);
    // The position the action moves to; the value follows after this handler.
    const int position = slider->sliderPosition();
    Guarded([&] {
        RigCore& rig = context->Rig();
        switch (id) {
        case IDC_AF_GAIN:
            if (position >= 0) {
                rig.Gains().SetAfGain(position);
            }
            break;
        case IDC_ATTENUATOR:
            // Position 4 sends setting 0 and position 1 sends 3, the inverse of
            // AttenuatorPosition.
            rig.Service().SetAttenuator(AfRfSqlRules::kAttenuatorTop - position);
            break;
        case IDC_RF_GAIN:
            rig.Gains().SetRfGain(static_cast<unsigned>(position));
            break;
        case IDC_SQUELCH:
            rig.Gains().SetSquelch(static_cast<unsigned>(position));
            break;
        case IDC_VOICE_LEVEL:
            rig.Gains().SetVoiceSquelchLevel(position);
            break;
        case IDC_VOICE_DELAY:
            rig.Gains().SetVoiceSquelchDelay(position);
            break;
        case IDC_IF_BAND:
            rig.Tuning().SetIfBand(position);
            break;
        case IDC_IF_SHIFT:
            // Moved may hand back a position, which then replaces the one the user chose; an empty
            // result leaves the move as it is.
            if (const auto back = ifShift_.Moved(rig, position, [context](const std::string& text) {
                    context->Services().MessageBox(text);
                })) {
                // Qt sets the value from the slider position when this handler returns, so both
                // are put back here.
                slider->setSliderPosition(*back);
                SetValue(slider, *back);
            }
            break;
        default:
            break;
        }
    });
    RefreshMainPanel();
}

// Sends the AGC choice and adjusts the RF gain slider to it. Manual enables the slider and loads
// the stored RF gain; Fast, Mid and Slow disable it and leave its position alone.
void AfRfSqlPane::OnAgcChosen(int index)
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    RigCore& rig = context->Rig();
    // OnTimer disables the list outside the VFO state, but up to one timer period can pass before
    // it does, so a choice made in between is dropped here.
    if (rig.State().status.operatingState != STATE_VFO) {
        return;
    }
    rig.Gains().SetAgc(index);
    QSlider* rfGain = Slider(IDC_RF_GAIN);
    rfGain->setEnabled(index == kAgcManual);
    if (index == kAgcManual) {
        SetValue(rfGain, rig.State().settings.rfGain);
    }
}

// Typing 12.5 sends "012.500". Text that StepText refuses gives a beep, sends nothing and stays in
// the field.
void AfRfSqlPane::OnSet()
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    const auto text = AfRfSqlRules::StepText(step_->text().toStdString());
    if (!text) {
        context->Services().Beep();
        return;
    }
    context->Rig().Tuning().SetStep(*text);
    RefreshMainPanel();
}

// Copies one snapshot from AfRfSqlRules::Timer into the controls. It sets four slider positions
// and the enabled states; the AGC choice, the IF shift position and the voice squelch settings are
// left to InitPane and Refresh.
void AfRfSqlPane::OnTimer(int)
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    Guarded([&] {
        const AfRfSqlTimerView view = AfRfSqlRules::Timer(context->Rig());
        SetValue(Slider(IDC_IF_BAND), view.ifBand);
        SetValue(Slider(IDC_AF_GAIN), view.afGain);
        SetValue(Slider(IDC_ATTENUATOR), view.attenuator);
        SetValue(Slider(IDC_SQUELCH), view.squelch);
        agc_->setEnabled(view.agcEnabled);
        Slider(IDC_RF_GAIN)->setEnabled(view.agcEnabled);
        voiceSquelch_->setEnabled(view.voiceSquelchEnabled);
        Slider(IDC_VOICE_LEVEL)->setEnabled(view.voiceSquelchEnabled);
        Slider(IDC_VOICE_DELAY)->setEnabled(view.voiceSquelchEnabled);
        Slider(IDC_IF_SHIFT)->setEnabled(view.ifShiftEnabled);
    });
}

void AfRfSqlPane::RefreshFromReceiver()
{
    Guarded([&] { Refresh(); });
}

// Has no guard of its own; RefreshFromReceiver wraps the call in Guarded.
void AfRfSqlPane::Refresh()
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    RigCore& rig = context->Rig();
    // Set before the connection test, so the IF band follows the stored index even without a link.
    SetValue(Slider(IDC_IF_BAND), rig.State().mainBand.ifIndex);
    if (!rig.State().link.connected) {
        return;
    }
    int agc = 0;
    // IF shift and AGC must come from the same side, so one test picks both. The RF gain below is
    // read from the common settings whichever side is chosen.
    if (AfRfSqlRules::RefreshSideIsMain(rig)) {
        SetValue(Slider(IDC_IF_SHIFT), AfRfSqlRules::ShiftPosition(rig.State().mainBand.ifShift));
        agc = rig.Gains().GetAgc();
    } else {
        SetValue(Slider(IDC_IF_SHIFT), AfRfSqlRules::ShiftPosition(rig.State().hfBand.ifShift));
        agc = rig.State().hfBand.agc;
    }
    SelectAgc(agc);
    QSlider* rfGain = Slider(IDC_RF_GAIN);
    rfGain->setEnabled(agc == kAgcManual);
    if (agc == kAgcManual) {
        SetValue(rfGain, rig.State().settings.rfGain);
    }
    SetValue(Slider(IDC_SQUELCH), rig.Gains().GetSquelch());
    const QSignalBlocker quiet(voiceSquelch_);
    voiceSquelch_->setChecked(rig.State().settings.voiceSquelchOn);
}

bool AfRfSqlPane::WindowProc(const PostedMessage& msg)
{
    if (msg.Message() == UM_REFRESH) {
        RefreshFromReceiver();
        return true;
    }
    return FloatingPane::WindowProc(msg);
}
