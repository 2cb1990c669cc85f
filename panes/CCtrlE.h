#pragma once

#include "panes/CCtrlPaneBase.h"

// The frequency keypad pane.
class CCtrlE : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 166;

    explicit CCtrlE(QWidget* owner);
};
