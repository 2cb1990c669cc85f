#pragma once

#include "platform/ui/UiMessage.h"

class HubActions;
struct ViewState;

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
    ViewEventRouter(HubActions& actions, ViewState& state) : actions_(actions), state_(state) {}

    bool PreTranslateMessage(UiMessage& msg, HubFocus focus);

    // 0: the next redraw polls the spectrum, 1: the level.
    int RedrawSelector() const { return redrawSelector_; }

private:
    bool Translate(UiMessage& msg, HubFocus focus);
    // A private message; consumed tells whether it stops here. Returns whether the message
    // was one of the router's own.
    bool PrivateMessage(const UiMessage& msg, bool& consumed);
    void Redraw();
    bool Key(UiMessage& msg, HubFocus focus, bool& returnNow);

    HubActions& actions_;
    ViewState& state_;
    int redrawSelector_ = 0;
};
