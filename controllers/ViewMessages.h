#pragma once

#include "platform/ui/UiConstants.h"

// Private messages of the program; all are posted, never sent, and wParam is the only parameter
// used. Those to the view are acted on by its hub (ViewEventRouter).
inline constexpr unsigned UM_SET_RUN_MODE = WM_USER + 50;
inline constexpr unsigned UM_REFRESH = WM_USER + 100;
inline constexpr unsigned UM_AUTO_REC_ARM = WM_USER + 101;
inline constexpr unsigned UM_AUTO_REC_DISARM = WM_USER + 102;
inline constexpr unsigned UM_SET_WATERFALL_SPEED = WM_USER + 103;
inline constexpr unsigned UM_SET_WATERFALL_COLOR = WM_USER + 104;
inline constexpr unsigned UM_DEFERRED_INIT = WM_USER + 105;
inline constexpr unsigned UM_CONNECT = WM_USER + 106;
inline constexpr unsigned UM_STEP_UP = WM_USER + 201;
inline constexpr unsigned UM_STEP_DOWN = WM_USER + 202;
inline constexpr unsigned UM_SET_PEAK_COUNT = WM_USER + 203;
inline constexpr unsigned UM_RECALL_PREV_ROW = WM_USER + 204;
inline constexpr unsigned UM_RECALL_NEXT_ROW = WM_USER + 205;
inline constexpr unsigned UM_OFFSET_PREV_ROW = WM_USER + 206;
inline constexpr unsigned UM_OFFSET_NEXT_ROW = WM_USER + 207;
inline constexpr unsigned UM_REFRESH_PANE = WM_USER + 208;
inline constexpr unsigned UM_NEXT_SEARCH_BANK = WM_USER + 209;
inline constexpr unsigned UM_SQUELCH_UP = WM_USER + 211;
inline constexpr unsigned UM_SQUELCH_DOWN = WM_USER + 212;
inline constexpr unsigned UM_BAND_SCOPE_SHIFT_UP = WM_USER + 213;
inline constexpr unsigned UM_BAND_SCOPE_SHIFT_DOWN = WM_USER + 214;
inline constexpr unsigned UM_SD_LIST = WM_USER + 215;
inline constexpr unsigned UM_MAIN_MINIMIZED = WM_USER + 217;
inline constexpr unsigned UM_IQ_AUTO_REC = WM_USER + 218;
inline constexpr unsigned UM_REDRAW_NOW = WM_USER + 219;
inline constexpr unsigned UM_SAVE_COLUMN_WIDTHS = WM_USER + 221;
// To the pane owner window and the main panel: wParam 1 minimises the panes that show, 0
// restores the minimised ones.
inline constexpr unsigned UM_MINIMIZE_PANES = WM_USER + 222;
inline constexpr unsigned UM_DUAL_BAND_ON = WM_USER + 352;
inline constexpr unsigned UM_DUAL_BAND_OFF = WM_USER + 353;
inline constexpr unsigned UM_OFFSET_ON = WM_USER + 354;
inline constexpr unsigned UM_OFFSET_OFF = WM_USER + 355;

// wParam values of UM_REFRESH_PANE.
inline constexpr WParam kRefreshPaneAfRfSql = 4;
inline constexpr WParam kRefreshPaneBandScopeControl = 5;

// View timer ids.
inline constexpr int IDT_POLL = 0;
inline constexpr int IDT_WATERFALL = 1;
inline constexpr int IDT_SCHEDULE = 2;
inline constexpr int IDT_SCHEDULE_RUN_BASE = 4; // plus a schedule entry's key

inline constexpr int kScheduleTimerMs = 10000;
inline constexpr int kWaterfallTimerMs = 1;
inline constexpr int kDefaultPollPeriodMs = 100;
