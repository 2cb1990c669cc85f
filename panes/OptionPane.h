#pragma once

#include "panes/FloatingPane.h"

class QCheckBox;
class QComboBox;

// The option setting pane, "Ctrl 5 Option Setting": tone squelch (CTCSS, DCS), CW pitch, auto
// notch, de-emphasis, noise reduction, voice scrambler, the receiver's option switches and the
// squelch-triggered line-in recording.
class OptionPane : public FloatingPane
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_OPTION;
    static constexpr int kLayoutEntries = 22;
    static constexpr int IDT_PANE_STATE = 0;
    static constexpr int kPaneStateMs = 700;

    static constexpr int IDC_CTCSS = 1049;
    static constexpr int IDC_DCS = 1050;
    static constexpr int IDC_CW_PITCH = 1051;
    static constexpr int IDC_AUTO_NOTCH = 1044;
    static constexpr int IDC_DEEMPHASIS = 1046;
    static constexpr int IDC_NOISE_REDUCTION = 1048;
    static constexpr int IDC_SCRAMBLE = 1052;
    static constexpr int IDC_SCRAMBLE_ON = 1069;
    static constexpr int IDC_NB = 1063;
    static constexpr int IDC_AFC = 1065;
    static constexpr int IDC_DTMF = 1061;
    static constexpr int IDC_PRESEL = 1193;
    static constexpr int IDC_VIDEO = 1064;
    static constexpr int IDC_VIDEO_IF = 1068;
    static constexpr int IDC_LINE_IN = 1067;

    explicit OptionPane(QWidget* owner);
    bool DrawsSomething() const override { return true; }

    // Fills the lists, selects the first entry of each and starts the timer; the context must
    // be set.
    void InitPane();
    // Re-reads the receiver object's settings into the controls (UM_REFRESH); sends nothing.
    void Refresh();
    // Enables the controls by the selected side's frequency, mode and IF band; any timer id.
    void OnTimer(int id) override;

    QComboBox* List(int id) const;
    QCheckBox* Check(int id) const;

protected:
    bool WindowProc(const PostedMessage& msg) override;

private:
    void Build();
    void OnListChosen(int id, int index);
    void OnCheckClicked(int id, bool checked);
};
