/*
 * Builds a control pane by passing fixed settings to CCtrlPaneBase.
 */
#include "panes/CCtrlADlg.h"

CCtrlADlg::CCtrlADlg(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("Ctrl 2  Mode etc."), QSize(150, 233),
                    ID_WINDOW_CTRL_MODE, true)
{
}
