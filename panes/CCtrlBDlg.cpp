/*
 * Adds nothing to the pane base but its constructor arguments, among them the caption and window
 * command.
 */
#include "panes/CCtrlBDlg.h"

CCtrlBDlg::CCtrlBDlg(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("Ctrl 3 AF, RF, SQL control"),
                    QSize(150, 234), ID_WINDOW_CTRL_AF_RF_SQL, true)
{
}
