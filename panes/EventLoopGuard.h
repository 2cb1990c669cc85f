#pragma once

#include <QObject>
#include <QtGlobal>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

#include "receiver/RigError.h"

// Runs a handler the event loop called. Nothing may leave it into Qt: a receiver error counts as
// a failed poll (onReceiverError; the idle check ends a link that keeps failing), anything else
// is logged. True when the handler ran to its end.
template <class Handler, class OnReceiverError>
bool RunGuarded(Handler&& handler, OnReceiverError&& onReceiverError)
{
    try {
        handler();
        return true;
    } catch (const RigError&) {
        onReceiverError();
    } catch (const std::exception& error) {
        qWarning("rxdesk: %s", error.what());
    } catch (...) {
        qWarning("rxdesk: a handler ended with an unknown error");
    }
    return false;
}

// What a receiver error does that a connected handler or an event let out: the view sets it (it
// counts a failed poll) for as long as it lives. A lost link has told the view already, which
// ends the connection through its lost-receiver path.
inline std::function<void()>& ReceiverErrorAnswer()
{
    static std::function<void()> answer;
    return answer;
}

inline void AnswerReceiverError()
{
    if (ReceiverErrorAnswer()) {
        ReceiverErrorAnswer()();
    }
}

// The one way a pane, a dialog or the shell connects a signal (a control's, a timer's, the
// view's) to its handler: the handler runs through RunGuarded, so no error it throws reaches Qt,
// and a receiver error goes to AnswerReceiverError.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    // Qt hands a handler that takes fewer arguments than the signal gives the first ones: the
    // wrapper takes what the handler can.
    return QObject::connect(
        sender, signal, context,
        [handler = std::move(handler)]<class... A>(
            A && ... arguments) mutable -> void requires std::invocable<Handler&, A&...> {
            RunGuarded([&] { std::invoke(handler, arguments...); }, AnswerReceiverError);
        },
        type);
}

// The same with a member function of the receiver as the handler.
template <class Sender, class Signal, class Receiver, class R, class C, class... P>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       R (C::*slot)(P...),
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return ConnectGuarded(sender, signal, receiver, std::bind_front(slot, receiver), type);
}
