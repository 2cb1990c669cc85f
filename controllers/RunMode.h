/*
 * One numbering serves both modes kept in ViewState::runMode and requests to SetRunMode that only
 * trigger an action.
 */
#pragma once

// The run modes; the run-mode switch (RunModeController) changes them.
inline constexpr int RUN_VFO = 0;
inline constexpr int RUN_SEARCH = 1;
inline constexpr int RUN_LIST = 2;
inline constexpr int RUN_SCAN = 3;
inline constexpr int RUN_SSCAN = 4;
inline constexpr int RUN_WSP = 5;
inline constexpr int RUN_OFF = 6;
// Acts only from RUN_OFF; a successful connect stores RUN_VFO.
inline constexpr int RUN_ON = 7;
inline constexpr int RUN_RECONNECT = 8;
inline constexpr int RUN_MEM = 9;
// Stops the view timers but leaves the stored mode unchanged.
inline constexpr int RUN_HOLD = 10;
inline constexpr int RUN_RESUME = 11;
inline constexpr int RUN_RAPIX = 12;
