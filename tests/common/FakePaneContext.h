#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "controllers/ViewState.h"
#include "data/EnvironmentSettings.h"
#include "panes/PaneContext.h"
#include "tests/common/FakeDeskServices.h"

class RigCore;

// A view stand-in for a pane under test: its own state and settings, the test's receiver and
// tables, and every post recorded instead of delivered.
class FakePaneContext : public PaneContext
{
public:
    struct Post
    {
        int slot; // -1: the view
        unsigned message;
        WParam wParam;
        bool operator==(const Post&) const = default;
    };

    FakePaneContext(RigCore& rig, DataTable* const* tables) : rig_(rig), tables_(tables) {}

    void PostCommand(unsigned id) override { posts.push_back({-1, WM_COMMAND, id}); }
    void RunCommand(unsigned id) override
    {
        commandsRun.push_back(id);
        if (onRunCommand) {
            onRunCommand(id);
        }
    }
    void PostToView(unsigned message, WParam wParam) override
    {
        posts.push_back({-1, message, wParam});
    }
    void PostToPane(int slot, unsigned message, WParam wParam) override
    {
        posts.push_back({slot, message, wParam});
    }
    QWidget* PaneWindow(int slot) const override
    {
        return slot >= 0 && slot < kPaneSlotCount ? windows[static_cast<std::size_t>(slot)]
                                                  : nullptr;
    }
    RigCore& Rig() override { return rig_; }
    DataTable* const* Tables() const override { return tables_; }
    ViewState& State() override { return state; }
    EnvironmentSettings& Env() override { return env; }
    DeskServices& Services() override { return *services; }

    ViewState state;
    EnvironmentSettings env;
    FakeDeskServices quietServices;
    // A test that answers boxes points this at services that show them.
    DeskServices* services = &quietServices;
    std::array<QWidget*, kPaneSlotCount> windows{};
    std::vector<Post> posts;
    std::vector<unsigned> commandsRun;
    std::function<void(unsigned)> onRunCommand;

private:
    RigCore& rig_;
    DataTable* const* tables_;
};
