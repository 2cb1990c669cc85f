#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controllers/ViewMessages.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "panes/BandScopeDisplay.h"
#include "panes/HfPanel.h"
#include "panes/MainPanel.h"
#include "platform/ui/PostedMessage.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigStatePreset.h"
#include "shell/ListArea.h"
#include "shell/PaneOwnerWindow.h"
#include "shell/ViewEventRouter.h"
#include "tests/common/ListSelection.h"
#include "tests/common/MemoryStandIn.h"
#include "tests/common/RemoteTuningClient.h"
#include "tests/common/TempFolder.h"
#include "tests/common/ViewFixture.h"
#include "tests/common/WaitFor.h"

namespace {

using Posts = std::vector<std::string>;

// The view as its hub acts on it: its run-mode switch noted instead of carried out, no timer
// ticking.
class HubView : public MainView
{
public:
    HubView()
    {
        Desk().switchRunMode = [this](int mode) { runModes.push_back(mode); };
    }
    std::vector<int> runModes;

protected:
    void TimerTick(int) override {}
};

// What was posted to the view, the panels and the panes' owner, and the keys posted to the main
// panel, as "<target> <what>"; each is kept from its target. Paints of the view are noted too.
class PostSpy : public QObject
{
public:
    explicit PostSpy(MainView& view) : view_(view) { qApp->installEventFilter(this); }
    ~PostSpy() override { qApp->removeEventFilter(this); }
    PostSpy(const PostSpy&) = delete;
    PostSpy& operator=(const PostSpy&) = delete;

    Posts posts;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == PostedMessage::EventType()) {
            const auto* msg = static_cast<const PostedMessage*>(event);
            posts.push_back(Name(target) + " " + What(msg->Message(), msg->WParamValue()));
            return true;
        }
        if (event->type() == QEvent::KeyPress && !event->spontaneous() &&
            target == view_.Panes().Pane<MainPanel>()) {
            posts.push_back(Name(target) + " key");
            return true;
        }
        if (event->type() == QEvent::Paint && target == &view_) {
            posts.push_back("view painted");
        }
        return false;
    }

private:
    std::string Name(const QObject* target) const
    {
        if (target == &view_) {
            return "view";
        }
        if (target == view_.Panes().Owner()) {
            return "panes' owner";
        }
        static const char* const kSlotNames[] = {
            "main window", "main panel", "mode pane", "AF/RF/SQL pane", "band scope control pane",
            "option pane", "S-meter",    "HF panel",  "keypad",         "SD card pane",
            "IQ pane"};
        for (int slot = 0; slot < static_cast<int>(std::size(kSlotNames)); ++slot) {
            if (target == view_.Panes().PaneWindow(slot)) {
                return kSlotNames[slot];
            }
        }
        return "other";
    }

    static std::string What(unsigned message, WParam wParam)
    {
        if (message == UM_MINIMIZE_PANES) {
            return wParam == 1 ? "minimise" : "restore";
        }
        return "+" + std::to_string(message - WM_USER);
    }

    MainView& view_;
};

std::string PostText(const std::string& target, unsigned message)
{
    return target + " +" + std::to_string(message - WM_USER);
}

// The step request waiting on the remote tuning socket, posted to the view when the hub drains it.
const std::string kRemoteTuningStep = PostText("view", UM_STEP_DOWN);
// UM_REFRESH to both frequency panels.
const Posts kPanels{PostText("main panel", UM_REFRESH), PostText("HF panel", UM_REFRESH)};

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

// A private message to a view connected or not, in a run mode, after a setup; then what the
// hub must have done: the run modes asked for, the commands sent (escaped, one space apart),
// what was posted, whether it consumed the message, and a check of the view's state.
struct PrivateCase
{
    unsigned message;
    WParam wParam = 0;
    bool connected = true;
    int runMode = RUN_VFO;
    std::function<void()> setup = {};
    std::vector<int> runModes = {};
    const char* sent = "";
    Posts posts = {};
    bool consumed = false;
    std::function<void()> check = {};
};

// A key pressed in a control of the view, with the list shown; then the commands sent, what was
// posted, the key delivered and the list whose selected row went.
struct KeyCase
{
    int key;
    HubFocus focus;
    int tab;
    bool connected;
    const char* sent;
    Posts posts;
    int deliveredKey;
    int deletedFrom = -1; // the list whose selected row went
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

// The lists that take Delete, and the Schedule, which does not.
constexpr int kDeletable[] = {LIST_MEMORY, LIST_SEARCH_BANK, LIST_SEARCH_PASS,
                              LIST_LOG,    LIST_RECORDING,   LIST_SCHEDULE};

// Each case on a view of its own, started, with its panes made and hidden; its receiver object
// on the stand-in over a line in memory, connected in VFO state at 145 MHz with the band scope's
// bounds read (or taken for disconnected); a step request waiting on its remote tuning socket. What
// a hub built on the view's parts then does shows on the line, in the posts and in the view's
// state.
class ViewEventRouterTest : public ViewFixture<HubView>
{
protected:
    void TearDown() override
    {
        Close();
        ViewFixture::TearDown();
    }

    void Fresh(bool connected = true, int runMode = RUN_VFO)
    {
        Close();
        stand_ = std::make_unique<MemoryStandIn>();
        Open();
        StartUp();
        view->Services().KillTimer(IDT_SCHEDULE);
        RigCore& rig = view->Desk().Rig();
        ASSERT_TRUE(stand_->Connect(rig));
        rig.BandScope().GetBounds();
        RigStatePreset::Of(rig).link.connected = connected;
        view->Desk().State().runMode = runMode;
        ASSERT_TRUE(view->Desk().RemoteTuning().Open(runtime_.File(std::to_string(++views_))));
        client_ = std::make_unique<RemoteTuningClient>(view->Desk().RemoteTuning().SocketPath());
        ASSERT_TRUE(client_->Connected());
        QueueRemoteTuningStep();
        spy_ = std::make_unique<PostSpy>(*view);
        Forget();
    }

    void Forget()
    {
        QCoreApplication::processEvents();
        stand_->ClearLog();
        spy_->posts.clear();
        view->runModes.clear();
    }

    // Each case on a fresh view with a row in each list, the case's list shown with its row
    // selected; the key through a fresh hub.
    void RunKeyCases(const std::vector<KeyCase>& cases)
    {
        for (const KeyCase& c : cases) {
            const std::string name = "key " + std::to_string(c.key) + " in " + FocusName(c.focus) +
                                     " tab " + std::to_string(c.tab) +
                                     (c.connected ? "" : " disconnected");
            SCOPED_TRACE(name);
            Fresh(c.connected, c.connected ? RUN_VFO : RUN_OFF);
            Add(LIST_MEMORY, Channel("0145.500000"));
            Add(LIST_SEARCH_BANK, {"05", "0118.000000", "0137.000000", "025.000", "OFF", "AM"});
            Add(LIST_SEARCH_PASS, {"05", "00", "0120.000000"});
            Add(LIST_LOG, {"0145.500000", "FM", "", "", "40"});
            Add(LIST_RECORDING, {"0145.500000", "2024/03/05 07:08:09", "40", "5", "", "none.wav"});
            Add(LIST_SCHEDULE, {"00", "Local", "", "", "", "", "10", "30", "VFO", "0145.125000"});
            view->Area().SelectList(c.tab);
            ListSelection::Only(*view->Area().List(), 0);
            Forget();

            UiMessage msg = Key(c.key);
            EXPECT_FALSE(Hub(msg, c.focus));
            EXPECT_EQ(Sent(), c.sent);
            EXPECT_EQ(Posted(), c.posts);
            EXPECT_EQ(msg.key, c.deliveredKey);
            for (const int list : kDeletable) {
                EXPECT_EQ(Table(list).RowCount(), list == c.deletedFrom ? 0 : 1) << "list " << list;
            }
        }
    }

    // Each case on a fresh view: set up, then the message through a fresh hub.
    void RunCases(const std::vector<PrivateCase>& cases)
    {
        for (const PrivateCase& c : cases) {
            const std::string name = "WM_USER+" + std::to_string(c.message - WM_USER) + " wParam " +
                                     std::to_string(c.wParam) +
                                     (c.connected ? " connected" : " disconnected");
            SCOPED_TRACE(name);
            Fresh(c.connected, c.runMode);
            if (c.setup) {
                c.setup();
                Forget();
            }
            UiMessage msg = Private(c.message, c.wParam);
            EXPECT_EQ(Hub(msg, HubFocus::Other), c.consumed);
            EXPECT_EQ(view->runModes, c.runModes);
            EXPECT_EQ(Sent(), c.sent);
            EXPECT_EQ(Posted(), c.posts);
            if (c.check) {
                c.check();
            }
        }
    }

    // The message through a hub of its own on the view's parts (a fresh hub polls the level at
    // its first redraw), then what it posted delivered to the spy.
    bool Hub(UiMessage& msg, HubFocus focus)
    {
        ViewEventRouter hub(Parts());
        return Through(hub, msg, focus);
    }
    // The same through a given hub; Sent() is what this message sent.
    bool Through(ViewEventRouter& hub, UiMessage& msg, HubFocus focus)
    {
        stand_->ClearLog();
        const bool consumed = hub.PreTranslateMessage(msg, focus);
        sent_ = Joined(stand_->Received());
        QCoreApplication::processEvents();
        return consumed;
    }

    // Another step request waiting on the remote tuning socket.
    void QueueRemoteTuningStep()
    {
        ASSERT_TRUE(client_->Send("00\n"));
        ASSERT_TRUE(WaitFor([&] { return view->Desk().RemoteTuning().Pending() == 3; }));
    }

    ViewEventRouter::Parts Parts()
    {
        return {.view = *view,
                .desk = view->Desk(),
                .panes = view->Panes(),
                .area = view->Area(),
                .bandScope = *view->BandScope()};
    }

    // The commands the stand-in got from the hub, escaped, in order, one space apart.
    const std::string& Sent() const { return sent_; }
    const Posts& Posted() const { return spy_->posts; }
    DataTable& Table(int list) { return view->Desk().Lists().Table(list); }
    MemoryStandIn& Stand() { return *stand_; }

    // Search banks 05 and 07 in the list and the receiver, the search in bank 05.
    void SearchingBankFive()
    {
        Table(LIST_SEARCH_BANK).RawAppendRow({"05"}, {SEARCHBANK_NO});
        Table(LIST_SEARCH_BANK).RawAppendRow({"07"}, {SEARCHBANK_NO});
        RigState& state = RigStatePreset::Of(view->Desk().Rig());
        state.status.operatingState = STATE_SEARCH;
        state.status.searchBank = 5;
        SimStoredData::SearchBank bank;
        bank.lowerHz = 118000000;
        bank.upperHz = 137000000;
        bank.stepKhz = 25.0;
        bank.mode = "02";
        Stand().Receiver().State().stored.searchBanks[5] = bank;
        Stand().Receiver().State().stored.searchBanks[7] = bank;
    }

    // A row added to a list's table, its cells from the first column on.
    void Add(int list, const std::vector<std::string>& cells)
    {
        DataTable::ColumnList columns;
        for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
            columns.push_back(k);
        }
        Table(list).RawAppendRow(cells, columns);
    }
    // A row at the top of a list, shown selected with the selection mark on it.
    void Shown(int list, const std::vector<std::string>& cells)
    {
        Add(list, cells);
        view->Area().SelectList(list);
        ListSelection::Only(*view->Area().List(), 0);
    }
    // A channel of the Memory list: bank 01, channel 00.
    static std::vector<std::string> Channel(const std::string& frequency)
    {
        return {frequency, "01",  "00",  "FM",  "",    "RF Amp:OFF Att:0dB",
                "Ant 1",   "OFF", "OFF", "OFF", "",    "",
                "",        "OFF", "OFF", "OFF", "2000"};
    }

    static std::string Joined(const std::vector<std::string>& commands)
    {
        std::string text;
        for (const std::string& command : commands) {
            text += (text.empty() ? "" : " ") + command;
        }
        return text;
    }

private:
    void Close()
    {
        spy_.reset();
        client_.reset();
        frame.reset();
        stand_.reset();
    }

    TempFolder runtime_{"rxdesk-run"};
    int views_ = 0;
    std::unique_ptr<MemoryStandIn> stand_;
    std::unique_ptr<RemoteTuningClient> client_;
    std::unique_ptr<PostSpy> spy_;
    std::string sent_;
};

} // namespace

TEST_F(ViewEventRouterTest, PrivateMessagesTheHubActsOnAndConsumes)
{
    // A channel shown, and one added to its table since.
    const auto added = [&] {
        Shown(LIST_MEMORY, Channel("0433.920000"));
        Add(LIST_MEMORY, Channel("0145.500000"));
    };
    const auto shown = [&] { Shown(LIST_MEMORY, Channel("0433.920000")); };
    // The channel recalled: tuned, then its settings one by one; the recall refreshes the panes
    // it changed, then the hub both panels.
    const char* const recalled =
        R"(RF0433.920000\r RX\r FP\r EF\r CF\r MD00\r RX\r IF05\r RX\r IF\r AT1\r AN1\r AN\r )"
        R"(CN00\r VQ0\r PO0\r SC000\r)";
    const Posts recallPosts{"band scope control pane +100",
                            "option pane +100",
                            "main panel +100",
                            "HF panel +100",
                            "band scope control pane +100",
                            "option pane +100",
                            "AF/RF/SQL pane +100",
                            "main panel +100",
                            "HF panel +100"};
    RunCases({
        {.message = UM_CONNECT, .connected = false, .runModes = {RUN_ON}, .consumed = true},
        {.message = UM_CONNECT, .runModes = {RUN_ON}, .consumed = true},
        {.message = UM_SET_RUN_MODE, .wParam = RUN_SEARCH, .connected = false},
        {.message = UM_SET_RUN_MODE,
         .wParam = RUN_SEARCH,
         .runModes = {RUN_SEARCH},
         .consumed = true},
        // The list shows what its table holds now.
        {.message = UM_REFRESH,
         .setup = added,
         .posts = {"view painted"},
         .consumed = true,
         .check = [&] { EXPECT_EQ(view->Area().List()->GetItemCount(), 2); }},
        {.message = UM_REFRESH,
         .connected = false,
         .setup = added,
         .check = [&] { EXPECT_EQ(view->Area().List()->GetItemCount(), 1); }},
        // The step, then the redraw: a level poll, both panels refreshed.
        {.message = UM_STEP_UP, .sent = R"(ZK\r RX\r LM\r)", .posts = kPanels, .consumed = true},
        {.message = UM_STEP_DOWN, .sent = R"(ZJ\r RX\r LM\r)", .posts = kPanels, .consumed = true},
        {.message = UM_SET_PEAK_COUNT,
         .wParam = 5,
         .consumed = true,
         .check = [&] { EXPECT_EQ(view->Desk().Env().peakCount, 5); }},
        {.message = UM_RECALL_NEXT_ROW,
         .setup = shown,
         .sent = recalled,
         .posts = recallPosts,
         .consumed = true},
        {.message = UM_RECALL_PREV_ROW,
         .setup = shown,
         .sent = recalled,
         .posts = recallPosts,
         .consumed = true},
        // The offset to the row's frequency, on the offset band.
        {.message = UM_OFFSET_PREV_ROW,
         .setup =
             [&] {
                 RigStatePreset::Of(view->Desk().Rig()).status.offsetBand = true;
                 Shown(LIST_MEMORY, Channel("0145.100000"));
             },
         .sent = R"(WF+0000.100000\r)",
         .consumed = true},
        // A tenth of the 1 MHz span around 145 MHz, then the redraw.
        {.message = UM_BAND_SCOPE_SHIFT_UP,
         .sent = R"(RF0145.100000\r RX\r FP\r EF\r CF\r LM\r)",
         .posts = kPanels,
         .consumed = true},
        {.message = UM_BAND_SCOPE_SHIFT_DOWN,
         .sent = R"(RF0144.900000\r RX\r FP\r EF\r CF\r LM\r)",
         .posts = kPanels,
         .consumed = true},
        {.message = UM_REDRAW_NOW, .sent = R"(LM\r)", .posts = kPanels, .consumed = true},
    });
}

TEST_F(ViewEventRouterTest, PrivateMessagesTheHubActsOnAndLetsGoOn)
{
    RunCases({
        {.message = UM_AUTO_REC_ARM, .posts = {kRemoteTuningStep, "view painted"}},
        {.message = UM_SET_WATERFALL_SPEED, .wParam = 3, .posts = {kRemoteTuningStep}},
        {.message = UM_REFRESH_PANE,
         .wParam = kRefreshPaneAfRfSql,
         .sent = R"(AC\r HQ\r)",
         .posts = {kRemoteTuningStep}},
        {.message = UM_REFRESH_PANE,
         .wParam = kRefreshPaneBandScopeControl,
         .posts = {PostText("band scope control pane", UM_REFRESH), kRemoteTuningStep}},
        {.message = UM_REFRESH_PANE, .wParam = 3, .posts = {kRemoteTuningStep}},
        // Banks 05 and 07, searching 05: the search goes on to 07.
        {.message = UM_NEXT_SEARCH_BANK,
         .runMode = RUN_SEARCH,
         .setup = [&] { SearchingBankFive(); },
         .sent = R"(SR07\r IF\r SS07\r RX\r)",
         .posts = {kRemoteTuningStep}},
        {.message = UM_SQUELCH_UP, .sent = R"(HQ001 000\r LM\r)", .posts = {kRemoteTuningStep}},
        {.message = UM_SQUELCH_DOWN,
         .setup = [&] { view->Desk().Rig().Gains().SquelchUp(); },
         .sent = R"(HQ000 000\r LM\r)",
         .posts = {kRemoteTuningStep}},
        {.message = UM_SD_LIST, .sent = R"(SD INF\r SD DIR\r)", .posts = {kRemoteTuningStep}},
        {.message = UM_SAVE_COLUMN_WIDTHS,
         .setup = [&] { view->Desk().Lists().display[LIST_MEMORY].widthsSaved = false; },
         .posts = {kRemoteTuningStep},
         .check = [&] { EXPECT_TRUE(view->Desk().Lists().display[LIST_MEMORY].widthsSaved); }},
        // The HF panel shown switches dual band on.
        {.message = UM_DUAL_BAND_ON,
         .sent = R"(VWA1\r WF+0000.000000\r WR0\r VWA1\r RX\r CP\r RX\r VQ\r VL\r VT\r FP\r EF\r )"
                 R"(CF\r VWA1\r RX\r CP\r VWA1\r RX\r CP\r)",
         .posts = {kRemoteTuningStep},
         .check = [&] { EXPECT_TRUE(view->Panes().Pane<HfPanel>()->isVisible()); }},
        {.message = UM_DUAL_BAND_OFF,
         .setup =
             [&] {
                 view->Panes().ShowHfPanel(true);
                 view->Desk().State().waterfallClear = 0;
             },
         .sent = R"(VWA0\r RX\r CP\r VW@0\r FP\r EF\r CF\r)",
         .posts = {kRemoteTuningStep},
         .check =
             [&] {
                 EXPECT_FALSE(view->Panes().Pane<HfPanel>()->isVisible());
                 EXPECT_EQ(view->Desk().State().waterfallClear, 1);
             }},
        {.message = UM_OFFSET_ON, .sent = R"(WR1\r)", .posts = {kRemoteTuningStep}},
        {.message = UM_OFFSET_OFF, .sent = R"(WR0\r)", .posts = {kRemoteTuningStep}},
        {.message = UM_MAIN_MINIMIZED,
         .wParam = 1,
         .posts = {"panes' owner minimise", "main panel minimise", kRemoteTuningStep}},
        {.message = UM_MAIN_MINIMIZED,
         .wParam = 0,
         .runMode = RUN_SCAN,
         .posts = {"panes' owner restore", "main panel restore", kRemoteTuningStep}},
        {.message = UM_MAIN_MINIMIZED, .wParam = 1, .connected = false, .runMode = RUN_OFF},
        {.message = WM_USER + 999, .posts = {kRemoteTuningStep}},
    });
}

TEST_F(ViewEventRouterTest, TheDeferredInitialisationRunsFromTheHubWhileDisconnected)
{
    Open();
    ViewEventRouter hub(Parts());
    UiMessage init = Private(UM_DEFERRED_INIT);
    EXPECT_FALSE(view->Initialised());
    EXPECT_TRUE(hub.PreTranslateMessage(init, HubFocus::Other));
    EXPECT_TRUE(view->Initialised());
}

TEST_F(ViewEventRouterTest, PrivateMessagesSetTheSharedState)
{
    Fresh();
    ViewEventRouter hub(Parts());
    ViewState& state = view->Desk().State();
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

TEST_F(ViewEventRouterTest, TwoRedrawsInARowPollTheBandScopeOnceAndTheLevelOnce)
{
    Fresh();
    ViewEventRouter hub(Parts());
    UiMessage first = Private(UM_REDRAW_NOW);
    UiMessage second = Private(UM_REDRAW_NOW);
    Through(hub, first, HubFocus::Other);
    EXPECT_EQ(Sent(), R"(LM\r)");
    Through(hub, second, HubFocus::Other);
    EXPECT_EQ(Sent(), R"(FD\r LM\r)") << "a band scope frame, with the level after it";
    EXPECT_EQ(Posted(), (Posts{kPanels[0], kPanels[1], kPanels[0], kPanels[1]}));

    // Messages that pass between them change which poll comes first.
    UiMessage other = Private(UM_SQUELCH_UP);
    Through(hub, other, HubFocus::Other);
    UiMessage third = Private(UM_REDRAW_NOW);
    Through(hub, third, HubFocus::Other);
    EXPECT_EQ(Sent(), R"(FD\r LM\r)");

    // Nothing flips while disconnected.
    RigStatePreset::Of(view->Desk().Rig()).link.connected = false;
    const int before = hub.RedrawSelector();
    UiMessage ignored = Private(UM_REDRAW_NOW);
    Through(hub, ignored, HubFocus::Other);
    EXPECT_EQ(hub.RedrawSelector(), before);
    EXPECT_EQ(Sent(), "");
}

TEST_F(ViewEventRouterTest, DeleteActsOnTheListsThatHaveItFromTheListOrTheTabControl)
{
    const Posts remoteStep{kRemoteTuningStep};
    const Posts panel{"main panel key"};
    // The row deleted, the list refilled.
    const Posts deleted{kRemoteTuningStep, "view painted"};
    RunKeyCases({
        {Qt::Key_Delete, HubFocus::List, LIST_MEMORY, true, R"(DE23 0100\r)", deleted,
         Qt::Key_Delete, LIST_MEMORY},
        {Qt::Key_Delete, HubFocus::Tab, LIST_SEARCH_BANK, true, R"(DE22 05\r)", deleted,
         Qt::Key_Delete, LIST_SEARCH_BANK},
        {Qt::Key_Delete, HubFocus::List, LIST_SEARCH_PASS, true, R"(PD%%\r)", deleted,
         Qt::Key_Delete, LIST_SEARCH_PASS},
        {Qt::Key_Delete, HubFocus::List, LIST_LOG, true, "", deleted, Qt::Key_Delete, LIST_LOG},
        {Qt::Key_Delete, HubFocus::List, LIST_RECORDING, true, "", deleted, Qt::Key_Delete,
         LIST_RECORDING},
        {Qt::Key_Delete, HubFocus::List, LIST_SCHEDULE, true, "", remoteStep, Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::FilterEdit, LIST_MEMORY, true, "", remoteStep, Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::InPlaceEditor, LIST_MEMORY, true, "", remoteStep,
         Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::FilterCombo, LIST_MEMORY, true, "", panel, Qt::Key_Delete},
        {Qt::Key_Delete, HubFocus::List, LIST_MEMORY, false, "", {}, Qt::Key_Delete},
    });
}

TEST_F(ViewEventRouterTest, KeysByFocusAndTab)
{
    const Posts remoteStep{kRemoteTuningStep};
    const Posts panel{"main panel key"};
    RunKeyCases({
        // Keys the view does not use go to the main panel, delivered unchanged.
        {Qt::Key_5, HubFocus::Other, LIST_MEMORY, true, "", panel, Qt::Key_5},
        {Qt::Key_N, HubFocus::Tab, LIST_MEMORY, true, "", panel, Qt::Key_N},
        {Qt::Key_Up, HubFocus::FilterCombo, LIST_MEMORY, true, "", panel, Qt::Key_Up},
        {Qt::Key_5, HubFocus::Other, LIST_MEMORY, false, "", {}, Qt::Key_5},
        // The row keys.
        {Qt::Key_N,
         HubFocus::List,
         LIST_MEMORY,
         true,
         "",
         {PostText("view", UM_RECALL_NEXT_ROW), kRemoteTuningStep},
         Qt::Key_Down},
        {Qt::Key_P,
         HubFocus::List,
         LIST_LOG,
         true,
         "",
         {PostText("view", UM_RECALL_PREV_ROW), kRemoteTuningStep},
         Qt::Key_Up},
        // A text field takes every key as typed.
        {Qt::Key_N, HubFocus::InPlaceEditor, LIST_MEMORY, true, "", remoteStep, Qt::Key_N},
        {Qt::Key_P, HubFocus::InPlaceEditor, LIST_MEMORY, true, "", remoteStep, Qt::Key_P},
        {Qt::Key_Plus, HubFocus::InPlaceEditor, LIST_MEMORY, true, "", remoteStep, Qt::Key_Plus},
        {Qt::Key_Minus, HubFocus::InPlaceEditor, LIST_LOG, true, "", remoteStep, Qt::Key_Minus},
        {Qt::Key_N, HubFocus::FilterEdit, LIST_MEMORY, true, "", remoteStep, Qt::Key_N},
        {Qt::Key_P, HubFocus::FilterEdit, LIST_MEMORY, true, "", remoteStep, Qt::Key_P},
        {Qt::Key_Plus, HubFocus::FilterEdit, LIST_MEMORY, true, "", remoteStep, Qt::Key_Plus},
        {Qt::Key_Equal, HubFocus::FilterEdit, LIST_MEMORY, true, "", remoteStep, Qt::Key_Equal},
        {Qt::Key_Minus, HubFocus::FilterEdit, LIST_MEMORY, true, "", remoteStep, Qt::Key_Minus},
        // The "=+" key unshifted, as the main panel takes it.
        {Qt::Key_Equal,
         HubFocus::List,
         LIST_MEMORY,
         true,
         "",
         {PostText("view", UM_OFFSET_NEXT_ROW), kRemoteTuningStep},
         Qt::Key_Down},
        {Qt::Key_Minus,
         HubFocus::List,
         LIST_MEMORY,
         true,
         "",
         {PostText("view", UM_OFFSET_PREV_ROW), kRemoteTuningStep},
         Qt::Key_Up},
        {Qt::Key_A, HubFocus::List, LIST_MEMORY, true, "", remoteStep, Qt::Key_A},
    });
}

TEST_F(ViewEventRouterTest, KeyReleasesAreNotRewrittenNorForwarded)
{
    Fresh();
    UiMessage up = Key(Qt::Key_N, UiMessage::Kind::KeyUp);
    EXPECT_FALSE(Hub(up, HubFocus::List));
    EXPECT_EQ(up.key, Qt::Key_N);
    EXPECT_EQ(Posted(), Posts{kRemoteTuningStep});
    QueueRemoteTuningStep();
    UiMessage other = Key(Qt::Key_5, UiMessage::Kind::KeyUp);
    EXPECT_FALSE(Hub(other, HubFocus::Other));
    EXPECT_EQ(Posted(), (Posts{kRemoteTuningStep, kRemoteTuningStep}));
}

TEST_F(ViewEventRouterTest, MouseButtonsAndTheWheelOverTheBandScope)
{
    Fresh();
    ViewState& state = view->Desk().State();
    UiMessage right;
    right.kind = UiMessage::Kind::ButtonDown;
    right.button = Qt::RightButton;
    right.globalPos = QPoint(5, 6);
    EXPECT_FALSE(Hub(right, HubFocus::List));
    EXPECT_EQ(state.clickScreenPos, ScreenPoint{});

    UiMessage left = right;
    left.button = Qt::LeftButton;
    left.globalPos = QPoint(120, 340);
    EXPECT_FALSE(Hub(left, HubFocus::List));
    EXPECT_EQ(state.clickScreenPos, (ScreenPoint{120, 340}));

    UiMessage wheel;
    wheel.kind = UiMessage::Kind::Wheel;
    wheel.wheelDelta = -120;
    wheel.globalPos = view->Area().List()->mapToGlobal(QPoint(5, 5));
    QueueRemoteTuningStep();
    Forget();
    EXPECT_FALSE(Hub(wheel, HubFocus::List)) << "over the list it scrolls";
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(Posted(), Posts{kRemoteTuningStep});
    QueueRemoteTuningStep();
    Forget();
    wheel.globalPos = view->BandScope()->mapToGlobal(view->BandScope()->rect().center());
    EXPECT_TRUE(Hub(wheel, HubFocus::List));
    EXPECT_EQ(Posted(), Posts{PostText("view", UM_STEP_UP)}) << "the band scope took the turn";

    // Disconnected, the click is not recorded.
    RigStatePreset::Of(view->Desk().Rig()).link.connected = false;
    left.globalPos = QPoint(1, 1);
    Hub(left, HubFocus::List);
    EXPECT_EQ(state.clickScreenPos, (ScreenPoint{120, 340}));
}

TEST_F(ViewEventRouterTest, AReceiverFailureCountsAsAFailedPollAndNeverLeavesTheHub)
{
    // The next bank's limits come back cut short: reading them fails.
    Fresh(true, RUN_SEARCH);
    SearchingBankFive();
    Stand().Receiver().Faults().Add(SimFaultKind::Short, "SR", 48);
    const int failures = view->Desk().Rig().State().link.failureCount;
    UiMessage next = Private(UM_NEXT_SEARCH_BANK);
    bool consumed = false;
    EXPECT_NO_THROW(consumed = Hub(next, HubFocus::Other));
    EXPECT_TRUE(consumed);
    EXPECT_EQ(view->Desk().Rig().State().link.failureCount, failures + 1);
    EXPECT_EQ(Sent(), R"(SR07\r)");
    EXPECT_EQ(Posted(), Posts{}) << "remote tuning is not drained after the failure";
}
