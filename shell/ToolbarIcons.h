#pragma once

#include <QIcon>

// The toolbar's 16 x 16 icons, drawn by the program itself.
class ToolbarIcons
{
public:
    // The icon of a toolbar command; a plain one for commands without a drawing.
    static QIcon ForCommand(unsigned id);
};
