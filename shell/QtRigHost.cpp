/*
 * Gives the receiver object its way to the user and to time: dialogs, pump and cursor go through
 * the shared services, while pauses and clocks come straight from the standard library.
 */
#include "shell/QtRigHost.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "controllers/DeskServices.h"

void QtRigHost::Beep()
{
    services_.Beep();
}

void QtRigHost::MessageBox(const std::string& text)
{
    services_.MessageBox(text, MB_OK);
}

void QtRigHost::PumpMessages(int maxMessages)
{
    services_.PumpMessages(maxMessages);
}

void QtRigHost::Sleep(int ms)
{
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

std::int64_t QtRigHost::NowMs()
{
    using namespace std::chrono;
    // The steady clock ignores changes of the system time, so these values suit measuring
    // intervals, not dates.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t QtRigHost::CalendarTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

void QtRigHost::LinkLost()
{
    // Calling an empty std::function throws, so a host without a handler skips the call.
    if (linkLost_) {
        linkLost_();
    }
}

void QtRigHost::ShowBusy(bool busy)
{
    if (busy) {
        services_.BeginWaitCursor();
    } else {
        services_.EndWaitCursor();
    }
}
