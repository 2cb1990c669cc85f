#pragma once

#include <string>

// What the run-mode switch needs of the windows. The shell gives them; tests give a recording
// fake.
class RunModeWindows
{
public:
    virtual ~RunModeWindows() = default;

    // Dual-band operation off (the HF panel hidden).
    virtual void LeaveDualBand() = 0;

    // UM_REFRESH to the main panel and the HF panel; to the band scope control pane.
    virtual void PostPanelsRefresh() = 0;
    virtual void PostBandScopeControlPaneRefresh() = 0;

    // The list 1003, the tab control 1097, the filter edit 1151, the filter combo 1150 and the
    // edit 1152.
    virtual void EnableViewControls(bool enable) = 0;
    // Hides both frequency panels and every pane; their visibility flags keep their values.
    virtual void HideAllPanes() = 0;
    // The view and its band scope area repainted at once, before the caller goes on.
    virtual void RepaintView() = 0;
    virtual void RefreshList() = 0;

    // The document's name, the run mode or the connection changed.
    virtual void TitleChanged() = 0;
    // The status bar's word on the receiver link: kept until it is replaced (empty: none).
    virtual void ShowLinkStatus(const std::string& text) = 0;
    // "Save changes to %s ?" when a list is modified: false when the user cancelled (or a save
    // asked for did not happen), true otherwise.
    virtual bool SaveModifiedLists() = 0;
    // A dialog the user opened is up, waiting for the user, and it may be editing the lists.
    virtual bool DialogOpen() = 0;
    // RunModeController::EndLostConnection is to run once no dialog is open any more.
    virtual void EndLostConnectionAfterDialogs() = 0;
};
