#pragma once

#include <array>

#include "panes/FloatingPane.h"
#include "panes/ModePaneActions.h"
#include "panes/ModePaneState.h"

class QPushButton;

// The mode pane, "Ctrl 2  Mode etc.": operation, mode and antenna buttons, monitor, pass and
// the offset and dual-band switches.
class ModePane : public FloatingPane
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_MODE;
    static constexpr int kLayoutEntries = 44;

    explicit ModePane(QWidget* owner);
    bool DrawsSomething() const override { return true; }

    // The pane state timer (IDT_PANE_STATE), armed by the view with the links.
    static constexpr int IDT_PANE_STATE = 0;
    static constexpr int kPaneStateMs = 700;
    void StartStateTimer() { SetTimer(IDT_PANE_STATE, kPaneStateMs); }

    // Shows, hides and enables the buttons by the receiver's state; any timer id.
    void OnTimer(int id) override;
    QPushButton* Button(int id) const;

private:
    void Build();
    void Apply(const ModePaneState& state);

    ModePaneActions actions_;
};
