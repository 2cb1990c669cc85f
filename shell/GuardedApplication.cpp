/*
 * Delivers events under RunGuarded; when delivery throws, handled keeps its initial false.
 */
#include "shell/GuardedApplication.h"

#include "panes/EventLoopGuard.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); }, AnswerReceiverError);
    return handled;
}
