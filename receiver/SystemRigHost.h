#pragma once

#include "receiver/RigHost.h"

// Host for programs without a window: real sleeps and clocks, user messages on stderr.
class SystemRigHost : public RigHost
{
public:
    static SystemRigHost& Instance();

    void Beep() override;
    void MessageBox(const std::string& text) override;
    void PumpMessages(int maxMessages) override;
    void Sleep(int ms) override;
    std::int64_t NowMs() override;
    std::int64_t CalendarTime() override;
};
