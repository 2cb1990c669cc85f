#pragma once

#include <QIcon>

#include "panes/MainPanel.h"

// The HF frequency panel, "HF Control 40kHz - 25MHz": the front panel of the band below 25 MHz
// in dual-band operation, the main panel with the HF band's side. Dual-band operation follows
// its visibility: showing it switches dual band on and makes the HF band the band in use,
// hiding it switches dual band off. Closing it posts the dual-band toggle to the view, which
// hides it.
class HfPanel : public MainPanel
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_HF_PANEL;
    static inline const char* const kHfTitle = "HF Control 40kHz - 25MHz";
    static constexpr int kIconId = 179;

    HfPanel();
    void OnCancel() override;

    // The window's icon, drawn here.
    static QIcon Icon();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
