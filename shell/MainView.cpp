#include "shell/MainView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "data/AtomicFile.h"
#include "data/DatabaseFile.h"
#include "data/EnvironmentFile.h"
#include "panes/BandScopeDisplay.h"
#include "panes/AfBalanceDialog.h"
#include "panes/ModePane.h"
#include "panes/AfRfSqlPane.h"
#include "panes/FftControlPane.h"
#include "panes/OptionPane.h"
#include "panes/KeypadPane.h"
#include "panes/IqRecordingPane.h"
#include "panes/MainPanel.h"
#include "panes/HfPanel.h"
#include "panes/OptionDialog.h"
#include "panes/SdCardPane.h"
#include "panes/SMeterPane.h"
#include "platform/paths/ProgramPaths.h"
#include "platform/ports/ComPorts.h"
#include "platform/ports/PortProblem.h"
#include "platform/text/NumberText.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/PostedMessage.h"
#include "platform/ui/ReportListCtrl.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WildcardFileDialog.h"
#include "shell/CommandTerminalDialog.h"
#include "shell/PaneOwnerWindow.h"
#include "shell/LineInDeviceDialog.h"
#include "shell/ProgressWindow.h"
#include "shell/SdCloneFileDialog.h"
#include "shell/SelectDeviceDialog.h"
#include "controllers/CommandIds.h"
#include "shell/ListArea.h"
#include "controllers/MemoryBackup.h"
#include "controllers/WindowArrangement.h"

namespace {

// A frameless line edit's own left and right margins; the filter row's label has only the
// pixels the dialog font needed, so a larger desktop font shrinks to fit.
constexpr int kFilterLabelChrome = 4;

QString FromBytes(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Frequency texts are MHz in the C locale.
double MegaHertz(const std::string& text)
{
    return NumberText::LeadingDouble(text);
}

// The show/hide commands of the windows and the slots they toggle.
struct PaneToggle
{
    unsigned command;
    int slot;
};
constexpr PaneToggle kPaneToggles[] = {{ID_WINDOW_MAIN_PANEL, SLOT_MAIN_PANEL},
                                       {ID_WINDOW_SMETER, SLOT_SMETER},
                                       {ID_WINDOW_CTRL_MODE, SLOT_MODE},
                                       {ID_WINDOW_CTRL_AF_RF_SQL, SLOT_AF_RF_SQL},
                                       {ID_WINDOW_CTRL_FFT, SLOT_FFT},
                                       {ID_WINDOW_CTRL_OPTION, SLOT_OPTION},
                                       {ID_WINDOW_CTRL_FREQ, SLOT_KEYPAD},
                                       {ID_WINDOW_SD_CARD_PANE, SLOT_SD_CARD},
                                       {ID_WINDOW_IQ_PANE, SLOT_IQ}};

const PaneToggle* ToggleOf(unsigned command)
{
    for (const PaneToggle& toggle : kPaneToggles) {
        if (toggle.command == command) {
            return &toggle;
        }
    }
    return nullptr;
}

// The control panes that carry a scale of their own.
constexpr int kScaledPanes[] = {SLOT_MODE, SLOT_AF_RF_SQL, SLOT_FFT, SLOT_OPTION, SLOT_KEYPAD};

// How soon a lost link is looked at again while an operation still holds the program.
constexpr int kLinkLostRetryMs = 50;

} // namespace

MainView::MainView(QWidget* parent)
    : QWidget(parent), rig_(&host_), doc_(lists_), hub_(*this, state_), filter_(this, this),
      timers_([this](int id) { OnTimer(id); }, this), transfer_(rig_, lists_, *this),
      sendAfterExit_(rig_, lists_, *this), sdClone_(rig_, state_, *this),
      runModes_(rig_, lists_, state_, *this), connect_(rig_, state_, *this), timerHost_(*this),
      polling_(rig_, lists_, state_, timerHost_), schedule_(lists_, state_, timerHost_)
{
    setObjectName(QStringLiteral("101"));
    host_.SetLinkLostHandler([this] {
        QMetaObject::invokeMethod(this, &MainView::OnLinkLost, Qt::QueuedConnection);
    });
    state_.runMode = RUN_OFF;
    state_.restoreSkip = false;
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
    // The spectrum takes the upper half; the list controls are placed below it on each resize.
    spectrum_ = new BandScopeDisplay(this);
    spectrum_->SetContext(this);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("1097"));
    tabs_->setExpanding(false);
    tabs_->setEnabled(false);

    columnLabel_ = new QLineEdit(this);
    columnLabel_->setObjectName(QStringLiteral("1152"));
    columnLabel_->setReadOnly(true);
    columnLabel_->setFrame(false);
    columnLabel_->setFocusPolicy(Qt::NoFocus);
    filterCombo_ = new QComboBox(this);
    filterCombo_->setObjectName(QStringLiteral("1150"));
    filterCombo_->setEnabled(false);
    filterEdit_ = new QLineEdit(this);
    filterEdit_->setObjectName(QStringLiteral("1151"));
    filterEdit_->setEnabled(false);

    list_ = new ReportListCtrl(this);
    list_->setObjectName(QStringLiteral("1003"));
    list_->setEnabled(false);

    listArea_ = std::make_unique<ListArea>(*this, lists_, state_, rig_, tabs_, list_, filterCombo_,
                                           filterEdit_);
    connect(list_, &ReportListCtrl::ColumnResizeEnded, this,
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
    if (list_ == nullptr) {
        return;
    }
    LayoutControls();
    spectrum_->SetViewSize(width(), height());
}

void MainView::LayoutControls()
{
    const BandScopeGeometry geometry(width(), height());
    const BandScopeGeometry::ControlPlaces places =
        geometry.Controls(filterCombo_->sizeHint().height());
    const auto place = [](QWidget* control, const PanelRect& r) {
        control->setGeometry(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
    };
    place(tabs_, places.tab);
    place(columnLabel_, places.columnLabel);
    TextFit::ShowWhole(columnLabel_, columnLabel_->text(), kFilterLabelChrome);
    place(filterCombo_, places.filterCombo);
    place(filterEdit_, places.filterEdit);
    place(list_, places.list);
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
    // 1. The progress window, hidden.
    progress_ = new ProgressWindow(this);
    // 2. Pane slots, the last click.
    env_.paneVisible.fill(0);
    env_.panePosition.fill(PanePosition{});
    state_.clickScreenPos = ScreenPoint{};
    state_.waterfallClear = 0;
    // 3. Recording flags; the filter row's label.
    state_.autoRecArmed = false;
    state_.recording = 0;
    state_.iqAutoRecOn = 0;
    TextFit::ShowWhole(columnLabel_, QStringLiteral("Column"), kFilterLabelChrome);
    // 4. The eleven tabs.
    {
        const QSignalBlocker quiet(tabs_);
        for (const char* caption : kTabCaptions) {
            tabs_->addTab(QString::fromUtf8(caption));
        }
    }
    // 5. The table array is built with the lists. 6. The paths.
    state_.programFolder = ProgramPaths::ProgramFolder();
    if (!state_.programFolder.empty() && state_.programFolder.back() != '/') {
        state_.programFolder += '/';
    }
    EnvironmentFile::SetDefaultPaths(state_.programFolder, env_, doc_);
    // A save killed mid-way left its temporary behind.
    AtomicFile::RemoveLeftovers(state_.programFolder);
    // 7. Columns and the default environment; the layout of the view.
    lists_.currentTab = LIST_MEMORY;
    lists_.InitTableColumns();
    EnvironmentFile::SetDefaultEnvironment(env_, doc_);
    OnSize();
    // 8. The waterfall (the trace is shown) and the poll period.
    state_.waterfallShown = 0;
    state_.waterfallLine = 0;
    state_.waterfallColor = 50;
    state_.waterfallSpeed = 0;
    state_.pollPeriodMs = kDefaultPollPeriodMs;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    setFont(font);
    // 9 to 11. The owner window, the panels and the panes, linked by slot.
    CreateWindows();
    LinkPanes();
    // 12. The schedule runs from here on, connected or not.
    SetTimer(IDT_SCHEDULE, kScheduleTimerMs);
    // 13. The connection is made when this arrives.
    PostedMessage::Post(this, UM_CONNECT);
    FillList();
    emit TitleChanged();
}

void MainView::CreateWindows()
{
    // The owner window stays hidden: on Linux its panes are windows of their own either way.
    paneOwner_ = new PaneOwnerWindow();
    paneOwner_->move(0, 0);
    panes_[SLOT_MAIN_PANEL] = new MainPanel();
    panes_[SLOT_HF_PANEL] = new HfPanel();
    panes_[SLOT_MODE] = new ModePane(paneOwner_);
    panes_[SLOT_AF_RF_SQL] = new AfRfSqlPane(paneOwner_);
    panes_[SLOT_FFT] = new FftControlPane(paneOwner_);
    panes_[SLOT_OPTION] = new OptionPane(paneOwner_);
    panes_[SLOT_KEYPAD] = new KeypadPane(paneOwner_);
    panes_[SLOT_SD_CARD] = new SdCardPane(paneOwner_);
    panes_[SLOT_IQ] = new IqRecordingPane(paneOwner_);
    panes_[SLOT_SMETER] = new SMeterPane(paneOwner_);
}


void MainView::LinkPanes()
{
    for (int slot = 0; slot < kPaneSlotCount; ++slot) {
        if (FloatingPane* pane = panes_[static_cast<std::size_t>(slot)]) {
            pane->SetContext(this, slot);
        }
    }
    Pane<MainPanel>()->SetMainWindow(mainWindow_);
    Pane<MainPanel>()->SetAfBalanceOpener([this] { OpenAfBalance(); });
    Pane<HfPanel>()->SetAfBalanceOpener([this] { OpenAfBalance(); });
    Pane<HfPanel>()->InitPanel();
    Pane<ModePane>()->StartStateTimer();
    Pane<SdCardPane>()->InitPane();
    Pane<AfRfSqlPane>()->InitPane();
    Pane<OptionPane>()->InitPane();
    Pane<SMeterPane>()->InitMeter();
    Pane<FftControlPane>()->InitPane();
}

void MainView::OpenAfBalance()
{
    AfBalanceDialog dialog(&rig_, Tables());
    dialog.exec();
}

QWidget* MainView::PaneWindow(int slot) const
{
    if (slot == SLOT_MAIN_WINDOW) {
        return mainWindow_;
    }
    if (slot < 0 || slot >= kPaneSlotCount) {
        return nullptr;
    }
    return panes_[static_cast<std::size_t>(slot)];
}

bool MainView::PaneDrawsSomething(int slot) const
{
    const FloatingPane* pane = slot > SLOT_MAIN_WINDOW && slot < kPaneSlotCount
                                    ? panes_[static_cast<std::size_t>(slot)]
                                    : nullptr;
    return pane != nullptr && pane->DrawsSomething();
}

void MainView::PostCommand(unsigned id)
{
    PostedMessage::PostCommand(this, id);
}

void MainView::PostToView(unsigned message, WParam wParam)
{
    PostedMessage::Post(this, message, wParam);
}

void MainView::PostToPane(int slot, unsigned message, WParam wParam)
{
    if (QWidget* window = PaneWindow(slot)) {
        PostedMessage::Post(window, message, wParam);
    }
}

void MainView::SetRunMode(int mode)
{
    runModes_.SetRunMode(mode);
    emit TitleChanged();
}

void MainView::OnPowerOn()
{
    SetRunMode(RUN_ON);
}

void MainView::OnPowerOff()
{
    runModes_.RequestEndSession();
    emit TitleChanged();
}

void MainView::OnFileSelectDevice()
{
    SelectDeviceDialog dialog(rig_, this);
    if (!runModes_.RequestEndSession()) {
        return;
    }
    emit TitleChanged();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    state_.selectedPort = dialog.ChosenPort();
    SetRunMode(RUN_RECONNECT);
}

// ---------------------------------------------------------------------------------------------
// Connecting and ending a connection (the view's side)
// ---------------------------------------------------------------------------------------------

QString MainView::WindowTitle() const
{
    if (rig_.State().link.connected) {
        if (const auto title = ConnectSequence::Title(
                rig_.State().link.model, rig_.State().link.comPort, doc_.channelFilePath)) {
            return FromBytes(*title);
        }
    }
    const QString document = DocumentTitle();
    return document.isEmpty() ? QStringLiteral("Rxdesk") : document + QStringLiteral(" - Rxdesk");
}

WorkArea MainView::DesktopWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

void MainView::BeginProgress()
{
    progress_->show();
    progress_->repaint();
    Sleep(1);
    update();
    MessagePump::Pump(ProgressWindow::kPumpedMessages);
}

void MainView::SetProgressText(const std::string& text)
{
    progress_->show();
    progress_->SetText(FromBytes(text));
}

void MainView::ShowProgress(const std::string& text)
{
    progress_->show();
    progress_->repaint();
    progress_->SetText(FromBytes(text));
}

void MainView::HideProgress()
{
    if (progress_ != nullptr) {
        progress_->hide();
    }
}

int MainView::MessageBox(const std::string& text, int kind)
{
    return AfxMessageBox(FromBytes(text), kind);
}

void MainView::Beep()
{
    MessageBeep();
}

void MainView::Sleep(int ms)
{
    host_.Sleep(ms);
}

void MainView::BeginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void MainView::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

int MainView::CheckFtdiDriver(std::string& version)
{
    return ComPorts().CheckFtdiDriver(version);
}

std::vector<int> MainView::ListFtdiPorts()
{
    return ComPorts().ListFtdiPorts();
}

std::optional<EnvironmentFirstLine> MainView::LoadEnvironment()
{
    auto firstLine = EnvironmentFile::Load(env_, lists_, doc_, DesktopWorkArea());
    if (Pane<IqRecordingPane>() != nullptr) {
        Pane<IqRecordingPane>()->RestoreFolder(env_.iqFolder);
    }
    return firstLine;
}

void MainView::LoadDatabase()
{
    DatabaseFile::Load(env_.databasePath, lists_.Table(LIST_DATABASE));
}

void MainView::SaveEnvironment()
{
    if (mainWindow_ != nullptr) {
        const QPoint corner = mainWindow_->frameGeometry().topLeft();
        env_.panePosition[SLOT_MAIN_WINDOW] = PanePosition{corner.x(), corner.y()};
    }
    for (const int slot : kScaledPanes) {
        if (const auto* pane = qobject_cast<const FloatingPane*>(PaneWindow(slot))) {
            env_.paneScale[static_cast<std::size_t>(slot)] =
                PaneScale{pane->ScaleX(), pane->ScaleY()};
        }
    }
    if (Pane<IqRecordingPane>() != nullptr) {
        env_.iqFolder = Pane<IqRecordingPane>()->Folder();
    }
    std::string error;
    if (!EnvironmentFile::Save(rig_.State().link.comPort, env_, lists_, doc_, DesktopWorkArea(),
                               &error)) {
        AfxMessageBox(FromBytes("Save Error: " + env_.environmentPath + " (" + error + ")"));
    }
    SaveDatabaseFile();
}

bool MainView::SaveDatabaseFile()
{
    std::string error;
    if (!DatabaseFile::Save(env_.databasePath, lists_.Table(LIST_DATABASE), &error)) {
        AfxMessageBox(FromBytes("Save Error: " + env_.databasePath + " (" + error + ")"));
        return false;
    }
    return true;
}

bool MainView::TestOpenPort(int port)
{
    return rig_.Link().CanOpenPort(port);
}

std::string MainView::DescribePortProblem(int port)
{
    return PortProblem::Describe(port, ComPorts(), rig_.Link().Port().OpenError(port));
}

std::string MainView::DescribeNoPort()
{
    return PortProblem::NoPort(ComPorts());
}

void MainView::ConnectReceiver(int port)
{
    if (rig_.Link().OpenPort(port)) {
        rig_.Connect();
    }
}

void MainView::RestoreWindowPlaces()
{
    for (const int slot :
         {SLOT_MAIN_WINDOW, SLOT_MAIN_PANEL, SLOT_HF_PANEL, SLOT_MODE, SLOT_AF_RF_SQL, SLOT_FFT,
          SLOT_OPTION, SLOT_SMETER, SLOT_KEYPAD, SLOT_SD_CARD, SLOT_IQ}) {
        QWidget* window = PaneWindow(slot);
        if (window == nullptr) {
            continue;
        }
        const PanePosition place = env_.panePosition[static_cast<std::size_t>(slot)];
        window->move(place.x, place.y);
        if (auto* pane = qobject_cast<FloatingPane*>(window);
            pane != nullptr && std::ranges::find(kScaledPanes, slot) != std::end(kScaledPanes)) {
            const PaneScale scale = env_.paneScale[static_cast<std::size_t>(slot)];
            pane->SetScale(scale.sx, scale.sy);
        }
    }
}

void MainView::UpdateTitle()
{
    emit TitleChanged();
    // The span slider's range follows the receiver identified.
    if (Pane<FftControlPane>() != nullptr) {
        Pane<FftControlPane>()->SetSpanRange();
    }
}

void MainView::RestartLineIn()
{
    if (recorder_.Capturing()) {
        recorder_.Close();
    }
    if (!recorder_.Open(env_.lineInDevice)) {
        env_.lineInDevice = -1;
        recorder_.Open(env_.lineInDevice);
    }
}

void MainView::ArrangePanes()
{
    OnWindowGather();
}

void MainView::LoadChannelFile()
{
    doc_.setPriority = [this](int on) { rig_.Service().SetPriority(on); };
    std::string message;
    if (!doc_.LoadChannelFile(doc_.channelFilePath, &message)) {
        AfxMessageBox(FromBytes(message));
    }
    FillList();
    emit TitleChanged();
}

void MainView::BackupReceiverMemory()
{
    MemoryBackup(rig_, *this).BackupReceiverMemory(state_.programFolder, sendAfterExit_.Target());
}

void MainView::ShowConnectedPanes()
{
    PostedMessage::Post(Pane<FftControlPane>(), UM_REFRESH);
    PostedMessage::Post(Pane<AfRfSqlPane>(), UM_REFRESH);
    PostedMessage::Post(Pane<OptionPane>(), UM_REFRESH);
    for (const int slot : {SLOT_MAIN_PANEL, SLOT_MODE, SLOT_AF_RF_SQL, SLOT_FFT, SLOT_OPTION,
                           SLOT_KEYPAD, SLOT_SMETER}) {
        QWidget* window = PaneWindow(slot);
        if (window != nullptr && PaneDrawsSomething(slot) &&
            env_.paneVisible[static_cast<std::size_t>(slot)] == 1) {
            window->show();
        }
    }
    for (const int slot : {SLOT_SD_CARD, SLOT_IQ, SLOT_HF_PANEL}) {
        env_.paneVisible[static_cast<std::size_t>(slot)] = 0;
    }
}

void MainView::StopIqPane()
{
    if (Pane<IqRecordingPane>() != nullptr) {
        Pane<IqRecordingPane>()->StopOnDisconnect();
    }
}

// ---------------------------------------------------------------------------------------------
// Run modes (the view's side)
// ---------------------------------------------------------------------------------------------

void MainView::LeaveDualBand()
{
    // Hiding the HF panel switches dual band off; switching it here as well sent it twice.
    OnDualBand();
}

void MainView::LeaveOffset()
{
    OnOffset();
}

void MainView::EnableViewControls(bool enable)
{
    list_->setEnabled(enable);
    tabs_->setEnabled(enable);
    filterEdit_->setEnabled(enable);
    filterCombo_->setEnabled(enable);
    columnLabel_->setEnabled(enable);
}

void MainView::HideAllPanes()
{
    for (const int slot : {SLOT_MAIN_PANEL, SLOT_MODE, SLOT_AF_RF_SQL, SLOT_FFT, SLOT_OPTION,
                           SLOT_KEYPAD, SLOT_SD_CARD, SLOT_IQ, SLOT_SMETER, SLOT_HF_PANEL}) {
        if (QWidget* window = PaneWindow(slot)) {
            window->hide();
        }
    }
}

int MainView::FinishRecordingFile()
{
    recorder_.EndFile();
    const int seconds = recorder_.RecordedSeconds();
    recorder_.ResetSeconds();
    return seconds;
}

bool MainView::SaveChannelFile()
{
    std::string message;
    const bool saved = doc_.SaveChannelFile(doc_.channelFilePath, &message);
    if (!saved) {
        AfxMessageBox(FromBytes(message));
    }
    emit TitleChanged();
    return saved;
}

void MainView::ShowLinkStatus(const std::string& text)
{
    linkStatus_ = text;
    emit LinkStatusChanged(FromBytes(text));
}

void MainView::DropLostReceiver(bool inOperation)
{
    if (runModes_.DropLostReceiver(inOperation)) {
        emit TitleChanged();
    }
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
    DropLostReceiver(true);
}

bool MainView::SaveModifiedLists()
{
    if (!lists_.AnyModified()) {
        return true;
    }
    return SaveModified();
}

void MainView::PostCloseMainWindow()
{
    if (mainWindow_ != nullptr) {
        QMetaObject::invokeMethod(mainWindow_, &QWidget::close, Qt::QueuedConnection);
    }
}

std::optional<std::string> MainView::ChooseCloneFile(const std::vector<std::string>& names)
{
    SdCloneFileDialog dialog(this);
    dialog.cloneNames = names;
    dialog.OnInitDialog();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedName;
}

void MainView::PumpMessages(int count)
{
    MessagePump::Pump(count);
}

void MainView::OnFileSdCard()
{
    const bool wasShown = env_.paneVisible[SLOT_SD_CARD] == 1;
    TogglePane(SLOT_SD_CARD);
    if (!wasShown && env_.paneVisible[SLOT_SD_CARD] == 1) {
        Pane<SdCardPane>()->OnBnClickedUpdate();
    }
}

std::optional<std::string> MainView::ChooseRestoreFile()
{
    QFileDialog dialog(this, QString(), FromBytes(state_.programFolder),
                       QStringLiteral("Send Backup File(*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without an extension means the .txt file of that name.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Shutdown
// ---------------------------------------------------------------------------------------------

bool MainView::SaveModified()
{
    const auto ask = [](const std::string& question) {
        switch (AfxMessageBox(FromBytes(question), MB_YESNOCANCEL)) {
        case IDYES:
            return ChannelDocument::Answer::Yes;
        case IDNO:
            return ChannelDocument::Answer::No;
        default:
            return ChannelDocument::Answer::Cancel;
        }
    };
    return doc_.SaveModified(ask, [this] { return OnFileSave(); }) != -1;
}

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
            CloseSession();
        } catch (const RigError&) {
            // The program ends either way; the port closes with the receiver object.
        }
        state_.runMode = RUN_OFF;
        Sleep(kShutdownPauseMs);
        shutdown->hide();
    }
    pipe_.Close();
    timers_.KillAll();
}

void MainView::PostNcDestroy()
{
    // The owner window takes its panes along; then the two panels.
    delete paneOwner_;
    paneOwner_ = nullptr;
    FloatingPane* mainPanel = panes_[SLOT_MAIN_PANEL];
    FloatingPane* hfPanel = panes_[SLOT_HF_PANEL];
    panes_.fill(nullptr);
    delete mainPanel;
    delete hfPanel;
}

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

bool MainView::HandlesCommand(unsigned id) const
{
    static const std::set<unsigned> wired = {ID_FILE_NEW,
                                             ID_FILE_OPEN,
                                             ID_FILE_SAVE,
                                             ID_FILE_SAVE_AS,
                                             ID_COMMAND_TERMINAL,
                                             ID_TOGGLE_CONSOLE,
                                             ID_POWER_ON,
                                             ID_POWER_OFF,
                                             ID_FILE_SELECT_DEVICE,
                                             ID_SETTING_LINE_IN,
                                             ID_AUTO_REC_ON,
                                             ID_AUTO_REC_OFF,
                                             ID_FILE_SEND_MEMORY_AFTER_EXIT,
                                             ID_FILE_SEND_BACKUP_AFTER_EXIT,
                                             ID_FILE_SD_CARD,
                                             ID_FILE_SEND_SD_CLONE_AFTER_EXIT,
                                             ID_WINDOW_GATHER,
                                             ID_WINDOW_DEFAULT_SIZE,
                                             ID_WINDOW_SHOW_ALL,
                                             ID_FFT_CALC_MODE_CLEAR,
                                             ID_OFFSET,
                                             ID_DUAL_BAND,
                                             ID_DUAL_BAND_TOGGLE,
                                             ID_SETTING_OPTION,
                                             ID_WINDOW_FFT,
                                             ID_WINDOW_WATERFALL};
    if (const PaneToggle* toggle = ToggleOf(id)) {
        return PaneDrawsSomething(toggle->slot);
    }
    return wired.count(id) != 0 || listArea_->HandlesCommand(id) || CsvCommands::HandlesCommand(id);
}

void MainView::OnCommand(unsigned id)
{
    try {
        switch (id) {
        case ID_FILE_NEW:
            OnFileNew();
            break;
        case ID_FILE_OPEN:
            OnFileOpen();
            break;
        case ID_FILE_SAVE:
            OnFileSave();
            break;
        case ID_FILE_SAVE_AS:
            OnFileSaveAs();
            break;
        case ID_COMMAND_TERMINAL:
            OnCommandTerminal();
            break;
        case ID_POWER_ON:
            OnPowerOn();
            break;
        case ID_POWER_OFF:
            OnPowerOff();
            break;
        case ID_FILE_SELECT_DEVICE:
            OnFileSelectDevice();
            break;
        case ID_SETTING_LINE_IN:
            OnSettingLineIn();
            break;
        case ID_AUTO_REC_ON:
            OnAutoRecOn();
            break;
        case ID_AUTO_REC_OFF:
            OnAutoRecOff();
            break;
        case ID_FILE_SEND_MEMORY_AFTER_EXIT:
            sendAfterExit_.OnFileSendMemoryAfterExit();
            break;
        case ID_FILE_SEND_BACKUP_AFTER_EXIT:
            sendAfterExit_.OnFileSendBackupAfterExit();
            break;
        case ID_FILE_SD_CARD:
            OnFileSdCard();
            break;
        case ID_FILE_SEND_SD_CLONE_AFTER_EXIT:
            OnFileSendSdCloneAfterExit();
            break;
        case ID_TOGGLE_CONSOLE:
            // There is no process console to release on Linux; only the flag remains.
            consoleFlag_ = !consoleFlag_;
            break;
        case ID_WINDOW_GATHER:
            OnWindowGather();
            break;
        case ID_WINDOW_DEFAULT_SIZE:
            OnWindowDefaultSize();
            break;
        case ID_WINDOW_SHOW_ALL:
            OnWindowShowAll();
            break;
        case ID_FFT_CALC_MODE_CLEAR:
            OnFftCalcModeClear();
            break;
        case ID_OFFSET:
            OnOffset();
            break;
        case ID_DUAL_BAND:
        case ID_DUAL_BAND_TOGGLE:
            OnDualBand();
            break;
        case ID_SETTING_OPTION:
            OnSettingOption();
            break;
        case ID_WINDOW_FFT:
            OnViewFft();
            break;
        case ID_WINDOW_WATERFALL:
            OnViewWaterFall();
            break;
        default:
            if (listArea_->OnCommand(id) || csv_.OnCommand(id)) {
                break;
            }
            // A pane's close box posts its toggle even while its menu entry is off.
            if (const PaneToggle* toggle = ToggleOf(id)) {
                TogglePane(toggle->slot);
            }
            break;
        }
    } catch (const RigError&) {
        CountFailedPoll();
    }
    emit ReceiverStateChanged();
}

int MainView::RunOptionDialog(OptionDialog& dialog)
{
    dialog.OnInitDialog();
    return dialog.exec();
}

void MainView::OnSettingOption()
{
    constexpr std::int64_t kDaySeconds = 86400;
    constexpr int kResetPauseMs = 5000;
    OptionDialog dialog(&rig_, this);
    // A reset ends the session: the question Power Off asks comes first.
    dialog.beforeReset = [this] { return runModes_.ConfirmEndSession(); };
    dialog.sleepRunning = state_.autoOffOn;
    dialog.sleepMinutes = static_cast<int>(state_.autoOffSeconds % kDaySeconds / 60);
    const bool autoOffWasOn = state_.autoOffOn;
    // The switch-off must not strike while the dialog is open.
    state_.autoOffOn = false;
    if (rig_.State().link.connected) {
        SetRunMode(RUN_VFO);
    }
    if (RunOptionDialog(dialog) != QDialog::Accepted) {
        state_.autoOffOn = autoOffWasOn;
    } else if (dialog.resetRequested) {
        // The reset receiver comes back with its own memory: nothing of ours to restore.
        SetRunMode(RUN_HOLD);
        state_.restoreSkip = true;
        BeginWaitCursor();
        SetRunMode(RUN_OFF);
        Sleep(kResetPauseMs);
        SetRunMode(RUN_ON);
        EndWaitCursor();
        return;
    } else {
        SetRunMode(RUN_HOLD);
        SetRunMode(RUN_RESUME);
        state_.autoOffOn = dialog.sleepRunning;
        state_.autoOffSeconds = dialog.sleepRunning ? std::int64_t{dialog.sleepMinutes} * 60 : 0;
        state_.autoOffStart = timerHost_.Now();
    }
    PostedMessage::Post(Pane<OptionPane>(), UM_REFRESH);
}

void MainView::OnOffset()
{
    if (rig_.State().link.connected) {
        rig_.Tuning().SetOffsetBand(!rig_.State().status.offsetBand);
    }
}

void MainView::OnDualBand()
{
    if (!rig_.State().link.connected) {
        MessageBox("No Power", MB_OK);
        return;
    }
    int& flag = env_.paneVisible[SLOT_HF_PANEL];
    HfPanel* panel = Pane<HfPanel>();
    // A panel that Show All brought up counts as shown, so leaving dual band hides it.
    if (flag == 1 || (panel != nullptr && panel->isVisible())) {
        if (panel != nullptr) {
            panel->hide();
        }
        flag = 0;
        state_.waterfallClear = 1;
    } else {
        if (state_.runMode != RUN_VFO) {
            SetRunMode(RUN_VFO);
        }
        rig_.Service().SetAntenna(1);
        if (panel != nullptr) {
            panel->show();
        }
        flag = 1;
    }
    for (const int slot : {SLOT_FFT, SLOT_OPTION, SLOT_AF_RF_SQL}) {
        PostToPane(slot, UM_REFRESH);
    }
}

void MainView::OnWindowGather()
{
    const auto size = [](QSize s) { return WindowArrangement::WindowSize{s.width(), s.height()}; };
    WindowArrangement::WindowSize mainFrameExtra{};
    if (mainWindow_ != nullptr) {
        mainFrameExtra = size(mainWindow_->frameGeometry().size() - mainWindow_->size());
    }
    WindowArrangement::Sizes sizes{};
    for (int slot = 0; slot < kPaneSlotCount; ++slot) {
        if (const QWidget* window = PaneWindow(slot)) {
            sizes[static_cast<std::size_t>(slot)] = WindowArrangement::OuterSize(
                size(window->size()), size(window->frameGeometry().size()), mainFrameExtra);
        }
    }
    WindowArrangement::Positions places = env_.panePosition;
    WindowArrangement(DesktopWorkArea(), env_.paneVisible, sizes).Gather(places);
    // Hidden windows move too, so they show at their new places.
    for (const int slot : WindowArrangement::kMoveOrder) {
        if (QWidget* window = PaneWindow(slot)) {
            const PanePosition place = places[static_cast<std::size_t>(slot)];
            window->move(place.x, place.y);
        }
    }
    // The panes record where they are while they move; the computed places are what count.
    env_.panePosition = places;
}

void MainView::OnWindowDefaultSize()
{
    env_.paneScale.fill(PaneScale{1.0, 1.0});
    for (const int slot : kScaledPanes) {
        if (auto* pane = qobject_cast<FloatingPane*>(PaneWindow(slot))) {
            pane->SetCurrentScale(1.0, 1.0);
            pane->SetScale(1.0, 1.0);
        }
    }
}

void MainView::OnWindowShowAll()
{
    for (const int slot : {SLOT_MAIN_PANEL, SLOT_HF_PANEL, SLOT_MODE, SLOT_AF_RF_SQL, SLOT_FFT,
                           SLOT_OPTION, SLOT_SMETER, SLOT_KEYPAD}) {
        QWidget* window = PaneWindow(slot);
        if (window != nullptr && PaneDrawsSomething(slot)) {
            window->show();
        }
    }
}

void MainView::OnFftCalcModeClear()
{
    rig_.Spectrum().ShowRawFftBins();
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

std::optional<bool> MainView::DisplayTick(unsigned id) const
{
    if (id == ID_WINDOW_FFT) {
        return state_.waterfallShown == 0;
    }
    if (id == ID_WINDOW_WATERFALL) {
        return state_.waterfallShown == 1;
    }
    return std::nullopt;
}

void MainView::TogglePane(int slot)
{
    if (!rig_.State().link.connected) {
        MessageBox("No Power", MB_OK);
        return;
    }
    QWidget* window = PaneWindow(slot);
    int& flag = env_.paneVisible[static_cast<std::size_t>(slot)];
    if (flag == 1) {
        if (window != nullptr) {
            window->hide();
        }
        flag = 0;
    } else {
        if (window != nullptr) {
            window->show();
        }
        flag = 1;
    }
}

std::optional<bool> MainView::PaneToggleTick(unsigned id) const
{
    if (const PaneToggle* toggle = ToggleOf(id)) {
        return env_.paneVisible[static_cast<std::size_t>(toggle->slot)] == 1;
    }
    return std::nullopt;
}

void MainView::OnSettingLineIn()
{
    if (state_.recording == 1) {
        MessageBox("Now Recording", MB_OK);
        return;
    }
    LineInDeviceDialog dialog(recorder_.ListDevices(), env_.lineInDevice, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (!LineInDeviceDialog::ChangeDevice(recorder_, env_.lineInDevice, dialog.Selection())) {
        MessageBox("Can not change.", MB_OK);
    }
}

void MainView::OnAutoRecOn()
{
    state_.autoRecArmed = true;
}

void MainView::OnAutoRecOff()
{
    state_.autoRecArmed = false;
}

void MainView::OnFileNew()
{
    if (!SaveModified()) {
        return;
    }
    doc_.New();
    FillList();
    emit TitleChanged();
}

void MainView::OnFileOpen()
{
    if (!SaveModified()) {
        return;
    }
    const QString path = ChannelFileDialog(false)->Choose();
    if (path.isEmpty()) {
        return;
    }
    OpenChannelFile(path);
}

void MainView::OnOpenRecentFile(const QString& path)
{
    if (!SaveModified()) {
        return;
    }
    OpenChannelFile(path);
}

void MainView::OpenChannelFile(const QString& path)
{
    std::string message;
    if (!doc_.Open(path.toStdString(), &message)) {
        AfxMessageBox(FromBytes(message));
        return;
    }
    FillList();
    emit TitleChanged();
}

std::unique_ptr<WildcardFileDialog> MainView::ChannelFileDialog(bool save)
{
    return std::make_unique<WildcardFileDialog>(
        this, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
        FromBytes(state_.programFolder), QStringLiteral("QX7150 Rxdesk(*.qxc)"),
        QStringLiteral("qxc"), QStringLiteral("*.qxc"));
}

bool MainView::OnFileSave()
{
    // Saving needs the lists a connection filled.
    if (state_.runMode == RUN_OFF) {
        return true;
    }
    if (doc_.untitled) {
        return OnFileSaveAs();
    }
    std::string message;
    if (!doc_.Save(&message)) {
        AfxMessageBox(FromBytes(message));
        return false;
    }
    emit TitleChanged();
    return true;
}

bool MainView::OnFileSaveAs()
{
    if (state_.runMode == RUN_OFF) {
        return true;
    }
    const QString path = ChannelFileDialog(true)->Choose();
    if (path.isEmpty()) {
        return false;
    }
    std::string message;
    if (!doc_.SaveAs(path.toStdString(), &message)) {
        AfxMessageBox(FromBytes(message));
        return false;
    }
    emit TitleChanged();
    return true;
}

void MainView::OnCommandTerminal()
{
    KillTimer(IDT_POLL);
    KillTimer(IDT_WATERFALL);
    KillTimer(IDT_SCHEDULE);
    {
        CommandTerminalDialog dialog(rig_, this);
        dialog.exec();
    }
    if (!rig_.Link().Ping()) {
        rig_.Link().Reopen();
        rig_.Link().Ping();
    }
    SetTimer(IDT_POLL, state_.pollPeriodMs);
    SetTimer(IDT_WATERFALL, kWaterfallTimerMs);
    SetTimer(IDT_SCHEDULE, kScheduleTimerMs);
}

QString MainView::DocumentTitle() const
{
    return QFileInfo(FromBytes(doc_.channelFilePath)).fileName();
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
    try {
        TimerTick(id);
        // Timer ticks do not pass the hub here, yet they are what arrives while the program
        // idles: the pipe is drained after them too.
        if (rig_.State().link.connected) {
            PollPipe();
        }
        PaceWaterfallTimer();
    } catch (const RigError&) {
        CountFailedPoll();
    } catch (const std::exception& error) {
        qWarning("rxdesk: %s", error.what());
    }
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
        if (Pane<MainPanel>() != nullptr) {
            Pane<MainPanel>()->RepaintIfChanged();
        }
        if (Pane<SMeterPane>() != nullptr) {
            Pane<SMeterPane>()->FollowLevel();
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
    if (focus == list_->GetEditControl()) {
        return HubFocus::InPlaceEditor;
    }
    if (focus == list_ || focus == list_->viewport()) {
        return HubFocus::List;
    }
    if (focus == tabs_) {
        return HubFocus::Tab;
    }
    if (focus == filterEdit_) {
        return HubFocus::FilterEdit;
    }
    if (focus == filterCombo_ || filterCombo_->isAncestorOf(focus)) {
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

void MainView::MinimizePanes(bool minimize)
{
    const WParam command = minimize ? SC_MINIMIZE : SC_RESTORE;
    PostedMessage::Post(paneOwner_, WM_SYSCOMMAND, command);
    PostedMessage::Post(Pane<MainPanel>(), WM_SYSCOMMAND, command);
}

void MainView::PostKeyToMainPanel(const UiMessage& key)
{
    if (Pane<MainPanel>() == nullptr) {
        return;
    }
    QCoreApplication::postEvent(
        Pane<MainPanel>(),
        new QKeyEvent(key.kind == UiMessage::Kind::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease,
                      key.key, key.modifiers, key.text, key.autoRepeat));
}

void MainView::PostToView(unsigned message)
{
    PostedMessage::Post(this, message);
}

void MainView::PostPanelsRefresh()
{
    PostedMessage::Post(Pane<MainPanel>(), UM_REFRESH);
    PostedMessage::Post(Pane<HfPanel>(), UM_REFRESH);
}

void MainView::RedrawDisplays()
{
    if (Pane<SMeterPane>() != nullptr) {
        Pane<SMeterPane>()->OnTimer(SMeterPane::IDT_SMETER);
        Pane<SMeterPane>()->repaint();
    }
    spectrum_->InvalidateSpectrum();
    PostPanelsRefresh();
}

void MainView::PollSpectrum()
{
    rig_.Spectrum().GetFft();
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
    if (Pane<HfPanel>() != nullptr) {
        Pane<HfPanel>()->show();
    }
    env_.paneVisible[SLOT_HF_PANEL] = 1;
    if (MegaHertz(rig_.State().hfBand.frequencyText) > kBandEdgeMhz) {
        rig_.Tuning().SetFrequency("0025.000000");
    }
}

void MainView::DualBandOff()
{
    if (Pane<HfPanel>() != nullptr) {
        Pane<HfPanel>()->hide();
    }
    env_.paneVisible[SLOT_HF_PANEL] = 0;
    state_.waterfallClear = 1;
}

void MainView::RecallSelectedRow()
{
    listArea_->RecallSelectedRow();
}

void MainView::SetOffsetFromRow()
{
    listArea_->SetOffsetFromRow();
}

void MainView::RefreshAfRfSqlPane()
{
    if (Pane<AfRfSqlPane>() != nullptr) {
        Pane<AfRfSqlPane>()->RefreshFromReceiver();
    }
}

void MainView::PostFftPaneRefresh()
{
    PostedMessage::Post(Pane<FftControlPane>(), UM_REFRESH);
}

void MainView::NextSearchBank()
{
    runModes_.NextSearchBank();
}

void MainView::OnMemoryDelete()
{
    listArea_->OnMemoryDelete();
}

void MainView::OnSearchBankDelete()
{
    listArea_->OnSearchBankDelete();
}

void MainView::DeleteSelectedSearchPass()
{
    listArea_->DeleteSelectedSearchPass();
}

void MainView::DeleteSelectedLog()
{
    listArea_->DeleteSelectedLog();
}

void MainView::OnRecordingDelete()
{
    listArea_->OnRecordingDelete();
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

// ---------------------------------------------------------------------------------------------
// The list
// ---------------------------------------------------------------------------------------------

void MainView::SaveColumnWidths()
{
    listArea_->SaveColumnWidths();
}

void MainView::RefreshList()
{
    listArea_->RefreshList();
}

void MainView::SelectList(int list)
{
    listArea_->SelectList(list);
}

void MainView::FillList()
{
    listArea_->FillList();
}
