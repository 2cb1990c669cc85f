#pragma once

#include <functional>
#include <string>

#include "controllers/DeskServices.h"

class ProgressWindow;
class QWidget;
class WindowTimers;

// The shared services over Qt: message boxes and the beep through the message-box service, the
// main view's window timers, its progress window, the wait cursor and the message pump.
class QtDeskServices : public DeskServices
{
public:
    QtDeskServices(QWidget& view, WindowTimers& timers);

    // The progress window exists from the view's deferred initialisation on.
    void SetProgressWindow(ProgressWindow* progress) { progress_ = progress; }

    int MessageBox(const std::string& text, int kind = MB_OK,
                   const std::string& caption = {}) override;
    void Beep() override;
    void Sleep(int ms) override;
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void HoldTimers() override;
    void ReleaseTimers() override;
    void BeginProgress() override;
    void ShowProgress(const std::string& text) override;
    void SetProgressText(const std::string& text) override;
    void HideProgress() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void PumpMessages(int count) override;

    // How a pause is taken: the UI thread sleeps. A seam for tests, which note it instead.
    std::function<void(int ms)> sleep;

private:
    QWidget& view_;
    WindowTimers& timers_;
    ProgressWindow* progress_ = nullptr;
    int holds_ = 0; // a release without a hold of its own is ignored
};
