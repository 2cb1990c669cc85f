/*
 * Builds a panel without an owner and turns its cancel into a close of the main window, once one
 * has been set.
 */
#include "panes/CCtrlPannelDlg.h"

#include <QMetaObject>

CCtrlPannelDlg::CCtrlPannelDlg() : CCtrlPannelDlg(QStringLiteral("Main Control")) {}

CCtrlPannelDlg::CCtrlPannelDlg(const QString& title)
    : CCtrlPaneBase(kTemplateId, nullptr, title, QSize(288, 138), 0, true)
{
}

void CCtrlPannelDlg::OnCancel()
{
    if (mainWindow_ != nullptr) {
        // Queued, so the close runs from the event loop after this handler has returned.
        QMetaObject::invokeMethod(mainWindow_, "close", Qt::QueuedConnection);
    }
}
