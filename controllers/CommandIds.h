/*
 * Fixes the numbers that tie a menu item, toolbar button or pane control to the code that handles
 * it. Windows sends a command id in 16 bits, so values must stay at or below 65535, and no two may
 * be equal. The numbers form separate blocks: 0xE1xx and 0xE8xx for the framework, 32771 upward
 * for the program, and 500 to 568 and 1131 to 1240 for popups, where an id can be worked out from
 * a base.
 */
#pragma once

// Command ids of the menus, the toolbar and the panes. The framework's own keep their values;
// the program's own lie in 32771 to 32954.
inline constexpr unsigned ID_FILE_NEW = 0xE100;
inline constexpr unsigned ID_FILE_OPEN = 0xE101;
inline constexpr unsigned ID_FILE_CLOSE = 0xE102;
inline constexpr unsigned ID_FILE_SAVE = 0xE103;
inline constexpr unsigned ID_FILE_SAVE_AS = 0xE104;
// First number of a run, not a single command: the framework counts recent files up from here, so
// the second entry is 0xE111.
inline constexpr unsigned ID_FILE_MRU_FILE1 = 0xE110;
inline constexpr unsigned ID_EDIT_COPY = 0xE122;
inline constexpr unsigned ID_APP_ABOUT = 0xE140;
inline constexpr unsigned ID_VIEW_TOOLBAR = 0xE800;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 0xE801;

// 32771 is 0x8003, within the 0x8000 to 0xDFFF that the framework leaves to applications, so this
// block cannot meet the 0xE1xx ids above.
inline constexpr unsigned ID_POWER_ON = 32771;
inline constexpr unsigned ID_POWER_OFF = 32772;
inline constexpr unsigned ID_FILE_SELECT_DEVICE = 32773;
inline constexpr unsigned ID_SETTING_OPTION = 32774;
inline constexpr unsigned ID_SETTING_LINE_IN = 32775;
inline constexpr unsigned ID_HELP_CONTENTS = 32776;
inline constexpr unsigned ID_WINDOW_GATHER = 32777;
inline constexpr unsigned ID_WINDOW_DEFAULT_SIZE = 32778;
inline constexpr unsigned ID_FILE_SEND_MEMORY_AFTER_EXIT = 32779;
inline constexpr unsigned ID_FILE_SEND_BACKUP_AFTER_EXIT = 32780;
inline constexpr unsigned ID_FILE_SEND_SD_CLONE_AFTER_EXIT = 32781;
inline constexpr unsigned ID_AUTO_REC_ON = 32782;
// The next number, 32784, is already taken by ID_SEARCHBANK_ADD in the context-menu block, which
// runs to 32808, so a new id cannot simply count on from here.
inline constexpr unsigned ID_AUTO_REC_OFF = 32783;

inline constexpr unsigned ID_WINDOW_MAIN_PANEL = 32817;
inline constexpr unsigned ID_WINDOW_SMETER = 32818;
inline constexpr unsigned ID_WINDOW_CTRL_MODE = 32819;
inline constexpr unsigned ID_DUAL_BAND_TOGGLE = 32833;
inline constexpr unsigned ID_DUAL_BAND = 32868;
inline constexpr unsigned ID_OFFSET = 32869;
inline constexpr unsigned ID_COMMAND_TERMINAL = 32875;
inline constexpr unsigned ID_WINDOW_FFT = 32886;
inline constexpr unsigned ID_WINDOW_WATERFALL = 32887;
inline constexpr unsigned ID_WINDOW_CTRL_AF_RF_SQL = 32893;
inline constexpr unsigned ID_FILE_EXPORT_LOG = 32904;
inline constexpr unsigned ID_FILE_IMPORT_LOG = 32905;
inline constexpr unsigned ID_FILE_IMPORT_DATABASE = 32906;
inline constexpr unsigned ID_FILE_EXPORT_DATABASE = 32907;
inline constexpr unsigned ID_FILE_EXPORT_MEMORY = 32908;
inline constexpr unsigned ID_FILE_IMPORT_MEMORY = 32909;
inline constexpr unsigned ID_WINDOW_CTRL_OPTION = 32911;
inline constexpr unsigned ID_WINDOW_KEYPAD = 32912;
inline constexpr unsigned ID_WINDOW_CTRL_FFT = 32914;
inline constexpr unsigned ID_WINDOW_SD_CARD_PANE = 32915;
inline constexpr unsigned ID_WINDOW_IQ_PANE = 32916;
inline constexpr unsigned ID_LIST_SET_OFFSET_FREQ = 32925;
inline constexpr unsigned ID_BAND_SCOPE_CALC_MODE_CLEAR = 32932;
inline constexpr unsigned ID_WINDOW_SHOW_ALL = 32944;
inline constexpr unsigned ID_FILE_SD_CARD = 32946;

// The lists' context-menu commands.
inline constexpr unsigned ID_SEARCHBANK_ADD = 32784;
inline constexpr unsigned ID_SEARCHBANK_EDIT = 32785;
inline constexpr unsigned ID_SEARCHBANK_DELETE = 32786;
inline constexpr unsigned ID_SEARCHPASS_DELETE = 32787;
inline constexpr unsigned ID_LOG_DELETE = 32788;
inline constexpr unsigned ID_LOG_DELETE_ALL = 32789;
inline constexpr unsigned ID_MEMORY_ADD_CHANNEL = 32790;
inline constexpr unsigned ID_MEMORY_NEW = 32791;
inline constexpr unsigned ID_MEMORY_EDIT_ITEM = 32792;
inline constexpr unsigned ID_MEMORY_DELETE_CHANNEL = 32793;
inline constexpr unsigned ID_BANKTITLE_EDIT = 32794;
inline constexpr unsigned ID_BANKTITLE_DELETE = 32795;
inline constexpr unsigned ID_SCHEDULE_ADD = 32796;
inline constexpr unsigned ID_SCHEDULE_DELETE = 32797;
inline constexpr unsigned ID_SCHEDULE_EDIT = 32798;
inline constexpr unsigned ID_SCHEDULE_RUN = 32799;
inline constexpr unsigned ID_SCHEDULE_STOP = 32800;
inline constexpr unsigned ID_REC_PROTECT = 32801;
inline constexpr unsigned ID_REC_DELETE = 32802;
inline constexpr unsigned ID_REC_DELETE_ALL = 32803;
inline constexpr unsigned ID_ANTENNA_NEW_ITEM = 32804;
inline constexpr unsigned ID_ANTENNA_EDIT = 32805;
inline constexpr unsigned ID_ANTENNA_DELETE_ITEM = 32806;
inline constexpr unsigned ID_SEARCHGROUP_EDIT = 32807;
inline constexpr unsigned ID_MEMORYGROUP_EDIT = 32808;

// The Memory list's context submenus: a block of tone codes, then one pair per switch (the
// first of a pair means "ON").
inline constexpr unsigned ID_CHOOSE_TONE_FIRST = 500;
// Both ends belong to the block, so 500 to 553 gives 54 ids.
inline constexpr unsigned ID_CHOOSE_TONE_LAST = 553;
// The bases lie two apart because the second choice of a pair has no name: priority on is 560, off
// is 561, and 562 starts the next pair.
inline constexpr unsigned ID_CHOOSE_PRIORITY = 560;
inline constexpr unsigned ID_CHOOSE_SELECT = 562;
inline constexpr unsigned ID_CHOOSE_RECORDING = 564;
inline constexpr unsigned ID_CHOOSE_PASS = 566;
inline constexpr unsigned ID_CHOOSE_VOICE_SQUELCH = 568;

// The choice popups of the second click, then the Memory column toggles (1224 + column).
inline constexpr unsigned ID_CHOICE_FIRST = 1131;
// The column toggles begin directly after this number, so the range cannot grow without moving
// them.
inline constexpr unsigned ID_CHOICE_LAST = 1223;
inline constexpr unsigned ID_COLUMN_TOGGLE_FIRST = 1224;
// 1240 - 1224 = 16, so columns 0 to 16 have a toggle, and an id of 1227 means column 3. A further
// Memory column needs this bound raised.
inline constexpr unsigned ID_COLUMN_TOGGLE_LAST = 1240;
