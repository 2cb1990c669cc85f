/*
 * Runs the life of the control panes and the two frequency panels, from creation and linking
 * through placing, scaling and showing to destruction. Saved places, scales and visibility flags
 * live in the shared settings, env_, which the panes write to as well. To arrange windows,
 * Arrangement measures them, the WindowArrangement it returns computes the places, and MoveWindows
 * applies and stores those. The main window is set first, then Create builds the rest; after
 * Destroy the pane lookups give null again.
 */
#include "shell/PaneSet.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

#include "controllers/DeskServices.h"
#include "data/ViewLists.h"
#include "panes/AfBalanceDialog.h"
#include "panes/AfRfSqlPane.h"
#include "panes/BandScopeControlPane.h"
#include "panes/HfPanel.h"
#include "panes/IqRecordingPane.h"
#include "panes/KeypadPane.h"
#include "panes/MainPanel.h"
#include "panes/ModePane.h"
#include "panes/OptionPane.h"
#include "panes/SMeterPane.h"
#include "panes/SdCardPane.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigCore.h"
#include "shell/PaneOwnerWindow.h"

namespace {

// The control panes that carry a scale of their own.
constexpr int kScaledPanes[] = {SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION,
                                SLOT_KEYPAD};

} // namespace

PaneSet::PaneSet(QWidget& view, RigCore& rig, ViewLists& lists, ViewState& state,
                 EnvironmentSettings& env, DeskServices& services)
    : view_(view), rig_(rig), lists_(lists), state_(state), env_(env), services_(services)
{
}

PaneSet::~PaneSet()
{
    Destroy();
}

// SetMainWindow comes first, because Link hands the main window to the main panel once. The two
// panels get no owner, so Destroy has to delete them itself.
void PaneSet::Create()
{
    // The owner window stays hidden: on Linux its panes are windows of their own either way.
    owner_ = new PaneOwnerWindow();
    owner_->move(0, 0);
    panes_[SLOT_MAIN_PANEL] = new MainPanel();
    panes_[SLOT_HF_PANEL] = new HfPanel();
    panes_[SLOT_MODE] = new ModePane(owner_);
    panes_[SLOT_AF_RF_SQL] = new AfRfSqlPane(owner_);
    panes_[SLOT_BAND_SCOPE_CONTROL] = new BandScopeControlPane(owner_);
    panes_[SLOT_OPTION] = new OptionPane(owner_);
    panes_[SLOT_KEYPAD] = new KeypadPane(owner_);
    panes_[SLOT_SD_CARD] = new SdCardPane(owner_);
    panes_[SLOT_IQ] = new IqRecordingPane(owner_);
    panes_[SLOT_SMETER] = new SMeterPane(owner_);
    Link();
}

void PaneSet::Link()
{
    // Each pane gets its context before any Init call below, so its setup can already reach the
    // settings and the other panes. Slots without a pane are null and skipped.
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
    Pane<BandScopeControlPane>()->InitPane();
}

void PaneSet::Destroy()
{
    // Deleting the owner deletes its child panes, so their entries in panes_ must not be deleted
    // again. The two panels are taken out first, and the array is cleared before they go, so a
    // lookup during their destruction gives null. Deleting null does nothing, which lets the
    // destructor call this after an explicit Destroy.
    delete owner_;
    owner_ = nullptr;
    FloatingPane* mainPanel = panes_[SLOT_MAIN_PANEL];
    FloatingPane* hfPanel = panes_[SLOT_HF_PANEL];
    panes_.fill(nullptr);
    delete mainPanel;
    delete hfPanel;
}

void PaneSet::OpenAfBalance()
{
    AfBalanceDialog dialog(&rig_, Tables());
    dialog.exec();
}

QWidget* PaneSet::PaneWindow(int slot) const
{
    if (slot == SLOT_MAIN_WINDOW) {
        return mainWindow_;
    }
    if (slot < 0 || slot >= kPaneSlotCount) {
        return nullptr;
    }
    return panes_[static_cast<std::size_t>(slot)];
}

bool PaneSet::DrawsSomething(int slot) const
{
    const FloatingPane* pane = slot > SLOT_MAIN_WINDOW && slot < kPaneSlotCount
                                   ? panes_[static_cast<std::size_t>(slot)]
                                   : nullptr;
    return pane != nullptr && pane->DrawsSomething();
}

void PaneSet::PostCommand(unsigned id)
{
    PostedMessage::PostCommand(&view_, id);
}

void PaneSet::RunCommand(unsigned id)
{
    // Calling an empty std::function would throw, so a command is dropped while no handler is set.
    if (runCommand) {
        runCommand(id);
    }
}

void PaneSet::PostToView(unsigned message, WParam wParam)
{
    PostedMessage::Post(&view_, message, wParam);
}

void PaneSet::PostToPane(int slot, unsigned message, WParam wParam)
{
    if (QWidget* window = PaneWindow(slot)) {
        PostedMessage::Post(window, message, wParam);
    }
}

DataTable* const* PaneSet::Tables() const
{
    return lists_.listTables.data();
}

WorkArea PaneSet::DesktopWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height(), area.left(), area.top()};
}

WindowArrangement::WindowSize PaneSet::OuterSize(const QWidget& window) const
{
    const auto size = [](QSize s) { return WindowArrangement::WindowSize{s.width(), s.height()}; };
    WindowArrangement::WindowSize mainFrameExtra{};
    if (mainWindow_ != nullptr) {
        // Frame size less client size: a frame of 816 x 639 round a client of 800 x 600 gives 16 x
        // 39.
        mainFrameExtra = size(mainWindow_->frameGeometry().size() - mainWindow_->size());
    }
    return WindowArrangement::OuterSize(size(window.size()), size(window.frameGeometry().size()),
                                        mainFrameExtra);
}

// A snapshot: sizes and flags are read now, so a resize or a new scale must come before this call.
// The title bar's height is the client's top less the frame's, so 130 and 100 give 30.
WindowArrangement PaneSet::Arrangement() const
{
    WindowArrangement::Sizes sizes{};
    for (int slot = 0; slot < kPaneSlotCount; ++slot) {
        if (const QWidget* window = PaneWindow(slot)) {
            sizes[static_cast<std::size_t>(slot)] = OuterSize(*window);
        }
    }
    // Every window's title bar is taken to be as high as the main window's.
    const int titleBar = mainWindow_ != nullptr
                             ? mainWindow_->geometry().top() - mainWindow_->frameGeometry().top()
                             : 0;
    return WindowArrangement(DesktopWorkArea(), env_.paneVisible, sizes, titleBar);
}

void PaneSet::MoveWindows(const WindowArrangement::Positions& places)
{
    // Hidden windows move too, so they show at their new places.
    for (const int slot : WindowArrangement::kMoveOrder) {
        if (QWidget* window = PaneWindow(slot)) {
            const PanePosition place = places[static_cast<std::size_t>(slot)];
            // For a window, move places the frame's corner rather than the client's, which fits
            // the outer sizes the places were computed from.
            window->move(place.x, place.y);
        }
    }
    // The panes record where they are while they move; the computed places are what count.
    env_.panePosition = places;
}

void PaneSet::Gather()
{
    Arrange(false);
}

void PaneSet::ArrangeFirstStart()
{
    Arrange(true);
}

void PaneSet::Arrange(bool firstStart)
{
    // A copy, because the moving panes write to env_.panePosition; passing that array itself would
    // let them alter places still to be applied.
    WindowArrangement::Positions places = env_.panePosition;
    Arrangement().Arrange(places, firstStart,
                          [this](int outerHeight) { return ResizeMainWindow(outerHeight); });
    MoveWindows(places);
}

// Takes the excess off the client's height: outer 700, client 660 and a request for 600 give 660 -
// (700 - 600) = 560. The result is measured again, since resize keeps to the window's minimum and
// maximum size. Needs a main window.
int PaneSet::ResizeMainWindow(int outerHeight)
{
    const int outer = mainWindow_->frameGeometry().height();
    mainWindow_->resize(mainWindow_->width(), mainWindow_->height() - (outer - outerHeight));
    return OuterSize(*mainWindow_).height;
}

void PaneSet::DefaultSizes()
{
    env_.paneScale.fill(PaneScale{1.0, 1.0});
    for (const int slot : kScaledPanes) {
        if (auto* pane = qobject_cast<FloatingPane*>(PaneWindow(slot))) {
            pane->SetCurrentScale(1.0, 1.0);
            pane->SetScale(1.0, 1.0);
        }
    }
}

void PaneSet::ShowAll()
{
    for (const int slot : {SLOT_MAIN_PANEL, SLOT_HF_PANEL, SLOT_MODE, SLOT_AF_RF_SQL,
                           SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION, SLOT_SMETER, SLOT_KEYPAD}) {
        QWidget* window = PaneWindow(slot);
        if (window != nullptr && DrawsSomething(slot)) {
            window->show();
        }
    }
}

// The flag decides, not the window's real visibility: 1 hides and becomes 0, any other value shows
// and becomes 1. The slot also indexes paneVisible, so it must be in range. While disconnected
// nothing changes.
void PaneSet::Toggle(int slot)
{
    if (!rig_.State().link.connected) {
        services_.MessageBox("No Power", MB_OK);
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

bool PaneSet::Shown(int slot) const
{
    return env_.paneVisible[static_cast<std::size_t>(slot)] == 1;
}

void PaneSet::ShowHfPanel(bool show)
{
    if (HfPanel* panel = Pane<HfPanel>(); panel != nullptr) {
        if (show) {
            panel->show();
        } else {
            panel->hide();
        }
    }
    env_.paneVisible[SLOT_HF_PANEL] = show ? 1 : 0;
}

// Works in two passes: first the saved places, sizes and scales are applied one window at a time,
// then the arrangement corrects the places using the sizes that result.
void PaneSet::RestorePlaces()
{
    for (const int slot :
         {SLOT_MAIN_WINDOW, SLOT_MAIN_PANEL, SLOT_HF_PANEL, SLOT_MODE, SLOT_AF_RF_SQL,
          SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION, SLOT_SMETER, SLOT_KEYPAD, SLOT_SD_CARD, SLOT_IQ}) {
        QWidget* window = PaneWindow(slot);
        if (window == nullptr) {
            continue;
        }
        const PanePosition place = env_.panePosition[static_cast<std::size_t>(slot)];
        if (slot == SLOT_MAIN_WINDOW) {
            if (const auto size =
                    WindowArrangement::MainWindowClientSize(env_.paneScale[SLOT_MAIN_WINDOW])) {
                window->resize(size->width, size->height);
            }
        }
        window->move(place.x, place.y);
        if (auto* pane = qobject_cast<FloatingPane*>(window);
            pane != nullptr && std::ranges::find(kScaledPanes, slot) != std::end(kScaledPanes)) {
            const PaneScale scale = env_.paneScale[static_cast<std::size_t>(slot)];
            pane->SetScale(scale.sx, scale.sy);
        }
    }
    // The sizes are known only now, after the scales.
    WindowArrangement::Positions places = env_.panePosition;
    // Restore may shorten the main window through the callback, which needs that window to exist;
    // without one the places are only moved onto the area.
    if (mainWindow_ != nullptr) {
        Arrangement().Restore(places,
                              [this](int outerHeight) { return ResizeMainWindow(outerHeight); });
    } else {
        Arrangement().MoveOntoArea(places);
    }
    MoveWindows(places);
}

// Has to run before Destroy, since missing panes are skipped and their scales and folder would
// keep the older values. Pane places are not collected here: the panes record those themselves as
// they move.
void PaneSet::RecordPlaces()
{
    if (mainWindow_ != nullptr) {
        // The frame's corner, as the windows are moved to their places; the client's size, which
        // the window manager's frame does not change.
        const QPoint corner = mainWindow_->frameGeometry().topLeft();
        env_.panePosition[SLOT_MAIN_WINDOW] = PanePosition{corner.x(), corner.y()};
        env_.paneScale[SLOT_MAIN_WINDOW] =
            WindowArrangement::MainWindowScale({mainWindow_->width(), mainWindow_->height()});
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
}

void PaneSet::RestoreIqFolder()
{
    if (Pane<IqRecordingPane>() != nullptr) {
        Pane<IqRecordingPane>()->RestoreFolder(env_.iqFolder);
    }
}

void PaneSet::ShowConnected()
{
    PostedMessage::Post(Pane<BandScopeControlPane>(), UM_REFRESH);
    PostedMessage::Post(Pane<AfRfSqlPane>(), UM_REFRESH);
    PostedMessage::Post(Pane<OptionPane>(), UM_REFRESH);
    for (const int slot : {SLOT_MAIN_PANEL, SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL,
                           SLOT_OPTION, SLOT_KEYPAD, SLOT_SMETER}) {
        QWidget* window = PaneWindow(slot);
        if (window != nullptr && DrawsSomething(slot) &&
            env_.paneVisible[static_cast<std::size_t>(slot)] == 1) {
            window->show();
        }
    }
    // With the flag at 0 the next Toggle shows the pane, so the first click after a connect is not
    // spent on hiding a hidden window.
    for (const int slot : {SLOT_SD_CARD, SLOT_IQ, SLOT_HF_PANEL}) {
        env_.paneVisible[static_cast<std::size_t>(slot)] = 0;
    }
}

// Leaving the flags alone lets ShowConnected bring back the panes that were flagged before the
// windows were hidden.
void PaneSet::HideAll()
{
    for (const int slot :
         {SLOT_MAIN_PANEL, SLOT_MODE, SLOT_AF_RF_SQL, SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION,
          SLOT_KEYPAD, SLOT_SD_CARD, SLOT_IQ, SLOT_SMETER, SLOT_HF_PANEL}) {
        if (QWidget* window = PaneWindow(slot)) {
            window->hide();
        }
    }
}

void PaneSet::Minimize(bool minimize)
{
    const WParam minimizeParam = minimize ? 1 : 0;
    // 1 minimises and 0 restores. The main panel has no owner, so the owner's walk over its
    // children misses it and it needs a message of its own.
    PostedMessage::Post(owner_, UM_MINIMIZE_PANES, minimizeParam);
    PostedMessage::Post(Pane<MainPanel>(), UM_MINIMIZE_PANES, minimizeParam);
}

void PaneSet::StopIqPane()
{
    if (Pane<IqRecordingPane>() != nullptr) {
        Pane<IqRecordingPane>()->StopOnDisconnect();
    }
}

void PaneSet::PostPanelsRefresh()
{
    PostedMessage::Post(Pane<MainPanel>(), UM_REFRESH);
    PostedMessage::Post(Pane<HfPanel>(), UM_REFRESH);
}

void PaneSet::PostKeyToMainPanel(const UiMessage& key)
{
    if (Pane<MainPanel>() == nullptr) {
        return;
    }
    // Qt's event queue takes ownership of the new event and deletes it after delivery. Any kind
    // other than KeyDown is sent as a release.
    QCoreApplication::postEvent(
        Pane<MainPanel>(),
        new QKeyEvent(key.kind == UiMessage::Kind::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease,
                      key.key, key.modifiers, key.text, key.autoRepeat));
}
