#include "panes/CCtrlPannelHFDlg.h"

#include "shell/CommandIds.h"
#include "shell/CrxdeskView.h"

CCtrlPannelHFDlg::CCtrlPannelHFDlg() : CCtrlPannelDlg(QStringLiteral("HF Control 40kHz - 25MHz")) {}

void CCtrlPannelHFDlg::OnCancel()
{
    PostedMessage::PostCommand(Links().view, ID_DUAL_BAND_TOGGLE);
}
