#pragma once

#include <array>

#include "receiver/RigTables.h"

class RigCore;

// What the mode pane's timer shows and enables, from the receiver's state alone.
struct ModePaneState
{
    bool extrasShown = false; // RAPIX and the antenna buttons "3" and "4" (not on model 0)
    bool antenna12Enabled = false;
    bool antenna34Enabled = false;
    // By the mode buttons' order, which is the mode table's order of assigned codes.
    std::array<bool, kAssignedModeCount> modeEnabled{};

    static ModePaneState Of(const RigCore& rig);

    bool operator==(const ModePaneState&) const = default;
};
