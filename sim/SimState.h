#pragma once

#include "sim/SimRunState.h"
#include "sim/SimSdCard.h"
#include "sim/SimSettings.h"
#include "sim/SimStatus.h"
#include "sim/SimStoredData.h"

// Everything the stand-in receiver remembers. Public on purpose: tests preset it before an
// exchange and check it after. Each command family adds its own fields (or a struct of them)
// here.
struct SimState
{
    bool powered = true;
    int model = 0;        // row of SimModel
    SimStatus status;     // tuning, status, level and band scope
    SimSettings settings; // what the setting commands change, per VFO and band
    SimRunState run;      // the running search, scan or RAPIX
    SimSdCard sdCard;
    SimStoredData stored; // memory, titles, groups, search banks, pass lists, antenna program
};
