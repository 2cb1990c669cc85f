/*
 * Replaces the base panel's cancel, so that closing this panel posts a command and leaves the main
 * window open.
 */
#include "panes/CCtrlPannelHFDlg.h"


CCtrlPannelHFDlg::CCtrlPannelHFDlg() : CCtrlPannelDlg(QStringLiteral("HF Control 40kHz - 25MHz")) {}

void CCtrlPannelHFDlg::OnCancel()
{
    if (Context() != nullptr) {
        Context()->PostCommand(ID_DUAL_BAND_TOGGLE);
    }
}
