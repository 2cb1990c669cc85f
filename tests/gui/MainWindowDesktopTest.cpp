/*
 * Exercises the main window as a desktop user meets it: lock-key labels in the status bar, F1 and
 * Esc around the help window, and the window icon. The fixture turns the indicator labels into a
 * list of strings, so a lock-key case installs its own key source, triggers an update and compares
 * the list. An update comes from a direct call or from the release of a lock key sent to the view.
 * The source must be installed before either, because the labels show what it returned last.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

#include "panes/MainPanel.h"
#include "shell/AppIcon.h"
#include "shell/DeskApplication.h"
#include "shell/HelpWindow.h"
#include "tests/common/ViewFixture.h"

namespace {

// The main window as a desktop shows it: its icon and the status bar's lock keys.
class MainWindowDesktopTest : public ViewFixture<IdleView>
{
protected:
    QStringList Shown() const
    {
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            const QLabel* label = frame->LockIndicator(i);
            // A hidden label is written as "-" to keep it apart from a visible label with empty
            // text, which means the key is off. isVisibleTo judges the label relative to the
            // frame, so the answer does not depend on the frame being on screen.
            texts.append(label->isVisibleTo(frame.get()) ? label->text() : QStringLiteral("-"));
        }
        return texts;
    }
};

TEST_F(MainWindowDesktopTest, WhereTheWindowSystemDoesNotTellTheyAreLeftOut)
{
    StartUp();
    frame->SetLockKeySource([] { return std::nullopt; });
    frame->UpdateLockIndicators();
    EXPECT_EQ(Shown(), (QStringList{"-", "-", "-"}));
}

TEST_F(MainWindowDesktopTest, TheKeysThatAreOnShowAndALockKeyRefreshesThem)
{
    StartUp();
    LockKeyState keys{.caps = true, .num = false, .scroll = true};
    // The source captures keys by reference, so a later assignment to keys changes what the next
    // query returns.
    frame->SetLockKeySource([&keys] { return keys; });
    frame->UpdateLockIndicators();
    EXPECT_EQ(Shown(), (QStringList{"CAP", "", "SCRL"}));

    // Other keys do not ask the window system.
    keys = LockKeyState{.caps = false, .num = true, .scroll = false};
    QKeyEvent letter(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(view, &letter);
    EXPECT_EQ(Shown(), (QStringList{"CAP", "", "SCRL"}));

    QKeyEvent numLock(QEvent::KeyRelease, Qt::Key_NumLock, Qt::NoModifier);
    QApplication::sendEvent(view, &numLock);
    EXPECT_EQ(Shown(), (QStringList{"", "NUM", ""}));
}

// F1 opened nothing and Esc left the Help window open, against what a desktop user expects.
TEST_F(MainWindowDesktopTest, F1FromAnyWindowOpensHelpAndEscClosesIt)
{
    DeskApplication app; // what Help asks to open the window
    StartUp();
    QWidget* panel = view->Panes().Pane<MainPanel>();
    ASSERT_NE(panel, nullptr);
    for (QWidget* window : {static_cast<QWidget*>(frame.get()), panel}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F1);
        const QPointer<HelpWindow> help = app.Help();
        ASSERT_FALSE(help.isNull());
        EXPECT_TRUE(help->isVisible());

        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QTest::keyClick(help->Browser(), Qt::Key_Escape);
        // An object queued with deleteLater lives until its deferred-delete event is delivered.
        // Sending those events here lets the QPointer turn null before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(help.isNull()) << "closed, and gone with its page";
    }
}

TEST_F(MainWindowDesktopTest, TheWindowCarriesTheProgramsIconInEveryThemeSize)
{
    Open();
    const QList<QSize> sizes = frame->windowIcon().availableSizes();
    for (const int size : AppIcon::kThemeSizes) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        // Drawn edge to edge, not an empty square.
        const QImage image = AppIcon::Draw(size);
        // For a size of 32 this reads pixel (16, 16), which must be fully opaque, while the corner
        // pixel must be fully transparent.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size << ": rounded corners";
    }
}

} // namespace
