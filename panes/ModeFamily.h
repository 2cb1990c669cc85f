#pragma once

#include <string>

#include "receiver/RigCore.h"

// The family of a mode code ("FM", "AM", ...); empty for a code outside the mode table, so an
// unknown code never counts as FM.
inline std::string ModeFamily(const RigCore& rig, int code)
{
    return code >= 0 && code < kModeTableSize
               ? rig.Tables().modeTable[static_cast<std::size_t>(code)].family
               : std::string();
}
