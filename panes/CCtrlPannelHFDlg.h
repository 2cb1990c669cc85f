#pragma once

#include "panes/CCtrlPannelDlg.h"

// The HF frequency panel: the band below 25 MHz in dual-band operation. Closing it posts the
// dual-band toggle to the view, which hides it.
class CCtrlPannelHFDlg : public CCtrlPannelDlg
{
    Q_OBJECT
public:
    CCtrlPannelHFDlg();
    void OnCancel() override;
    bool DrawsSomething() const override { return false; }
};
