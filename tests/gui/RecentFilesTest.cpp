/*
 * Checks the recent-file menu end to end: where the list is stored, what choosing an entry does,
 * and how a vanished file is dropped. Tests add paths through the application object, have the
 * frame rebuild its menu and then trigger an entry as a user would. The message boxes are answered
 * by rules and read back from their log. The settings path is process-wide, so the fixture
 * redirects it before start-up and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>

#include "shell/DeskApplication.h"
#include "shell/MainWindow.h"
#include "tests/common/TempFolder.h"
#include "tests/common/ViewFixture.h"

namespace {

// The recent-file list of the File menu, with the settings in a configuration folder of the
// test's own.
class RecentFilesTest : public ViewFixture<IdleView>
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(config.Path()));
        StartUp();
    }
    void TearDown() override
    {
        ViewFixture::TearDown();
        // Comes after the base class has taken the window down, so anything saved on the way still
        // goes to the test's own folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // A channel data file of the view's (default) lists.
    QString WriteChannelFile(const std::string& name)
    {
        const std::string path = home.File(name);
        EXPECT_TRUE(view->Desk().Doc().SaveAs(path, nullptr));
        // Back to an untitled document, so that a test can tell by that flag whether an entry was
        // opened.
        view->Desk().Doc().New();
        return QString::fromStdString(path);
    }

    // value() gives null for an index beyond the menu's end, which Trigger checks for.
    QAction* Entry(int index) const { return frame->RecentMenu()->actions().value(index); }
    void Trigger(int index)
    {
        ASSERT_NE(Entry(index), nullptr);
        ASSERT_TRUE(Entry(index)->isEnabled());
        Entry(index)->trigger();
        QCoreApplication::processEvents();
    }

    TempFolder config{"rxdesk-config"};
    DeskApplication app;
};

TEST_F(RecentFilesTest, TheListLivesInTheProgramsOwnSettingsFolder)
{
    app.AddToRecentFileList(QStringLiteral("/data/a.qxc"));
    const QString file = QString::fromStdString(config.Path()) + "/rxdesk/rxdesk.conf";
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_TRUE(settings.readAll().contains("/data/a.qxc"));
    // Nothing else may appear beside the program's folder.
    EXPECT_EQ(QDir(QString::fromStdString(config.Path()))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("rxdesk")});
}

TEST_F(RecentFilesTest, AnEntryOpensItsFileAfterTheSaveQuestion)
{
    const QString path = WriteChannelFile("band.qxc");
    app.AddToRecentFileList(path);
    frame->RefreshRecentFiles();
    EXPECT_EQ(Entry(0)->text(), QStringLiteral("&1 band.qxc"));

    boxes->Rules("Save changes -> CANCEL\n");
    Trigger(0);
    EXPECT_TRUE(BoxLog().contains(QStringLiteral("Save changes to"))) << "asked first";
    EXPECT_TRUE(view->Desk().Doc().untitled) << "Cancel opens nothing";

    boxes->Rules("Save changes -> NO\n");
    Trigger(0);
    EXPECT_FALSE(view->Desk().Doc().untitled);
    EXPECT_EQ(QString::fromStdString(view->Desk().Doc().channelFilePath), path);
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("band.qxc")));
}

TEST_F(RecentFilesTest, AFileThatIsGoneIsSaidSoAndLeavesTheList)
{
    const QString kept = WriteChannelFile("kept.qxc");
    // Only a path; the file is never written.
    const QString gone = home.File("gone.qxc").c_str();
    app.AddToRecentFileList(kept);
    app.AddToRecentFileList(gone);
    frame->RefreshRecentFiles();
    ASSERT_EQ(frame->RecentMenu()->actions().size(), 2);

    // The latest addition comes first, so entry 0 is the missing file and kept.qxc is entry 1.
    Trigger(0);
    // The whole log is compared, so this also shows that no save question was asked.
    EXPECT_EQ(BoxLog(), gone + " does not exist. It is taken off the recent files.\n");
    EXPECT_EQ(app.RecentFiles(), QStringList{kept});
    ASSERT_EQ(frame->RecentMenu()->actions().size(), 1);
    EXPECT_EQ(Entry(0)->text(), QStringLiteral("&1 kept.qxc"));
    EXPECT_TRUE(view->Desk().Doc().untitled) << "nothing else happened";
}

} // namespace
