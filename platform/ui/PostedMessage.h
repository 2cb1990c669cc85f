#pragma once

#include <QEvent>

#include "platform/ui/UiConstants.h"

class QObject;

// A window message (number, wParam, lParam) travelling as a posted Qt event. Messages are only
// ever posted, never sent, so the sender's handler always finishes before the target acts.
class PostedMessage : public QEvent
{
public:
    PostedMessage(unsigned message, WParam wParam, LParam lParam);

    static QEvent::Type EventType();
    // Queues the message for target; false when there is no target.
    static bool Post(QObject* target, unsigned message, WParam wParam = 0, LParam lParam = 0);
    static bool PostCommand(QObject* target, unsigned commandId)
    {
        return Post(target, WM_COMMAND, commandId, 0);
    }

    unsigned Message() const { return message_; }
    WParam WParamValue() const { return wParam_; }
    LParam LParamValue() const { return lParam_; }

private:
    unsigned message_;
    WParam wParam_;
    LParam lParam_;
};
