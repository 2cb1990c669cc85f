#pragma once

#include <string>

#include "controllers/DeskServices.h"

// The shared services with nothing behind them: every box answers IDOK, nothing waits, shows or
// ticks. A test's fake derives from it (and from the host interface it stands in for) and
// records what its test looks at.
class FakeDeskServices : public DeskServices
{
public:
    int MessageBox(const std::string&, int = MB_OK) override { return IDOK; }
    void Beep() override {}
    void Sleep(int) override {}
    void SetTimer(int, int) override {}
    void KillTimer(int) override {}
    void HoldTimers() override {}
    void ReleaseTimers() override {}
    void BeginProgress() override {}
    void ShowProgress(const std::string&) override {}
    void SetProgressText(const std::string&) override {}
    void HideProgress() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void PumpMessages(int) override {}
};
