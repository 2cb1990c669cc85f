/*
 * Builds the frame around the view: menus, toolbar, accelerators and status bar, whose actions
 * carry a numeric command id and meet in OnCommand. There the frame runs the few commands it
 * handles itself and passes the rest to the view, then sets ticks and enabled states again. The
 * actions are kept in actions_ under their id, where one id can stand for a menu item, a toolbar
 * button and an accelerator at once, so updates go over the entries rather than a single action.
 * In the other direction the view's signals refresh the title, the recent files, the receiver
 * buttons and the link status. Closing the window drives the shutdown: it waits for a running
 * operation, asks about unsaved changes, takes the view down and then quits the application.
 */
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "controllers/CommandIds.h"
#include "controllers/DeskServices.h"
#include "controllers/ViewMessages.h"
#include "controllers/WindowArrangement.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/PostedMessage.h"
#include "shell/AppIcon.h"
#include "shell/DeskApplication.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/ToolbarIcons.h"

// The menus, toolbar and status bar must be built before the first updates below, which go over
// actions_ and use the widgets those steps create. The view's signals are connected after them for
// the same reason: their handlers touch the recent files menu and the link label.
MainWindow::MainWindow(MainView* view) : view_(view)
{
    setCentralWidget(view_);
    view_->Panes().SetMainWindow(this);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW);
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN);
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE);
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY);
    AddAccelerator(QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY);
    ConnectGuarded(view_, &MainView::TitleChanged, this, [this] {
        UpdateTitle();
        RefreshRecentFiles();
        UpdateCommandUi(); // the Power ticks follow the connection
    });
    // This signal comes after each poll tick as well as after commands, so it refreshes just the
    // two receiver buttons and not the whole command state.
    ConnectGuarded(view_, &MainView::ReceiverStateChanged, this,
                   &MainWindow::UpdateReceiverButtons);
    ConnectGuarded(view_, &MainView::LinkStatusChanged, this, &MainWindow::ShowLinkStatus);
    UpdateCommandUi();
    UpdateTitle();
    setWindowIcon(AppIcon::Icon());
    resize(WindowArrangement::kMainWindowSize.width, WindowArrangement::kMainWindowSize.height);
    // The starting point for changeEvent, which finds a minimise or restore by comparing the new
    // state with this one.
    lastState_ = windowState();
}

// Returns the action so that callers can make it checkable or give it a shortcut. Text after a tab
// in the caption is only drawn beside the item; it binds no key. The connection is to triggered,
// which setChecked does not emit, so setting a tick from code never runs the command.
QAction* MainWindow::AddCommand(QMenu* menu, unsigned id, const QString& text)
{
    auto* action = menu->addAction(text);
    action->setData(id);
    ConnectGuarded(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    actions_.emplace(id, action);
    return action;
}

// The action sits in no menu, so it has to be added to the window itself for its shortcut to work.
// It also goes into actions_, so UpdateCommandUi enables and disables the key along with the menu
// item of the same id; a disabled action's shortcut does not fire.
void MainWindow::AddAccelerator(const QKeySequence& key, unsigned id)
{
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setData(id);
    ConnectGuarded(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    addAction(action);
    actions_.emplace(id, action);
}

// Null for an id that has no action. Where several actions share the id this gives just one of
// them, so code that must change them all walks equal_range instead.
QAction* MainWindow::Action(unsigned id) const
{
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(file, ID_FILE_NEW, QStringLiteral("&New\tCtrl+F"));
    AddCommand(file, ID_FILE_OPEN, QStringLiteral("&Open...\tCtrl+O"));
    AddCommand(file, ID_FILE_SAVE, QStringLiteral("&Save\tCtrl+S"));
    AddCommand(file, ID_FILE_SAVE_AS, QStringLiteral("Save &As..."));
    file->addSeparator();
    AddCommand(file, ID_FILE_SELECT_DEVICE, QStringLiteral("Select Device"));
    file->addSeparator();
    AddCommand(file, ID_FILE_EXPORT_DATABASE, QStringLiteral("Export Database(csv)"));
    AddCommand(file, ID_FILE_IMPORT_DATABASE, QStringLiteral("Import Database(csv)"));
    AddCommand(file, ID_FILE_EXPORT_MEMORY, QStringLiteral("Export Memory(csv)"));
    AddCommand(file, ID_FILE_IMPORT_MEMORY, QStringLiteral("Import Memory(csv)"));
    AddCommand(file, ID_FILE_EXPORT_LOG, QStringLiteral("Export Log(csv)"));
    AddCommand(file, ID_FILE_IMPORT_LOG, QStringLiteral("Import Log(csv)"));
    file->addSeparator();
    AddCommand(file, ID_FILE_SD_CARD, QStringLiteral("SD Card"));
    AddCommand(file, ID_FILE_SEND_MEMORY_AFTER_EXIT, QStringLiteral("Send Memory After Exit"));
    AddCommand(file, ID_FILE_SEND_BACKUP_AFTER_EXIT, QStringLiteral("Send Backup File After Exit"));
    AddCommand(file, ID_FILE_SEND_SD_CLONE_AFTER_EXIT,
               QStringLiteral("Send Clone File on SD Card After Exit"));
    file->addSeparator();
    // Filled by RefreshRecentFiles, not here. Its entries stay out of actions_, so UpdateCommandUi
    // leaves them alone.
    recentMenu_ = file->addMenu(QStringLiteral("Recent File"));
    file->addSeparator();
    AddCommand(file, ID_FILE_CLOSE, QStringLiteral("E&xit"));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    AddCommand(view, ID_VIEW_TOOLBAR, QStringLiteral("&Toolbar"))->setCheckable(true);
    AddCommand(view, ID_VIEW_STATUS_BAR, QStringLiteral("&Status Bar"))->setCheckable(true);
    view->addSeparator();
    AddCommand(view, ID_EDIT_COPY, QStringLiteral("&Copy\tCtrl+C"));
    view->addSeparator();
    AddCommand(view, ID_WINDOW_FFT, QStringLiteral("FFT"))->setCheckable(true);
    AddCommand(view, ID_WINDOW_WATERFALL, QStringLiteral("Waterfall"))->setCheckable(true);

    QMenu* power = menuBar()->addMenu(QStringLiteral("&Power"));
    AddCommand(power, ID_POWER_ON, QStringLiteral("Power On"))->setCheckable(true);
    AddCommand(power, ID_POWER_OFF, QStringLiteral("Power Off"))->setCheckable(true);

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    AddCommand(window, ID_WINDOW_SMETER, QStringLiteral("S Meter"))->setCheckable(true);
    AddCommand(window, ID_WINDOW_CTRL_MODE, QStringLiteral("Mode etc."))->setCheckable(true);
    AddCommand(window, ID_WINDOW_CTRL_AF_RF_SQL, QStringLiteral("AF, RF, SQL control"))
        ->setCheckable(true);
    AddCommand(window, ID_WINDOW_CTRL_FFT, QStringLiteral("FFT Control"))->setCheckable(true);
    AddCommand(window, ID_WINDOW_CTRL_OPTION, QStringLiteral("Option Setting"))->setCheckable(true);
    AddCommand(window, ID_WINDOW_KEYPAD, QStringLiteral("Frequency Pane"))->setCheckable(true);
    AddCommand(window, ID_WINDOW_IQ_PANE, QStringLiteral("IQ Recording"))->setCheckable(true);
    window->addSeparator();
    AddCommand(window, ID_WINDOW_GATHER, QStringLiteral("Gather Window"));
    AddCommand(window, ID_WINDOW_DEFAULT_SIZE, QStringLiteral("Default Window Size"));

    QMenu* setting = menuBar()->addMenu(QStringLiteral("&Setting"));
    AddCommand(setting, ID_SETTING_OPTION, QStringLiteral("Option"));
    AddCommand(setting, ID_SETTING_LINE_IN, QStringLiteral("Line in Devices"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* helpContents = AddCommand(help, ID_HELP_CONTENTS, QStringLiteral("Help"));
    // F1 from any of the program's windows: the panels and panes are windows of their own.
    helpContents->setShortcut(QKeySequence(Qt::Key_F1));
    helpContents->setShortcutContext(Qt::ApplicationShortcut);
    AddCommand(help, ID_APP_ABOUT, QStringLiteral("&About Rxdesk..."));

    for (QMenu* menu : {file, view, power, window, setting, help}) {
        // States are worked out again each time a menu opens, since panes and bars can change
        // without a command. It also corrects the ticks set in the constructor, where the bars are
        // not visible yet because the window has not been shown.
        ConnectGuarded(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandUi);
    }
}

void MainWindow::BuildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("Toolbar"));
    toolBar_->setObjectName(QString::number(kToolbarId));
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setMovable(false);
    // Every id in kToolbarButtons other than the separator needs an entry here: the at() below
    // throws std::out_of_range for one that is missing.
    static const std::map<unsigned, const char*> tips = {
        {ID_FILE_SAVE, "Save"},
        {ID_WINDOW_SMETER, "S Meter"},
        {ID_WINDOW_CTRL_MODE, "Mode etc."},
        {ID_WINDOW_CTRL_AF_RF_SQL, "AF, RF, SQL control"},
        {ID_WINDOW_CTRL_FFT, "FFT Control"},
        {ID_WINDOW_CTRL_OPTION, "Option Setting"},
        {ID_WINDOW_KEYPAD, "Frequency Pane"},
        {ID_OFFSET, "Offset"},
        {ID_DUAL_BAND, "Dual Band"},
        {ID_WINDOW_FFT, "FFT"},
        {ID_WINDOW_WATERFALL, "Waterfall"},
        {ID_APP_ABOUT, "About"},
    };
    for (unsigned id : kToolbarButtons) {
        if (id == kToolbarSeparator) {
            toolBar_->addSeparator();
            continue;
        }
        auto* action =
            toolBar_->addAction(ToolbarIcons::ForCommand(id), QString::fromUtf8(tips.at(id)));
        action->setData(id);
        // The pane buttons, such as S Meter, stay plain push buttons; UpdateCommandUi skips their
        // ticks because they are not checkable, while the menu items with the same ids show them.
        action->setCheckable(id == ID_OFFSET || id == ID_DUAL_BAND || id == ID_WINDOW_FFT ||
                             id == ID_WINDOW_WATERFALL);
        ConnectGuarded(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        actions_.emplace(id, action);
    }
}

namespace {

// Same order as the on array in UpdateLockIndicators, and indexed by position in lockLabels_, so
// there must be a text here for each label.
constexpr const char* kLockTexts[] = {"CAP", "NUM", "SCRL"};

} // namespace

void MainWindow::BuildStatusBar()
{
    // A widget of the bar, not a message: a menu's hover tips would wipe a message away.
    linkStatus_ = new QLabel(statusBar());
    linkStatus_->setObjectName(QStringLiteral("linkStatus"));
    linkStatus_->hide();
    // A normal widget of the bar, which Qt hides for as long as a message such as "Ready" is
    // showing. ShowLinkStatus relies on this to switch between the two.
    statusBar()->addWidget(linkStatus_, 1);
    statusBar()->showMessage(QStringLiteral("Ready"));
    for (std::size_t i = 0; i < lockLabels_.size(); ++i) {
        auto* label = new QLabel(statusBar());
        const QString text = QString::fromUtf8(kLockTexts[i]);
        // As wide as its text when on, so the others do not move when it goes off.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 4);
        label->setAlignment(Qt::AlignCenter);
        statusBar()->addPermanentWidget(label);
        lockLabels_[i] = label;
    }
    // A lock key pressed in any window of the program, or elsewhere while the program was in
    // the background, shows at once.
    qApp->installEventFilter(this);
    UpdateLockIndicators();
}

void MainWindow::UpdateLockIndicators()
{
    // No lock key source, or one that cannot tell, gives no state, and then the labels are all
    // hidden. With a state they all stay visible and a key that is off has empty text: caps on
    // with num and scroll off gives "CAP", "", "".
    const std::optional<LockKeyState> state = lockKeys_ ? lockKeys_() : std::nullopt;
    const bool on[] = {state && state->caps, state && state->num, state && state->scroll};
    for (std::size_t i = 0; i < lockLabels_.size(); ++i) {
        lockLabels_[i]->setVisible(state.has_value());
        lockLabels_[i]->setText(on[i] ? QString::fromUtf8(kLockTexts[i]) : QString());
    }
}

// Installed on the application, so it sees the events of every object in it. It only watches: the
// event goes on through the base class and is not consumed. One key press can pass here several
// times on its way through the widgets, which just sets the same labels again.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
            UpdateLockIndicators();
            break;
        default:
            break;
        }
        break;
    case QEvent::ApplicationActivate:
        UpdateLockIndicators();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowLinkStatus(const QString& text)
{
    linkStatus_->setText(text);
    linkStatus_->setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("Ready"));
    } else {
        // The message has to go, or it would keep the link label covered.
        statusBar()->clearMessage();
    }
}

// The ids OnCommand carries out itself. The two lists must agree: an id missing here is disabled
// by UpdateCommandUi unless the view handles it, and one listed only here would be enabled and
// passed on to the view.
bool MainWindow::FrameHandles(unsigned id) const
{
    switch (id) {
    case ID_FILE_CLOSE:
    case ID_APP_ABOUT:
    case ID_HELP_CONTENTS:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
        return true;
    default:
        return false;
    }
}

void MainWindow::UpdateCommandUi()
{
    for (const auto& [id, action] : actions_) {
        action->setEnabled(FrameHandles(id) || view_->Commands().Handles(id));
    }
    for (auto [it, end] = actions_.equal_range(ID_VIEW_TOOLBAR); it != end; ++it) {
        it->second->setChecked(toolBar_ != nullptr && toolBar_->isVisible());
    }
    for (auto [it, end] = actions_.equal_range(ID_VIEW_STATUS_BAR); it != end; ++it) {
        it->second->setChecked(statusBar()->isVisible());
    }
    // The Power menu ticks the connection, the Window menu the panes that are shown, the View
    // menu what the band scope shows.
    for (const auto& [id, action] : actions_) {
        // No value means the view has no say on this id's tick, so the action keeps the one it
        // has.
        const std::optional<bool> tick = view_->Commands().Ticked(id);
        if (tick && action->isCheckable()) {
            action->setChecked(*tick);
        }
    }
    // Last, so that the Offset and Dual Band buttons end up showing the receiver's own state.
    UpdateReceiverButtons();
}

void MainWindow::UpdateReceiverButtons()
{
    const RigCore& rig = view_->Desk().Rig();
    for (auto [it, end] = actions_.equal_range(ID_OFFSET); it != end; ++it) {
        it->second->setChecked(rig.State().status.offsetBand);
    }
    for (auto [it, end] = actions_.equal_range(ID_DUAL_BAND); it != end; ++it) {
        it->second->setChecked(rig.State().status.dualBand);
    }
}

void MainWindow::UpdateTitle()
{
    setWindowTitle(view_->WindowTitle());
}

// Runs on each title change, which is how a newly opened or saved file gets into the list; an
// untitled document has no file to add. The menu is then rebuilt from scratch.
void MainWindow::RefreshRecentFiles()
{
    DeskApplication* app = DeskApplication::Instance();
    if (app == nullptr || recentMenu_ == nullptr) {
        return;
    }
    if (!view_->Desk().Doc().untitled) {
        app->AddToRecentFileList(QString::fromStdString(view_->Desk().Doc().channelFilePath));
    }
    recentMenu_->clear();
    const QStringList files = app->RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        // The number is the mnemonic: the first entry, for a file named a.dat, reads "&1 a.dat".
        // Only the file name is shown, so the handler captures the full path.
        auto* action = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
        action->setData(ID_FILE_MRU_FILE1 + static_cast<unsigned>(i));
        const QString path = files[i];
        // Queued: the menu is rebuilt when the file has opened.
        ConnectGuarded(
            action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); },
            Qt::QueuedConnection);
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void MainWindow::OpenRecentFile(const QString& path)
{
    // Checked at the click, because the file may have been moved or deleted since the menu was
    // built.
    if (!QFileInfo::exists(path)) {
        view_->Services().MessageBox(path.toStdString() +
                                     " does not exist. It is taken off the recent files.");
        if (DeskApplication* app = DeskApplication::Instance()) {
            app->RemoveFromRecentFileList(path);
        }
        RefreshRecentFiles();
        return;
    }
    view_->Files().OnOpenRecentFile(path);
}

// CommandIssued goes out before the command runs, so listeners hear of it even when the command
// closes the window.
void MainWindow::OnCommand(unsigned id)
{
    emit CommandIssued(id);
    switch (id) {
    case ID_FILE_CLOSE:
        // Exit asks what closing the window asks: unsaved changes are never dropped unasked.
        close();
        return;
    case ID_APP_ABOUT:
        if (DeskApplication::Instance() != nullptr) {
            DeskApplication::Instance()->OnAppAbout(this);
        }
        return;
    case ID_HELP_CONTENTS:
        if (DeskApplication::Instance() != nullptr) {
            DeskApplication::Instance()->ShowHelp();
        }
        return;
    case ID_VIEW_TOOLBAR:
        // Goes by what is really visible, not by the action's tick, which Qt has already flipped
        // when a checkable item was clicked.
        toolBar_->setVisible(!toolBar_->isVisible());
        UpdateCommandUi();
        return;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(!statusBar()->isVisible());
        UpdateCommandUi();
        return;
    default:
        view_->OnCommand(id);
        // Clicking a checkable item flips its tick whether or not the command took effect; this
        // puts the ticks back to the real state, for example when Power On did not connect.
        UpdateCommandUi();
        return;
    }
}

// The closing_ test has to stay ahead of the busy test: the shutdown pumps messages itself, and a
// second close would otherwise arm a deferred one. An ignored event leaves the window open.
void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close that arrives while the shutdown pumps messages is not a second shutdown.
    if (closing_) {
        event->ignore();
        return;
    }
    // A close that a long operation's pump delivers (during a connect, a scan-list write or a
    // disconnect) waits until that operation is over: the shutdown's own exchange with the
    // receiver must never run inside another one.
    if (MessagePump::Active() || view_->Desk().RunModes().Busy()) {
        event->ignore();
        // One retry is pending at a time, so three clicks on the close box during a connect arm
        // one timer.
        if (!closeDeferred_) {
            closeDeferred_ = true;
            QTimer::singleShot(kDeferredCloseMs, this, [this] {
                // Cleared before close(), which comes back through closeEvent and must be able to
                // arm the timer again if the operation is still running.
                closeDeferred_ = false;
                close();
            });
        }
        return;
    }
    // The close box and a termination signal take no focus from the in-place editor: its edit
    // ends here, so that what was typed is in the lists the save question asks about.
    view_->Area().EndInPlaceEdit();
    // False keeps the window open with nothing torn down, and the next close asks again.
    if (!view_->Files().SaveModified()) {
        event->ignore();
        return;
    }
    closing_ = true;
    // The order matters: OnDestroy ends the recording and the receiver session, and only then does
    // PostNcDestroy destroy the panes.
    view_->OnDestroy();
    view_->PostNcDestroy();
    event->accept();
    // Queued, so that this handler returns and the window finishes closing before the event loop
    // is told to end.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    const Qt::WindowStates now = windowState();
    // Only a change into or out of the minimised state posts a message. Normal to minimised posts
    // 1 and back to normal posts 0; normal to maximised posts nothing, and neither does coming
    // back from minimised to maximised.
    const bool minimisedNow = now & Qt::WindowMinimized;
    const bool minimisedBefore = lastState_ & Qt::WindowMinimized;
    lastState_ = now;
    if (minimisedNow && !minimisedBefore) {
        PostedMessage::Post(view_, UM_MAIN_MINIMIZED, 1);
    } else if (!minimisedNow && minimisedBefore && !(now & Qt::WindowMaximized)) {
        PostedMessage::Post(view_, UM_MAIN_MINIMIZED, 0);
    }
}
