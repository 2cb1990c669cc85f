#pragma once

#include <string>

#include "controllers/ListHost.h"

class DeskServices;
class RigCore;
class ViewLists;
struct ViewState;

// Applying a list row to the receiver: the double click, the keys that step through a list and
// "Set Offset Frequency". Rows are display rows of the current list, turned into table rows
// through its row map; nothing is sent while the receiver is not connected.
class RowRecall
{
public:
    RowRecall(RigCore& rig, ViewLists& lists, ViewState& state, DeskServices& services,
              ListHost& host);

    // mark: the list control's selection mark, -1 for none.
    void OnDblclkList(int mark);
    // False when the receiver refused the frequency or (Log) the mode, or is not connected.
    bool RecallRow(int list, int displayRow);
    void RecallSelectedRow(int mark);
    // False without a selection mark.
    bool SetOffsetFromRow(int mark);

    // The offset is set only within this distance of the main frequency (both ends excluded).
    static constexpr double kOffsetReachMhz = 5.0;

private:
    // The table row shown at a display row of a list; -1 when there is none.
    int TableRow(int list, int displayRow) const;
    bool RecallMemory(int row);
    bool RecallLog(int row);
    void OpenRecording(int row);
    // UM_REFRESH to the panes a recall changes.
    void PostPanesRefresh(std::initializer_list<int> slots);

    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    DeskServices& services_;
    ListHost& host_;
};
