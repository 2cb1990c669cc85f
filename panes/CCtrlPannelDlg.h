#pragma once

#include "panes/CCtrlPaneBase.h"

// The main frequency panel: a top-level window of its own. Closing it closes the main window,
// which asks the save question and ends the program unless the user cancels.
class CCtrlPannelDlg : public CCtrlPaneBase
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 131;

    CCtrlPannelDlg();
    explicit CCtrlPannelDlg(const QString& title);

    // The main window that closing the panel closes.
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    void OnCancel() override;

private:
    QWidget* mainWindow_ = nullptr;
};
