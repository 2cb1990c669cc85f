#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;
class CrxdeskView;
class QWidget;

// The application object: start-up in order, the recent-file list (4 entries, QSettings under
// the application key), the About box and the help page.
class CrxdeskApp
{
public:
    static constexpr int kRecentFiles = 4;
    static inline const char* const kRegistryKey = "Local AppWizard-Generated Applications";
    static inline const char* const kHelpFile = "qx7150rxdesk.html";

    CrxdeskApp();
    ~CrxdeskApp();
    CrxdeskApp(const CrxdeskApp&) = delete;
    CrxdeskApp& operator=(const CrxdeskApp&) = delete;

    static CrxdeskApp* Instance() { return instance_; }

    // Creates the main frame and view, shows the window and posts the deferred initialisation.
    bool InitInstance();

    CMainFrame* MainFrame() const { return frame_.get(); }
    CrxdeskView* View() const { return view_; }

    void AddToRecentFileList(const QString& path);
    QStringList RecentFiles() const;

    // Opens our help page in the browser.
    void WinHelp();
    void OnAppAbout(QWidget* parent);
    // The help page written out where the browser can read it; empty when that failed.
    QString HelpPagePath() const;

private:
    static inline CrxdeskApp* instance_ = nullptr;
    std::unique_ptr<CMainFrame> frame_;
    CrxdeskView* view_ = nullptr;
};
