#pragma once

#include "panes/CCtrlPaneBase.h"

class CCtrlPannelHFDlg;

// The frequency keypad pane.
class CCtrlE : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 166;

    explicit CCtrlE(QWidget* owner);

    void SetHfPanel(CCtrlPannelHFDlg* panel) { hfPanel_ = panel; }

private:
    CCtrlPannelHFDlg* hfPanel_ = nullptr;
};
