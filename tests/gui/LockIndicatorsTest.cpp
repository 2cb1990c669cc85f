/*
 * Checks the three lock key labels of the main window against a lock key source that the test
 * supplies. UpdateLockIndicators asks the source and sets the labels; the release of a lock key,
 * sent to the view, has the same effect.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include "tests/common/ViewFixture.h"

namespace {

class LockIndicatorsTest : public ViewFixture<IdleView>
{
protected:
    // A hidden label reads "-", which tells it apart from the empty text of a key that is off.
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

TEST_F(LockIndicatorsTest, WhereTheWindowSystemDoesNotTellTheyAreLeftOut)
{
    StartUp();
    frame->SetLockKeySource([] { return std::nullopt; });
    frame->UpdateLockIndicators();
    EXPECT_EQ(Shown(), (QStringList{"-", "-", "-"}));
}

TEST_F(LockIndicatorsTest, TheKeysThatAreOnShowAndALockKeyRefreshesThem)
{
    StartUp();
    LockKeyState keys{.caps = true, .num = false, .scroll = true};
    // Captured by reference, so a later change of keys reaches the labels only when the source is
    // asked again.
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

} // namespace
