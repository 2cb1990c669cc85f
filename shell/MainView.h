#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <set>

#include "controllers/Desk.h"
#include "controllers/ViewState.h"
#include "data/ChannelDocument.h"
#include "data/EnvironmentSettings.h"
#include "data/ViewLists.h"
#include "platform/ui/PreTranslateFilter.h"
#include "platform/ui/WindowTimers.h"
#include "receiver/RigCore.h"
#include "shell/CsvCommands.h"
#include "shell/HubActions.h"
#include "shell/PaneSet.h"
#include "shell/QtDeskServices.h"
#include "shell/QtRigHost.h"
#include "shell/ViewEventRouter.h"
#include "shell/ViewWindows.h"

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
class MainView : public QWidget, public HubActions, public PreTranslateHandler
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

    // The receiver object, the lists, the document and the controllers.
    ::Desk& Desk() { return desk_; }
    // A run mode asked for by the view's messages or commands.
    void SetRunMode(int mode) override { desk_.SetRunMode(mode); }
    // Power menu and File "Select Device".
    void OnPowerOn();
    void OnPowerOff();
    void OnFileSelectDevice();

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
    void OnFileSendSdCloneAfterExit() { desk_.SdClone().OnFileSendSdCloneAfterExit(); }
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
    void SetTimer(int id, int periodMs) { timers_.SetTimer(id, periodMs); }
    void KillTimer(int id) { timers_.KillTimer(id); }
    QtDeskServices& Services() { return services_; }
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

    ViewEventRouter& Hub() { return hub_; }
    ReportListCtrl* List() const { return list_; }
    QTabBar* Tabs() const { return tabs_; }
    QComboBox* FilterCombo() const { return filterCombo_; }
    QLineEdit* FilterEdit() const { return filterEdit_; }
    BandScopeDisplay* Spectrum() const { return spectrum_; }
    ProgressWindow* Progress() const { return progress_; }
    // The panes and both panels, from the deferred initialisation on.
    PaneSet& Panes() { return panes_; }
    // The main window whose close the main panel's close asks for.
    void SetMainWindow(QWidget* frame) { panes_.SetMainWindow(frame); }

    // PreTranslateHandler: the hub.
    bool PreTranslateMessage(UiMessage& msg) override;
    HubFocus FocusOf(const QWidget* focus) const;

    // HubActions.
    bool IsConnected() const override { return rig_.connected; }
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

    // The list 1003, the tab control 1097, the filter edit 1151, the filter combo 1150 and the
    // edit 1152.
    void EnableViewControls(bool enable);
    // Dual band on or off (toolbar "Dual Band", the mode pane's DUAL, the HF panel's close
    // box): shows or hides the HF panel, whose visibility the receiver's dual band follows;
    // "No Power" while disconnected.
    void OnDualBand();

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
    void FillList();
    // The receiver object took the link for lost inside an operation: once the operation is
    // over (no pump, box or dialog on the way), the lost-receiver path runs.
    void OnLinkLost();

    QtRigHost host_;
    WindowTimers timers_;
    QtDeskServices services_{*this, timers_};
    ViewWindows windows_{*this, panes_};
    ::Desk desk_{host_, services_, windows_};
    // The desk's parts the view works with.
    RigCore& rig_ = desk_.Rig();
    ViewLists& lists_ = desk_.Lists();
    ChannelDocument& doc_ = desk_.Doc();
    EnvironmentSettings& env_ = desk_.Env();
    ViewState& state_ = desk_.State();
    RunModeController& runModes_ = desk_.RunModes();
    RemoteTuningLink& pipe_ = desk_.Pipe();
    LineInRecorder& recorder_ = desk_.Recorder();
    PollingTimer& polling_ = desk_.Polling();
    ScheduleRunner& schedule_ = desk_.Schedule();
    PaneSet panes_{*this, rig_, lists_, state_, env_, services_};
    ViewEventRouter hub_;
    PreTranslateFilter filter_;
    CsvCommands csv_{*this};
    bool initialised_ = false;
    bool destroyed_ = false;
    bool consoleFlag_ = false;

    QTabBar* tabs_ = nullptr;
    ReportListCtrl* list_ = nullptr;
    QComboBox* filterCombo_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    QLineEdit* columnLabel_ = nullptr;
    BandScopeDisplay* spectrum_ = nullptr;

    // Created once by the deferred initialisation.
    ProgressWindow* progress_ = nullptr;

    // Last, so that it goes first: its handlers use the members above.
    std::unique_ptr<ListArea> listArea_;
};
