#pragma once

#include <string>

class RigCore;

// The meter's needle: it follows a stronger signal at once and falls back toward a weaker one
// at a rate set by the AGC speed, or halves the distance in FM. Levels are the receiver's:
// smaller is stronger.
class SMeterNeedle
{
public:
    static constexpr double kRest = 120.0;
    static constexpr double kNearBand = 3.0;

    // The band the meter reads: the main band on the main side at 25 MHz and above, else HF.
    static bool MainBandInUse(const RigCore& rig);

    // One step of the ballistics from needle toward level; agc 0 FAST, 1 MID, 2 SLOW,
    // 3 MANUAL (any other value steps as FAST).
    static double Step(double needle, double level, const std::string& family, int agc);

    // Steps the needle toward the level with the mode and AGC of the band in use.
    double Update(const RigCore& rig, int level);
    double Value() const { return state_; }

private:
    double state_ = kRest;
};
