#pragma once

#include <array>
#include <functional>
#include <string>

#include "receiver/RigTables.h"

class PaneContext;

// What the mode pane's buttons do: operations, modes, antennas, monitor, pass and priority.
// Everything reaches the view through the pane context; "refresh" is UM_REFRESH to the main
// panel.
class ModePaneActions
{
public:
    struct ModeButton
    {
        int id;
        const char* label;
        bool autoIfBand; // in the "Mode(Auto IF Band)" group, else in "Mode"
        int code;        // ModeCode sent
    };
    static constexpr std::array<ModeButton, kAssignedModeCount> kModeButtons{{
        {1012, "FM", false, 0},   {1014, "FM ST", false, 1}, {1013, "AM", false, 2},
        {1015, "SAM", false, 3},  {1017, "USB", false, 4},   {1019, "LSB", false, 5},
        {1022, "CW", false, 6},   {1020, "ISB", false, 7},   {1021, "AIQ", false, 8},
        {1085, "WFM1", true, 21}, {1028, "WFM2", true, 22},  {1038, "FM ST", true, 23},
        {1039, "NFM", true, 24},  {1040, "SFM", true, 25},   {1041, "WAM", true, 26},
        {1042, "AM", true, 27},   {1053, "NAM", true, 28},   {1043, "SAM", true, 29},
        {1046, "USB", true, 30},  {1049, "LSB", true, 31},   {1050, "CW1", true, 32},
        {1051, "CW2", true, 33},  {1052, "ISB", true, 34},   {1048, "AIQ", true, 35},
    }};

    static constexpr int IDC_AUTO = 1024;
    static constexpr int IDC_MONI = 1025;
    static constexpr int IDC_PRIO = 1029;
    static constexpr int IDC_PLUS_MEM = 1030;
    static constexpr int IDC_PLUS_PASS = 1031;
    static constexpr int IDC_VFO = 1032;
    static constexpr int IDC_SEARCH = 1033;
    static constexpr int IDC_SCAN = 1034;
    static constexpr int IDC_LIST_SCAN = 1035;
    static constexpr int IDC_SSCAN = 1036;
    static constexpr int IDC_MEM = 1037;
    static constexpr int IDC_WSP = 1044;
    static constexpr int IDC_OFFSET = 1045;
    static constexpr int IDC_DUAL = 1047;
    static constexpr int IDC_ANTENNA_PROGRAM = 1160;
    static constexpr int IDC_ANTENNA_1 = 1161; // to IDC_ANTENNA_1 + 3 for antenna 4
    static constexpr int IDC_RAPIX = 1238;

    static constexpr int kPassListLimit = 30; // enabled pass frequencies per search bank

    using MessageBox = std::function<void(const std::string& text)>;

    explicit ModePaneActions(MessageBox messageBox) : messageBox_(std::move(messageBox)) {}

    // The action of the button with this id; false for an id that is no button of the pane.
    bool Press(PaneContext& context, int id);

    bool MonitorOn() const { return monitorOn_; }

private:
    void Vfo(PaneContext& context);
    void Search(PaneContext& context);
    void Rapix(PaneContext& context);
    void Memory(PaneContext& context);
    void Monitor(PaneContext& context);
    void Priority(PaneContext& context);
    void PassCurrent(PaneContext& context);
    void PassSearchFrequency(PaneContext& context);
    static void LeaveDualAndOffset(PaneContext& context);
    static void Refresh(PaneContext& context);

    MessageBox messageBox_;
    bool monitorOn_ = false;
    int savedSquelch_ = 0;
};
