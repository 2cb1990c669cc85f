/*
 * Hands the pane base the keypad pane's fixed settings and keeps no state here.
 */
#include "panes/CCtrlE.h"

CCtrlE::CCtrlE(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("Ctrl 6   Frequency Pane."), QSize(140, 143),
                    ID_WINDOW_CTRL_FREQ, true)
{
}
