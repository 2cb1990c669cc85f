/*
 * Turns Qt events into UiMessage records and offers them to a handler from an application-wide
 * event filter. eventFilter sorts the events, FromKey or FromMouse fills the record and drops
 * repeats of one input as it climbs the parent chain, and the handler's result decides whether Qt
 * still delivers the event. The last key and mouse input are kept between calls for that check.
 * Nothing is filtered until Install is called.
 */
#include "platform/ui/PreTranslateFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/ui/MessagePump.h"
#include "platform/ui/PostedMessage.h"

PreTranslateFilter::PreTranslateFilter(QWidget* root, PreTranslateHandler* handler, QObject* parent)
    : QObject(parent), root_(root), handler_(handler)
{
}

PreTranslateFilter::~PreTranslateFilter()
{
    Remove();
}

void PreTranslateFilter::Install()
{
    if (!installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
        installed_ = true;
    }
}

void PreTranslateFilter::Remove()
{
    // The application object may already be gone when the destructor gets here; the flag is
    // cleared either way.
    if (installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    installed_ = false;
}

bool PreTranslateFilter::MeantForRoot(QObject* watched) const
{
    if (root_ == nullptr || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    // isAncestorOf stops at window borders, so the widgets of a separate dialog parented to root_
    // do not count.
    return widget == root_ || root_->isAncestorOf(widget);
}

bool PreTranslateFilter::FromKey(QObject* watched, QEvent* event, UiMessage& msg)
{
    auto* key = static_cast<QKeyEvent*>(event);
    // A repeat needs the same event address, the same key and a receiver that is an ancestor of
    // the previous one. The address alone would not do, since a later event can reuse it; the old
    // pointer is only compared, never read.
    if (event == lastKeyEvent_ && key->key() == lastKey_ && lastKeyReceiver_ != nullptr) {
        for (QObject* child = lastKeyReceiver_->parent(); child != nullptr;
             child = child->parent()) {
            if (child == watched) {
                return false;
            }
        }
    }
    lastKeyEvent_ = event;
    lastKey_ = key->key();
    lastKeyReceiver_ = watched;
    msg.kind =
        event->type() == QEvent::KeyPress ? UiMessage::Kind::KeyDown : UiMessage::Kind::KeyUp;
    msg.key = key->key();
    msg.modifiers = key->modifiers();
    msg.text = key->text();
    msg.autoRepeat = key->isAutoRepeat();
    return true;
}

bool PreTranslateFilter::FromMouse(QObject*, QEvent* event, UiMessage& msg)
{
    auto* input = static_cast<QSinglePointEvent*>(event);
    // A copy made for a parent has a new address but keeps its type, timestamp and global
    // position, so these three identify the input.
    const MouseSignature signature{event->type(), input->timestamp(),
                                   input->globalPosition().toPoint()};
    if (signature == lastMouse_) {
        return false;
    }
    lastMouse_ = signature;
    msg.globalPos = signature.globalPos;
    msg.modifiers = input->modifiers();
    msg.buttons = input->buttons();
    if (event->type() == QEvent::Wheel) {
        msg.kind = UiMessage::Kind::Wheel;
        msg.wheelDelta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        return true;
    }
    msg.button = input->button();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        msg.kind = UiMessage::Kind::ButtonDown;
        break;
    case QEvent::MouseButtonRelease:
        msg.kind = UiMessage::Kind::ButtonUp;
        break;
    // Only a double click is left here: the wheel returned above and eventFilter passes no other
    // type.
    default:
        msg.kind = UiMessage::Kind::ButtonDoubleClick;
        break;
    }
    return true;
}

bool PreTranslateFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (redelivering_ || handler_ == nullptr || MessagePump::Active()) {
        return false;
    }
    UiMessage msg;
    msg.receiver = watched;
    const QEvent::Type type = event->type();
    if (type == PostedMessage::EventType()) {
        if (watched != root_) {
            return false;
        }
        const auto* posted = static_cast<PostedMessage*>(event);
        msg.kind = UiMessage::Kind::Private;
        msg.message = posted->Message();
        msg.wParam = posted->WParamValue();
        msg.lParam = posted->LParamValue();
        return handler_->PreTranslateMessage(msg);
    }
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!MeantForRoot(watched) || !FromKey(watched, event, msg)) {
            return false;
        }
        return Deliver(watched, event, msg);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if (!MeantForRoot(watched) || !FromMouse(watched, event, msg)) {
            return false;
        }
        return handler_->PreTranslateMessage(msg);
    default:
        return false;
    }
}

// Only a changed msg.key counts as a rewrite; altered modifiers alone leave the original event to
// be delivered as it was.
bool PreTranslateFilter::Deliver(QObject* watched, QEvent* event, UiMessage& msg)
{
    const int original = msg.key;
    if (handler_->PreTranslateMessage(msg)) {
        return true;
    }
    if (msg.key == original) {
        return false;
    }
    // The key was rewritten: deliver the new key in place of the original.
    QKeyEvent rewritten(event->type(), msg.key, msg.modifiers & ~Qt::KeypadModifier);
    // sendEvent comes back through this filter before it returns; the flag lets the new key pass
    // instead of being translated again.
    redelivering_ = true;
    QCoreApplication::sendEvent(watched, &rewritten);
    redelivering_ = false;
    return true;
}
