#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/PostedMessage.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"

// The view without the connect its start-up posts: no run mode is switched to.
class IdleView : public MainView
{
public:
    IdleView()
    {
        Desk().switchRunMode = [](int) {};
    }
};

// The view in its main window, in a program folder of its own, with message boxes answered by
// rules and logged. TView may override what a test keeps out of the way (the start-up connect,
// the timer ticks). The frame owns the view.
template <class TView = MainView> class ViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        boxes.emplace(Home(), "Save changes -> NO\n");
    }
    void TearDown() override
    {
        frame.reset();
        boxes.reset();
        for (const auto& [name, old] : oldEnvironment_) {
            if (old) {
                qputenv(name.c_str(), QByteArray::fromStdString(*old));
            } else {
                qunsetenv(name.c_str());
            }
        }
    }

    // The view and its window, not shown yet.
    void Open()
    {
        view = new TView();
        frame = std::make_unique<MainWindow>(view);
    }

    // Shows the window and runs the deferred initialisation and what it posts.
    void StartUp(int rounds = 2)
    {
        if (!frame) {
            Open();
        }
        frame->show();
        view->OnInitialUpdate();
        for (int round = 0; round < rounds; ++round) {
            QCoreApplication::processEvents();
        }
    }

    void Command(unsigned id)
    {
        PostedMessage::PostCommand(view, id);
        QCoreApplication::processEvents();
    }

    // Sets a variable of the environment until the test ends.
    void SetEnvironment(const std::string& name, const std::string& value)
    {
        if (!oldEnvironment_.count(name)) {
            const char* old = std::getenv(name.c_str());
            oldEnvironment_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        qputenv(name.c_str(), QByteArray::fromStdString(value));
    }

    QString Home() const { return QString::fromStdString(home.Path()); }
    QString BoxLog() const { return boxes->Log(); }

    TempProgramFolder home;
    std::optional<ScriptedBoxes> boxes;
    TView* view = nullptr;
    std::unique_ptr<MainWindow> frame;

private:
    std::map<std::string, std::optional<std::string>> oldEnvironment_;
};
