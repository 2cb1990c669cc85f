#pragma once

#include "panes/FloatingPane.h"

class QAbstractButton;
class QComboBox;
class QSlider;

// The band scope control pane, "FFT Control": the receiver's band scope span, the calculation mode,
// how many peaks the band scope numbers and their threshold, the peak-tuning buttons, and the
// waterfall's speed and colour. The controls act on user input only; the refresh on UM_REFRESH
// re-reads the span without sending anything back.
class BandScopeControlPane : public FloatingPane
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_BAND_SCOPE_CONTROL;
    // Control ids, also the controls' object names.
    static constexpr int IDC_PEAK_MAX = 1026;
    static constexpr int IDC_PEAK_RIGHT = 1027;
    static constexpr int IDC_SPAN = 1036;
    static constexpr int IDC_SPAN_HIDDEN = 1037;
    static constexpr int IDC_COLOUR = 1038;
    static constexpr int IDC_SPEED = 1039;
    static constexpr int IDC_THRESHOLD = 1040;
    static constexpr int IDC_CALC_MAX = 1043;
    static constexpr int IDC_CALC_AVR = 1044;
    static constexpr int IDC_CALC_OFF = 1045;
    static constexpr int IDC_PEAK_LEFT = 1098;
    static constexpr int IDC_PEAK_COUNT = 1174;
    static constexpr int IDC_MOVE_OFFSET = 1195;
    static constexpr int kSpeedMax = 8;
    static constexpr int kPeakCountDefault = 3;

    explicit BandScopeControlPane(QWidget* owner);
    bool DrawsSomething() const override { return true; }

    // Once, after the view handed its context over: ranges, initial positions, the peaks list.
    void InitPane();
    // After the receiver was identified: the span slider's range for its model.
    void SetSpanRange();
    // UM_REFRESH: the span slider follows the receiver's span in VFO; the peak buttons are off in
    // dual band. Nothing while disconnected.
    void Refresh();

    // The span in MHz a slider position stands for, and back, for a model.
    static double SpanOfPosition(int model, int position);
    static int PositionOfSpan(int model, double spanMhz);
    static int SpanMaximum(int model);

    QSlider* Slider(int id) const;
    QAbstractButton* Button(int id) const;
    QComboBox* PeakCount() const { return peakCount_; }

protected:
    bool WindowProc(const PostedMessage& msg) override;

private:
    void BuildControls();
    void ConnectControls();
    template <class F> void Guarded(F&& handler);
    void OnSpanScroll();
    void OnCalcClicked(int mode, bool checked);
    void OnMoveOffsetClicked(bool checked);

    QSlider* span_ = nullptr;
    QSlider* spanHidden_ = nullptr;
    QSlider* threshold_ = nullptr;
    QSlider* speed_ = nullptr;
    QSlider* colour_ = nullptr;
    QComboBox* peakCount_ = nullptr;
};
