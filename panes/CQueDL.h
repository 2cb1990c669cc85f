#pragma once

#include "panes/CCtrlPaneBase.h"

// The SD card pane.
class CQueDL : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 161;

    explicit CQueDL(QWidget* owner);
};
