#pragma once

#include "controllers/PollingHost.h"
#include "controllers/ScheduleHost.h"

class MainView;

// The main view as the polling timer and the schedule runner see it.
class ViewTimerHost : public PollingHost, public ScheduleHost
{
public:
    // The IQ recording pane's "Auto IQ Recording" check box.
    static constexpr const char* kIqAutoCheckId = "1243";

    explicit ViewTimerHost(MainView& view) : view_(view) {}

    // Both.
    void SetRunMode(int mode) override;
    void RefreshList() override;

    // PollingHost.
    std::time_t Now() override;
    void AutoSwitchOff() override;
    void DropLostReceiver() override;
    bool BeginRecordingFile(const std::string& path) override;
    int FinishRecordingFile() override;
    int RecordedSeconds() override;
    bool IqAutoRecording() override;
    void PostIqAutoRec(int start) override;
    void PostMainPanelRefresh() override;
    void InvalidateSpectrum() override;
    void InvalidateWaterfall() override;
    int SpectrumHeight() override;

    // ScheduleHost.
    bool IsConnected() override;
    bool RunModeBusy() override;
    bool SetFrequency(const std::string& text) override;
    bool StartSearchBank(int bank) override;
    bool StartScan(int kind, int bank) override;
    void PostOptionPaneRefresh() override;

private:
    MainView& view_;
};
