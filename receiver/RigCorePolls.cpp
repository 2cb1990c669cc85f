/*
 * Keeps both polls trivial: PollStatus reports success, PollLevel does nothing.
 */
#include "receiver/RigCore.h"

bool RigCore::PollStatus()
{
    return true;
}

void RigCore::PollLevel() {}
