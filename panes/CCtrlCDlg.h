#pragma once

#include "panes/CCtrlPaneBase.h"

// The FFT control pane: spectrum span, calculation mode, peaks and waterfall.
class CCtrlCDlg : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 137;

    explicit CCtrlCDlg(QWidget* owner);
};
