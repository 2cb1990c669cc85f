/*
 * Starts the application's windows and keeps what belongs to no single window: the recent-file
 * list, the help page and the About box. InitInstance builds the view, then the frame around it,
 * and the destructor takes the frame down while Instance() still answers. The recent files are
 * read from the settings on each call and not cached here.
 */
#include "shell/CrxdeskApp.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/CMainFrame.h"
#include "shell/CrxdeskView.h"

namespace {

// QSettings cannot be copied; returning the temporary works because C++17 constructs it directly
// in the caller's variable.
QSettings RecentSettings()
{
    return QSettings(QString::fromUtf8(CrxdeskApp::kRegistryKey), QStringLiteral("rxdesk"));
}

} // namespace

CrxdeskApp::CrxdeskApp()
{
    instance_ = this;
}

CrxdeskApp::~CrxdeskApp()
{
    frame_.reset();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool CrxdeskApp::InitInstance()
{
    // Common controls, sockets and OLE have nothing to set up here.
    view_ = new CrxdeskView();
    // The frame takes the view, so the view comes first. The window is shown before
    // OnInitialUpdate posts the rest of the start-up.
    frame_ = std::make_unique<CMainFrame>(view_);
    frame_->show();
    view_->OnInitialUpdate();
    return true;
}

void CrxdeskApp::AddToRecentFileList(const QString& path)
{
    QStringList files = RecentFiles();
    // Removing the path first moves a known file to the top instead of listing it twice: A, B, C,
    // D becomes C, A, B, D when C is opened, and E, C, A, B when E follows.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles) {
        files.removeLast();
    }
    QSettings settings = RecentSettings();
    settings.beginGroup(QStringLiteral("Recent File List"));
    // An empty key removes everything in the current group, so no old entry is left beside the new
    // numbering.
    settings.remove(QString());
    for (int i = 0; i < files.size(); ++i) {
        settings.setValue(QStringLiteral("File%1").arg(i + 1), files[i]);
    }
    settings.endGroup();
}

QStringList CrxdeskApp::RecentFiles() const
{
    QSettings settings = RecentSettings();
    settings.beginGroup(QStringLiteral("Recent File List"));
    QStringList files;
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        // Gaps are closed: with only File1 and File3 set, the list has two entries.
        if (!file.isEmpty()) {
            files.append(file);
        }
    }
    return files;
}

QString CrxdeskApp::HelpPagePath() const
{
    const QString folder =
        view_ != nullptr ? QString::fromStdString(view_->State().programFolder) : QString();
    const QString path =
        QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath(QString::fromUtf8(kHelpFile));
    // QFile::copy does not overwrite, so last time's page has to go first; if it cannot be
    // removed, the copy fails and the result is empty.
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(":/help/index.html"), path)) {
        return {};
    }
    // A file copied out of the resources is read-only; the owner needs write permission so that
    // the next call can replace it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther);
    return path;
}

void CrxdeskApp::WinHelp()
{
    const QString path = HelpPagePath();
    if (!path.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
}

void CrxdeskApp::OnAppAbout(QWidget* parent)
{
    QDialog about(parent);
    about.setObjectName(QStringLiteral("100"));
    about.setWindowTitle(QStringLiteral("About Rxdesk"));
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(new QLabel(QStringLiteral("Vintrel Rxdesk\n"
                                                "Receiver control for QX7150, QX8250E and QX9350"),
                                 &about));
    auto* ok = new QPushButton(QStringLiteral("OK"), &about);
    QObject::connect(ok, &QPushButton::clicked, &about, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    about.exec();
}
