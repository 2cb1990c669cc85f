/*
 * Runs the receiver code in a console program through one shared host, built on first use, where
 * pumping messages does nothing.
 */
#include "receiver/SystemRigHost.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

SystemRigHost& SystemRigHost::Instance()
{
    static SystemRigHost host;
    return host;
}

void SystemRigHost::Beep()
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

void SystemRigHost::MessageBox(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

void SystemRigHost::PumpMessages(int) {}

void SystemRigHost::Sleep(int ms)
{
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

// Steady clock: differences stay right when the system time is set, but the value is no date;
// CalendarTime gives that.
std::int64_t SystemRigHost::NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemRigHost::CalendarTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}
