#pragma once

#include <deque>
#include <string>
#include <vector>

#include "controllers/DeskServices.h"

// The shared services with nothing behind them: every box answers IDOK, nothing waits, shows or
// ticks. A test's fake derives from it (and from the host interface it stands in for) and
// records what its test looks at.
class FakeDeskServices : public DeskServices
{
public:
    int MessageBox(const std::string&, int = MB_OK, const std::string& = {}) override
    {
        return IDOK;
    }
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

// Records every message box and answers from a queue (IDOK once it is empty).
class AnsweringDeskServices : public FakeDeskServices
{
public:
    int MessageBox(const std::string& text, int, const std::string&) override
    {
        messages.push_back(text);
        if (answers.empty()) {
            return IDOK;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> messages;
    std::deque<int> answers;
};
