// Placeholders for operations whose own files are still to come; each goes when its real body
// lands (spectrum shift: frames and peaks; operating states; search-bank and memory read-back).
#include "receiver/RigCore.h"

void RigCore::SetOperatingState(int state)
{
    operatingState = state;
}

std::vector<std::string> RigCore::SaveVfoSettings()
{
    return savedVfoRow;
}

bool RigCore::RestoreVfoSettings(const std::vector<std::string>&)
{
    return false;
}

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
