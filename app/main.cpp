#include <QApplication>

#include <clocale>

#include "panes/BandScopeDisplay.h"
#include "platform/paths/ProgramPaths.h"
#include "platform/ui/PaintCounters.h"
#include "platform/ui/TermSignalNotifier.h"
#include "shell/AppIcon.h"
#include "shell/DeskApplication.h"
#include "shell/GuardedApplication.h"
#include "shell/MainWindow.h"

int main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    // Qt takes the locale from the environment; numbers are read and printed in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("rxdesk"));
    // The desktop matches the windows to rxdesk.desktop, and every window (panes, dialogs)
    // carries the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("rxdesk"));
    QApplication::setWindowIcon(AppIcon::Icon());
    // The panes and panels are windows too: the main window's close ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    ProgramPaths::EnterProgramFolder();
    PaintCounters::InstallFromEnvironment(BandScopeDisplay::kObjectName);

    DeskApplication theApp;
    if (!theApp.InitInstance()) {
        return 1;
    }
    // A termination signal closes the main window as the user would.
    TermSignalNotifier onSignal([&theApp] {
        if (theApp.Window() != nullptr) {
            theApp.Window()->close();
        }
    });
    return app.exec();
}
