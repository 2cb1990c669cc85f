#pragma once

#include <string>

#include "platform/ui/UiConstants.h"

// What any controller may ask of the program around it: the user (message boxes, the beep, the
// wait cursor, the progress window), pauses, the view timers and the message pump. One
// implementation over Qt in the shell; tests give a fake that records what they look at.
class DeskServices
{
public:
    virtual ~DeskServices() = default;

    // kind MB_OK, MB_OKCANCEL and the like; the button pressed (IDOK, IDCANCEL ...). An empty
    // caption is the program's own.
    virtual int MessageBox(const std::string& text, int kind = MB_OK,
                           const std::string& caption = {}) = 0;
    virtual void Beep() = 0;
    virtual void Sleep(int ms) = 0;

    // The view timers by id (IDT_POLL, IDT_WATERFALL, IDT_SCHEDULE, a schedule entry's timer).
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    // While held, no view timer ticks, not even under a message box (a connect, a disconnect,
    // a scan-list write). Holds nest; TimerHold holds them for a scope.
    virtual void HoldTimers() = 0;
    virtual void ReleaseTimers() = 0;

    // The progress window. BeginProgress shows it, has it and the view painted and pumps
    // pending messages; ShowProgress shows and paints it with the text at once;
    // SetProgressText shows it with the text.
    virtual void BeginProgress() = 0;
    virtual void ShowProgress(const std::string& text) = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void HideProgress() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Dispatches up to count pending window messages.
    virtual void PumpMessages(int count) = 0;
};

// Holds the view timers for as long as it lives.
class TimerHold
{
public:
    explicit TimerHold(DeskServices& services) : services_(services) { services_.HoldTimers(); }
    ~TimerHold() { services_.ReleaseTimers(); }
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

private:
    DeskServices& services_;
};

// Shows the wait cursor for as long as it lives, also when an error leaves the scope.
class WaitCursor
{
public:
    explicit WaitCursor(DeskServices& services) : services_(services)
    {
        services_.BeginWaitCursor();
    }
    ~WaitCursor() { services_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    DeskServices& services_;
};
