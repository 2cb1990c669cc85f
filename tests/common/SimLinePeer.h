#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "platform/serial/MemorySerialLine.h"
#include "sim/SimReceiver.h"

// The stand-in receiver's engine on the far end of a line in memory. A read's wait moves the
// clock through `pass`, so a reply that is due arrives exactly when the engine's clock says.
class SimLinePeer : public MemorySerialLine::Peer
{
public:
    SimLinePeer(SimReceiver& receiver, std::function<void(int)> pass)
        : receiver_(receiver), pass_(std::move(pass))
    {
    }

    bool Receive(std::string_view bytes) override
    {
        if (receiver_.Dropped()) {
            return false;
        }
        receiver_.Receive(bytes);
        return true;
    }
    std::string Send() override
    {
        return receiver_.Dropped() ? std::string() : receiver_.TakeOutput();
    }
    int MsUntilMore() override
    {
        const auto at = receiver_.NextOutputAt();
        if (!at || receiver_.Dropped()) {
            return -1;
        }
        return static_cast<int>(std::ceil(std::max(0.0, *at - receiver_.NowMs())));
    }
    void Wait(int ms) override { pass_(ms); }
    bool Gone() const override { return receiver_.Dropped(); }

private:
    SimReceiver& receiver_;
    std::function<void(int)> pass_;
};
