#pragma once

#include "panes/CCtrlPaneBase.h"

// The IQ recording pane.
class CCtrlGDL : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 167;

    explicit CCtrlGDL(QWidget* owner);
};
