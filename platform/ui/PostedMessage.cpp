/*
 * Wraps a window message in a Qt event and queues it for its target, under one event type
 * registered on first use.
 */
#include "platform/ui/PostedMessage.h"

#include <QCoreApplication>
#include <QObject>

PostedMessage::PostedMessage(unsigned message, WParam wParam, LParam lParam)
    : QEvent(EventType()), message_(message), wParam_(wParam), lParam_(lParam)
{
}

QEvent::Type PostedMessage::EventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostedMessage::Post(QObject* target, unsigned message, WParam wParam, LParam lParam)
{
    if (target == nullptr) {
        return false;
    }
    // postEvent takes ownership, so the event must come from new.
    QCoreApplication::postEvent(target, new PostedMessage(message, wParam, lParam));
    return true;
}
