#pragma once

#include <string>

#include "platform/ui/UiConstants.h"

class DataTable;

// The cell that the choice and text-edit handlers of the lists act on: the table of the list
// that was clicked, its table row and table column (-1 and -1 when no row was selected). Set
// by the second click and by the Memory and Antenna Setting context menus; nothing clears it.
struct EditContext
{
    DataTable* editTable = nullptr;
    int editRow = -1;
    int editColumn = -1;
};

// What the list handlers need besides the lists, the receiver and the shared services: the
// list's refill, the run-mode switch, the panes' refresh, the band scope area and the desktop's
// player. Tests give a recording fake.
class ListHost
{
public:
    virtual ~ListHost() = default;

    // Refills the current list, keeping its scroll position.
    virtual void RefreshList() = 0;
    virtual void SetRunMode(int mode) = 0;
    // A private message (UM_REFRESH) for the window of a pane slot.
    virtual void PostToPane(int slot, unsigned message) = 0;
    // The view's band scope area is drawn again.
    virtual void InvalidateBandScope() = 0;
    // Opens a recording (an absolute path) in the desktop's sound player; never a shell.
    virtual void OpenRecording(const std::string& path) = 0;
};
