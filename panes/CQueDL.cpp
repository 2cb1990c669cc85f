/*
 * Gives the pane base the card pane's caption, size and window command.
 */
#include "panes/CQueDL.h"

CQueDL::CQueDL(QWidget* owner)
    : CCtrlPaneBase(kTemplateId, owner, QStringLiteral("SD Card"), QSize(313, 215),
                    ID_WINDOW_SD_CARD_PANE, false)
{
}
