#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "shell/AppIcon.h"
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

TEST_F(MainWindowDesktopTest, TheWindowCarriesTheProgramsIconInEveryThemeSize)
{
    Open();
    const QList<QSize> sizes = frame->windowIcon().availableSizes();
    for (const int size : AppIcon::kThemeSizes) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
        // Drawn edge to edge, not an empty square.
        const QImage image = AppIcon::Draw(size);
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size << ": rounded corners";
    }
}

} // namespace
