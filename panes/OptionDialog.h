#pragma once

#include <QDialog>

#include <ctime>
#include <functional>

class DeskServices;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class RigCore;

// The modal dialog "Option": the receiver's band-plan area, priority interval, squelch
// hysteresis, version and PLL state, a receiver reset, the sleep timer and a clone file of the
// receiver's memory on its SD card.
class OptionDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 165;
    static constexpr int IDC_AREA = 1186;
    static constexpr int IDC_INITIALIZE = 1166;
    static constexpr int IDC_RUN = 1191;
    static constexpr int IDC_MINUTES = 1190;
    static constexpr int IDC_INTERVAL = 1205;
    static constexpr int IDC_HYSTERESIS = 1187;
    static constexpr int IDC_PLL = 1201;
    static constexpr int IDC_VERSION = 1161;
    static constexpr int IDC_CLONE = 1167;
    static constexpr int kClonePumps = 1000;

    // Its message boxes go through services.
    OptionDialog(RigCore* receiver, DeskServices& services, QWidget* parent = nullptr);

    // Set by the caller before the dialog opens, read by it afterwards.
    RigCore* rig;
    // Asked once "Reset Receiver!!" is confirmed, before the reset is sent: the reset clears
    // the lists, so their unsaved changes are offered for saving first. False (the user
    // cancelled) leaves the receiver alone and the dialog open.
    std::function<bool()> beforeReset;
    bool resetRequested = false;
    bool sleepRunning = false;
    int sleepMinutes = 0;

    // Fills the controls from the receiver (connected) or disables those that need it.
    void OnInitDialog();
    void OnOK();
    void OnRunClicked();
    void OnInitialize();
    void OnCloneStart();
    // The local time the clone file is named after.
    void SetClock(std::function<std::tm()> clock) { clock_ = std::move(clock); }

    QComboBox* Area() const { return area_; }
    QComboBox* Hysteresis() const { return hysteresis_; }
    QCheckBox* Run() const { return run_; }
    QLineEdit* Minutes() const { return minutes_; }
    QLineEdit* Interval() const { return interval_; }
    QLineEdit* Pll() const { return pll_; }
    QLineEdit* Version() const { return version_; }
    QPushButton* Button(int id) const;

protected:
    void accept() override { OnOK(); }

private:
    void Build();

    DeskServices& services_;
    std::function<std::tm()> clock_;
    QComboBox* area_ = nullptr;
    QComboBox* hysteresis_ = nullptr;
    QCheckBox* run_ = nullptr;
    QLineEdit* minutes_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QLineEdit* pll_ = nullptr;
    QLineEdit* version_ = nullptr;
};
