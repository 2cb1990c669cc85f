#pragma once

#include <QWidget>

#include "platform/ui/WindowTimers.h"
#include "shell/QtDeskServices.h"

// The program's own shared services on a window of their own: their message boxes and beeps
// reach the message-box service, where ScriptedBoxes answers and logs them.
struct ShownServices
{
    QWidget window;
    WindowTimers timers{[](int) {}};
    QtDeskServices services{window, timers};
};
