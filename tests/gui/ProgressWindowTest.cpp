#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>

#include "shell/ProgressWindow.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// The window system of a desktop: a window that was just shown reaches the screen a moment
// later (here: from the fourth look on), not within the pump of pending messages.
class LateMappedProgress : public ProgressWindow
{
public:
    explicit LateMappedProgress(QWidget* view) : ProgressWindow(view)
    {
        exposeWaitMs_ = 60000; // the looks are counted; a busy machine must not end the wait
        findChild<QPlainTextEdit*>(QStringLiteral("1157"))->viewport()->installEventFilter(this);
    }

    mutable bool mapped = false;
    int textPaintsWhileMapped = 0;

protected:
    bool Exposed() const override
    {
        mapped = mapped || (++looks_ > 3 && ProgressWindow::Exposed());
        return mapped;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && mapped) {
            ++textPaintsWhileMapped;
        }
        return ProgressWindow::eventFilter(watched, event);
    }

private:
    mutable int looks_ = 0;
};

QImage OnScreen(QWidget& window)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The long operations block the UI thread right after SetText: what it has not painted by
// then stays blank for the whole operation.
TEST(ProgressWindowTest, TheTextIsOnTheScreenWhenSetTextReturns)
{
    GuiTestApp();
    QWidget view;
    LateMappedProgress progress(&view);
    progress.show();
    progress.SetText(QStringLiteral("Please Wait... "));
    EXPECT_TRUE(progress.mapped);
    EXPECT_GE(progress.textPaintsWhileMapped, 1);
    EXPECT_EQ(OnScreen(progress), progress.grab().toImage().convertToFormat(QImage::Format_RGB32));

    // A later text goes up at once.
    const QImage before = OnScreen(progress);
    progress.SetText(QStringLiteral("Memory writing ..."));
    const QImage after = OnScreen(progress);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, progress.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

TEST(ProgressWindowTest, AHiddenWindowIsNotWaitedFor)
{
    GuiTestApp();
    QWidget view;
    LateMappedProgress progress(&view);
    progress.SetText(QStringLiteral("Shut Down.."));
    EXPECT_FALSE(progress.mapped);
    EXPECT_EQ(progress.Text(), QStringLiteral("Shut Down.."));
}

} // namespace
