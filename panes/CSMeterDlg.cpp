/*
 * Gives the pane base the meter's caption, size and window command.
 */
#include "panes/CSMeterDlg.h"

CSMeterDlg::CSMeterDlg(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("Ctrl 1  S Meter"), QSize(115, 81),
                    ID_WINDOW_SMETER, true)
{
}
