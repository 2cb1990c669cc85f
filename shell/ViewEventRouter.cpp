/*
 * Sees the main window's messages before they are delivered and decides which to act on, change or
 * swallow. Each message passes fixed stages: minimising, start-up, a connection test, private
 * messages, the mouse, keys and finally remote tuning. A stage that consumes the message ends the
 * sequence, and nothing after the connection test runs without a receiver. Keys in the list are
 * rewritten to arrow keys and paired with a posted message that comes back through the same route.
 * A selector flipped by each message makes redraws alternate between two kinds of poll.
 */
#include "shell/ViewEventRouter.h"

#include "controllers/Desk.h"
#include "controllers/RunMode.h"
#include "controllers/ViewMessages.h"
#include "controllers/ViewState.h"
#include "data/ListIndex.h"
#include "panes/AfRfSqlPane.h"
#include "panes/BandScopeDisplay.h"
#include "panes/EventLoopGuard.h"
#include "panes/SMeterPane.h"
#include "platform/ui/PostedMessage.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/PaneSet.h"

// Returns true when the message must not be delivered any further. The work is done in Translate;
// this wrapper keeps a receiver failure from leaving the handler.
bool ViewEventRouter::PreTranslateMessage(UiMessage& msg, HubFocus focus)
{
    bool consumed = false;
    // A receiver failure that escaped a handler counts as a failed poll.
    if (RunGuarded([&] { consumed = Translate(msg, focus); },
                   [this] { parts_.desk.Rig().Link().CountFailedPoll(); })) {
        // Valid only here, where Translate ran to its end; after a failure the flag was never
        // assigned.
        return consumed;
    }
    // A private message whose handling failed is not delivered either.
    return msg.kind == UiMessage::Kind::Private;
}

bool ViewEventRouter::Translate(UiMessage& msg, HubFocus focus)
{
    const bool isPrivate = msg.kind == UiMessage::Kind::Private;

    // The panes follow the main window's minimise and restore; the message goes on.
    if (isPrivate && msg.message == UM_MAIN_MINIMIZED && parts_.desk.State().runMode != RUN_OFF) {
        // wParam 1 means minimised; any other value restores the panes.
        parts_.panes.Minimize(msg.wParam == 1);
    }
    // Stands before the connection test because UM_CONNECT is what brings the connection about:
    // placed after it, the message would be dropped.
    if (isPrivate && StartUpMessage(msg)) {
        return true;
    }
    // Nothing else while disconnected.
    if (!parts_.desk.Rig().State().link.connected) {
        return false;
    }
    // Every message that gets this far changes which poll the next redraw makes.
    redrawSelector_ ^= 1;
    if (isPrivate) {
        bool consumed = false;
        // Only consumed is looked at. A private message that is not consumed goes on through the
        // stages below and is then delivered.
        PrivateMessage(msg, consumed);
        if (consumed) {
            return true;
        }
    }
    if (Mouse(msg)) {
        return true;
    }
    if (msg.kind == UiMessage::Kind::KeyDown) {
        bool returnNow = false;
        const bool consumed = Key(msg, focus, returnNow);
        // Set when the key was handed to the main panel; the remote tuning step is then skipped
        // for this message.
        if (returnNow) {
            return consumed;
        }
    }
    // Remote tuning is drained last.
    parts_.desk.PollRemoteTuning();
    return false;
}

bool ViewEventRouter::StartUpMessage(const UiMessage& msg)
{
    if (msg.message == UM_DEFERRED_INIT) {
        parts_.view.OnUserInit();
        return true;
    }
    if (msg.message == UM_CONNECT) {
        parts_.desk.SetRunMode(RUN_ON);
        return true;
    }
    return false;
}

// Works in two groups. Messages in the first switch are finished here and set consumed; those in
// the second act but leave it false, so they are delivered as well. The return value says whether
// the message was known at all.
bool ViewEventRouter::PrivateMessage(const UiMessage& msg, bool& consumed)
{
    RigCore& rig = parts_.desk.Rig();
    ViewState& state = parts_.desk.State();
    const int wParam = static_cast<int>(msg.wParam);
    consumed = true;
    switch (msg.message) {
    case UM_SET_RUN_MODE:
        parts_.desk.SetRunMode(wParam);
        return true;
    case UM_REFRESH:
        parts_.area.RefreshList();
        return true;
    case UM_STEP_UP:
    case UM_STEP_DOWN:
        if (msg.message == UM_STEP_UP) {
            rig.Tuning().StepUp();
        } else {
            rig.Tuning().StepDown();
        }
        Redraw();
        return true;
    case UM_SET_PEAK_COUNT:
        parts_.desk.Env().peakCount = wParam;
        return true;
    case UM_RECALL_PREV_ROW:
    case UM_RECALL_NEXT_ROW:
        // Previous and next need no difference: the arrow key that Key put in place of the typed
        // one moves the selection, and this recalls whichever row is selected.
        parts_.area.RecallSelectedRow();
        parts_.panes.PostPanelsRefresh();
        return true;
    case UM_OFFSET_PREV_ROW:
    case UM_OFFSET_NEXT_ROW:
        parts_.area.SetOffsetFromRow();
        return true;
    case UM_BAND_SCOPE_SHIFT_UP:
    case UM_BAND_SCOPE_SHIFT_DOWN:
        rig.BandScope().TuneByTenthOfSpan(msg.message == UM_BAND_SCOPE_SHIFT_UP ? 1 : -1);
        Redraw();
        return true;
    case UM_REDRAW_NOW:
        Redraw();
        return true;
    default:
        break;
    }

    // The rest act and let the message go on.
    consumed = false;
    switch (msg.message) {
    case UM_AUTO_REC_ARM:
    case UM_AUTO_REC_DISARM:
        state.autoRecArmed = msg.message == UM_AUTO_REC_ARM;
        parts_.view.update();
        break;
    case UM_SET_WATERFALL_SPEED:
        state.waterfallSpeed = wParam;
        break;
    case UM_SET_WATERFALL_COLOR:
        state.waterfallColor = wParam;
        break;
    case UM_REFRESH_PANE:
        // wParam names the pane. The AF/RF/SQL pane is refreshed by a direct call if it exists,
        // the band scope control by a posted message.
        if (msg.wParam == kRefreshPaneAfRfSql) {
            if (AfRfSqlPane* pane = parts_.panes.Pane<AfRfSqlPane>(); pane != nullptr) {
                pane->RefreshFromReceiver();
            }
        } else if (msg.wParam == kRefreshPaneBandScopeControl) {
            parts_.panes.PostToPane(SLOT_BAND_SCOPE_CONTROL, UM_REFRESH);
        }
        break;
    case UM_NEXT_SEARCH_BANK:
        parts_.desk.RunModes().NextSearchBank();
        break;
    case UM_SQUELCH_UP:
        rig.Gains().SquelchUp();
        break;
    case UM_SQUELCH_DOWN:
        rig.Gains().SquelchDown();
        break;
    case UM_SD_LIST:
        rig.SdCard().ListFiles();
        break;
    case UM_SAVE_COLUMN_WIDTHS:
        parts_.area.SaveColumnWidths();
        break;
    case UM_DUAL_BAND_ON:
        // Showing the panel is passed in as a callback, which leaves it to EnterDualBand when to
        // run it.
        rig.Tuning().EnterDualBand([this] { parts_.panes.ShowHfPanel(true); });
        break;
    case UM_DUAL_BAND_OFF:
        parts_.panes.ShowHfPanel(false);
        // Hiding the panel and asking for a cleared waterfall go together, as they do in
        // SessionCommands::OnDualBand.
        state.waterfallClear = 1;
        break;
    case UM_OFFSET_ON:
        rig.Tuning().SetOffsetBand(true);
        break;
    case UM_OFFSET_OFF:
        rig.Tuning().SetOffsetBand(false);
        break;
    default:
        return false;
    }
    return true;
}

// Makes one receiver poll, then brings the meter, the band scope and the panels up to date.
void ViewEventRouter::Redraw()
{
    // Only one of the two polls is made per redraw. The message that turned the selector to 1
    // polls the level, and a redraw message right after it turns the selector to 0 and fetches a
    // frame.
    if (redrawSelector_ == 0) {
        parts_.desk.Rig().BandScope().GetFrame();
    } else {
        parts_.desk.Rig().PollLevel();
    }
    if (SMeterPane* meter = parts_.panes.Pane<SMeterPane>(); meter != nullptr) {
        // Runs the meter's timer step by hand, so it shows the new reading without waiting for its
        // own timer.
        meter->OnTimer(SMeterPane::IDT_SMETER);
        meter->repaint();
    }
    parts_.bandScope.InvalidateBandScope();
    parts_.panes.PostPanelsRefresh();
}

bool ViewEventRouter::Mouse(const UiMessage& msg)
{
    if (msg.kind == UiMessage::Kind::ButtonDown && msg.button == Qt::LeftButton) {
        // Only noted: the press is not consumed and still reaches the widget under it.
        parts_.desk.State().clickScreenPos = ScreenPoint{msg.globalPos.x(), msg.globalPos.y()};
    }
    BandScopeDisplay& bandScope = parts_.bandScope;
    // The wheel goes to the band scope whenever the pointer is over it, whichever widget the
    // message was meant for. The global position is mapped first because rect() is in the widget's
    // own coordinates.
    if (msg.kind != UiMessage::Kind::Wheel || !bandScope.isVisible() ||
        !bandScope.rect().contains(bandScope.mapFromGlobal(msg.globalPos))) {
        return false;
    }
    bandScope.OnMouseWheel(msg.modifiers, msg.buttons, msg.wheelDelta,
                           bandScope.mapFromGlobal(msg.globalPos));
    return true;
}

// Returns false on every path, so the key is always delivered, possibly rewritten in msg. With
// returnNow the caller stops at once.
bool ViewEventRouter::Key(UiMessage& msg, HubFocus focus, bool& returnNow)
{
    // Delete acts on the list only while the list or the tab control has the focus, so that
    // Delete typed in the filter edit or the combo never deletes rows.
    if (msg.key == Qt::Key_Delete && (focus == HubFocus::List || focus == HubFocus::Tab)) {
        DeleteOnCurrentList();
        return false;
    }
    // The tab control is not in this set, so keys other than Delete pressed there go to the main
    // panel.
    const bool typing = focus == HubFocus::FilterEdit || focus == HubFocus::List ||
                        focus == HubFocus::InPlaceEditor;
    if (!typing) {
        parts_.panes.PostKeyToMainPanel(msg);
        returnNow = true;
        return false;
    }
    // A text field (the filter edit, the in-place editor) takes every key as typed: "Approach"
    // typed into a memo must neither lose its "p"s nor tune the receiver.
    if (focus != HubFocus::List) {
        return false;
    }
    switch (msg.key) {
    case Qt::Key_N:
        // The list receives Down in place of N and moves its selection itself. The recall is
        // posted, not called, so that it is handled after the move and finds the new row selected.
        msg.key = Qt::Key_Down;
        PostToView(UM_RECALL_NEXT_ROW);
        break;
    case Qt::Key_P:
        msg.key = Qt::Key_Up;
        PostToView(UM_RECALL_PREV_ROW);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // the "=+" key unshifted, as the main panel takes it
        msg.key = Qt::Key_Down;
        PostToView(UM_OFFSET_NEXT_ROW);
        break;
    // Same scheme as for P, but the row reached sets the offset frequency and is not recalled.
    case Qt::Key_Minus:
        msg.key = Qt::Key_Up;
        PostToView(UM_OFFSET_PREV_ROW);
        break;
    default:
        break;
    }
    return false;
}

// Uses the same list area methods as the delete commands in ViewCommands. On a tab without a case
// here, Delete does nothing.
void ViewEventRouter::DeleteOnCurrentList()
{
    ListArea& area = parts_.area;
    switch (parts_.desk.Lists().currentTab) {
    case LIST_MEMORY:
        area.OnMemoryDelete();
        break;
    case LIST_SEARCH_BANK:
        area.OnSearchBankDelete();
        break;
    case LIST_SEARCH_PASS:
        area.DeleteSelectedSearchPass();
        break;
    case LIST_LOG:
        area.DeleteSelectedLog();
        break;
    case LIST_RECORDING:
        area.OnRecordingDelete();
        break;
    default:
        break;
    }
}

void ViewEventRouter::PostToView(unsigned message)
{
    PostedMessage::Post(&parts_.view, message);
}
