#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <set>

#include "data/ChannelDocument.h"
#include "data/EnvironmentSettings.h"
#include "data/ViewLists.h"
#include "platform/ui/PreTranslateFilter.h"
#include "platform/ui/QtRigHost.h"
#include "platform/ui/WindowTimers.h"
#include "receiver/RigCore.h"
#include "shell/CViewHub.h"
#include "shell/HubActions.h"
#include "shell/ViewState.h"

class CCtrlADlg;
class CCtrlBDlg;
class CCtrlCDlg;
class CCtrlDDlg;
class CCtrlE;
class CCtrlGDL;
class CCtrlPannelDlg;
class CCtrlPannelHFDlg;
class CGhostDlg;
class CProgDL;
class CQueDL;
class CSMeterDlg;
class PostedMessage;
class QComboBox;
class QLineEdit;
class QTabBar;
class ReportListCtrl;

// The main form view. It owns the receiver object, the lists, the document and environment
// settings and, from the deferred initialisation on, the progress window, the panes' owner
// window, both frequency panels and the panes. Its hub acts on the private messages and keys
// of the view and its child controls before they are delivered.
class CrxdeskView : public QWidget, public HubActions, public PreTranslateHandler
{
    Q_OBJECT
public:
    static constexpr int kFormId = 101;
    static constexpr int kShutdownPauseMs = 3000;
    static inline const char* const kTabCaptions[kTabCount] = {
        "Memory",         "Memory Group", "Memory Bank Title", "Search Bank", "Search Pass",
        "Search Group",   "Log",          "Database",          "Schedule",    "Recording",
        "Antenna Setting"};

    explicit CrxdeskView(QWidget* parent = nullptr);
    ~CrxdeskView() override;
    CrxdeskView(const CrxdeskView&) = delete;
    CrxdeskView& operator=(const CrxdeskView&) = delete;

    // Start-up: the initial update posts the deferred initialisation, which runs from the hub.
    void OnInitialUpdate();
    void OnUserInit() override;
    bool Initialised() const { return initialised_; }

    // Run modes and the connection come with their own parts; until then nothing changes.
    virtual void SetRunMode(int mode) override;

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
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();

    // View timers.
    void SetTimer(int id, int periodMs) { timers_.SetTimer(id, periodMs); }
    void KillTimer(int id) { timers_.KillTimer(id); }
    const WindowTimers& Timers() const { return timers_; }

    // The list shown under a tab (tab 10 shows LIST_ANTENNA).
    static int ListOfTab(int tab) { return tab == kTabCount - 1 ? LIST_ANTENNA : tab; }
    void SelectList(int list);

    // The title the main window shows.
    QString DocumentTitle() const;

    RigCore& Rig() { return rig_; }
    ViewLists& Lists() { return lists_; }
    ChannelDocument& Doc() { return doc_; }
    EnvironmentSettings& Env() { return env_; }
    ViewState& State() { return state_; }
    CViewHub& Hub() { return hub_; }
    ReportListCtrl* List() const { return list_; }
    QTabBar* Tabs() const { return tabs_; }
    QComboBox* FilterCombo() const { return filterCombo_; }
    QLineEdit* FilterEdit() const { return filterEdit_; }
    QWidget* SpectrumArea() const { return spectrum_; }
    CProgDL* Progress() const { return progress_; }
    CGhostDlg* Ghost() const { return ghost_; }
    CCtrlPannelDlg* MainPanel() const { return mainPanel_; }
    CCtrlPannelHFDlg* HfPanel() const { return hfPanel_; }
    CCtrlADlg* ModePane() const { return modePane_; }
    CCtrlBDlg* AfRfSqlPane() const { return afRfSqlPane_; }
    CCtrlCDlg* FftPane() const { return fftPane_; }
    CCtrlDDlg* OptionPane() const { return optionPane_; }
    CCtrlE* KeypadPane() const { return keypadPane_; }
    CQueDL* SdCardPane() const { return sdCardPane_; }
    CCtrlGDL* IqPane() const { return iqPane_; }
    CSMeterDlg* SMeter() const { return sMeter_; }
    // The panes and panels by slot (null for slots without a window).
    QWidget* PaneWindow(int slot) const;

    // The main window whose close the main panel's close asks for.
    void SetMainWindow(QWidget* frame) { mainWindow_ = frame; }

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
    void OnMouseWheel(Qt::KeyboardModifiers modifiers, int delta, const QPoint& globalPos) override;
    void OnMemoryDelete() override;
    void OnSearchBankDelete() override;
    void DeleteSelectedSearchPass() override;
    void DeleteSelectedLog() override;
    void OnRecordingDelete() override;
    void PostKeyToMainPanel(const UiMessage& key) override;
    void PostToView(unsigned message) override;
    void PollPipe() override;
    void CountFailedPoll() override;

signals:
    // The document's name or modified state may have changed.
    void TitleChanged();

protected:
    bool event(QEvent* event) override;
    // The view timers' ticks; no receiver failure leaves here.
    void OnTimer(int id);
    virtual void TimerTick(int id);

private:
    void BuildForm();
    void CreateWindows();
    void LinkPanes();
    void FillList();
    void OnTabChanged(int tab);

    QtRigHost host_;
    RigCore rig_;
    ViewLists lists_;
    ChannelDocument doc_;
    EnvironmentSettings env_;
    ViewState state_;
    CViewHub hub_;
    PreTranslateFilter filter_;
    WindowTimers timers_;
    bool initialised_ = false;
    bool destroyed_ = false;
    bool consoleFlag_ = false;

    QTabBar* tabs_ = nullptr;
    ReportListCtrl* list_ = nullptr;
    QComboBox* filterCombo_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    QLineEdit* columnLabel_ = nullptr;
    QWidget* spectrum_ = nullptr;
    QWidget* mainWindow_ = nullptr;

    // Created once by the deferred initialisation; the view's final clean-up destroys them.
    CProgDL* progress_ = nullptr;
    CGhostDlg* ghost_ = nullptr;
    CCtrlPannelDlg* mainPanel_ = nullptr;
    CCtrlPannelHFDlg* hfPanel_ = nullptr;
    CCtrlADlg* modePane_ = nullptr;
    CCtrlBDlg* afRfSqlPane_ = nullptr;
    CCtrlCDlg* fftPane_ = nullptr;
    CCtrlDDlg* optionPane_ = nullptr;
    CCtrlE* keypadPane_ = nullptr;
    CQueDL* sdCardPane_ = nullptr;
    CCtrlGDL* iqPane_ = nullptr;
    CSMeterDlg* sMeter_ = nullptr;
};
