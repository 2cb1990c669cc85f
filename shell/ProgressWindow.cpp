/*
 * Puts status text on the screen during a long operation that keeps the UI thread busy. SetText
 * stores the text, pumps a bounded number of messages and then paints at once, first waiting a
 * short while if the window system has not exposed the window yet. Cancel only hides the window;
 * nothing here tells the running operation to stop.
 */
#include "shell/ProgressWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <chrono>
#include <thread>

#include "panes/EventLoopGuard.h"
#include "platform/ui/MessagePump.h"

namespace {

constexpr int kExposePollMs = 5;

} // namespace

ProgressWindow::ProgressWindow(QWidget* view) : QDialog(view)
{
    setWindowTitle(QStringLiteral("Vintrel Rxdesk"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("1157"));
    text_->setReadOnly(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("1092"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press Cancel.
    cancel->setAutoDefault(false);
    ConnectGuarded(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    layout->addWidget(text_);
    layout->addWidget(progress_);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    resize(360, 150);
}

void ProgressWindow::SetText(const QString& text)
{
    text_->setPlainText(text);
    MessagePump::Pump(kPumpedMessages);
    PaintWhenExposed();
}

bool ProgressWindow::Exposed() const
{
    return windowHandle() != nullptr && windowHandle()->isExposed();
}

void ProgressWindow::PaintWhenExposed()
{
    if (!isVisible()) {
        // A hidden window is never exposed, so waiting would use up the whole bound; a paint is
        // only requested.
        update();
        return;
    }
    // Only what the window system sends in the meantime is let through: no input, no view
    // timer, no hub.
    const MessagePump::Scope pumping;
    QElapsedTimer waited;
    waited.start();
    while (!Exposed() && waited.elapsed() < exposeWaitMs_) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Asked again after the events, so that a window exposed by them is painted without
        // another nap.
        if (!Exposed()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kExposePollMs));
        }
    }
    // Also reached when the wait ran out. repaint() paints now, whereas update() would need the
    // event loop to come round.
    repaint();
    // A window's repaint leaves its children out; the text is what the window is there for.
    text_->viewport()->repaint();
}

QString ProgressWindow::Text() const
{
    return text_->toPlainText();
}
