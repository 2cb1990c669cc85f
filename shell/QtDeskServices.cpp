/*
 * Carries out the controllers' service calls by passing them on to the message box service, the
 * view's timers, the progress window, the application cursor and the message pump. The only state
 * of its own is the progress window pointer, the replaceable pause function and a count of the
 * timer holds taken through this object.
 */
#include "shell/QtDeskServices.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <thread>

#include "data/ui/ByteText.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/WindowTimers.h"
#include "shell/ProgressWindow.h"

QtDeskServices::QtDeskServices(QWidget& view, WindowTimers& timers) : view_(view), timers_(timers)
{
    sleep = [](int ms) {
        if (ms > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    };
}

int QtDeskServices::MessageBox(const std::string& text, int kind, const std::string& caption)
{
    // Cell texts that are not UTF-8 show as the lists show them.
    return MessageBoxService::Show(ByteText::Show(text), kind, QString::fromStdString(caption));
}

void QtDeskServices::Beep()
{
    MessageBoxService::Beep();
}

void QtDeskServices::Sleep(int ms)
{
    sleep(ms);
}

void QtDeskServices::SetTimer(int id, int periodMs)
{
    timers_.SetTimer(id, periodMs);
}

void QtDeskServices::KillTimer(int id)
{
    timers_.KillTimer(id);
}

void QtDeskServices::HoldTimers()
{
    // Counts this object's own holds beside the pump's. After two holds and three releases the
    // third finds 0 and goes no further, so it cannot undo a hold that someone else took.
    ++holds_;
    MessagePump::HoldTimers();
}

void QtDeskServices::ReleaseTimers()
{
    if (holds_ > 0) {
        --holds_;
        MessagePump::ReleaseTimers();
    }
}

void QtDeskServices::BeginProgress()
{
    progress_->show();
    progress_->repaint();
    Sleep(1);
    // update() only queues the view's paint; the pump that follows gives it the chance to be
    // delivered.
    view_.update();
    MessagePump::Pump(ProgressWindow::kPumpedMessages);
}

void QtDeskServices::ShowProgress(const std::string& text)
{
    progress_->show();
    progress_->repaint();
    progress_->SetText(QString::fromStdString(text));
}

void QtDeskServices::SetProgressText(const std::string& text)
{
    progress_->show();
    progress_->SetText(QString::fromStdString(text));
}

void QtDeskServices::HideProgress()
{
    // The pointer is null until SetProgressWindow is called, and hiding is allowed before that.
    if (progress_ != nullptr) {
        progress_->hide();
    }
}

void QtDeskServices::BeginWaitCursor()
{
    // Qt stacks override cursors, so every begin needs its own end before the normal cursor
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtDeskServices::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

void QtDeskServices::PumpMessages(int count)
{
    MessagePump::Pump(count);
}
