#pragma once

#include <QWidget>

#include "controllers/Desk.h"
#include "platform/ui/PreTranslateFilter.h"
#include "platform/ui/WindowTimers.h"
#include "shell/ChannelFileCommands.h"
#include "shell/CsvCommands.h"
#include "shell/ListArea.h"
#include "shell/PaneSet.h"
#include "shell/QtDeskServices.h"
#include "shell/QtRigHost.h"
#include "shell/SessionCommands.h"
#include "shell/ViewCommands.h"
#include "shell/ViewEventRouter.h"
#include "shell/ViewWindows.h"

class BandScopeDisplay;
class ProgressWindow;
class QResizeEvent;

// The main form view: the band scope area above the list's tab control, filter row and list
// control, laid out for its size. It puts the program together (the desk with the services and
// windows it is given, the pane set, the list area, the File menu's commands and the command
// table), runs the deferred initialisation and the shutdown, ticks the view timers and, through
// its hub, acts on the private messages and keys of the view and its child controls before they
// are delivered.
class MainView : public QWidget, public PreTranslateHandler
{
    Q_OBJECT
public:
    // Waterfall ticks in batches: two (20 ms) while its rows are drawn, so each batch's lines
    // share a paint, ten (the poll's 100 ms) while they are not and a tick only counts.
    static constexpr int kWaterfallBatchDrawn = 2;
    static constexpr int kWaterfallBatchHidden = 10;

    explicit MainView(QWidget* parent = nullptr);
    ~MainView() override;
    MainView(const MainView&) = delete;
    MainView& operator=(const MainView&) = delete;

    // Start-up: the initial update posts the deferred initialisation, which the hub runs
    // (OnUserInit, once) when the window is up.
    void OnInitialUpdate();
    void OnUserInit();
    bool Initialised() const { return initialised_; }
    // Shutdown, in order: OnDestroy (recorder, progress window, the session), then
    // PostNcDestroy (owner window with its panes, then both panels).
    void OnDestroy();
    void PostNcDestroy();

    // A command from a menu, the toolbar, an accelerator or a pane; no receiver failure leaves
    // here.
    void OnCommand(unsigned id);
    // View "FFT" and "Waterfall": what the band scope area shows.
    void OnViewFft();
    void OnViewWaterFall();
    // The title the main window shows: the document's name, or while connected the receiver,
    // its port and the channel data file.
    QString WindowTitle() const;
    // A receiver lost under a dialog the user has open: the rest of the drop once no dialog,
    // box or operation is running any more.
    void EndLostConnectionAfterDialogs();

    // The receiver object, the lists, the document and the controllers.
    ::Desk& Desk() { return desk_; }
    const ::Desk& Desk() const { return desk_; }
    QtDeskServices& Services() { return services_; }
    const WindowTimers& Timers() const { return timers_; }
    // The panes and both panels, from the deferred initialisation on.
    PaneSet& Panes() { return panes_; }
    const ViewCommands& Commands() const { return commands_; }
    ChannelFileCommands& Files() { return files_; }
    SessionCommands& Session() { return session_; }
    CsvCommands& Csv() { return csv_; }
    // The tab control, the filter row and the list control, with their handlers.
    ListArea& Area() { return area_; }
    ProgressWindow* Progress() const { return progress_; }
    BandScopeDisplay* BandScope() const { return bandScope_; }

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

private:
    void BuildForm();
    // The band scope area on top, the list controls below it, for the present client size.
    void OnSize();
    void LayoutControls();
    void PaceWaterfallTimer();
    // The receiver object took the link for lost inside an operation: once the operation is
    // over (no pump or box on the way, no connect or disconnect), the lost-receiver path runs.
    void OnLinkLost();
    // A pump, a box on the way, a connect or a disconnect: what must end before the drop.
    bool OperationRunning() const;

    // PreTranslateHandler: the hub.
    bool PreTranslateMessage(UiMessage& msg) override;
    HubFocus FocusOf(const QWidget* focus) const;

    // A receiver failure that escaped a handler counts as a failed poll.
    void CountFailedPoll();

    // Each member takes only members built before it; the windows reach the rest when called.
    WindowTimers timers_;
    QtDeskServices services_{*this, timers_};
    QtRigHost host_{services_};
    // The band scope takes the upper half; the list area's controls are placed below it.
    BandScopeDisplay* bandScope_;
    ViewWindows windows_{*this};
    ::Desk desk_{host_, services_, windows_};
    // The desk's parts the view works with.
    RigCore& rig_ = desk_.Rig();
    ViewLists& lists_ = desk_.Lists();
    ChannelDocument& doc_ = desk_.Doc();
    EnvironmentSettings& env_ = desk_.Env();
    ViewState& state_ = desk_.State();
    RunModeController& runModes_ = desk_.RunModes();
    RemoteTuningLink& remoteTuning_ = desk_.RemoteTuning();
    LineInRecorder& recorder_ = desk_.Recorder();
    PollingTimer& polling_ = desk_.Polling();
    ScheduleRunner& schedule_ = desk_.Schedule();
    PaneSet panes_{*this, rig_, lists_, state_, env_, services_};
    ListArea area_{*this, desk_, services_, panes_, *bandScope_};
    ChannelFileCommands files_{desk_, services_, windows_, *this};
    SessionCommands session_{desk_, services_, windows_, panes_, *this};
    CsvCommands csv_{lists_, state_, area_, services_, *this};
    ViewCommands commands_{{.view = *this,
                            .desk = desk_,
                            .panes = panes_,
                            .area = area_,
                            .csv = csv_,
                            .files = files_,
                            .session = session_}};
    ViewEventRouter hub_{
        {.view = *this, .desk = desk_, .panes = panes_, .area = area_, .bandScope = *bandScope_}};
    PreTranslateFilter filter_{this, this};
    bool initialised_ = false;
    bool destroyed_ = false;
    // A loss only the polls met has waited once for the clicks queued behind them.
    bool lossWaitedForClicks_ = false;
    // Created once by the deferred initialisation.
    ProgressWindow* progress_ = nullptr;
};
