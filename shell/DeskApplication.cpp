/*
 * Starts the program, keeps the recent files and opens the help and About windows. The constructor
 * registers the object for Instance(), InitInstance then builds the view and its window, and the
 * destructor takes both steps back. The recent list is not held in memory: each change reads it
 * from the settings, edits that copy and writes it back whole.
 */
#include "shell/DeskApplication.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "panes/EventLoopGuard.h"
#include "shell/HelpWindow.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"

namespace {

QSettings RecentSettings()
{
    const QString name = QString::fromUtf8(DeskApplication::kSettingsName);
    return QSettings(name, name);
}

} // namespace

DeskApplication::DeskApplication()
{
    instance_ = this;
}

DeskApplication::~DeskApplication()
{
    // The window goes first, so Instance() still answers while the window is being destroyed.
    window_.reset();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

bool DeskApplication::InitInstance()
{
    // Common controls, sockets and OLE have nothing to set up here.
    view_ = new MainView();
    window_ = std::make_unique<MainWindow>(view_);
    window_->show();
    view_->OnInitialUpdate();
    return true;
}

void DeskApplication::AddToRecentFileList(const QString& path)
{
    // With A, B, C, D stored, adding C gives C, A, B, D, since its old entry is removed first;
    // adding E gives E, A, B, C and drops D.
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFiles) {
        files.removeLast();
    }
    StoreRecentFiles(files);
}

void DeskApplication::RemoveFromRecentFileList(const QString& path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    StoreRecentFiles(files);
}

void DeskApplication::StoreRecentFiles(const QStringList& files)
{
    QSettings settings = RecentSettings();
    settings.beginGroup(QStringLiteral("Recent File List"));
    // Empties the group first; otherwise going from four files to three would leave the old File4
    // behind.
    settings.remove(QString());
    for (int i = 0; i < files.size(); ++i) {
        settings.setValue(QStringLiteral("File%1").arg(i + 1), files[i]);
    }
    settings.endGroup();
}

QStringList DeskApplication::RecentFiles() const
{
    QSettings settings = RecentSettings();
    settings.beginGroup(QStringLiteral("Recent File List"));
    QStringList files;
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        // Gaps close up: if only File1 and File3 hold paths, the result has two entries.
        if (!file.isEmpty()) {
            files.append(file);
        }
    }
    return files;
}

void DeskApplication::ShowHelp()
{
    // Closing the window deletes it, and the QPointer then reads null, so the next call builds a
    // new one.
    if (help_ == nullptr) {
        help_ = new HelpWindow(window_.get());
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

std::unique_ptr<QDialog> DeskApplication::MakeAboutBox(QWidget* parent)
{
    auto about = std::make_unique<QDialog>(parent);
    about->setObjectName(QStringLiteral("100"));
    about->setWindowTitle(QStringLiteral("About Rxdesk"));
    auto* layout = new QVBoxLayout(about.get());
    auto* text = new QLabel(
        QStringLiteral("<b>Vintrel Rxdesk</b> version %1<br><br>"
                       "Operates a QX7150, QX8250E or QX9350 wide-band communications receiver<br>"
                       "from this computer over its USB-serial line: tuning, the spectrum,<br>"
                       "channel lists, searches, scans, schedules and recordings.")
            .arg(QStringLiteral(RXDESK_VERSION)),
        about.get());
    text->setObjectName(QStringLiteral("text"));
    layout->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("OK"), about.get());
    ConnectGuarded(ok, &QPushButton::clicked, about.get(), &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    return about;
}

void DeskApplication::OnAppAbout(QWidget* parent)
{
    // The temporary owner lives until exec returns, so the box is deleted once it is closed.
    MakeAboutBox(parent)->exec();
}
