#pragma once

#include <functional>
#include <optional>
#include <vector>

class ChannelFileCommands;
class CsvCommands;
class Desk;
class ListArea;
class MainView;
class PaneSet;
class SessionCommands;

// The view's commands, one row each: the id (or a block of ids), the handler, whether its menu
// entry, button or list-menu entry can be chosen and whether it shows ticked. Menus, the
// toolbar, accelerators, the panes and the list menus all reach the handlers through it.
class ViewCommands
{
public:
    // Where the handlers are.
    struct Parts
    {
        MainView& view;
        Desk& desk;
        PaneSet& panes;
        ListArea& area;
        CsvCommands& csv;
        ChannelFileCommands& files;
        SessionCommands& session;
    };

    explicit ViewCommands(const Parts& parts);

    // A command of the table that can be chosen now.
    bool Handles(unsigned id) const;
    // Runs the command's handler; false for a command not in the table. It runs whether or not
    // the command can be chosen: a pane's close box posts its toggle even while its menu entry
    // is off.
    bool Run(unsigned id) const;
    // Whether the command's menu entry shows ticked; nothing for a command that is not ticked.
    std::optional<bool> Ticked(unsigned id) const;

private:
    struct Command
    {
        unsigned first;
        unsigned last;
        std::function<void(unsigned id)> run;
        // Always when empty.
        std::function<bool()> enabled;
        // Not a ticked command when empty.
        std::function<bool()> ticked;
    };

    const Command* Find(unsigned id) const;

    std::vector<Command> commands_;
};
