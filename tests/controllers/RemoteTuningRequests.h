#pragma once

#include <string>

#include "controllers/RemoteTuningParser.h"

// The two requests a remote tuning line makes, to compare with what came out.
inline RemoteTuningRequest Tune(const std::string& frequency)
{
    return {RemoteTuningRequest::Kind::Tune, frequency};
}

inline RemoteTuningRequest Step()
{
    return {RemoteTuningRequest::Kind::StepDown, {}};
}
