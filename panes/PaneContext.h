#pragma once

// The words of the context's posts: command ids, the view's messages, the pane slots.
#include "controllers/CommandIds.h"
#include "controllers/ViewMessages.h"
#include "data/PaneSlot.h"
#include "platform/ui/UiConstants.h"

class DataTable;
class DeskServices;
class QWidget;
class RigCore;
struct EnvironmentSettings;
struct ViewState;

// All that a pane or panel may ask of the program around it; the pane set gives it. Panes post
// commands and messages rather than call the view, so nothing they do runs inside a view
// handler.
class PaneContext
{
public:
    // A command (menu, toolbar or pane button id) for the view.
    virtual void PostCommand(unsigned id) = 0;
    // Runs a command of the view at once, for a pane whose next receiver command must follow
    // it.
    virtual void RunCommand(unsigned id) = 0;
    // A private message for the view's hub.
    virtual void PostToView(unsigned message, WParam wParam) = 0;
    // A private message for the window of a pane slot; nothing when the slot has none.
    virtual void PostToPane(int slot, unsigned message, WParam wParam = 0) = 0;
    // The window of a pane slot (SLOT_MAIN_WINDOW: the main window); null when there is none.
    virtual QWidget* PaneWindow(int slot) const = 0;

    virtual RigCore& Rig() = 0;
    // The view's twelve tables in ListIndex order.
    virtual DataTable* const* Tables() const = 0;
    // The run mode and the view's flags (armed recording, waterfall, click position, ...).
    virtual ViewState& State() = 0;
    // Where each pane's window stands, and the number of peaks the band scope marks.
    virtual EnvironmentSettings& Env() = 0;
    // Message boxes, the wait cursor and the other shared services.
    virtual DeskServices& Services() = 0;

protected:
    ~PaneContext() = default;
};
