#pragma once

#include <array>
#include <cstdint>

// One row of the built-in band plan. Only the mode class (low byte of the class word) and the
// upper edge are read; the steps are carried along.
struct BandPlanEntry
{
    std::uint32_t classWord;   // low byte: mode class 0..18
    std::uint32_t upperEdgeHz; // the row covers frequencies below it, from the previous edge up
    std::uint32_t stepHz;
    std::uint32_t stepOffsetHz;
};

inline constexpr int kBandPlanAreaCount = 3; // BandPlanArea 0..2
inline constexpr int kBandPlanRows = 185;
inline constexpr int kBandPlanClassCount = 19;
inline constexpr std::uint32_t kBandPlanFillerEdgeHz = 3500000001u;

using BandPlanAreaRows = std::array<BandPlanEntry, kBandPlanRows>;

// Mode class -> ModeCode (always a mode with a fixed IF band, 21..35).
inline constexpr std::array<int, kBandPlanClassCount> bandPlanClassMode{
    21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 30, 30, 31, 32, 33, 34, 35, 35, 35};

// The built-in band plan: a default mode for any frequency, per area.
class BandPlan
{
public:
    static bool ValidArea(int area) { return area >= 0 && area < kBandPlanAreaCount; }
    // The mode class of the first row of the area whose upper edge lies above hz (a frequency on
    // an edge belongs to the next row); 0 above the last row and for an unknown area.
    static int ClassAt(int area, std::uint64_t hz);
    // ModeCode for the frequency: bandPlanClassMode of ClassAt.
    static int ModeAt(int area, std::uint64_t hz);
};
