#include "shell/MainView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

#include "data/AtomicFile.h"
#include "data/EnvironmentFile.h"
#include "data/ListCatalog.h"
#include "panes/BandScopeDisplay.h"
#include "panes/EventLoopGuard.h"
#include "panes/MainPanel.h"
#include "panes/SMeterPane.h"
#include "platform/paths/ProgramPaths.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/PostedMessage.h"
#include "platform/ui/ReportListCtrl.h"
#include "platform/ui/TextFit.h"
#include "receiver/RigError.h"
#include "shell/ProgressWindow.h"

namespace {

// A frameless line edit's own left and right margins; the filter row's label has only the
// pixels the dialog font needed, so a larger desktop font shrinks to fit.
constexpr int kFilterLabelChrome = 4;

// How soon a lost link is looked at again while an operation still holds the program.
constexpr int kLinkLostRetryMs = 50;

// How long "Shut Down.." stays up once the session has ended.
constexpr int kShutdownPauseMs = 3000;

} // namespace

MainView::MainView(QWidget* parent)
    : QWidget(parent), timers_([this](int id) { OnTimer(id); }, this),
      bandScope_(new BandScopeDisplay(this))
{
    setObjectName(QStringLiteral("101"));
    panes_.runCommand = [this](unsigned id) { OnCommand(id); };
    windows_.titleChanged = [this] { emit TitleChanged(); };
    windows_.linkStatusChanged = [this](const QString& text) { emit LinkStatusChanged(text); };
    host_.SetLinkLostHandler(
        [this] { QMetaObject::invokeMethod(this, &MainView::OnLinkLost, Qt::QueuedConnection); });
    BuildForm();
    filter_.Install();
    ReceiverErrorAnswer() = [this] { CountFailedPoll(); };
}

MainView::~MainView()
{
    ReceiverErrorAnswer() = nullptr;
    filter_.Remove();
    timers_.KillAll();
    PostNcDestroy();
}

void MainView::BuildForm()
{
    bandScope_->SetContext(&panes_);
    ConnectGuarded(area_.List(), &ReportListCtrl::ColumnResizeEnded, this,
                   [this] { PostedMessage::Post(this, UM_SAVE_COLUMN_WIDTHS); });
    OnSize();
}

void MainView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize();
}

void MainView::OnSize()
{
    LayoutControls();
    bandScope_->SetViewSize(width(), height());
}

void MainView::LayoutControls()
{
    const BandScopeGeometry geometry(width(), height());
    const BandScopeGeometry::ControlPlaces places =
        geometry.Controls(area_.FilterCombo()->sizeHint().height());
    const auto place = [](QWidget* control, const PanelRect& r) {
        control->setGeometry(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
    };
    QLineEdit* columnLabel = area_.ColumnLabel();
    place(area_.Tabs(), places.tab);
    place(columnLabel, places.columnLabel);
    TextFit::ShowWhole(columnLabel, columnLabel->text(), kFilterLabelChrome);
    place(area_.FilterCombo(), places.filterCombo);
    place(area_.FilterEdit(), places.filterEdit);
    place(area_.List(), places.list);
}

void MainView::OnInitialUpdate()
{
    PostedMessage::Post(this, UM_DEFERRED_INIT);
}

void MainView::OnUserInit()
{
    if (initialised_) {
        return;
    }
    initialised_ = true;
    // The progress window, hidden until an operation shows it.
    progress_ = new ProgressWindow(this);
    services_.SetProgressWindow(progress_);
    TextFit::ShowWhole(area_.ColumnLabel(), QStringLiteral("Column"), kFilterLabelChrome);
    {
        QTabBar* tabs = area_.Tabs();
        const QSignalBlocker quiet(tabs);
        for (int tab = 0; tab < kTabCount; ++tab) {
            tabs->addTab(QString::fromUtf8(ListCatalog::Get(ListCatalog::ListOfTab(tab)).caption));
        }
    }
    // The files live in the program folder.
    state_.programFolder = ProgramPaths::ProgramFolder();
    if (!state_.programFolder.empty() && state_.programFolder.back() != '/') {
        state_.programFolder += '/';
    }
    EnvironmentFile::SetDefaultPaths(state_.programFolder, env_, doc_);
    // A save killed mid-way left its temporary behind.
    AtomicFile::RemoveLeftovers(state_.programFolder);
    lists_.currentTab = LIST_MEMORY;
    lists_.InitTableColumns();
    EnvironmentFile::SetDefaultEnvironment(env_, doc_);
    OnSize();
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    setFont(font);
    panes_.Create();
    // The schedule runs from here on, connected or not.
    services_.SetTimer(IDT_SCHEDULE, kScheduleTimerMs);
    // The connection is made once the window is up.
    PostedMessage::Post(this, UM_CONNECT);
    area_.FillList();
    emit TitleChanged();
}

QString MainView::WindowTitle() const
{
    if (rig_.State().link.connected) {
        if (const auto title = ConnectSequence::Title(
                rig_.State().link.model, rig_.State().link.comPort, doc_.channelFilePath)) {
            return QString::fromStdString(*title);
        }
    }
    const QString document = files_.DocumentTitle();
    return document.isEmpty() ? QStringLiteral("Rxdesk") : document + QStringLiteral(" - Rxdesk");
}

bool MainView::OperationRunning() const
{
    return MessagePump::Active() || runModes_.Busy();
}

void MainView::OnLinkLost()
{
    if (destroyed_) {
        return;
    }
    // The operation that noticed the loss, or a box it is under, is still running. A dialog the
    // user has open is no operation: the loss is shown above it.
    if (OperationRunning()) {
        QTimer::singleShot(kLinkLostRetryMs, this, &MainView::OnLinkLost);
        return;
    }
    // A click made while a poll was judging the link waited behind the poll: it is handled
    // before the drop, so it meets the loss as the user's and gets the box.
    if (!rig_.Link().LossMetByUser() && !lossWaitedForClicks_) {
        lossWaitedForClicks_ = true;
        QTimer::singleShot(kLinkLostRetryMs, this, &MainView::OnLinkLost);
        return;
    }
    lossWaitedForClicks_ = false;
    desk_.DropLostLink();
}

void MainView::EndLostConnectionAfterDialogs()
{
    if (destroyed_) {
        return;
    }
    if (OperationRunning() || QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kLinkLostRetryMs, this, &MainView::EndLostConnectionAfterDialogs);
        return;
    }
    desk_.EndLostConnection();
}

// ---------------------------------------------------------------------------------------------
// Shutdown
// ---------------------------------------------------------------------------------------------

void MainView::OnDestroy()
{
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    recorder_.Close();
    recorder_.EndFile();
    auto shutdown = std::make_unique<ProgressWindow>(this);
    const bool wasConnected = state_.runMode != RUN_OFF;
    desk_.SetRunMode(RUN_HOLD);
    if (wasConnected) {
        shutdown->show();
        shutdown->SetText(QStringLiteral("Shut Down.."));
        try {
            desk_.CloseSession();
        } catch (const RigError&) {
            // The program ends either way; the port closes with the receiver object.
        }
        state_.runMode = RUN_OFF;
        services_.Sleep(kShutdownPauseMs);
        shutdown->hide();
    }
    remoteTuning_.Close();
    timers_.KillAll();
}

void MainView::PostNcDestroy()
{
    panes_.Destroy();
}

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

void MainView::OnCommand(unsigned id)
{
    RunGuarded([&] { commands_.Run(id); }, [this] { CountFailedPoll(); });
    emit ReceiverStateChanged();
}

void MainView::OnViewFft()
{
    state_.waterfallShown = 0;
    bandScope_->update();
    PaceWaterfallTimer();
}

void MainView::OnViewWaterFall()
{
    state_.waterfallShown = 1;
    state_.waterfallClear = 1;
    bandScope_->update();
    PaceWaterfallTimer();
}

// ---------------------------------------------------------------------------------------------
// Messages and timers
// ---------------------------------------------------------------------------------------------

bool MainView::event(QEvent* event)
{
    if (event->type() == PostedMessage::EventType()) {
        // Private messages act only through the hub; here only commands are handled.
        const auto* msg = static_cast<PostedMessage*>(event);
        if (msg->Message() == WM_COMMAND) {
            OnCommand(static_cast<unsigned>(msg->WParamValue()));
        }
        return true;
    }
    return QWidget::event(event);
}

void MainView::OnTimer(int id)
{
    RunGuarded(
        [&] {
            TimerTick(id);
            // Timer ticks do not pass the hub here, yet they are what arrives while the program
            // idles: remote tuning is drained after them too.
            if (rig_.State().link.connected) {
                desk_.PollRemoteTuning();
            }
            PaceWaterfallTimer();
        },
        [this] { CountFailedPoll(); });
}

void MainView::PaceWaterfallTimer()
{
    timers_.SetBatch(IDT_WATERFALL,
                     bandScope_->WaterfallDrawn() ? kWaterfallBatchDrawn : kWaterfallBatchHidden);
}

void MainView::TimerTick(int id)
{
    if (!polling_.CheckSleepTimerAndConnection(id)) {
        return;
    }
    if (id == IDT_POLL) {
        polling_.PollTick();
        emit ReceiverStateChanged();
        // What the poll changed shows on the main panel now, not at the panel's next tick, and
        // a meter at rest starts to move.
        if (panes_.Pane<MainPanel>() != nullptr) {
            panes_.Pane<MainPanel>()->RepaintIfChanged();
        }
        if (panes_.Pane<SMeterPane>() != nullptr) {
            panes_.Pane<SMeterPane>()->FollowLevel();
        }
    } else if (id == IDT_WATERFALL) {
        polling_.WaterfallTick();
    } else if (id == IDT_SCHEDULE) {
        schedule_.ScheduleTick();
    } else if (id >= IDT_SCHEDULE_RUN_BASE) {
        schedule_.RunTimerTick(id);
    }
}

void MainView::CountFailedPoll()
{
    rig_.Link().CountFailedPoll();
}

HubFocus MainView::FocusOf(const QWidget* focus) const
{
    if (focus == nullptr) {
        return HubFocus::Other;
    }
    const ReportListCtrl* list = area_.List();
    if (focus == list->GetEditControl()) {
        return HubFocus::InPlaceEditor;
    }
    if (focus == list || focus == list->viewport()) {
        return HubFocus::List;
    }
    if (focus == area_.Tabs()) {
        return HubFocus::Tab;
    }
    if (focus == area_.FilterEdit()) {
        return HubFocus::FilterEdit;
    }
    if (focus == area_.FilterCombo() || area_.FilterCombo()->isAncestorOf(focus)) {
        return HubFocus::FilterCombo;
    }
    return HubFocus::Other;
}

bool MainView::PreTranslateMessage(UiMessage& msg)
{
    QWidget* focus = QApplication::focusWidget();
    // A key goes to the control it was sent to even when the window is not active.
    if (msg.IsKey() && msg.receiver != nullptr && msg.receiver->isWidgetType()) {
        focus = static_cast<QWidget*>(msg.receiver);
    }
    return hub_.PreTranslateMessage(msg, FocusOf(focus));
}
