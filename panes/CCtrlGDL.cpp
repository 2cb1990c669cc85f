/*
 * Sets the recording pane's caption, size and window command through the pane base.
 */
#include "panes/CCtrlGDL.h"

CCtrlGDL::CCtrlGDL(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("IQ Recording"), QSize(221, 113),
                    ID_WINDOW_IQ_PANE, false)
{
}
