#pragma once

#include <array>
#include <string>

#include "data/PaneSlot.h"

// The settings kept in the environment file, as plain data the view owns. The Memory list's
// visible columns live with the lists (ViewLists) and the channel data path with the document
// (ChannelDocument); the COM port with the receiver object.
struct EnvironmentSettings
{
    std::string environmentPath; // program folder + "rcvenv.qxe"
    std::string databasePath;    // program folder + "database.qxd" unless the file names another

    std::array<int, kPaneSlotCount> paneVisible{}; // 1 shown, 0 hidden
    std::array<PanePosition, kPaneSlotCount> panePosition{};
    std::array<PaneScale, kPaneSlotCount> paneScale{};

    std::string iqFolder;  // the IQ recording pane's folder
    int lineInDevice = -1; // -1: the system's default device
    int peakCount = 3;
};

// The desktop's work area; positions are accepted when 0 <= x <= width and 0 <= y <= height.
// Its corner on the screen (left, top) is where a panel at the screen's edge ends; only placing
// a window onto the area takes it into account.
struct WorkArea
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// What the first line of the environment file says.
struct EnvironmentFirstLine
{
    bool hasCom = false;   // the line holds "com"
    int comPort = 0;       // the number after the first "com"
    int bandPlanArea = -1; // 0 to 2 when "," and such a digit follow the number, else -1
};
