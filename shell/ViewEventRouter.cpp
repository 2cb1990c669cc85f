#include "shell/ViewEventRouter.h"

#include "controllers/RunMode.h"
#include "controllers/ViewMessages.h"
#include "controllers/ViewState.h"
#include "data/ListIndex.h"
#include "panes/EventLoopGuard.h"
#include "shell/HubActions.h"

bool ViewEventRouter::PreTranslateMessage(UiMessage& msg, HubFocus focus)
{
    bool consumed = false;
    if (RunGuarded([&] { consumed = Translate(msg, focus); },
                   [this] { actions_.CountFailedPoll(); })) {
        return consumed;
    }
    // A private message whose handling failed is not delivered either.
    return msg.kind == UiMessage::Kind::Private;
}

bool ViewEventRouter::Translate(UiMessage& msg, HubFocus focus)
{
    const bool isPrivate = msg.kind == UiMessage::Kind::Private;

    // 1. The main window was minimised or restored: the panes follow, and the message goes on.
    if (isPrivate && msg.message == UM_MAIN_MINIMIZED && state_.runMode != RUN_OFF) {
        actions_.MinimizePanes(msg.wParam == 1);
    }
    // 2. The two messages that act whether or not the receiver is connected.
    if (isPrivate && msg.message == UM_DEFERRED_INIT) {
        actions_.OnUserInit();
        return true;
    }
    if (isPrivate && msg.message == UM_CONNECT) {
        actions_.SetRunMode(RUN_ON);
        return true;
    }
    // 3. Nothing else while disconnected.
    if (!actions_.IsConnected()) {
        return false;
    }
    // 4. Which poll the next redraw makes.
    redrawSelector_ ^= 1;
    // 5. The private messages.
    if (isPrivate) {
        bool consumed = false;
        PrivateMessage(msg, consumed);
        if (consumed) {
            return true;
        }
    }
    // 6. The cursor at a left press; the wheel over the spectrum.
    if (msg.kind == UiMessage::Kind::ButtonDown && msg.button == Qt::LeftButton) {
        state_.clickScreenPos = ScreenPoint{msg.globalPos.x(), msg.globalPos.y()};
    }
    if (msg.kind == UiMessage::Kind::Wheel && actions_.InSpectrumArea(msg.globalPos)) {
        actions_.OnMouseWheel(msg.modifiers, msg.buttons, msg.wheelDelta, msg.globalPos);
        return true;
    }
    // 7. Keys.
    if (msg.kind == UiMessage::Kind::KeyDown) {
        bool returnNow = false;
        const bool consumed = Key(msg, focus, returnNow);
        if (returnNow) {
            return consumed;
        }
    }
    // 8. The pipe is drained last.
    actions_.PollPipe();
    return false;
}

bool ViewEventRouter::PrivateMessage(const UiMessage& msg, bool& consumed)
{
    const int wParam = static_cast<int>(msg.wParam);
    consumed = true;
    switch (msg.message) {
    case UM_SET_RUN_MODE:
        actions_.SetRunMode(wParam);
        return true;
    case UM_REFRESH:
        actions_.RefreshList();
        return true;
    case UM_STEP_UP:
    case UM_STEP_DOWN:
        if (msg.message == UM_STEP_UP) {
            actions_.StepUp();
        } else {
            actions_.StepDown();
        }
        Redraw();
        return true;
    case UM_SET_PEAK_COUNT:
        actions_.SetPeakCount(wParam);
        return true;
    case UM_RECALL_PREV_ROW:
    case UM_RECALL_NEXT_ROW:
        actions_.RecallSelectedRow();
        actions_.PostPanelsRefresh();
        return true;
    case UM_OFFSET_PREV_ROW:
    case UM_OFFSET_NEXT_ROW:
        actions_.SetOffsetFromRow();
        return true;
    case UM_SPECTRUM_SHIFT_UP:
    case UM_SPECTRUM_SHIFT_DOWN:
        actions_.SpectrumShift(msg.message == UM_SPECTRUM_SHIFT_UP ? 1 : -1);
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
        state_.autoRecArmed = msg.message == UM_AUTO_REC_ARM;
        actions_.InvalidateView();
        break;
    case UM_SET_WATERFALL_SPEED:
        state_.waterfallSpeed = wParam;
        break;
    case UM_SET_WATERFALL_COLOR:
        state_.waterfallColor = wParam;
        break;
    case UM_REFRESH_PANE:
        if (msg.wParam == kRefreshPaneAfRfSql) {
            actions_.RefreshAfRfSqlPane();
        } else if (msg.wParam == kRefreshPaneFft) {
            actions_.PostFftPaneRefresh();
        }
        break;
    case UM_NEXT_SEARCH_BANK:
        actions_.NextSearchBank();
        break;
    case UM_SQUELCH_UP:
        actions_.SquelchUp();
        break;
    case UM_SQUELCH_DOWN:
        actions_.SquelchDown();
        break;
    case UM_SD_LIST:
        actions_.SdListFiles();
        break;
    case UM_SAVE_COLUMN_WIDTHS:
        actions_.SaveColumnWidths();
        break;
    case UM_DUAL_BAND_ON:
        actions_.DualBandOn();
        break;
    case UM_DUAL_BAND_OFF:
        actions_.DualBandOff();
        break;
    case UM_OFFSET_ON:
        actions_.SetOffsetBand(1);
        break;
    case UM_OFFSET_OFF:
        actions_.SetOffsetBand(0);
        break;
    default:
        return false;
    }
    return true;
}

void ViewEventRouter::Redraw()
{
    if (redrawSelector_ == 0) {
        actions_.PollSpectrum();
    } else {
        actions_.PollLevel();
    }
    actions_.RedrawDisplays();
}

bool ViewEventRouter::Key(UiMessage& msg, HubFocus focus, bool& returnNow)
{
    // Delete acts on the list only while the list or the tab control has the focus, so that
    // Delete typed in the filter edit or the combo never deletes rows.
    if (msg.key == Qt::Key_Delete && (focus == HubFocus::List || focus == HubFocus::Tab)) {
        switch (actions_.CurrentTab()) {
        case LIST_MEMORY:
            actions_.OnMemoryDelete();
            break;
        case LIST_SEARCH_BANK:
            actions_.OnSearchBankDelete();
            break;
        case LIST_SEARCH_PASS:
            actions_.DeleteSelectedSearchPass();
            break;
        case LIST_LOG:
            actions_.DeleteSelectedLog();
            break;
        case LIST_RECORDING:
            actions_.OnRecordingDelete();
            break;
        default:
            break;
        }
        return false;
    }
    const bool typing = focus == HubFocus::FilterEdit || focus == HubFocus::List ||
                        focus == HubFocus::InPlaceEditor;
    if (!typing) {
        actions_.PostKeyToMainPanel(msg);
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
        msg.key = Qt::Key_Down;
        actions_.PostToView(UM_RECALL_NEXT_ROW);
        break;
    case Qt::Key_P:
        msg.key = Qt::Key_Up;
        actions_.PostToView(UM_RECALL_PREV_ROW);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // the "=+" key unshifted, as the main panel takes it
        msg.key = Qt::Key_Down;
        actions_.PostToView(UM_OFFSET_NEXT_ROW);
        break;
    case Qt::Key_Minus:
        msg.key = Qt::Key_Up;
        actions_.PostToView(UM_OFFSET_PREV_ROW);
        break;
    default:
        break;
    }
    return false;
}
