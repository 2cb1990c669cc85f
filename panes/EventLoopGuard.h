#pragma once

#include <QObject>
#include <QtGlobal>

#include <cstddef>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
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

namespace EventLoopGuardDetail {

template <class F, class Tuple, class Indexes> struct TakesFirst;
template <class F, class Tuple, std::size_t... I>
struct TakesFirst<F, Tuple, std::index_sequence<I...>>
    : std::is_invocable<F&, std::tuple_element_t<I, Tuple>&...>
{
};

// How many of the signal's arguments the handler takes: the most it can, from the first on, as
// Qt hands them to a slot that takes fewer than its signal gives.
template <class F, class Tuple, std::size_t N = std::tuple_size_v<Tuple>>
constexpr std::size_t LeadingCount()
{
    if constexpr (TakesFirst<F, Tuple, std::make_index_sequence<N>>::value) {
        return N;
    } else {
        static_assert(N > 0, "the handler takes none of the signal's arguments");
        if constexpr (N > 0) {
            return LeadingCount<F, Tuple, N - 1>();
        }
    }
}

template <class F, class Tuple, std::size_t... I>
void CallWithFirst(F& handler, Tuple& arguments, std::index_sequence<I...>)
{
    std::invoke(handler, std::get<I>(arguments)...);
}

template <class Receiver, class R, class C, class... P>
auto BindMember(Receiver* receiver, R (C::*slot)(P...))
{
    return [receiver, slot](P... arguments) { (receiver->*slot)(std::forward<P>(arguments)...); };
}

} // namespace EventLoopGuardDetail

// The one way a pane, a dialog or the shell connects a signal (a control's, a timer's, the
// view's) to its handler: the handler runs through RunGuarded, so no error it throws reaches Qt,
// and a receiver error goes to AnswerReceiverError.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(
        sender, signal, context,
        [handler = std::move(handler)](auto&&... arguments) mutable -> void {
            auto given = std::forward_as_tuple(arguments...);
            using Given = decltype(given);
            RunGuarded(
                [&] {
                    EventLoopGuardDetail::CallWithFirst(
                        handler, given,
                        std::make_index_sequence<
                            EventLoopGuardDetail::LeadingCount<Handler, Given>()>{});
                },
                AnswerReceiverError);
        },
        type);
}

// The same with a member function of the receiver as the handler.
template <class Sender, class Signal, class Receiver, class R, class C, class... P>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       R (C::*slot)(P...),
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    return ConnectGuarded(sender, signal, receiver,
                          EventLoopGuardDetail::BindMember(receiver, slot), type);
}
