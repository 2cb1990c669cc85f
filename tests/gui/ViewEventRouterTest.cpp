#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/ViewMessages.h"
#include "controllers/ViewState.h"
#include "data/ListIndex.h"
#include "receiver/RigError.h"
#include "shell/HubActions.h"
#include "shell/ViewEventRouter.h"

namespace {

// Records every action the hub asks for, in order.
class FakeActions : public HubActions
{
public:
    bool connected = true;
    int tab = LIST_MEMORY;
    bool inSpectrum = false;
    bool throwOnStep = false;
    int failedPolls = 0;
    std::vector<std::string> calls;

    void Call(std::string name) { calls.push_back(std::move(name)); }

    bool IsConnected() const override { return connected; }
    int CurrentTab() const override { return tab; }
    void OnUserInit() override { Call("OnUserInit"); }
    void SetRunMode(int mode) override { Call("SetRunMode(" + std::to_string(mode) + ")"); }
    void MinimizePanes(bool minimize) override
    {
        Call(minimize ? "MinimizePanes" : "RestorePanes");
    }
    void RefreshList() override { Call("RefreshList"); }
    void InvalidateView() override { Call("InvalidateView"); }
    void SetPeakCount(int count) override { Call("SetPeakCount(" + std::to_string(count) + ")"); }
    void StepUp() override
    {
        Call("StepUp");
        if (throwOnStep) {
            throw RigError{RIGERR_MEMORY_READ};
        }
    }
    void StepDown() override { Call("StepDown"); }
    void PollSpectrum() override { Call("PollSpectrum"); }
    void PollLevel() override { Call("PollLevel"); }
    void RedrawDisplays() override { Call("RedrawDisplays"); }
    void RecallSelectedRow() override { Call("RecallSelectedRow"); }
    void PostPanelsRefresh() override { Call("PostPanelsRefresh"); }
    void SetOffsetFromRow() override { Call("SetOffsetFromRow"); }
    void RefreshAfRfSqlPane() override { Call("RefreshAfRfSqlPane"); }
    void PostFftPaneRefresh() override { Call("PostFftPaneRefresh"); }
    void NextSearchBank() override { Call("NextSearchBank"); }
    void SquelchUp() override { Call("SquelchUp"); }
    void SquelchDown() override { Call("SquelchDown"); }
    void SpectrumShift(int d) override { Call("SpectrumShift(" + std::to_string(d) + ")"); }
    void SdListFiles() override { Call("SdListFiles"); }
    void SaveColumnWidths() override { Call("SaveColumnWidths"); }
    void DualBandOn() override { Call("DualBandOn"); }
    void DualBandOff() override { Call("DualBandOff"); }
    void SetOffsetBand(int on) override { Call("SetOffsetBand(" + std::to_string(on) + ")"); }
    bool InSpectrumArea(const QPoint&) const override { return inSpectrum; }
    void OnMouseWheel(Qt::KeyboardModifiers, Qt::MouseButtons, int delta, const QPoint&) override
    {
        Call("OnMouseWheel(" + std::to_string(delta) + ")");
    }
    void OnMemoryDelete() override { Call("OnMemoryDelete"); }
    void OnSearchBankDelete() override { Call("OnSearchBankDelete"); }
    void DeleteSelectedSearchPass() override { Call("DeleteSelectedSearchPass"); }
    void DeleteSelectedLog() override { Call("DeleteSelectedLog"); }
    void OnRecordingDelete() override { Call("OnRecordingDelete"); }
    void PostKeyToMainPanel(const UiMessage&) override { Call("PostKeyToMainPanel"); }
    void PostToView(unsigned message) override
    {
        Call("PostToView(+" + std::to_string(message - WM_USER) + ")");
    }
    void PollPipe() override { Call("PollPipe"); }
    void CountFailedPoll() override { ++failedPolls; }
};

UiMessage Private(unsigned message, WParam wParam = 0)
{
    UiMessage msg;
    msg.kind = UiMessage::Kind::Private;
    msg.message = message;
    msg.wParam = wParam;
    return msg;
}

UiMessage Key(int key, UiMessage::Kind kind = UiMessage::Kind::KeyDown)
{
    UiMessage msg;
    msg.kind = kind;
    msg.key = key;
    return msg;
}

using Calls = std::vector<std::string>;

struct PrivateCase
{
    unsigned message;
    WParam wParam;
    bool connected;
    int runMode;
    Calls calls;
    bool consumed;
};

} // namespace

TEST(ViewEventRouterTest, PrivateMessagesActAndAreConsumedOrGoOn)
{
    // A fresh hub's first connected message flips the redraw selector to the level poll.
    const PrivateCase cases[] = {
        {UM_DEFERRED_INIT, 0, false, RUN_OFF, {"OnUserInit"}, true},
        {UM_CONNECT, 0, false, RUN_OFF, {"SetRunMode(7)"}, true},
        {UM_CONNECT, 0, true, RUN_VFO, {"SetRunMode(7)"}, true},
        {UM_SET_RUN_MODE, RUN_SEARCH, false, RUN_OFF, {}, false},
        {UM_SET_RUN_MODE, RUN_SEARCH, true, RUN_VFO, {"SetRunMode(1)"}, true},
        {UM_REFRESH, 0, true, RUN_VFO, {"RefreshList"}, true},
        {UM_REFRESH, 0, false, RUN_OFF, {}, false},
        {UM_AUTO_REC_ARM, 0, true, RUN_VFO, {"InvalidateView", "PollPipe"}, false},
        {UM_SET_WATERFALL_SPEED, 3, true, RUN_VFO, {"PollPipe"}, false},
        {UM_STEP_UP, 0, true, RUN_VFO, {"StepUp", "PollLevel", "RedrawDisplays"}, true},
        {UM_STEP_DOWN, 0, true, RUN_VFO, {"StepDown", "PollLevel", "RedrawDisplays"}, true},
        {UM_SET_PEAK_COUNT, 5, true, RUN_VFO, {"SetPeakCount(5)"}, true},
        {UM_RECALL_NEXT_ROW, 0, true, RUN_VFO, {"RecallSelectedRow", "PostPanelsRefresh"}, true},
        {UM_RECALL_PREV_ROW, 0, true, RUN_VFO, {"RecallSelectedRow", "PostPanelsRefresh"}, true},
        {UM_OFFSET_PREV_ROW, 0, true, RUN_VFO, {"SetOffsetFromRow"}, true},
        {UM_REFRESH_PANE, 4, true, RUN_VFO, {"RefreshAfRfSqlPane", "PollPipe"}, false},
        {UM_REFRESH_PANE, 5, true, RUN_VFO, {"PostFftPaneRefresh", "PollPipe"}, false},
        {UM_REFRESH_PANE, 3, true, RUN_VFO, {"PollPipe"}, false},
        {UM_NEXT_SEARCH_BANK, 0, true, RUN_SEARCH, {"NextSearchBank", "PollPipe"}, false},
        {UM_SQUELCH_UP, 0, true, RUN_VFO, {"SquelchUp", "PollPipe"}, false},
        {UM_SQUELCH_DOWN, 0, true, RUN_VFO, {"SquelchDown", "PollPipe"}, false},
        {UM_SPECTRUM_SHIFT_UP,
         0,
         true,
         RUN_VFO,
         {"SpectrumShift(1)", "PollLevel", "RedrawDisplays"},
         true},
        {UM_SPECTRUM_SHIFT_DOWN,
         0,
         true,
         RUN_VFO,
         {"SpectrumShift(-1)", "PollLevel", "RedrawDisplays"},
         true},
        {UM_SD_LIST, 0, true, RUN_VFO, {"SdListFiles", "PollPipe"}, false},
        {UM_REDRAW_NOW, 0, true, RUN_VFO, {"PollLevel", "RedrawDisplays"}, true},
        {UM_SAVE_COLUMN_WIDTHS, 0, true, RUN_VFO, {"SaveColumnWidths", "PollPipe"}, false},
        {UM_DUAL_BAND_ON, 0, true, RUN_VFO, {"DualBandOn", "PollPipe"}, false},
        {UM_DUAL_BAND_OFF, 0, true, RUN_VFO, {"DualBandOff", "PollPipe"}, false},
        {UM_OFFSET_ON, 0, true, RUN_VFO, {"SetOffsetBand(1)", "PollPipe"}, false},
        {UM_OFFSET_OFF, 0, true, RUN_VFO, {"SetOffsetBand(0)", "PollPipe"}, false},
        {UM_MAIN_MINIMIZED, 1, true, RUN_VFO, {"MinimizePanes", "PollPipe"}, false},
        {UM_MAIN_MINIMIZED, 0, true, RUN_SCAN, {"RestorePanes", "PollPipe"}, false},
        {UM_MAIN_MINIMIZED, 1, false, RUN_OFF, {}, false},
        {WM_USER + 999, 0, true, RUN_VFO, {"PollPipe"}, false},
    };
    for (const PrivateCase& c : cases) {
        FakeActions actions;
        actions.connected = c.connected;
        ViewState state;
        state.runMode = c.runMode;
        ViewEventRouter hub(actions, state);
        UiMessage msg = Private(c.message, c.wParam);
        const std::string name = "WM_USER+" + std::to_string(c.message - WM_USER) + " wParam " +
                                 std::to_string(c.wParam) +
                                 (c.connected ? " connected" : " disconnected");
        EXPECT_EQ(hub.PreTranslateMessage(msg, HubFocus::Other), c.consumed) << name;
        EXPECT_EQ(actions.calls, c.calls) << name;
    }
}

TEST(ViewEventRouterTest, PrivateMessagesSetTheSharedState)
{
    FakeActions actions;
    ViewState state;
    state.runMode = RUN_VFO;
    ViewEventRouter hub(actions, state);
    UiMessage arm = Private(UM_AUTO_REC_ARM);
    hub.PreTranslateMessage(arm, HubFocus::Other);
    EXPECT_TRUE(state.autoRecArmed);
    UiMessage disarm = Private(UM_AUTO_REC_DISARM);
    hub.PreTranslateMessage(disarm, HubFocus::Other);
    EXPECT_FALSE(state.autoRecArmed);
    UiMessage speed = Private(UM_SET_WATERFALL_SPEED, 4);
    UiMessage color = Private(UM_SET_WATERFALL_COLOR, 77);
    hub.PreTranslateMessage(speed, HubFocus::Other);
    hub.PreTranslateMessage(color, HubFocus::Other);
    EXPECT_EQ(state.waterfallSpeed, 4);
    EXPECT_EQ(state.waterfallColor, 77);
}

TEST(ViewEventRouterTest, TwoRedrawsInARowPollTheSpectrumOnceAndTheLevelOnce)
{
    FakeActions actions;
    ViewState state;
    ViewEventRouter hub(actions, state);
    UiMessage first = Private(UM_REDRAW_NOW);
    UiMessage second = Private(UM_REDRAW_NOW);
    hub.PreTranslateMessage(first, HubFocus::Other);
    hub.PreTranslateMessage(second, HubFocus::Other);
    EXPECT_EQ(actions.calls,
              (Calls{"PollLevel", "RedrawDisplays", "PollSpectrum", "RedrawDisplays"}));

    // Messages that pass between them change which poll comes first.
    actions.calls.clear();
    UiMessage other = Private(UM_SQUELCH_UP);
    hub.PreTranslateMessage(other, HubFocus::Other);
    UiMessage third = Private(UM_REDRAW_NOW);
    hub.PreTranslateMessage(third, HubFocus::Other);
    EXPECT_EQ(actions.calls.back(), "RedrawDisplays");
    EXPECT_EQ(actions.calls[actions.calls.size() - 2], "PollSpectrum");

    // Nothing flips while disconnected.
    actions.connected = false;
    const int before = hub.RedrawSelector();
    UiMessage ignored = Private(UM_REDRAW_NOW);
    hub.PreTranslateMessage(ignored, HubFocus::Other);
    EXPECT_EQ(hub.RedrawSelector(), before);
}

namespace {

struct KeyCase
{
    int key;
    HubFocus focus;
    int tab;
    bool connected;
    Calls calls;
    int deliveredKey;
};

const char* FocusName(HubFocus focus)
{
    switch (focus) {
    case HubFocus::List:
        return "list";
    case HubFocus::Tab:
        return "tab";
    case HubFocus::FilterCombo:
        return "combo";
    case HubFocus::FilterEdit:
        return "filter edit";
    case HubFocus::InPlaceEditor:
        return "editor";
    default:
        return "other";
    }
}

} // namespace

TEST(ViewEventRouterTest, KeysByFocusAndTab)
{
    const Calls pipe{"PollPipe"};
    const Calls panel{"PostKeyToMainPanel"};
    const KeyCase cases[] = {
        // Delete acts on the lists that have it, only from the list or the tab control.
        {Qt::Key_Delete,
         HubFocus::List,
         LIST_MEMORY,
         true,
         {"OnMemoryDelete", "PollPipe"},
         Qt::Key_Delete},
        {Qt::Key_Delete,
         HubFocus::Tab,
         LIST_SEARCH_BANK,
         true,
         {"OnSearchBankDelete", "PollPipe"},
         Qt::Key_Delete},
        {Qt::Key_Delete,
         HubFocus::List,
         LIST_SEARCH_PASS,
         true,
         {"DeleteSelectedSearchPass", "PollPipe"},
         Qt::Key_Delete},
        {Qt::Key_Delete,
         HubFocus::List,
         LIST_LOG,
         true,
         {"DeleteSelectedLog", "PollPipe"},
         Qt::Key_Delete},
        {Qt::Key_Delete,
         HubFocus::List,
         LIST_RECORDING,
         true,
         {"OnRecordingDelete", "PollPipe"},
         Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::List, LIST_SCHEDULE, true, pipe, Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::FilterEdit, LIST_MEMORY, true, pipe, Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::InPlaceEditor, LIST_MEMORY, true, pipe, Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::FilterCombo, LIST_MEMORY, true, panel, Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::List, LIST_MEMORY, false, {}, Qt::Key_Delete},
        // Keys the view does not use go to the main panel, delivered unchanged.
        {Qt::Key_5, HubFocus::Other, LIST_MEMORY, true, panel, Qt::Key_5},
        {Qt::Key_N, HubFocus::Tab, LIST_MEMORY, true, panel, Qt::Key_N},
        {Qt::Key_Up, HubFocus::FilterCombo, LIST_MEMORY, true, panel, Qt::Key_Up},
        {Qt::Key_5, HubFocus::Other, LIST_MEMORY, false, {}, Qt::Key_5},
        // The row keys.
        {Qt::Key_N,
         HubFocus::List,
         LIST_MEMORY,
         true,
         {"PostToView(+205)", "PollPipe"},
         Qt::Key_Down},
        {Qt::Key_P, HubFocus::List, LIST_LOG, true, {"PostToView(+204)", "PollPipe"}, Qt::Key_Up},
        // A text field takes every key as typed.
        {Qt::Key_N, HubFocus::InPlaceEditor, LIST_MEMORY, true, pipe, Qt::Key_N},
        {Qt::Key_P, HubFocus::InPlaceEditor, LIST_MEMORY, true, pipe, Qt::Key_P},
        {Qt::Key_Plus, HubFocus::InPlaceEditor, LIST_MEMORY, true, pipe, Qt::Key_Plus},
        {Qt::Key_Minus, HubFocus::InPlaceEditor, LIST_LOG, true, pipe, Qt::Key_Minus},
        {Qt::Key_N, HubFocus::FilterEdit, LIST_MEMORY, true, pipe, Qt::Key_N},
        {Qt::Key_P, HubFocus::FilterEdit, LIST_MEMORY, true, pipe, Qt::Key_P},
        {Qt::Key_Plus, HubFocus::FilterEdit, LIST_MEMORY, true, pipe, Qt::Key_Plus},
        {Qt::Key_Equal, HubFocus::FilterEdit, LIST_MEMORY, true, pipe, Qt::Key_Equal},
        {Qt::Key_Minus, HubFocus::FilterEdit, LIST_MEMORY, true, pipe, Qt::Key_Minus},
        // The "=+" key unshifted, as the main panel takes it.
        {Qt::Key_Equal,
         HubFocus::List,
         LIST_MEMORY,
         true,
         {"PostToView(+207)", "PollPipe"},
         Qt::Key_Down},
        {Qt::Key_Minus,
         HubFocus::List,
         LIST_MEMORY,
         true,
         {"PostToView(+206)", "PollPipe"},
         Qt::Key_Up},
        {Qt::Key_A, HubFocus::List, LIST_MEMORY, true, pipe, Qt::Key_A},
    };
    for (const KeyCase& c : cases) {
        FakeActions actions;
        actions.connected = c.connected;
        actions.tab = c.tab;
        ViewState state;
        state.runMode = c.connected ? RUN_VFO : RUN_OFF;
        ViewEventRouter hub(actions, state);
        UiMessage msg = Key(c.key);
        const std::string name = "key " + std::to_string(c.key) + " in " + FocusName(c.focus) +
                                 " tab " + std::to_string(c.tab);
        EXPECT_FALSE(hub.PreTranslateMessage(msg, c.focus)) << name;
        EXPECT_EQ(actions.calls, c.calls) << name;
        EXPECT_EQ(msg.key, c.deliveredKey) << name;
    }
}

TEST(ViewEventRouterTest, KeyReleasesAreNotRewrittenNorForwarded)
{
    FakeActions actions;
    ViewState state;
    ViewEventRouter hub(actions, state);
    UiMessage up = Key(Qt::Key_N, UiMessage::Kind::KeyUp);
    EXPECT_FALSE(hub.PreTranslateMessage(up, HubFocus::List));
    EXPECT_EQ(up.key, Qt::Key_N);
    UiMessage other = Key(Qt::Key_5, UiMessage::Kind::KeyUp);
    EXPECT_FALSE(hub.PreTranslateMessage(other, HubFocus::Other));
    EXPECT_EQ(actions.calls, (Calls{"PollPipe", "PollPipe"}));
}

TEST(ViewEventRouterTest, MouseButtonsAndTheWheelOverTheSpectrum)
{
    FakeActions actions;
    ViewState state;
    ViewEventRouter hub(actions, state);

    UiMessage right;
    right.kind = UiMessage::Kind::ButtonDown;
    right.button = Qt::RightButton;
    right.globalPos = QPoint(5, 6);
    EXPECT_FALSE(hub.PreTranslateMessage(right, HubFocus::List));
    EXPECT_EQ(state.clickScreenPos, ScreenPoint{});

    UiMessage left = right;
    left.button = Qt::LeftButton;
    left.globalPos = QPoint(120, 340);
    EXPECT_FALSE(hub.PreTranslateMessage(left, HubFocus::List));
    EXPECT_EQ(state.clickScreenPos, (ScreenPoint{120, 340}));

    UiMessage wheel;
    wheel.kind = UiMessage::Kind::Wheel;
    wheel.wheelDelta = -120;
    actions.calls.clear();
    EXPECT_FALSE(hub.PreTranslateMessage(wheel, HubFocus::List)) << "over the list it scrolls";
    EXPECT_EQ(actions.calls, Calls{"PollPipe"});
    actions.inSpectrum = true;
    actions.calls.clear();
    EXPECT_TRUE(hub.PreTranslateMessage(wheel, HubFocus::List));
    EXPECT_EQ(actions.calls, Calls{"OnMouseWheel(-120)"});

    // Disconnected, the click is not recorded.
    actions.connected = false;
    left.globalPos = QPoint(1, 1);
    hub.PreTranslateMessage(left, HubFocus::List);
    EXPECT_EQ(state.clickScreenPos, (ScreenPoint{120, 340}));
}

TEST(ViewEventRouterTest, AReceiverFailureCountsAsAFailedPollAndNeverLeavesTheHub)
{
    FakeActions actions;
    actions.throwOnStep = true;
    ViewState state;
    ViewEventRouter hub(actions, state);
    UiMessage step = Private(UM_STEP_UP);
    bool consumed = false;
    EXPECT_NO_THROW(consumed = hub.PreTranslateMessage(step, HubFocus::Other));
    EXPECT_TRUE(consumed);
    EXPECT_EQ(actions.failedPolls, 1);
    EXPECT_EQ(actions.calls, Calls{"StepUp"}) << "the redraw after the failed step is skipped";
}
