#pragma once

#include <memory>
#include <string>

#include "panes/FloatingPane.h"
#include "panes/IqRecorder.h"
#include "panes/IqRecorderHost.h"

class IqDevice;
class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The IQ recording pane: the recordings' folder, Start/Stop, "Auto IQ Recording" and the status.
// Its logic is IqRecorder's; the pane shows it and serves it as its host.
class IqRecordingPane : public FloatingPane, private IqRecorderHost
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_IQ;
    static constexpr int kStatusPeriodMs = 1000;
    // Control ids.
    static constexpr int kChangeFolderId = 1027;
    static constexpr int kStatusId = 1239;
    static constexpr int kDiskBarId = 1092;
    static constexpr int kStartId = 1241;
    static constexpr int kAutoId = 1243;

    // Without a device the pane works with none attached (never valid).
    explicit IqRecordingPane(QWidget* owner, std::unique_ptr<IqDevice> device = nullptr);

    bool DrawsSomething() const override { return true; }
    IqRecorder& Recorder() { return recorder_; }
    // For the view: the folder it saves and restores, the automatic recording flag, and the
    // stop when a connection ends.
    const std::string& Folder() const { return recorder_.Folder(); }
    void RestoreFolder(const std::string& saved);
    bool AutoRecording() const { return recorder_.AutoRecording(); }
    void StopOnDisconnect();

    void OnChangeFolder();
    void OnStartButton();
    void OnAutoClicked(bool checked);
    // Shows the recorder's state: button text, check box, status and disk bar.
    void ShowState();

protected:
    void OnTimer(int id) override;
    bool WindowProc(const PostedMessage& msg) override;

private:
    // IqRecorderHost.
    double ActiveFrequencyMhz() override;
    std::int64_t CalendarTime() override;
    std::int64_t NowMs() override;
    void Sleep(int ms) override;
    bool FileExists(const std::string& path) override;
    IqFolder::Space DiskSpace(const std::string& folder) override;
    void MessageBox(const std::string& text, int style, const char* caption) override;

    QPlainTextEdit* status_;
    QProgressBar* diskBar_;
    QPushButton* changeFolder_;
    QPushButton* start_;
    QCheckBox* auto_;
    IqRecorder recorder_;
};
