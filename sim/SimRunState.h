#pragma once

#include <cstdint>
#include <vector>

// What the stand-in receiver does on its own while it searches or scans: the running search's
// range and position, the scan's channels, and RAPIX's pass and what it found. The search, the
// scans and RAPIX all move on the engine's clock at `stepsPerSecond`; each rests where it hears
// one of the status's signals and moves on after restMs or when that signal is gone.
struct SimRunState
{
    struct Channel
    {
        int bank = 0;
        int channel = 0;
        std::int64_t frequencyHz = 0; // 0: not known (the memory store did not say)
    };

    double stepsPerSecond = 100.0;
    double lastTickMs = 0.0;
    double carrySteps = 0.0; // the part of a step the clock has run but not yet moved
    double restMs = 5000.0;  // how long a search or scan stays on a signal it hears
    double restingSinceMs = -1.0;

    // SEARCH, and the range of the RAPIX bank
    int searchBank = 0;
    std::int64_t lowerHz = 0;
    std::int64_t upperHz = 0;
    std::int64_t stepHz = 0;
    std::int64_t positionHz = 0;

    // SCAN and the RAPIX channel scan
    std::vector<Channel> channels;
    std::size_t channelIndex = 0;

    // RAPIX: one pass over the bank takes its positions at the sweep speed (at least
    // minPassMs); each finished pass moves the find counter. The channel scan of what it found
    // moves the counter after channelScanMs.
    double passStartMs = 0.0;
    double minPassMs = 500.0;
    double channelScanMs = 3000.0;
    int rapixStepIndex = 0;
    int rapixThreshold = 0;
    std::vector<std::int64_t> foundHz;
};
