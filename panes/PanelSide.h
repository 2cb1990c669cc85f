#pragma once

// The band a frequency panel fronts, and what differs between the main panel and the HF panel
// built on it: the HF band (below 25 MHz in dual-band operation) has two integer digits, no
// offset, no tone squelch and only the left column of the memory block.
struct PanelSide
{
    bool main = true; // the main band; else the HF band
    // TuningCommands::SelectDualBandSide's argument for this band: 1 main, 0 HF.
    int bandSide = 1;

    // Layout at design size.
    int frequencyX = 113; // origin of the digit cells
    int entryLeft = 92;   // origin of the typed entry
    int offsetMarkBottom = 48;
    bool thousandsDigits = true;     // fields 8 and 9: thousands and hundreds of MHz
    const char* stepLabel = "STEP:"; // what a resize measures for field 4

    // Drawing.
    int memoryLines = 7;   // lines of the memory block's left column
    int memoryLineGap = 2; // a line is the memory font's height less this
    bool memoryRightColumn = true;

    // Input.
    bool entryNeedsConnection = true; // typing beeps while disconnected
    bool switchesToVfo = true;        // tuning from the panel leaves a search or scan
    bool offset = true;               // Space, "+", "-" and the offset mark's wheel
    bool hoverNeedsFocus = false;     // hit test and wheel only while the panel has the focus
    bool stepDigitsOnlyInVfo = false; // the wheel over the step digits
    bool bandScopeShiftWheel = true;  // Shift and the wheel on the step symbol shift the band scope
    bool followsSweep = true;         // stepping polls first while a search or scan runs

    // Timers.
    int freqTimerMs = 80;
    bool repaintTimer = true; // else the frequency timer repaints
    bool dualBandTitle = true;

    static const PanelSide kMain;
    static const PanelSide kHf;
};

inline constexpr PanelSide PanelSide::kMain{};
inline constexpr PanelSide PanelSide::kHf{
    .main = false,
    .bandSide = 0,
    .frequencyX = 110,
    .entryLeft = 110,
    .offsetMarkBottom = 52,
    .thousandsDigits = false,
    .stepLabel = "STEP",
    .memoryLines = 5,
    .memoryLineGap = 1,
    .memoryRightColumn = false,
    .entryNeedsConnection = false,
    .switchesToVfo = false,
    .offset = false,
    .hoverNeedsFocus = true,
    .stepDigitsOnlyInVfo = true,
    .bandScopeShiftWheel = false,
    .followsSweep = false,
    .freqTimerMs = 130,
    .repaintTimer = false,
    .dualBandTitle = false,
};
