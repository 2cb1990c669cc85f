/*
 * Builds one application object on first request and keeps it for the whole test run. The folder
 * paths go into the environment before the application is constructed, so that it starts with them
 * in place; later calls skip the set-up and return the same object.
 */
#include "tests/gui/GuiTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "shell/GuardedApplication.h"
#include "tests/common/TempFolder.h"

namespace {

std::unique_ptr<QApplication>& Instance()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

// Where the program's settings, the file dialog's history and any cache go: a folder of the
// test program's own, never the user's home.
std::unique_ptr<TempFolder>& UserFolders()
{
    static std::unique_ptr<TempFolder> folders;
    return folders;
}

class AppEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // The application goes first, so its folders still exist while it shuts down.
        Instance().reset();
        UserFolders().reset();
    }
};

// GoogleTest takes ownership of the environment and deletes it itself.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

QApplication& GuiTestApp()
{
    // QApplication refers to argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    if (!Instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        UserFolders() = std::make_unique<TempFolder>("rxdesk-gui-user");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(UserFolders()->File("config")));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(UserFolders()->File("data")));
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(UserFolders()->File("cache")));
        Instance() = std::make_unique<GuardedApplication>(argc, argv);
    }
    return *Instance();
}
