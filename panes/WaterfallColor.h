#pragma once

#include <cstdint>

// The waterfall's colour of a level from 0 to 1, as 0xffRRGGBB: black, then through blue, cyan,
// green and yellow to red in five ramps of 256 steps; below 0 black, from 1 on red.
std::uint32_t WaterfallColor(double v);
