/*
 * Shows sliders for the AF gain and two band balances and sends each move to the receiver at once.
 * The constructor only lays out the controls; the receiver's values are read when the dialog is
 * first shown. After that every slider action runs through OnHScroll, which picks the command by
 * the slider's id. OK just closes the dialog, since nothing is left to apply. Receiver errors in
 * both paths are counted on the link instead of leaving the dialog.
 */
#include "panes/AfBalanceDialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <exception>
#include <iterator>

#include "panes/EventLoopGuard.h"
#include "receiver/RigCore.h"

namespace {

// Dialog units at 96 dpi.
QRect Du(int x, int y, int w, int h)
{
    // Fractions are cut off: a 50 by 14 button becomes 75 by 22 pixels (22.75 before the cut).
    const auto px = [](int v, double f) { return static_cast<int>(v * f); };
    return QRect(px(x, 1.5), px(y, 1.625), px(w, 1.5), px(h, 1.625));
}

struct LabelPlace
{
    const char* text;
    int x, y, w, h;
};

// LabelFont measures the same texts and rectangles that Build places, so a longer text here can
// shrink the font of the whole dialog.
constexpr LabelPlace kLabels[] = {
    {"AF", 23, 11, 10, 8},       {"Main Band", 38, 28, 34, 8},  {"Sub Band", 140, 27, 31, 8},
    {"Balance", 11, 84, 26, 8},  {"Main Band", 38, 65, 34, 8},  {"HF", 149, 65, 10, 8},
    {"Dual Band", 8, 76, 33, 8}, {"Offset Band", 5, 40, 42, 8}, {"Balance", 11, 47, 26, 8},
};

// The template's 8-point shell font is about 11 pixels high; where only a wider face stands in,
// it shrinks until every label fits its rectangle instead of being cut off.
QFont LabelFont(QFont font)
{
    font.setFamilies(
        {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    constexpr int kTemplatePixels = 11;
    constexpr int kSmallestPixels = 7;
    // Tries 11 pixels down to 8 and stops at the first size where all labels fit; "Main Band", 34
    // units wide, has 51 pixels. If none fits, the font stays at 8.
    for (int pixels = kTemplatePixels; pixels > kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const bool fits = std::all_of(std::begin(kLabels), std::end(kLabels), [&](const auto& l) {
            return metrics.horizontalAdvance(QString::fromLatin1(l.text)) <=
                   Du(l.x, l.y, l.w, l.h).width();
        });
        if (fits) {
            break;
        }
    }
    return font;
}

} // namespace

AfBalanceDialog::AfBalanceDialog(RigCore* rig, DataTable* const* tables, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      rig_(rig), tables_(tables)
{
    setWindowTitle(QStringLiteral("AF,Balance"));
    setModal(true);
    setFont(LabelFont(font()));
    setFixedSize(Du(0, 0, 197, 125).size());
    Build();
}

void AfBalanceDialog::Build()
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(Du(74, 97, 50, 14));
    ok->setDefault(true);
    ConnectGuarded(ok, &QPushButton::clicked, this, &QDialog::accept);

    const auto slider = [this](int id, const QRect& rect, bool ticks) {
        auto* s = new QSlider(Qt::Horizontal, this);
        // The id as object name is how Slider finds the control again.
        s->setObjectName(QString::number(id));
        s->setGeometry(rect);
        s->setTickPosition(ticks ? QSlider::TicksBothSides : QSlider::NoTicks);
        // Qt emits actionTriggered for user actions but not for setValue, so filling the sliders
        // in OnInitDialog sends nothing back to the receiver.
        ConnectGuarded(s, &QSlider::actionTriggered, this, [this, id](int) { OnHScroll(id); });
        return s;
    };
    slider(IDC_AF, Du(43, 7, 118, 20), false);
    slider(IDC_OFFSET_BALANCE, Du(44, 35, 118, 20), true);
    slider(IDC_DUAL_BALANCE, Du(44, 73, 118, 20), true);
    for (const LabelPlace& place : kLabels) {
        auto* label = new QLabel(QString::fromLatin1(place.text), this);
        label->setGeometry(Du(place.x, place.y, place.w, place.h));
    }
}

QSlider* AfBalanceDialog::Slider(int id) const
{
    // Gives null for an id Build made no slider for; the callers use the result unchecked.
    return findChild<QSlider*>(QString::number(id));
}

void AfBalanceDialog::showEvent(QShowEvent* event)
{
    // A show event comes each time the dialog is shown, but the sliders are set up and read only
    // at the first.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

bool AfBalanceDialog::OnInitDialog()
{
    QSlider* af = Slider(IDC_AF);
    QSlider* offset = Slider(IDC_OFFSET_BALANCE);
    QSlider* dual = Slider(IDC_DUAL_BALANCE);
    af->setRange(0, 255);
    af->setTickInterval(10);
    af->setPageStep(5);
    af->setSingleStep(20);
    for (QSlider* balance : {offset, dual}) {
        balance->setRange(0, 15);
        balance->setTickInterval(10);
        balance->setPageStep(25);
        balance->setSingleStep(25);
    }
    // The first failing read skips the ones after it and counts as one failed poll; sliders not
    // reached keep the position they had.
    try {
        af->setValue(rig_->Gains().GetAfGain());
        offset->setValue(rig_->Options().GetOffsetBandBalance() / kBalanceUnit);
        dual->setValue(rig_->Options().GetDualBandBalance() / kBalanceUnit);
    } catch (const RigError&) {
        rig_->Link().CountFailedPoll();
    }
    // All are off unless the receiver is connected; then each balance is usable only while its
    // band mode is on.
    af->setEnabled(false);
    offset->setEnabled(false);
    dual->setEnabled(false);
    if (rig_->State().link.connected) {
        af->setEnabled(true);
        dual->setEnabled(rig_->State().status.dualBand);
        offset->setEnabled(rig_->State().status.offsetBand);
    }
    raise();
    activateWindow();
    return true;
}

void AfBalanceDialog::OnHScroll(int id)
{
    // During actionTriggered the slider's position is already the new one while value() still
    // holds the old, so the position must be read here.
    const int p = Slider(id)->sliderPosition();
    try {
        switch (id) {
        case IDC_AF:
            if (p >= 0) {
                rig_->Gains().SetAfGain(p);
            }
            break;
        case IDC_OFFSET_BALANCE:
            rig_->Options().SetOffsetBandBalance(p * kBalanceUnit);
            break;
        case IDC_DUAL_BALANCE:
            rig_->Options().SetDualBandBalance(p * kBalanceUnit);
            break;
        default:
            break;
        }
    } catch (const RigError&) {
        rig_->Link().CountFailedPoll();
    } catch (const std::exception& error) {
        qWarning("rxdesk: %s", error.what());
    }
}
