/*
 * Declares a pane that adds only its template id and constructor to the base.
 */
#pragma once

#include "panes/CCtrlPaneBase.h"

// The S-meter pane.
class CSMeterDlg : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 133;

    explicit CSMeterDlg(QWidget* owner);
};
