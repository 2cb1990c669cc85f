#pragma once

#include <array>
#include <string>

// Settings kept for each VFO (indexed as SimStatus::vfos: 'A' to 'D' the main band's, 'E' the
// HF band's).
struct SimVfoSettings
{
    int ifIndex = 5; // IfBandCode
    int ifShift = 0;
    int agc = 0; // 0 FAST .. 3 MANUAL
};

// Squelch of one band.
struct SimBandSquelch
{
    int level = 0;      // 0-255
    int threshold = 80; // what "HQ." reports
};

// Everything the setting commands change. Tests preset it and read it back.
struct SimSettings
{
    std::array<SimVfoSettings, 5> vfos{};
    SimBandSquelch squelchMain;
    SimBandSquelch squelchHf;

    bool dualBand = false; // the HF VFO 'E' is the band in use on the HF side
    bool offsetBand = false;
    double offsetMhz = 0.0;

    int afGain = 10;
    int rfGain = 110;
    int squelchHysteresis = 6;
    int ctcss = 0;         // 0 off, 1-52, 99 all
    std::string ctcssText; // non-empty: the long form of the CN reply carries it (6 bytes)
    int dcs = 0;           // 0 off, 999 all, else the code's number
    std::string dcsText;   // non-empty: the long form of the DS reply carries it (4 bytes)
    int voiceSquelch = 0;
    int voiceSquelchLevel = 0;
    int voiceSquelchDelay = 0;
    int cwPitch = 0;

    int noiseBlanker = 0;
    int noiseReduction = 0;
    int autoNotch = 0;
    int afc = 0;
    int preselector = 0;
    int video = 0;
    int videoIfDirection = 0;
    int deemphasis = 0;
    bool dtmf = false;
    std::string dtmfDigits; // at most 16, shown right-aligned in the DX reply
    bool scrambleOn = false;
    int scrambleTens = 200;                 // scramble frequency in tens of Hz
    static constexpr int kBalanceMax = 240; // balances run 0 to 240 in steps of 16
    int dualBandBalance = 50;
    int offsetBandBalance = 50;

    int area = 1;
    int priorityBank = 39;
    int priorityChannel = 0;
    int priorityIntervalSec = 10;
    bool priorityOn = false;
    int programAntenna = 1; // the antenna the antenna program has chosen (1-4)
    char reference = 'N';   // the "RC" state letter
    int passes = 0;         // "PW" and "MP1" taken
};
