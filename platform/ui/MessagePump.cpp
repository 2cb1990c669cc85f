/*
 * Runs the thread's event dispatcher until a round finds nothing to do or the limit is reached,
 * with Scope holding window timers meanwhile.
 */
#include "platform/ui/MessagePump.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

int MessagePump::Pump(int maxMessages)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) {
        return 0;
    }
    Scope scope;
    int rounds = 0;
    while (rounds < maxMessages && dispatcher->processEvents(QEventLoop::AllEvents)) {
        ++rounds;
    }
    return rounds;
}
