/*
 * Turns a posted UM_MINIMIZE_PANES message into minimising or restoring each child window.
 */
#include "shell/PaneOwnerWindow.h"

#include <QWidget>

#include "controllers/ViewMessages.h"
#include "platform/ui/PostedMessage.h"

PaneOwnerWindow::PaneOwnerWindow() : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Vintrel Control Panels"));
    setModal(false);
}

void PaneOwnerWindow::MinimizePanes(bool minimize)
{
    for (QObject* child : children()) {
        // children() also lists objects that are not widgets, so the static_cast needs this test.
        if (!child->isWidgetType()) {
            continue;
        }
        auto* pane = static_cast<QWidget*>(child);
        if (!pane->isWindow()) {
            continue;
        }
        // Hidden panes are left alone, because showMinimized would make them appear.
        if (minimize && pane->isVisible() && !pane->isMinimized()) {
            pane->showMinimized();
        } else if (!minimize && pane->isMinimized()) {
            pane->showNormal();
        }
    }
}

bool PaneOwnerWindow::event(QEvent* event)
{
    if (event->type() == PostedMessage::EventType()) {
        const auto* msg = static_cast<PostedMessage*>(event);
        if (msg->Message() == UM_MINIMIZE_PANES) {
            MinimizePanes(msg->WParamValue() == 1);
        }
        // Other posted messages end here too; QDialog never sees them.
        return true;
    }
    return QDialog::event(event);
}
