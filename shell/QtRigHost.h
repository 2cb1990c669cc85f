#pragma once

#include <functional>
#include <utility>

#include "receiver/RigHost.h"

class DeskServices;

// The receiver object's host in the GUI program: message boxes, the beep, the pump and the wait
// cursor through the shared services; real sleeps and clocks.
class QtRigHost : public RigHost
{
public:
    explicit QtRigHost(DeskServices& services) : services_(services) {}

    void Beep() override;
    void MessageBox(const std::string& text) override;
    void PumpMessages(int maxMessages) override;
    void Sleep(int ms) override;
    std::int64_t NowMs() override;
    std::int64_t CalendarTime() override;
    void ShowBusy(bool busy) override;
    void LinkLost() override;

    // Who hears of a lost link. It is called from inside the operation that noticed it, so it
    // must not act at once.
    void SetLinkLostHandler(std::function<void()> handler) { linkLost_ = std::move(handler); }

private:
    DeskServices& services_;
    std::function<void()> linkLost_;
};
