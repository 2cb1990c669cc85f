/*
 * Supplies the pane base with this pane's template id, caption, size and window command.
 */
#include "panes/CCtrlCDlg.h"

CCtrlCDlg::CCtrlCDlg(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("Ctrl 4  FFT Control"), QSize(150, 233),
                    ID_WINDOW_CTRL_FFT, true)
{
}
