/*
 * Gives the panes their common window behaviour: creation, scaling, posted messages, position
 * keeping and closing. Controls are registered with their unscaled rectangles, and a resize
 * derives the scale factors from the template size and places them anew from those rectangles.
 * Moves and hides copy the frame corner into the environment settings. Closing only posts a
 * command, so the dialog stays open until the receiver of that command acts.
 */
#include "panes/FloatingPane.h"

#include <QGroupBox>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

#include "data/EnvironmentSettings.h"
#include "receiver/RigCore.h"

QSize FloatingPane::TemplatePixels(int widthDu, int heightDu)
{
    // The casts drop the fraction: 115 by 81 units give 172.5 by 131.625, so 172 by 131 pixels.
    return QSize(static_cast<int>(widthDu * 1.5), static_cast<int>(heightDu * 1.625));
}

FloatingPane::FloatingPane(QWidget* owner, const QString& title, QSize templateDu,
                           unsigned closeCommand, bool resizable)
    : QDialog(owner, owner != nullptr ? Qt::Tool : Qt::Window), closeCommand_(closeCommand),
      templateSize_(TemplatePixels(templateDu.width(), templateDu.height())),
      timers_([this](int id) { OnTimer(id); }, this)
{
    setWindowTitle(title);
    setModal(false);
    resize(templateSize_);
    if (!resizable) {
        setFixedSize(templateSize_);
    }
}

QWidget* FloatingPane::Control(int id) const
{
    // Controls are found by object name, the id in decimal, so a control built without MakeButton
    // must be named the same way.
    return findChild<QWidget*>(QString::number(id));
}

QPushButton* FloatingPane::MakeButton(int id, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    // A push button in a QDialog is an auto-default button unless told otherwise, and Enter would
    // press it.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(rect);
    return button;
}

QGroupBox* FloatingPane::MakeGroup(const QString& title, const QRect& rect)
{
    auto* group = new QGroupBox(title, this);
    group->setGeometry(rect);
    group->lower(); // the controls drawn over it stay clickable
    return group;
}

void FloatingPane::CountFailedPoll()
{
    if (context_ != nullptr) {
        context_->Rig().Link().CountFailedPoll();
    }
}

void FloatingPane::AddLayoutControl(QWidget* control, bool keepHeight)
{
    // The rectangle stored here is the one for scale 1, so the control must be registered before
    // any scaling has moved it.
    layout_.push_back(LayoutEntry{control, control->geometry(), keepHeight});
}

void FloatingPane::Relayout(double sx, double sy)
{
    // Edges are scaled, not widths, so neighbours that share an edge still meet. At factor 1.5 a
    // control at 3 of width 3 runs from 5 to 9, and one that began at 6 now begins at 9. Working
    // from the stored rectangles keeps rounding errors from adding up.
    const auto scaled = [](int v, double f) { return static_cast<int>(v * f + 0.5); };
    for (const LayoutEntry& entry : layout_) {
        const int left = scaled(entry.rect.left(), sx);
        const int top = scaled(entry.rect.top(), sy);
        const int right = scaled(entry.rect.left() + entry.rect.width(), sx);
        const int bottom = scaled(entry.rect.top() + entry.rect.height(), sy);
        const int height = entry.keepHeight ? entry.rect.height() : bottom - top;
        entry.control->setGeometry(left, top, right - left, height);
        entry.control->show();
    }
}

void FloatingPane::SetScale(double sx, double sy)
{
    // Laid out here as well as in resizeEvent, because no resize event follows when the pane
    // already has the resulting size.
    Relayout(sx, sy);
    resize(static_cast<int>(templateSize_.width() * sx),
           static_cast<int>(templateSize_.height() * sy));
    update();
}

void FloatingPane::OnCancel()
{
    // A close command of 0 means the pane has none, and closing it then does nothing.
    if (closeCommand_ != 0 && context_ != nullptr) {
        context_->PostCommand(closeCommand_);
    }
}

bool FloatingPane::WindowProc(const PostedMessage& msg)
{
    if (msg.Message() == UM_MINIMIZE_PANES) {
        // A hidden pane is not minimised, so this message never brings one onto the screen.
        if (msg.WParamValue() == 1 && isVisible()) {
            showMinimized();
        } else if (msg.WParamValue() == 0 && isMinimized()) {
            showNormal();
        }
        return true;
    }
    if (msg.Message() == UM_REFRESH) {
        update();
        return true;
    }
    return false;
}

bool FloatingPane::event(QEvent* event)
{
    if (event->type() == PostedMessage::EventType()) {
        // The result is ignored: a posted message ends here even when WindowProc does not know it.
        WindowProc(*static_cast<PostedMessage*>(event));
        return true;
    }
    return QDialog::event(event);
}

void FloatingPane::RecordPosition()
{
    // The slot is -1 until SetContext, so moves made while the pane is being built leave the
    // stored position alone.
    if (context_ != nullptr && slot_ >= 0 && slot_ < kPaneSlotCount) {
        const QPoint corner = frameGeometry().topLeft();
        context_->Env().panePosition[static_cast<std::size_t>(slot_)] =
            PanePosition{corner.x(), corner.y()};
    }
}

void FloatingPane::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    RecordPosition();
}

void FloatingPane::hideEvent(QHideEvent* event)
{
    RecordPosition();
    QDialog::hideEvent(event);
}

void FloatingPane::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Minimised and maximised sizes must not alter the factors, and an empty template size would
    // divide by zero.
    if (isMinimized() || isMaximized() || layout_.empty() || templateSize_.isEmpty()) {
        return;
    }
    scaleX_ = static_cast<double>(width()) / templateSize_.width();
    scaleY_ = static_cast<double>(height()) / templateSize_.height();
    Relayout(scaleX_, scaleY_);
}
