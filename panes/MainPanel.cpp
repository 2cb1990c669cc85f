/*
 * Connects a receiver panel's window to the parts that do its work: layout_ holds the geometry,
 * info_ the memory and log texts, input_ the keys and mouse, and MainPanelRenderer the drawing.
 * Scene gathers their state, Compose turns it into a comparable picture, and a paint redraws the
 * back buffer only when that picture or the size has changed. Timers and posted messages ask for
 * these repaints. Nothing works before InitPanel has run with a context, which initialised_
 * records.
 */
#include "panes/MainPanel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <exception>
#include <utility>

#include "controllers/DeskServices.h"
#include "controllers/ViewState.h"
#include "data/DataTable.h"
#include "data/ListIndex.h"
#include "platform/ui/MessagePump.h"
#include "receiver/RigCore.h"

namespace {

constexpr QSize kPannelTemplateDu(288, 138);

} // namespace

// digit is written only when the result is PanelKey::Digit, so callers set it beforehand. Digits
// from the keypad and the main keyboard are treated alike; for the comma, plus, equal and minus
// the keypad modifier decides.
PanelKey PanelKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, int& digit)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        digit = qtKey - Qt::Key_0;
        return PanelKey::Digit;
    }
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return PanelKey::Enter;
    case Qt::Key_K:
        return PanelKey::K;
    case Qt::Key_Period:
        return PanelKey::Point;
    case Qt::Key_Comma: // the keypad's decimal key on some layouts
        return keypad ? PanelKey::Point : PanelKey::Other;
    case Qt::Key_Backspace:
        return PanelKey::Backspace;
    case Qt::Key_Space:
        return PanelKey::Space;
    // The main keyboard's "=+" key; the keypad's plus and minus are not entry keys.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return keypad ? PanelKey::Other : PanelKey::Plus;
    case Qt::Key_Minus:
        return keypad ? PanelKey::Other : PanelKey::Minus;
    case Qt::Key_Right:
        return PanelKey::Right;
    case Qt::Key_Left:
        return PanelKey::Left;
    case Qt::Key_Up:
        return PanelKey::Up;
    case Qt::Key_Down:
        return PanelKey::Down;
    case Qt::Key_Shift:
        return PanelKey::Shift;
    default:
        return PanelKey::Other;
    }
}

// Only a panel built this way sets itself up when first shown; one built with a title and side
// needs a call to InitPanel.
MainPanel::MainPanel() : MainPanel(QString::fromLatin1(kTitle))
{
    initOnShow_ = true;
}

// input_ receives the panel as its sink while the panel is still being built, and shares layout_
// with it.
MainPanel::MainPanel(const QString& title, const PanelSide& side)
    : FloatingPane(nullptr, title, kPannelTemplateDu, 0, true), side_(side),
      input_(static_cast<PanelInputSink&>(*this), layout_, side)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the hover field would not
    // follow the pointer.
    setMouseTracking(true);
    // Every pixel is ours, every paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

// Can run again: it lays out for the present size, resets the entry and restarts the timers.
// initialised_ is set before the timers start because OnTimer ignores ticks without it.
void MainPanel::InitPanel()
{
    PaneContext* context = Context();
    if (context == nullptr) {
        return;
    }
    layout_.InitDesign(width(), height(), side_);
    input_.SetRig(&context->Rig());
    input_.Reset();
    DataTable* const* tables = context->Tables();
    // A missing table counts as one with no columns.
    const auto columns = [&](int list) {
        return tables != nullptr && tables[list] != nullptr ? tables[list]->ColumnCount() : 0;
    };
    info_.Init(columns(LIST_MEMORY), columns(LIST_LOG));
    lastDualBand_ = false;
    initialised_ = true;
    SetTimer(IDT_PANEL_FREQ, side_.freqTimerMs);
    SetTimer(IDT_PANEL_MARQUEE, kMarqueeTimerMs);
    // Cleared first, so that FollowSweep sees a change and starts the repaint timer if a sweep is
    // already running.
    repaintTicks_ = false;
    FollowSweep();
}

// Runs the fast repaint timer only during a search or scan. repaintTicks_ records whether that
// timer is on, so it is started or killed just once per change instead of being restarted on every
// call.
void MainPanel::FollowSweep()
{
    if (!side_.repaintTimer || Context() == nullptr) {
        return;
    }
    const int state = Context()->Rig().State().status.operatingState;
    const bool sweeping = state == STATE_SEARCH || state == STATE_SCAN;
    if (sweeping == repaintTicks_) {
        return;
    }
    repaintTicks_ = sweeping;
    if (sweeping) {
        SetTimer(IDT_PANEL_REPAINT, kRepaintTimerMs);
    } else {
        KillTimer(IDT_PANEL_REPAINT);
    }
}

void MainPanel::OnCancel()
{
    // Closed later, so the main window's shutdown never runs inside this panel's handler.
    if (mainWindow_ != nullptr) {
        QMetaObject::invokeMethod(mainWindow_, &QWidget::close, Qt::QueuedConnection);
    }
}

void MainPanel::LookUpMemoryText()
{
    if (Context() != nullptr) {
        info_.LookUp(Context()->Tables(), Context()->Rig().State().Side(side_.main).frequencyText);
    }
}

// The scene mostly points into the panel and its context instead of copying, so it is meant to be
// composed at once and not kept. Before InitPanel, or without a context, it stays empty.
MainPanelScene MainPanel::Scene()
{
    MainPanelScene scene;
    if (!initialised_ || Context() == nullptr) {
        return scene;
    }
    RigCore* rig = &Context()->Rig();
    DataTable* const* tables = Context()->Tables();
    const ViewState& state = Context()->State();
    scene.side = &side_;
    scene.rig = rig;
    scene.layout = &layout_;
    scene.info = &info_;
    scene.searchPass = tables != nullptr ? tables[LIST_SEARCH_PASS] : nullptr;
    scene.entryText = input_.Entry().Text();
    scene.hoverField = input_.HoverField();
    scene.runMode = state.runMode;
    scene.autoRecArmed = state.autoRecArmed;
    if (side_.main) {
        // Only the main side shows an estimated frequency while sweeping; the other keeps the
        // scene's default.
        scene.shownMhz = rig->States().EstimateSweepFrequency();
    }
    return scene;
}

// Draws a separate image and leaves backBuffer_ and painted_ alone, so it does not affect what the
// next paint takes as changed.
QImage MainPanel::Render()
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    MainPanelRenderer::Paint(painter, MainPanelRenderer::Compose(size(), Scene()));
    return image;
}

void MainPanel::paintEvent(QPaintEvent*)
{
    PanelPicture picture = MainPanelRenderer::Compose(size(), Scene());
    // painted_ describes what backBuffer_ holds. If both picture and size match, the old pixels
    // are copied to the window without drawing again.
    if (backBuffer_.size() != size() || picture != painted_) {
        if (backBuffer_.size() != size()) {
            backBuffer_ = QImage(size(), QImage::Format_RGB32);
        }
        // This painter ends with the block, before the buffer is drawn to the window. The picture
        // is moved into painted_ only after Paint has used it.
        QPainter painter(&backBuffer_);
        MainPanelRenderer::Paint(painter, picture);
        painted_ = std::move(picture);
    }
    QPainter window(this);
    window.drawImage(0, 0, backBuffer_);
}

bool MainPanel::PictureChanged()
{
    return MainPanelRenderer::Compose(size(), Scene()) != painted_;
}

void MainPanel::RepaintIfChanged()
{
    if (!initialised_ || Context() == nullptr) {
        return;
    }
    // A hidden panel is painted afresh when it is shown.
    if (isVisible() && PictureChanged()) {
        update();
    }
    // Reached by hidden panels too, so the repaint timer follows the start and end of a sweep even
    // when nothing is drawn.
    FollowSweep();
}

bool MainPanel::WindowProc(const PostedMessage& msg)
{
    if (msg.Message() == UM_REFRESH) {
        // The text is looked up before the update, so the coming paint already shows it.
        LookUpMemoryText();
        update();
        return true;
    }
    return FloatingPane::WindowProc(msg);
}

void MainPanel::OnTimer(int id)
{
    if (!initialised_ || Context() == nullptr) {
        return;
    }
    RigCore* rig = &Context()->Rig();
    switch (id) {
    // The memos are read on every tick, also during a sweep; then only the repaint is left to the
    // faster timer.
    case IDT_PANEL_FREQ: {
        const bool memos =
            info_.RefreshMemos(Context()->Tables(), rig->State().Side(side_.main).frequencyText);
        // The main panel hears of the receiver from the view after each poll: here only the
        // memos just read can have changed it.
        if (!repaintTicks_ && (memos || !side_.repaintTimer)) {
            RepaintIfChanged();
        }
        break;
    }
    case IDT_PANEL_MARQUEE:
        info_.MarqueeTick();
        // The title is set only when the dual band state changes, not on every marquee step.
        if (side_.dualBandTitle && rig->State().status.dualBand != lastDualBand_) {
            lastDualBand_ = rig->State().status.dualBand;
            setWindowTitle(QString::fromLatin1(lastDualBand_ ? kDualBandTitle : kTitle));
        }
        // During a sweep the next repaint tick picks up the moved marquee.
        if (!repaintTicks_) {
            RepaintIfChanged();
        }
        break;
    case IDT_PANEL_REPAINT:
        // The panel follows the receiver every tick, but only a change costs a paint.
        RepaintIfChanged();
        break;
    default:
        break;
    }
}

void MainPanel::resizeEvent(QResizeEvent* event)
{
    FloatingPane::resizeEvent(event);
    OnSize();
}

void MainPanel::OnSize()
{
    // Before InitPanel there is no design to scale, and a minimised window keeps the layout it
    // had.
    if (!initialised_ || isMinimized()) {
        return;
    }
    layout_.Resize(width(), height(), MainPanelRenderer::Measurer());
}

bool MainPanel::event(QEvent* event)
{
    // Every key is the panel's own: none reaches the dialog's Enter, Esc or Tab handling.
    switch (event->type()) {
    case QEvent::KeyPress:
        Guarded([&] { KeyPress(*static_cast<QKeyEvent*>(event)); });
        return true;
    case QEvent::KeyRelease:
        Guarded([&] { KeyRelease(*static_cast<QKeyEvent*>(event)); });
        return true;
    case QEvent::ShortcutOverride:
        // F1, which the panel has no use for, opens Help from here as from any window.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
            return FloatingPane::event(event);
        }
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress, even where a
        // menu or window has a shortcut for it.
        event->accept();
        return true;
    default:
        return FloatingPane::event(event);
    }
}

void MainPanel::KeyPress(const QKeyEvent& key)
{
    int digit = 0;
    const PanelKey panelKey = PanelKeyOf(key.key(), key.modifiers(), digit);
    input_.KeyDown(panelKey, digit);
}

// Qt also sends releases while a held key repeats. The repeat flag lets input_ tell those from the
// real one.
void MainPanel::KeyRelease(const QKeyEvent& key)
{
    int digit = 0;
    input_.KeyUp(PanelKeyOf(key.key(), key.modifiers(), digit), key.isAutoRepeat());
}

void MainPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // input_ answers whether the panel should take the focus; the window is activated first so
    // that the focus takes effect.
    if (input_.MouseMove(p.x(), p.y(), hasFocus())) {
        activateWindow();
        setFocus(Qt::MouseFocusReason);
    }
    FloatingPane::mouseMoveEvent(event);
}

void MainPanel::mousePressEvent(QMouseEvent* event)
{
    // Kept for TrackMenu, which opens its menu here, so it must be set before the button handlers
    // run.
    clickPoint_ = event->globalPosition().toPoint();
    Guarded([&] {
        if (event->button() == Qt::LeftButton) {
            input_.LButtonDown();
        } else if (event->button() == Qt::RightButton) {
            input_.RButtonDown();
        }
    });
    FloatingPane::mousePressEvent(event);
}

// Adds up the turns in wheelRemainder_ and acts once per full notch. Two and a half notches in one
// event act twice and leave half a notch, which the next event adds to or, turned the other way,
// takes from.
void MainPanel::wheelEvent(QWheelEvent* event)
{
    const bool shiftOnly =
        event->modifiers() == Qt::ShiftModifier && event->buttons() == Qt::NoButton;
    // Read once before the loop, so all notches of one event are treated alike even if handling
    // the first moves the focus.
    const bool focused = hasFocus();
    int delta = event->angleDelta().y();
    // A sideways turn counts only as the Shift-turned wheel some systems report; a touchpad's
    // sideways swipe must not retune the receiver.
    if (delta == 0 && shiftOnly) {
        delta = event->angleDelta().x();
    }
    // Fine-grained wheels and touchpads act once per notch, as a notched wheel does.
    wheelRemainder_ += delta;
    while (wheelRemainder_ >= kWheelNotch || wheelRemainder_ <= -kWheelNotch) {
        // The direction comes from the sum and not from this event's delta, and each step brings
        // the sum nearer to zero, so the loop ends.
        const bool forward = wheelRemainder_ > 0;
        wheelRemainder_ += forward ? -kWheelNotch : kWheelNotch;
        Guarded([&] { input_.Wheel(forward, shiftOnly, focused); });
    }
    update();
    event->accept();
}

void MainPanel::focusInEvent(QFocusEvent* event)
{
    FloatingPane::focusInEvent(event);
    // Coming back from a popup menu of the panel is not a user's choice of band.
    Guarded([&] { input_.OnSetFocus(event->reason() != Qt::PopupFocusReason); });
}

void MainPanel::showEvent(QShowEvent* event)
{
    // A view that only handed the links over still gets a working panel.
    if (initOnShow_ && !initialised_ && Context() != nullptr) {
        // Set up before the base class handles the event, so the first paint already finds a
        // complete scene.
        InitPanel();
    }
    FloatingPane::showEvent(event);
}

void MainPanel::Beep()
{
    if (Context() != nullptr) {
        Context()->Services().Beep();
    }
}

void MainPanel::PostToView(unsigned message, WParam wParam)
{
    if (Context() != nullptr) {
        Context()->PostToView(message, wParam);
    }
}

// repaint() runs paintEvent before it returns, so the change is on screen when the caller goes on.
// Invalidate only schedules a paint, and Qt merges several such requests into one.
void MainPanel::RedrawNow()
{
    repaint();
}

void MainPanel::Invalidate()
{
    update();
}

void MainPanel::PumpOneMessage()
{
    MessagePump::PumpOne();
}

// Returns the chosen item's id, or 0 when the menu is dismissed, so no item may use 0 as its id.
// exec runs an event loop of its own: timers and posted messages go on arriving while the menu is
// open.
unsigned MainPanel::TrackMenu(const PanelMenu& items)
{
    QMenu menu(this);
    for (const PanelMenuItem& item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.id);
        action->setEnabled(!item.grayed);
        // Only ticked items are made checkable; the others stay plain actions without a check
        // mark.
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    QPointer<MainPanel> self(this);
    const QAction* chosen = menu.exec(clickPoint_);
    if (self == nullptr || chosen == nullptr) {
        return 0;
    }
    return chosen->data().toUInt();
}

void MainPanel::OpenAfBalance()
{
    // The opener is optional; without one the request does nothing.
    if (afBalanceOpener_) {
        afBalanceOpener_();
    }
}
