#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

#include "shell/HelpWindow.h"

class MainWindow;
class MainView;
class QDialog;
class QWidget;

// The application object: start-up in order, the recent-file list (4 entries, in
// ~/.config/rxdesk/rxdesk.conf), the About box and the help page.
class DeskApplication
{
public:
    static constexpr int kRecentFiles = 4;
    // The settings' folder under the desktop's configuration folder, and their file's name.
    static inline const char* const kSettingsName = "rxdesk";

    DeskApplication();
    ~DeskApplication();
    DeskApplication(const DeskApplication&) = delete;
    DeskApplication& operator=(const DeskApplication&) = delete;

    static DeskApplication* Instance() { return instance_; }

    // Creates the main window and view, shows the window and posts the deferred initialisation.
    bool InitInstance();

    MainWindow* Window() const { return window_.get(); }
    MainView* View() const { return view_; }

    void AddToRecentFileList(const QString& path);
    void RemoveFromRecentFileList(const QString& path);
    QStringList RecentFiles() const;

    // Shows the help page in its own window (raised when it is open already).
    void ShowHelp();
    HelpWindow* Help() const { return help_; }
    void OnAppAbout(QWidget* parent);
    // The About box: the program, its version and what it is for.
    static std::unique_ptr<QDialog> MakeAboutBox(QWidget* parent);

private:
    static void StoreRecentFiles(const QStringList& files);

    static inline DeskApplication* instance_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    MainView* view_ = nullptr;
    QPointer<HelpWindow> help_;
};
