#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include "platform/ui/UiConstants.h"

class QObject;

// One message as the view's pre-translation sees it before delivery: a posted private message,
// a key press or release, a mouse button or a wheel turn.
struct UiMessage
{
    enum class Kind
    {
        Private,
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        ButtonDoubleClick,
        Wheel,
    };

    Kind kind = Kind::Private;
    QObject* receiver = nullptr;

    // Private messages.
    unsigned message = 0;
    WParam wParam = 0;
    LParam lParam = 0;

    // Keys. A handler may change key to have the message delivered as that key instead.
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;

    // Mouse.
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    QPoint globalPos;
    int wheelDelta = 0;

    bool IsKey() const { return kind == Kind::KeyDown || kind == Kind::KeyUp; }
};
