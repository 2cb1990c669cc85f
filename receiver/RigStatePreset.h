#pragma once

#include "receiver/RigCore.h"

// Where tests, benchmarks and fuzz targets put a receiver object's state before their case (a
// tuning, a band scope, a link that counts as connected). The program itself never includes it: it
// changes the state only through the receiver object's commands.
class RigStatePreset
{
public:
    static RigState& Of(RigCore& rig) { return rig.state_; }
};
