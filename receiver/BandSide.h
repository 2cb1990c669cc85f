#pragma once

#include <string>

// What the receiver keeps per band: the main band (25 MHz and above in dual-band operation) and
// the HF band below it. RigCore holds one record per side.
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
};
