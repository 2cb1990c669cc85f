#pragma once

#include "data/PaneSlot.h"

class CCtrlPannelDlg;
class CDataTable;
class CrxdeskView;
class RigCore;

// The raw pointers the view hands a pane after creating it; the pane never owns or frees them.
struct PaneLinks
{
    CrxdeskView* view = nullptr;
    RigCore* rig = nullptr;
    CDataTable* memoryTable = nullptr;
    CDataTable** tableArray = nullptr; // the twelve tables in ListIndex order
    CCtrlPannelDlg* mainPanel = nullptr;
    PanePosition* position = nullptr; // null until the view hands it over
    int* visible = nullptr;
    int* operatingState = nullptr;
    int* currentTab = nullptr;
    int* runMode = nullptr;
};

// The pane slots that carry windows.
enum PaneSlot : int
{
    SLOT_MAIN_WINDOW = 0,
    SLOT_MAIN_PANEL = 1,
    SLOT_MODE = 2,
    SLOT_AF_RF_SQL = 3,
    SLOT_FFT = 4,
    SLOT_OPTION = 5,
    SLOT_SMETER = 6,
    SLOT_HF_PANEL = 7,
    SLOT_KEYPAD = 8,
    SLOT_SD_CARD = 9,
    SLOT_IQ = 10,
};
