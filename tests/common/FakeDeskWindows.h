#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controllers/DeskWindows.h"

// The windows with nothing behind them: every list counts as saved and no file is chosen. What is
// posted to the view and the link text of the status bar are noted; a test that needs more
// derives from it.
class FakeDeskWindows : public DeskWindows
{
public:
    void LeaveDualBand() override {}
    void PostPanelsRefresh() override {}
    void PostBandScopeControlPaneRefresh() override {}
    void EnableViewControls(bool) override {}
    void HideAllPanes() override {}
    void RepaintView() override {}
    void RefreshList() override {}
    void ShowLinkStatus(const std::string& text) override { status = text; }
    bool SaveModifiedLists() override { return true; }
    bool DialogOpen() override { return dialogOpen; }
    void EndLostConnectionAfterDialogs() override { ++lostConnectionsToEnd; }
    void InvalidateView() override {}
    void UpdateTitle() override {}
    void RestoreWindowPlaces() override {}
    void ArrangePanes() override {}
    void RefillList() override {}
    void ShowConnectedPanes() override {}
    void ShowMemoryList() override {}
    void StopIqPane() override {}
    void PostCloseMainWindow() override {}
    std::optional<std::string> ChooseRestoreFile() override { return std::nullopt; }
    std::optional<std::string> ChooseCloneFile(const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    bool IqAutoRecording() override { return false; }
    void PostIqAutoRec(int) override {}
    void PostMainPanelRefresh() override {}
    void InvalidateBandScope() override {}
    void InvalidateWaterfall() override {}
    int BandScopeHeight() override { return bandScopeHeight; }
    void PostOptionPaneRefresh() override {}
    void TitleChanged() override {}
    WorkArea DesktopWorkArea() override { return workArea; }
    void RecordWindowPlaces() override {}
    void RestoreIqFolder() override {}
    void PostToView(unsigned message) override { posts.push_back(message); }

    std::vector<unsigned> posts;
    std::string status;
    bool dialogOpen = false;
    int lostConnectionsToEnd = 0;
    int bandScopeHeight = 0;
    WorkArea workArea{};
};
