#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/serial/MemorySerialLine.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "sim/SimReceiver.h"
#include "tests/common/SimLinePeer.h"
#include "tests/common/SimLink.h"

// The stand-in receiver on a line in memory for a receiver object built elsewhere (the view's):
// the engine answers inside the rig's own write, on a clock of its own that moves only when a
// read waits, so what crosses the line never depends on the scheduler. Unlike SimLink it makes
// no program folder of its own. The rig must let go of the line before this goes.
class MemoryStandIn
{
public:
    explicit MemoryStandIn(int model = 0) : receiver_(model, true, [this] { return clockMs_; }) {}
    MemoryStandIn(const MemoryStandIn&) = delete;
    MemoryStandIn& operator=(const MemoryStandIn&) = delete;

    // Every port the rig opens from now on is this line, so its own connect and Select Device's
    // probe find the stand-in there.
    void Attach(RigCore& rig)
    {
        rig.Link().SetLineOpener([this](int) -> std::unique_ptr<SerialDevice> {
            return std::make_unique<MemorySerialLine>(peer_);
        });
    }

    // Opens the rig's COM1 on this line and takes the receiver for connected in VFO state, as
    // a connect leaves it (without the connect's read-back), with the tuning polled once.
    bool Connect(RigCore& rig)
    {
        Attach(rig);
        RigState& state = RigStatePreset::Of(rig);
        state.link.readTimeoutMs = kReadTimeoutMs;
        if (!rig.Link().OpenPort(1)) {
            return false;
        }
        state.link.connected = true;
        state.link.model = receiver_.State().model;
        state.status.operatingState = STATE_VFO;
        state.status.vfoLetter = receiver_.State().status.mainVfo;
        rig.PollStatus();
        return true;
    }

    SimReceiver& Receiver() { return receiver_; }
    // The commands received since the last ClearLog, escaped as the traffic log writes them
    // ("RX\\r"), in order.
    std::vector<std::string> Received() { return SimLink::LoggedCommands(receiver_); }
    void ClearLog() { receiver_.Log().ClearLines(); }

private:
    // Room for a busy machine; only short or missing replies wait it out, on the engine's clock.
    static constexpr int kReadTimeoutMs = 60;

    double clockMs_ = 0;
    SimReceiver receiver_;
    SimLinePeer peer_{receiver_, [this](int ms) { clockMs_ += ms; }};
};
