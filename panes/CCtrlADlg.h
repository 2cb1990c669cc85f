#pragma once

#include "panes/CCtrlPaneBase.h"

// The mode pane: operation, mode and antenna buttons.
class CCtrlADlg : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 135;

    explicit CCtrlADlg(QWidget* owner);

    // The pane state timer (IDT_PANE_STATE), armed by the view with the links.
    static constexpr int IDT_PANE_STATE = 0;
    static constexpr int kPaneStateMs = 700;
    void StartStateTimer() { SetTimer(IDT_PANE_STATE, kPaneStateMs); }
};
