#pragma once

#include "panes/CCtrlPaneBase.h"

// The option setting pane: tone squelch and the receiver's options.
class CCtrlDDlg : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 162;

    explicit CCtrlDDlg(QWidget* owner);

    void InitPane(const PaneLinks& links, bool* autoRecArmed)
    {
        SetLinks(links);
        autoRecArmed_ = autoRecArmed;
    }

private:
    bool* autoRecArmed_ = nullptr;
};
