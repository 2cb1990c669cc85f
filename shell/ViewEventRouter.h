#pragma once

#include "platform/ui/UiMessage.h"

class BandScopeDisplay;
class Desk;
class ListArea;
class MainView;
class PaneSet;

// Where the keyboard focus is, as the hub tells the view's controls apart.
enum class HubFocus
{
    Other,         // the view itself, the read-only label, or no control of the view
    List,          // list control 1003
    Tab,           // tab control 1097
    FilterCombo,   // filter column combo 1150
    FilterEdit,    // filter text edit 1151
    InPlaceEditor, // the list's in-place cell editor
};

// The view's hub: every private message, key, mouse button and wheel turn meant for the view or
// its child controls passes here before delivery. Returns true for a consumed message; a key it
// rewrote (msg.key changed) is delivered as the new key.
class ViewEventRouter
{
public:
    // What the hub acts on.
    struct Parts
    {
        MainView& view;
        Desk& desk;
        PaneSet& panes;
        ListArea& area;
        BandScopeDisplay& bandScope;
    };

    explicit ViewEventRouter(const Parts& parts) : parts_(parts) {}

    bool PreTranslateMessage(UiMessage& msg, HubFocus focus);

    // 0: the next redraw polls the band scope, 1: the level.
    int RedrawSelector() const { return redrawSelector_; }

private:
    bool Translate(UiMessage& msg, HubFocus focus);
    // The deferred initialisation and the connect, which act whether or not the receiver is
    // connected; true for either.
    bool StartUpMessage(const UiMessage& msg);
    // A private message; consumed tells whether it stops here. Returns whether the message
    // was one of the router's own.
    bool PrivateMessage(const UiMessage& msg, bool& consumed);
    // A poll (the band scope and the level in turn), then the S-meter, the band scope and both
    // frequency panels.
    void Redraw();
    // Notes where a left press was; true for a wheel turn over the band scope, which it turns.
    bool Mouse(const UiMessage& msg);
    bool Key(UiMessage& msg, HubFocus focus, bool& returnNow);
    // Delete on the lists that have it.
    void DeleteOnCurrentList();
    void PostToView(unsigned message);

    Parts parts_;
    int redrawSelector_ = 0;
};
