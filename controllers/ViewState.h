#pragma once

#include <cstdint>
#include <string>

#include "controllers/RunMode.h"
#include "controllers/ViewMessages.h"

// Screen position in pixels; (-1, -1) means none.
struct ScreenPoint
{
    std::int32_t x = -1;
    std::int32_t y = -1;
    bool operator==(const ScreenPoint&) const = default;
};

// The state of the main view that the shell's parts share. The current list lives with the
// lists (ViewLists::currentTab), the peak count and line-in device with the environment
// settings, the paths with the document and the environment settings.
struct ViewState
{
    int runMode = RUN_OFF;
    int pollPeriodMs = kDefaultPollPeriodMs;
    int waterfallShown = 0; // 0 the band scope trace, 1 the waterfall
    int waterfallLine = 0;
    int waterfallSpeed = 0; // IDT_WATERFALL ticks per waterfall line, minus 1
    int waterfallColor = 50;
    int waterfallClear = 0; // 1: the next band scope drawing clears the waterfall
    ScreenPoint clickScreenPos;
    bool autoRecArmed = false;
    int recording = 0;
    int recordingRow = 0;
    int iqAutoRecOn = 0;
    bool restoreSkip = false; // set by a reset or clone load; cleared by a successful connect
    bool autoOffOn = false;
    std::int64_t autoOffSeconds = 0;
    std::int64_t autoOffStart = 0;
    int selectedPort = 0;
    std::string programFolder;
};
