/*
 * Runs the meter as a loop that repaints only when needed: a tick reads the receiver's level,
 * steps the needle and asks for a repaint if the resulting picture differs from the one last
 * painted. painted_ and backBuffer_ belong together and are changed only in paintEvent. The timer
 * stops once the needle has settled, and FollowLevel then supplies the ticks that can start it
 * again. InitMeter has to run first, because ticks are ignored until then.
 */
#include "panes/SMeterPane.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "panes/SMeterRenderer.h"
#include "receiver/RigCore.h"

SMeterPane::SMeterPane(QWidget* owner)
    : FloatingPane(owner, QStringLiteral("Ctrl 1  S Meter"), QSize(115, 81), ID_WINDOW_SMETER,
                   false)
{
    setFixedSize(SMeterPicture::kWidth, SMeterPicture::kHeight);
    // paintEvent covers the whole fixed-size widget from the back buffer, so Qt need not erase the
    // background first, which could flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SMeterPane::InitMeter()
{
    if (Context() == nullptr) {
        return;
    }
    needle_ = SMeterNeedle();
    needleShown_ = needle_.Value();
    initialised_ = true;
    SetTimer(IDT_SMETER, kSMeterMs);
    ticking_ = true;
}

double SMeterPane::UpdateNeedle(int level)
{
    return needle_.Update(Context()->Rig(), level);
}

void SMeterPane::OnTimer(int)
{
    if (!initialised_ || Context() == nullptr) {
        return;
    }
    const int level = Context()->Rig().State().level.sLevel;
    needleShown_ = UpdateNeedle(level);
    // The needle value creeps on toward the level; only what is drawn counts.
    if (PictureChanged()) {
        update();
    }
    // So near the level that no step can move the needle's end by a pixel, it rests.
    const bool moving = std::abs(needle_.Value() - level) >= kRestDistance;
    // The timer is touched only when the state flips, so a running one is not restarted on every
    // tick.
    if (moving != ticking_) {
        if (moving) {
            SetTimer(IDT_SMETER, kSMeterMs);
        } else {
            KillTimer(IDT_SMETER);
        }
        ticking_ = moving;
    }
}

void SMeterPane::FollowLevel()
{
    // While the timer runs the polls add no steps, so the needle's fall keeps the timer's pace.
    if (initialised_ && !ticking_) {
        OnTimer(IDT_SMETER);
    }
}

SMeterPicture SMeterPane::Picture() const
{
    if (Context() == nullptr) {
        SMeterPicture picture;
        picture.dbu = unitDbu_;
        picture.needleEnd = SMeterPicture::NeedleEnd(needleShown_);
        return picture;
    }
    return SMeterPicture::Compose(Context()->Rig(), needleShown_, unitDbu_);
}

bool SMeterPane::PictureChanged() const
{
    return !painted_ || *painted_ != Picture();
}

QImage SMeterPane::Render() const
{
    QImage image(SMeterPicture::kWidth, SMeterPicture::kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    SMeterRenderer::Paint(painter, Picture());
    return image;
}

void SMeterPane::paintEvent(QPaintEvent*)
{
    SMeterPicture picture = Picture();
    // A mere expose finds an equal picture and copies the buffer without drawing the meter again.
    if (backBuffer_.isNull() || !painted_ || *painted_ != picture) {
        if (backBuffer_.isNull()) {
            backBuffer_ =
                QImage(SMeterPicture::kWidth, SMeterPicture::kHeight, QImage::Format_RGB32);
        }
        QPainter painter(&backBuffer_);
        SMeterRenderer::Paint(painter, picture);
        painted_ = std::move(picture);
    }
    QPainter window(this);
    window.drawImage(0, 0, backBuffer_);
}

void SMeterPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        unitDbu_ = !unitDbu_;
        // A meter at rest has no tick to show it.
        update();
    }
    FloatingPane::mousePressEvent(event);
}
