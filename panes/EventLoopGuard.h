#pragma once

#include <QtGlobal>

#include <exception>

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
    }
    return false;
}
