#pragma once

#include <string_view>

// One row per receiver model: everything the stand-in answers differently by model.
struct SimModel
{
    static constexpr int kCount = 3;

    int number;
    std::string_view name;           // "QX7150"
    std::string_view identification; // what the version reply names: "C7150"
    std::string_view version;        // the 33 characters after "VR" in the version reply
    std::string_view wakeBanner;     // the whole answer to "ZP00\r" while off (21 bytes)

    // Throws std::out_of_range for a number outside 0..kCount-1.
    static const SimModel& Get(int number);
    static bool Valid(int number) { return number >= 0 && number < kCount; }
};
