#pragma once

// Why a serial device could not be opened: the step that failed and the system's error number
// (errno) it gave, so the user can be told the cause.
struct SerialOpenError
{
    enum class Step
    {
        None,        // opened
        Open,        // open(2) itself
        NotTerminal, // opened, but not a tty
        Lock,        // another opener holds the device
        Settings     // the line settings could not be read or written
    };
    Step step = Step::None;
    int error = 0;
};
