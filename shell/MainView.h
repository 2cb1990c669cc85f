#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <set>

#include "data/ChannelDocument.h"
#include "data/EnvironmentSettings.h"
#include "data/ViewLists.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/PreTranslateFilter.h"
#include "shell/QtRigHost.h"
#include "platform/ui/WindowTimers.h"
#include "receiver/RigCore.h"
#include "controllers/RemoteTuningLink.h"
#include "shell/ViewEventRouter.h"
#include "controllers/LineInRecorder.h"
#include "controllers/ConnectHost.h"
#include "controllers/ConnectSequence.h"
#include "shell/CsvCommands.h"
#include "shell/HubActions.h"
#include "controllers/ListTransfer.h"
#include "panes/PaneContext.h"
#include "controllers/PollingTimer.h"
#include "controllers/RunModeController.h"
#include "controllers/RunModeHost.h"
#include "controllers/ScheduleRunner.h"
#include "controllers/SdCloneLoad.h"
#include "controllers/SendAfterExit.h"
#include "controllers/TransferHost.h"
#include "controllers/ViewState.h"
#include "shell/ViewTimerHost.h"

class ModePane;
class AfRfSqlPane;
class FftControlPane;
class OptionPane;
class KeypadPane;
class IqRecordingPane;
class MainPanel;
class HfPanel;
class FloatingPane;
class OptionDialog;
class PaneOwnerWindow;
class ProgressWindow;
class ListArea;
class SdCardPane;
class SMeterPane;
class PostedMessage;
class QComboBox;
class QLineEdit;
class QResizeEvent;
class QTabBar;
class BandScopeDisplay;
class ReportListCtrl;
class WildcardFileDialog;

// The main form view. It owns the receiver object, the lists, the document and environment
// settings and, from the deferred initialisation on, the progress window, the panes' owner
// window, both frequency panels and the panes. Its hub acts on the private messages and keys
// of the view and its child controls before they are delivered.
class MainView : public QWidget,
                    public HubActions,
                    public PreTranslateHandler,
                    public RunModeHost,
                    public ConnectHost,
                    public TransferHost,
                    public PaneContext
{
    Q_OBJECT
public:
    static constexpr int kFormId = 101;
    static constexpr int kShutdownPauseMs = 3000;
    static inline const char* const kTabCaptions[kTabCount] = {
        "Memory",         "Memory Group", "Memory Bank Title", "Search Bank", "Search Pass",
        "Search Group",   "Log",          "Database",          "Schedule",    "Recording",
        "Antenna Setting"};

    explicit MainView(QWidget* parent = nullptr);
    ~MainView() override;
    MainView(const MainView&) = delete;
    MainView& operator=(const MainView&) = delete;

    // Start-up: the initial update posts the deferred initialisation, which runs from the hub.
    void OnInitialUpdate();
    void OnUserInit() override;
    bool Initialised() const { return initialised_; }

    // Run modes (RunModeController) and the connection (ConnectSequence).
    void SetRunMode(int mode) override;
    // The connect, the disconnect and the scan-list writes hold the timers, also under their
    // message boxes: no tick may act inside them.
    void Connect(int port) override
    {
        const MessagePump::TimerHold hold;
        connect_.Connect(port);
    }
    void CloseSession() override
    {
        const MessagePump::TimerHold hold;
        connect_.CloseSession();
    }
    RunModeController& RunModes() { return runModes_; }
    // Power menu and File "Select Device".
    void OnPowerOn();
    void OnPowerOff();
    void OnFileSelectDevice();
    // The automatic switch-off, for the polling timer.
    void AutoSwitchOff() { runModes_.AutoSwitchOff(); }
    // The one lost-receiver path, for the idle check (inOperation false) and for a link that an
    // operation found lost.
    void DropLostReceiver(bool inOperation);
    // What the status bar says about the receiver link (empty: nothing).
    const std::string& LinkStatus() const { return linkStatus_; }

    // Shutdown, in order: OnDestroy (recorder, progress window, the session), then
    // PostNcDestroy (owner window with its panes, then both panels).
    void OnDestroy();
    void PostNcDestroy();
    // "Save changes to %s ?" when a list is modified or the document is untitled: false when
    // the user cancelled (or a save the user asked for did not happen).
    bool SaveModified();

    // Commands from menus, toolbar, accelerators and panes.
    void OnCommand(unsigned id);
    bool HandlesCommand(unsigned id) const;
    void OnCommandTerminal();
    // Setting "Line in Devices", and squelch recording armed or not (on no menu).
    void OnSettingLineIn();
    void OnAutoRecOn();
    void OnAutoRecOff();
    void OnFileNew();
    void OnFileOpen();
    // A file of the recent-file list, opened as File > Open opens the file chosen.
    void OnOpenRecentFile(const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    // File "SD Card": the SD card pane shown or hidden; shown, it reads the card.
    void OnFileSdCard();
    void OnFileSendSdCloneAfterExit() { sdClone_.OnFileSendSdCloneAfterExit(); }
    // The open or save dialog of the channel data file: in the program folder, "*.qxc" files,
    // ".qxc" added to a name typed without an extension.
    std::unique_ptr<WildcardFileDialog> ChannelFileDialog(bool save);
    void OpenChannelFile(const QString& path);
    // Window menu: the panes side by side (also on a first connect) and their template sizes;
    // the show/hide toggles ("No Power" while disconnected), and the pane commands on no menu.
    void OnWindowGather();
    void OnWindowDefaultSize();
    void OnWindowShowAll();
    void OnFftCalcModeClear();
    // The offset band on or off (toolbar "Offset", the mode pane's OFFSET); nothing while
    // disconnected.
    void OnOffset();
    // Dual band on or off (toolbar "Dual Band", the mode pane's DUAL, the HF panel's close
    // box): shows or hides the HF panel, whose visibility the receiver's dual band follows;
    // "No Power" while disconnected.
    void OnDualBand();
    // Setting "Option": the option dialog around a held poll, then the sleep timer it set or
    // a reconnect after a receiver reset.
    void OnSettingOption();
    // View "FFT" and "Waterfall": what the spectrum area shows, and their ticks.
    void OnViewFft();
    void OnViewWaterFall();
    std::optional<bool> DisplayTick(unsigned id) const;
    void TogglePane(int slot);
    // The tick of a pane's show/hide command; nothing for other commands.
    std::optional<bool> PaneToggleTick(unsigned id) const;

    // View timers.
    void SetTimer(int id, int periodMs) override { timers_.SetTimer(id, periodMs); }
    void KillTimer(int id) override { timers_.KillTimer(id); }
    const WindowTimers& Timers() const { return timers_; }
    // Waterfall ticks in batches: two (20 ms) while its rows are drawn, so each batch's lines
    // share a paint, ten (the poll's 100 ms) while they are not and a tick only counts.
    static constexpr int kWaterfallBatchDrawn = 2;
    static constexpr int kWaterfallBatchHidden = 10;
    void PaceWaterfallTimer();

    void SelectList(int list);
    // The list area: the handlers of the tab, filter row and list control.
    ListArea& Area() const { return *listArea_; }
    // The File menu's CSV export and import.
    CsvCommands& Csv() { return csv_; }

    // The title the main window shows: the document's name, or while connected the receiver,
    // its port and the channel data file.
    QString DocumentTitle() const;
    QString WindowTitle() const;

    RigCore& Rig() override { return rig_; }
    ViewLists& Lists() { return lists_; }
    ChannelDocument& Doc() { return doc_; }
    EnvironmentSettings& Env() override { return env_; }
    ViewState& State() override { return state_; }
    ViewEventRouter& Hub() { return hub_; }
    ReportListCtrl* List() const { return list_; }
    QTabBar* Tabs() const { return tabs_; }
    QComboBox* FilterCombo() const { return filterCombo_; }
    QLineEdit* FilterEdit() const { return filterEdit_; }
    BandScopeDisplay* Spectrum() const { return spectrum_; }
    ProgressWindow* Progress() const { return progress_; }
    PaneOwnerWindow* PaneOwner() const { return paneOwner_; }
    // The pane or panel of a kind; null before the deferred initialisation.
    template <class PaneType>
    PaneType* Pane() const
    {
        return static_cast<PaneType*>(panes_[PaneType::kSlot]);
    }
    RemoteTuningLink& Pipe() { return pipe_; }
    LineInRecorder& Recorder() { return recorder_; }
    PollingTimer& Polling() { return polling_; }
    ScheduleRunner& Schedule() { return schedule_; }
    // PaneContext; PaneWindow gives the panes and panels by slot (null for slots without a
    // window).
    QWidget* PaneWindow(int slot) const override;
    // Windows that still show no controls are not offered on the menus or by Show All; the
    // close box of such a pane still hides it.
    bool PaneDrawsSomething(int slot) const;
    void PostCommand(unsigned id) override;
    void RunCommand(unsigned id) override { OnCommand(id); }
    void PostToView(unsigned message, WParam wParam) override;
    void PostToPane(int slot, unsigned message, WParam wParam = 0) override;
    DataTable* const* Tables() const override { return lists_.listTables.data(); }

    // The main window whose close the main panel's close asks for.
    void SetMainWindow(QWidget* frame) { mainWindow_ = frame; }

    // PreTranslateHandler: the hub.
    bool PreTranslateMessage(UiMessage& msg) override;
    HubFocus FocusOf(const QWidget* focus) const;

    // HubActions.
    bool IsConnected() const override { return rig_.State().link.connected; }
    int CurrentTab() const override { return lists_.currentTab; }
    void MinimizePanes(bool minimize) override;
    void RefreshList() override;
    void InvalidateView() override { update(); }
    void SetPeakCount(int count) override { env_.peakCount = count; }
    void StepUp() override;
    void StepDown() override;
    void PollSpectrum() override;
    void PollLevel() override;
    void RedrawDisplays() override;
    void RecallSelectedRow() override;
    void PostPanelsRefresh() override;
    void SetOffsetFromRow() override;
    void RefreshAfRfSqlPane() override;
    void PostFftPaneRefresh() override;
    void NextSearchBank() override;
    void SquelchUp() override;
    void SquelchDown() override;
    void SpectrumShift(int direction) override;
    void SdListFiles() override;
    void SaveColumnWidths() override;
    void DualBandOn() override;
    void DualBandOff() override;
    void SetOffsetBand(int on) override;
    bool InSpectrumArea(const QPoint& globalPos) const override;
    void OnMouseWheel(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, int delta,
                      const QPoint& globalPos) override;
    void OnMemoryDelete() override;
    void OnSearchBankDelete() override;
    void DeleteSelectedSearchPass() override;
    void DeleteSelectedLog() override;
    void OnRecordingDelete() override;
    void PostKeyToMainPanel(const UiMessage& key) override;
    void PostToView(unsigned message) override;
    void PollPipe() override;
    void CountFailedPoll() override;

    // RunModeHost.
    void LeaveDualBand() override;
    void LeaveOffset() override;
    void EnableViewControls(bool enable) override;
    void HideAllPanes() override;
    void ShowProgress(const std::string& text) override;
    void HideProgress() override;
    void RepaintView() override { repaint(); }
    int MessageBox(const std::string& text, int kind = MB_OK) override;
    void Beep() override;
    void Sleep(int ms) override;
    int FinishRecordingFile() override;
    bool SaveChannelFile() override;
    bool SaveModifiedLists() override;
    void ShowLinkStatus(const std::string& text) override;
    bool StartScan(int kind, int bank) override
    {
        const MessagePump::TimerHold hold;
        return transfer_.StartScan(kind, bank);
    }
    bool StartListScan(int runMode) override
    {
        const MessagePump::TimerHold hold;
        return transfer_.StartListScan(runMode);
    }
    void SetOperatingState(int state) override { rig_.States().SetOperatingState(state); }
    bool StartSearchBank(int bank) override { return rig_.States().StartSearchBank(bank); }
    bool WriteSearchBank(const Row& row) override { return rig_.Stored().WriteSearchBank(row); }
    bool WriteSearchPassList(const std::vector<Row>& rows) override
    {
        return rig_.Stored().WriteSearchPassList(rows);
    }
    bool WriteScanGroup(const Row& row) override { return rig_.Stored().WriteScanGroup(row); }
    void WriteFftSearchBank(double lowerMhz, double upperMhz) override
    {
        rig_.States().WriteFftSearchBank(lowerMhz, upperMhz);
    }
    bool SelectNext() override { return rig_.Tuning().SelectNext(); }

    // ConnectHost.
    void BeginProgress() override;
    void SetProgressText(const std::string& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    int CheckFtdiDriver(std::string& version) override;
    std::vector<int> ListFtdiPorts() override;
    std::optional<EnvironmentFirstLine> LoadEnvironment() override;
    void LoadDatabase() override;
    void SaveEnvironment() override;
    // The Database list to the database file; a failure is shown.
    bool SaveDatabaseFile() override;
    bool TestOpenPort(int port) override;
    std::string DescribePortProblem(int port) override;
    std::string DescribeNoPort() override;
    void ConnectReceiver(int port) override;
    void SetArea(int area) override { rig_.Service().SetArea(area); }
    void PowerOff() override { rig_.Link().PowerOff(); }
    void ClosePorts() override { rig_.Link().ClosePorts(); }
    void UpdateTitle() override;
    void RestoreWindowPlaces() override;
    void RestartLineIn() override;
    void ArrangePanes() override;
    void ResetTables() override { lists_.ResetTablesUnmodified(); }
    void RefillList() override { FillList(); }
    void LoadChannelFile() override;
    void BackupReceiverMemory() override;
    void SyncTablesToReceiver() override { transfer_.SyncTablesToReceiver(); }
    void ShowConnectedPanes() override;
    void ShowMemoryList() override { SelectList(LIST_MEMORY); }
    void EndFailedConnection() override { runModes_.EndConnection(); }
    void RestoreReceiverMemory() override { sendAfterExit_.RestoreReceiverMemory(); }
    void StopIqPane() override;
    bool OpenPipe() override { return pipe_.Open(); }
    void ClosePipe() override { pipe_.Close(); }

    // TransferHost.
    void PostCloseMainWindow() override;
    std::optional<std::string> ChooseRestoreFile() override;
    std::optional<std::string> ChooseCloneFile(const std::vector<std::string>& names) override;
    void PumpMessages(int count) override;
    void LeaveDualBandAndOffset() override { runModes_.LeaveDualBandAndOffset(); }
    void StopPollAndSchedule() override { runModes_.StopPollAndSchedule(); }
    void FallBackToVfo() override { runModes_.FallBackToVfo(); }
    void EnterScanMode(int runMode) override { runModes_.EnterScanMode(runMode); }

signals:
    // The document's name or modified state may have changed.
    void TitleChanged();
    // A command or a poll may have changed the receiver's dual-band or offset-band state.
    void ReceiverStateChanged();
    // The status bar's word on the receiver link changed (empty: nothing to say).
    void LinkStatusChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The view timers' ticks; no receiver failure leaves here.
    void OnTimer(int id);
    virtual void TimerTick(int id);
    // Runs the option dialog modally; the result code.
    virtual int RunOptionDialog(OptionDialog& dialog);

private:
    void BuildForm();
    // The spectrum area on top, the list controls below it, for the present client size.
    void OnSize();
    void LayoutControls();
    void CreateWindows();
    void LinkPanes();
    // The AF balance dialog, opened by a click on a frequency panel's AF digits.
    void OpenAfBalance();
    void FillList();
    // The receiver object took the link for lost inside an operation: once the operation is
    // over (no pump, box or dialog on the way), the lost-receiver path runs.
    void OnLinkLost();
    // The desktop's work area, which the environment file's positions must lie in.
    static WorkArea DesktopWorkArea();

    QtRigHost host_;
    RigCore rig_;
    ViewLists lists_;
    ChannelDocument doc_;
    EnvironmentSettings env_;
    ViewState state_;
    ViewEventRouter hub_;
    PreTranslateFilter filter_;
    WindowTimers timers_;
    RemoteTuningLink pipe_;
    LineInRecorder recorder_;
    ListTransfer transfer_;
    SendAfterExit sendAfterExit_;
    SdCloneLoad sdClone_;
    RunModeController runModes_;
    ConnectSequence connect_;
    ViewTimerHost timerHost_;
    PollingTimer polling_;
    ScheduleRunner schedule_;
    CsvCommands csv_{*this};
    bool initialised_ = false;
    bool destroyed_ = false;
    std::string linkStatus_;
    bool consoleFlag_ = false;

    QTabBar* tabs_ = nullptr;
    ReportListCtrl* list_ = nullptr;
    QComboBox* filterCombo_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    QLineEdit* columnLabel_ = nullptr;
    BandScopeDisplay* spectrum_ = nullptr;
    QWidget* mainWindow_ = nullptr;

    // Created once by the deferred initialisation; the view's final clean-up destroys them.
    ProgressWindow* progress_ = nullptr;
    PaneOwnerWindow* paneOwner_ = nullptr;
    // The panes and both panels by slot; slot 0 (the main window) and 11 to 14 stay null.
    std::array<FloatingPane*, kPaneSlotCount> panes_{};

    // Last, so that it goes first: its handlers use the members above.
    std::unique_ptr<ListArea> listArea_;
};
