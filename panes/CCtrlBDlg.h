#pragma once

#include "panes/CCtrlPaneBase.h"

// The AF/RF/SQL pane: step, gains, attenuator, AGC, squelch, IF band and shift.
class CCtrlBDlg : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 136;

    explicit CCtrlBDlg(QWidget* owner);

    // Re-reads the receiver's settings into the controls at once.
    void RefreshFromReceiver() { update(); }
};
