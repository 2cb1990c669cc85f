#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controllers/DeskWindows.h"

class MainView;

// The windows as the desk sees them: the main view's list and band scope area, the pane set, the
// main window and the file choices, each call handed to the part of the view that does it.
class ViewWindows : public DeskWindows
{
public:
    // The view builds its desk, panes and lists after its windows: they are reached only when
    // called.
    explicit ViewWindows(MainView& view);

    // RunModeWindows.
    void LeaveDualBand() override;
    void PostPanelsRefresh() override;
    void PostBandScopeControlPaneRefresh() override;
    void EnableViewControls(bool enable) override;
    void HideAllPanes() override;
    void RepaintView() override;
    void RefreshList() override;
    void TitleChanged() override;
    void ShowLinkStatus(const std::string& text) override;
    bool SaveModifiedLists() override;
    bool DialogOpen() override;
    void EndLostConnectionAfterDialogs() override;

    // ConnectWindows.
    void InvalidateView() override;
    void UpdateTitle() override;
    void RestoreWindowPlaces() override;
    void ArrangePanes() override;
    void RefillList() override;
    void ShowConnectedPanes() override;
    void ShowMemoryList() override;
    void StopIqPane() override;

    // TransferWindows.
    void PostCloseMainWindow() override;
    std::optional<std::string> ChooseRestoreFile() override;
    std::optional<std::string> ChooseCloneFile(const std::vector<std::string>& names) override;

    // PollingWindows.
    bool IqAutoRecording() override;
    void PostIqAutoRec(int start) override;
    void PostMainPanelRefresh() override;
    void InvalidateBandScope() override;
    void InvalidateWaterfall() override;
    int BandScopeHeight() override;

    // ScheduleWindows.
    void PostOptionPaneRefresh() override;

    // DeskWindows.
    WorkArea DesktopWorkArea() override;
    void RecordWindowPlaces() override;
    void RestoreIqFolder() override;
    void PostToView(unsigned message) override;

    // Where the title and the status bar hear of changes: the main window.
    std::function<void()> titleChanged;
    std::function<void(const QString& text)> linkStatusChanged;

private:
    MainView& view_;
};
