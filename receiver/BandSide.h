#pragma once

#include <string>

// Where the main band starts; the HF band lies below it.
inline constexpr double kMainBandLowerMhz = 25.0;

// Above it only antenna 1 and the antenna program serve, on every model; a model's own range is
// in ModelTable.
inline constexpr double kWideAntennaOnlyAboveMhz = 3150.0;

// What the receiver keeps per band: the main band (25 MHz and above in dual-band operation) and
// the HF band below it. The receiver's state holds one record per side.
struct BandSide
{
    std::string frequencyText = "0145.000000"; // MHz, "%011.6f"
    std::string stepText;                      // kHz
    std::string modeName;
    int modeCode = 24; // ModeCode
    bool autoMode = false;
    bool busy = false; // squelch open
    int squelch = 0;
    int attenuator = 0; // AttenuatorSetting
    int antenna = 0;    // AntennaSetting
    std::string ifText;
    int ifIndex = 0; // IfBandCode
    std::string ifShiftText;
    int ifShift = 0;
    int agc = 0; // AgcMode

    // The main side as the program starts: step "009.000", mode "NFM(IF15k)", IF "-".
    static BandSide MainDefaults()
    {
        BandSide side;
        side.stepText = "009.000";
        side.modeName = "NFM(IF15k)";
        // Not from a one-letter literal: a false -Wrestrict of GCC 12 at -O3.
        side.ifText.assign(1, '-');
        return side;
    }
};
