#pragma once

#include <Qt>

#include "panes/FloatingPane.h"

// The frequency keypad pane, "Ctrl 6   Frequency Pane.": each button types its key on the
// frequency panel of the band side in use, whose own entry collects and commits it.
class KeypadPane : public FloatingPane
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_KEYPAD;
    static constexpr int IDC_CLOSE = 1180;

    struct Key
    {
        int id;
        const char* label;
        Qt::Key key;
        bool keypad; // sent from the numeric keypad
    };
    // Its buttons, which are also its re-layout table; Close comes last.
    static const Key kKeys[15];

    explicit KeypadPane(QWidget* owner);
    bool DrawsSomething() const override { return true; }

    QPushButton* Button(int id) const;
    // Posts the button's key to the main panel on the main side, else to the HF panel; nothing
    // while disconnected.
    void OnKey(int id);
};
