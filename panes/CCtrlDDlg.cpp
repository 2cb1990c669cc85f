/*
 * Consists of one constructor, which passes this pane's fixed settings to the pane base.
 */
#include "panes/CCtrlDDlg.h"

CCtrlDDlg::CCtrlDDlg(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("Ctrl 5 Option Setting"), QSize(150, 234),
                    ID_WINDOW_CTRL_OPTION, true)
{
}
