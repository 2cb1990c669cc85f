// Placeholders for operations whose own files are still to come; each goes when its real body
// lands (spectrum shift: frames and peaks; search-bank and memory read-back).
#include "receiver/RigCore.h"

std::vector<std::string> RigCore::ReadSearchBank(int)
{
    return {};
}

bool RigCore::StartSearchBank(int)
{
    return false;
}

bool RigCore::RecallMemoryBank(int)
{
    return false;
}

bool RigCore::SelectScanBank(int)
{
    return false;
}
