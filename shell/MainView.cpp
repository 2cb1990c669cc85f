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
#include "panes/AfRfSqlPane.h"
#include "panes/BandScopeDisplay.h"
#include "panes/EventLoopGuard.h"
#include "panes/MainPanel.h"
#include "panes/SMeterPane.h"
#include "platform/paths/ProgramPaths.h"
#include "platform/text/NumberText.h"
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

// Frequency texts are MHz in the C locale.
double MegaHertz(const std::string& text)
{
    return NumberText::LeadingDouble(text);
}

// How soon a lost link is looked at again while an operation still holds the program.
constexpr int kLinkLostRetryMs = 50;

// How long "Shut Down.." stays up once the session has ended.
constexpr int kShutdownPauseMs = 3000;

} // namespace

MainView::MainView(QWidget* parent)
    : QWidget(parent), timers_([this](int id) { OnTimer(id); }, this),
      spectrum_(new BandScopeDisplay(this)), hub_(*this, state_), filter_(this, this)
{
    setObjectName(QStringLiteral("101"));
    panes_.runCommand = [this](unsigned id) { OnCommand(id); };
    windows_.titleChanged = [this] { emit TitleChanged(); };
    windows_.linkStatusChanged = [this](const QString& text) { emit LinkStatusChanged(text); };
    host_.SetLinkLostHandler(
        [this] { QMetaObject::invokeMethod(this, &MainView::OnLinkLost, Qt::QueuedConnection); });
    BuildForm();
    filter_.Install();
}

MainView::~MainView()
{
    filter_.Remove();
    timers_.KillAll();
    PostNcDestroy();
}

void MainView::BuildForm()
{
    spectrum_->SetContext(&panes_);
    connect(area_.List(), &ReportListCtrl::ColumnResizeEnded, this,
            [this] { PostToView(UM_SAVE_COLUMN_WIDTHS); });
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
    spectrum_->SetViewSize(width(), height());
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
    env_.paneVisible.fill(0);
    env_.panePosition.fill(PanePosition{});
    state_.clickScreenPos = ScreenPoint{};
    state_.waterfallClear = 0;
    state_.autoRecArmed = false;
    state_.recording = 0;
    state_.iqAutoRecOn = 0;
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
    // The trace is shown, not the waterfall.
    state_.waterfallShown = 0;
    state_.waterfallLine = 0;
    state_.waterfallColor = 50;
    state_.waterfallSpeed = 0;
    state_.pollPeriodMs = kDefaultPollPeriodMs;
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

void MainView::OnLinkLost()
{
    if (destroyed_) {
        return;
    }
    // The operation that noticed the loss, or a box or dialog it is under, is still running.
    if (MessagePump::Active() || runModes_.Busy() || QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(kLinkLostRetryMs, this, &MainView::OnLinkLost);
        return;
    }
    desk_.DropLostLink();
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
    SetRunMode(RUN_HOLD);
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
    pipe_.Close();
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
    spectrum_->update();
    PaceWaterfallTimer();
}

void MainView::OnViewWaterFall()
{
    state_.waterfallShown = 1;
    state_.waterfallClear = 1;
    spectrum_->update();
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
            // idles: the pipe is drained after them too.
            if (rig_.State().link.connected) {
                PollPipe();
            }
            PaceWaterfallTimer();
        },
        [this] { CountFailedPoll(); });
}

void MainView::PaceWaterfallTimer()
{
    timers_.SetBatch(IDT_WATERFALL,
                     spectrum_->WaterfallDrawn() ? kWaterfallBatchDrawn : kWaterfallBatchHidden);
}

void MainView::TimerTick(int id)
{
    if (!polling_.CheckConnection(id)) {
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

// ---------------------------------------------------------------------------------------------
// The hub's actions
// ---------------------------------------------------------------------------------------------

void MainView::MinimizePanes(bool minimize)
{
    panes_.Minimize(minimize);
}

void MainView::PostKeyToMainPanel(const UiMessage& key)
{
    panes_.PostKeyToMainPanel(key);
}

void MainView::PostToView(unsigned message)
{
    PostedMessage::Post(this, message);
}

void MainView::PostPanelsRefresh()
{
    panes_.PostPanelsRefresh();
}

void MainView::RedrawDisplays()
{
    if (panes_.Pane<SMeterPane>() != nullptr) {
        panes_.Pane<SMeterPane>()->OnTimer(SMeterPane::IDT_SMETER);
        panes_.Pane<SMeterPane>()->repaint();
    }
    spectrum_->InvalidateSpectrum();
    PostPanelsRefresh();
}

void MainView::PollSpectrum()
{
    rig_.Fft().GetFft();
}

void MainView::PollLevel()
{
    rig_.PollLevel();
}

void MainView::StepUp()
{
    rig_.Tuning().StepUp();
}

void MainView::StepDown()
{
    rig_.Tuning().StepDown();
}

void MainView::SquelchUp()
{
    rig_.Gains().SquelchUp();
}

void MainView::SquelchDown()
{
    rig_.Gains().SquelchDown();
}

void MainView::SpectrumShift(int direction)
{
    const double centre = MegaHertz(rig_.State().spectrum.centreText);
    const double span =
        MegaHertz(rig_.State().spectrum.endText) - MegaHertz(rig_.State().spectrum.startText);
    rig_.Tuning().SetFrequency(NumberText::Frequency(centre + direction * span / 10));
}

void MainView::SdListFiles()
{
    rig_.SdCard().ListFiles();
}

void MainView::SetOffsetBand(int on)
{
    rig_.Tuning().SetOffsetBand(on != 0);
}

void MainView::DualBandOn()
{
    constexpr double kBandEdgeMhz = 25.0;
    if (MegaHertz(rig_.State().mainBand.frequencyText) < kBandEdgeMhz) {
        rig_.Tuning().SetFrequency("0025.000000");
    }
    panes_.ShowHfPanel(true);
    if (MegaHertz(rig_.State().hfBand.frequencyText) > kBandEdgeMhz) {
        rig_.Tuning().SetFrequency("0025.000000");
    }
}

void MainView::DualBandOff()
{
    panes_.ShowHfPanel(false);
    state_.waterfallClear = 1;
}

void MainView::RecallSelectedRow()
{
    area_.RecallSelectedRow();
}

void MainView::SetOffsetFromRow()
{
    area_.SetOffsetFromRow();
}

void MainView::RefreshAfRfSqlPane()
{
    if (panes_.Pane<AfRfSqlPane>() != nullptr) {
        panes_.Pane<AfRfSqlPane>()->RefreshFromReceiver();
    }
}

void MainView::PostFftPaneRefresh()
{
    panes_.PostToPane(SLOT_FFT, UM_REFRESH);
}

void MainView::NextSearchBank()
{
    runModes_.NextSearchBank();
}

void MainView::OnMemoryDelete()
{
    area_.OnMemoryDelete();
}

void MainView::OnSearchBankDelete()
{
    area_.OnSearchBankDelete();
}

void MainView::DeleteSelectedSearchPass()
{
    area_.DeleteSelectedSearchPass();
}

void MainView::DeleteSelectedLog()
{
    area_.DeleteSelectedLog();
}

void MainView::OnRecordingDelete()
{
    area_.OnRecordingDelete();
}

void MainView::PollPipe()
{
    if (pipe_.State() == RemoteTuningLink::kClosed) {
        return;
    }
    for (const PipeRequest& request : pipe_.Drain()) {
        if (request.kind == PipeRequest::Kind::Tune) {
            rig_.Tuning().SetFrequency(request.frequency);
            PostToView(UM_REDRAW_NOW);
        } else {
            PostToView(UM_STEP_DOWN);
            pipe_.Answer();
        }
    }
}

bool MainView::InSpectrumArea(const QPoint& globalPos) const
{
    return spectrum_->isVisible() &&
           spectrum_->rect().contains(spectrum_->mapFromGlobal(globalPos));
}

void MainView::OnMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta,
                            const QPoint& globalPos)
{
    spectrum_->OnMouseWheel(modifiers, buttons, delta, spectrum_->mapFromGlobal(globalPos));
}

void MainView::SaveColumnWidths()
{
    area_.SaveColumnWidths();
}

void MainView::RefreshList()
{
    area_.RefreshList();
}
