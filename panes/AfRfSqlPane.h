#pragma once

#include "panes/FloatingPane.h"
#include "panes/IfShiftHandler.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

// The AF/RF/SQL pane, "Ctrl 3 AF, RF, SQL control": step, AF gain, attenuator and RF amplifier,
// AGC and manual RF gain, squelch, voice squelch, IF band and IF shift.
class AfRfSqlPane : public FloatingPane
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_AF_RF_SQL;
    static constexpr int kLayoutEntries = 23;
    static constexpr int IDT_PANE_STATE = 0;
    static constexpr int kPaneStateMs = 700;

    static constexpr int IDC_STEP = 1165;
    static constexpr int IDC_SET = 1084;
    static constexpr int IDC_AF_GAIN = 1037;
    static constexpr int IDC_ATTENUATOR = 1060;
    static constexpr int IDC_AGC = 1043;
    static constexpr int IDC_RF_GAIN = 1061;
    static constexpr int IDC_SQUELCH = 1039;
    static constexpr int IDC_VOICE_SQUELCH = 1062;
    static constexpr int IDC_VOICE_LEVEL = 1045;
    static constexpr int IDC_VOICE_DELAY = 1047;
    static constexpr int IDC_IF_BAND = 1038;
    static constexpr int IDC_IF_SHIFT = 1040;

    explicit AfRfSqlPane(QWidget* owner);
    bool DrawsSomething() const override { return true; }

    // Sets the controls' ranges, reads the receiver's settings when connected and starts the
    // timer; the context must be set.
    void InitPane();
    // Re-reads the receiver's settings into the controls at once (UM_REFRESH, and the view's
    // UM_REFRESH_PANE 4).
    void RefreshFromReceiver();
    // Follows the receiver's state; any timer id.
    void OnTimer(int id) override;

    QSlider* Slider(int id) const;
    QComboBox* Agc() const { return agc_; }
    QCheckBox* VoiceSquelch() const { return voiceSquelch_; }
    QLineEdit* StepEdit() const { return step_; }

protected:
    bool WindowProc(const PostedMessage& msg) override;

private:
    void Build();
    QSlider* MakeSlider(int id, const QRect& rect, int min, int max, int tick, int page, int line,
                        bool ticks = true);
    void OnSliderAction(int id);
    void OnAgcChosen(int index);
    void OnSet();
    void SelectAgc(int index);
    void Refresh();
    void RefreshMainPanel();

    QLineEdit* step_ = nullptr;
    QComboBox* agc_ = nullptr;
    QCheckBox* voiceSquelch_ = nullptr;
    IfShiftHandler ifShift_;
};
