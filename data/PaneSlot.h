#pragma once

#include <cstdint>

// A window's place among the view's 15 pane slots: 0 main window, 1 main frequency panel,
// 2 mode pane, 3 AF/RF/SQL pane, 4 band scope control pane, 5 option pane, 6 S-meter, 7 HF panel,
// 8 keypad pane, 9 SD card pane, 10 IQ recording pane; 11 to 14 are kept but unused.
inline constexpr int kPaneSlotCount = 15;

enum PaneSlot : int
{
    SLOT_MAIN_WINDOW = 0,
    SLOT_MAIN_PANEL = 1,
    SLOT_MODE = 2,
    SLOT_AF_RF_SQL = 3,
    SLOT_BAND_SCOPE_CONTROL = 4,
    SLOT_OPTION = 5,
    SLOT_SMETER = 6,
    SLOT_HF_PANEL = 7,
    SLOT_KEYPAD = 8,
    SLOT_SD_CARD = 9,
    SLOT_IQ = 10,
};

// Screen position of a window's top-left corner in pixels.
struct PanePosition
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A window's size as multiples of its dialog template's size (1.0 = template size).
struct PaneScale
{
    double sx = 1.0;
    double sy = 1.0;
};
