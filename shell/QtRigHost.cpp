#include "shell/QtRigHost.h"

#include <QApplication>

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessagePump.h"

void QtRigHost::Beep()
{
    MessageBoxService::Beep();
}

void QtRigHost::MessageBox(const std::string& text)
{
    MessageBoxService::Show(text, MB_OK);
}

void QtRigHost::PumpMessages(int maxMessages)
{
    MessagePump::Pump(maxMessages);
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
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t QtRigHost::CalendarTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

void QtRigHost::LinkLost()
{
    if (linkLost_) {
        linkLost_();
    }
}

void QtRigHost::ShowBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}
