#pragma once

#include "panes/CCtrlPaneBase.h"

// The option setting pane: tone squelch and the receiver's options.
class CCtrlDDlg : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 162;

    explicit CCtrlDDlg(QWidget* owner);
};
