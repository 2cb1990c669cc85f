#pragma once

#include "panes/FloatingPane.h"
#include "panes/SdCardActions.h"

#include <memory>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class ReportListCtrl;

// The SD card pane: the receiver's card files, played, recorded, stopped and deleted from here.
class SdCardPane : public FloatingPane, private SdCardHost
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_SD_CARD;
    static constexpr int IDT_SDCARD = 0;
    static constexpr int kSdCardTimerMs = 500;

    explicit SdCardPane(QWidget* owner);
    ~SdCardPane() override;

    bool DrawsSomething() const override { return true; }

    // Icons, the card timer, and the card read when the receiver is connected. The context
    // must be set.
    void InitPane();
    void OnBnClickedUpdate();
    void FillFileList(const SdCardActions::Rows& rows);
    void OnBnClickedPlay();
    void OnBnClickedRecord();
    void OnBnClickedStop();
    void OnBnClickedDelete();
    void OnTimer(int id) override;

    ReportListCtrl* FileList() const { return list_; }

private:
    // SdCardHost
    void PostRunModeVfo() override;
    std::string ConfirmRecordingName(const std::string& proposed) override;

    QLineEdit* info_;
    ReportListCtrl* list_;
    QPushButton* update_;
    QPushButton* delete_;
    QPushButton* record_;
    QPushButton* play_;
    QPushButton* stop_;
    QCheckBox* squelchSkip_;
    std::unique_ptr<SdCardActions> actions_;
};
