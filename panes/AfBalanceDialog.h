#pragma once

#include <QDialog>

class DataTable;
class QSlider;
class RigCore;

// "AF,Balance": the AF gain and the balances of the offset band and of dual-band operation, each
// slider movement sent to the receiver at once. Modal, on top, OK only.
class AfBalanceDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 183;
    static constexpr int IDC_AF = 1202;
    static constexpr int IDC_OFFSET_BALANCE = 1203;
    static constexpr int IDC_DUAL_BALANCE = 1204;
    static constexpr int kBalanceUnit = 16; // the receiver's balance steps

    AfBalanceDialog(RigCore* rig, DataTable* const* tables, QWidget* parent = nullptr);

    // Reads the three settings from the receiver and enables the sliders in use.
    bool OnInitDialog();
    QSlider* Slider(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void OnHScroll(int id);

    RigCore* rig_;
    [[maybe_unused]] DataTable* const* tables_; // the caller's lists, for its own use
    bool initialised_ = false;
};
