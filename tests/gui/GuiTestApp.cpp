#include "tests/gui/GuiTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "shell/GuardedApplication.h"

namespace {

std::unique_ptr<QApplication>& Instance()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

class AppEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { Instance().reset(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

QApplication& GuiTestApp()
{
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    if (!Instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        Instance() = std::make_unique<GuardedApplication>(argc, argv);
    }
    return *Instance();
}
