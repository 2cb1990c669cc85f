#pragma once

#include "receiver/RigLink.h"
#include "receiver/RigState.h"
#include "receiver/RigTables.h"

class RigCore;

// The two polls of the receiver's state: the status poll ("RX": frequency, step, mode,
// attenuator and antenna of the selected side, the bank or channel of the running state) and
// the level poll ("LM": S level and busy letters).
class StatusPolls
{
public:
    StatusPolls(RigCore& rig, RigLink& link, RigState& state);
    StatusPolls(const StatusPolls&) = delete;
    StatusPolls& operator=(const StatusPolls&) = delete;

    // "RX\r" into the state in the form of the operating state. Never fails to its caller: a
    // malformed reply drains the input, counts a failure and re-detects the operating state.
    bool PollStatus();
    // "LM\r": level, busy and kind flags, find counter; the tone codes on every other call.
    void PollLevel();
    // Asks "RX\r" afresh and classifies the reply's first two characters (also storing the VFO
    // letter of a VFO reply).
    int DetectOperatingState();

private:
    RigCore& rig_;
    RigLink& link_;
    RigState& state_;
    const RigTables& tables_;
};
