/*
 * Puts the recorder on screen and lends it the clocks, file system, frequency and message boxes it
 * asks its host for. Clicks, the automatic recording message and the one-second timer go to
 * recorder_, and ShowState then copies the recorder's state back into the controls. The controls
 * hold no state of their own that matters: what they show is compared with the recorder and
 * corrected.
 */
#include "panes/IqRecordingPane.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <chrono>
#include <ctime>
#include <thread>

#include "controllers/DeskServices.h"
#include "panes/EventLoopGuard.h"
#include "platform/iq/NullIqDevice.h"
#include "platform/paths/ProgramPaths.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigCore.h"

namespace {

// A control's place in dialog units.
QRect DialogRect(int x, int y, int w, int h)
{
    // TemplatePixels converts any pair of dialog units, so it serves for the position as well as
    // for the size.
    const QSize origin = FloatingPane::TemplatePixels(x, y);
    const QSize size = FloatingPane::TemplatePixels(w, h);
    return QRect(origin.width(), origin.height(), size.width(), size.height());
}

// The parent owns the control and deletes it, so the pane keeps plain pointers. The id becomes the
// object name, by which the control can be found.
template <typename Control> Control* Make(QWidget* parent, int id, QRect place)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::number(id));
    control->setGeometry(place);
    return control;
}

// The recorder dereferences its device while it is being built, so a null one is replaced by a
// NullIqDevice here.
std::unique_ptr<IqDevice> OrNone(std::unique_ptr<IqDevice> device)
{
    return device ? std::move(device) : std::make_unique<NullIqDevice>();
}

} // namespace

// recorder_ calls back into DiskSpace from its own constructor. That works because the bases are
// complete by then and DiskSpace uses none of the pane's fields; a host method called that early
// must keep to this.
IqRecordingPane::IqRecordingPane(QWidget* owner, std::unique_ptr<IqDevice> device)
    : FloatingPane(owner, QStringLiteral("IQ Recording"), QSize(221, 113), ID_WINDOW_IQ_PANE,
                   false),
      status_(Make<QPlainTextEdit>(this, kStatusId, DialogRect(7, 7, 207, 58))),
      diskBar_(Make<QProgressBar>(this, kDiskBarId, DialogRect(7, 69, 207, 9))),
      changeFolder_(Make<QPushButton>(this, kChangeFolderId, DialogRect(6, 86, 62, 16))),
      start_(Make<QPushButton>(this, kStartId, DialogRect(71, 86, 42, 16))),
      auto_(Make<QCheckBox>(this, kAutoId, DialogRect(118, 88, 99, 12))),
      recorder_(*this, OrNone(std::move(device)), ProgramPaths::ProgramFolder())
{
    status_->setReadOnly(true);
    status_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont small = status_->font();
    small.setPointSize(8);
    status_->setFont(small);
    diskBar_->setRange(0, 100);
    diskBar_->setTextVisible(false);
    changeFolder_->setText(QStringLiteral("Change Folder"));
    auto_->setText(QStringLiteral("Auto IQ Recording"));
    ConnectGuarded(changeFolder_, &QPushButton::clicked, this, [this] { OnChangeFolder(); });
    ConnectGuarded(start_, &QPushButton::clicked, this, [this] { OnStartButton(); });
    // clicked comes from the user and not from setChecked, so ShowState's own corrections do not
    // come back as a choice.
    ConnectGuarded(auto_, &QCheckBox::clicked, this,
                   [this](bool checked) { OnAutoClicked(checked); });
    // Gives the Start button its first caption. The status text is still empty here and comes with
    // the first timer tick.
    ShowState();
    SetTimer(IqRecorder::kStatusTimerId, kStatusPeriodMs);
}

// Runs every second, so each control is written only when it differs; setting the status text
// again would throw away the user's selection and cursor.
void IqRecordingPane::ShowState()
{
    const QString button = QString::fromLatin1(recorder_.ButtonText());
    if (start_->text() != button) {
        start_->setText(button);
    }
    if (auto_->isChecked() != recorder_.AutoRecording()) {
        const QSignalBlocker quiet(auto_);
        auto_->setChecked(recorder_.AutoRecording());
    }
    QString text = QString::fromUtf8(recorder_.StatusText());
    // The text box returns its lines with plain "\n". With "\r\n" left in, the comparison below
    // would differ every time.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (status_->toPlainText() != text) {
        status_->setPlainText(text);
    }
    if (diskBar_->value() != recorder_.DiskBar()) {
        diskBar_->setValue(recorder_.DiskBar());
    }
}

void IqRecordingPane::RestoreFolder(const std::string& saved)
{
    recorder_.RestoreFolder(saved);
}

void IqRecordingPane::StopOnDisconnect()
{
    recorder_.StopOnDisconnect();
    ShowState();
}

void IqRecordingPane::OnChangeFolder()
{
    QWidget* owner = Context() != nullptr ? Context()->PaneWindow(SLOT_MAIN_WINDOW) : nullptr;
    const QString chosen = QFileDialog::getExistingDirectory(
        owner != nullptr ? owner : this, QStringLiteral("Select Folder"),
        QString::fromUtf8(recorder_.Folder()), QFileDialog::ShowDirsOnly);
    // The dialog returns an empty string when it is cancelled, and the folder stays.
    if (chosen.isEmpty()) {
        return;
    }
    recorder_.ChangeFolder(chosen.toUtf8().toStdString());
    ShowState();
}

void IqRecordingPane::OnStartButton()
{
    recorder_.OnStartButton();
    ShowState();
}

void IqRecordingPane::OnAutoClicked(bool checked)
{
    recorder_.OnAutoCheck(checked);
}

void IqRecordingPane::OnTimer(int id)
{
    if (recorder_.OnTimer(id)) {
        ShowState();
    }
}

bool IqRecordingPane::WindowProc(const PostedMessage& msg)
{
    // The message counts as handled even when the recorder ignores it because no capture runs.
    if (msg.Message() == UM_IQ_AUTO_REC) {
        recorder_.OnAutoRecMessage(msg.WParamValue());
        ShowState();
        return true;
    }
    return FloatingPane::WindowProc(msg);
}

double IqRecordingPane::ActiveFrequencyMhz()
{
    // Without a context the frequency is 0, and a file would be named "0000000000_000.wav".
    return Context() != nullptr ? Context()->Rig().Tuning().GetActiveFrequency() : 0.0;
}

std::int64_t IqRecordingPane::CalendarTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t IqRecordingPane::NowMs()
{
    // The steady clock keeps the limit in WaitUntil right when the system time is changed.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void IqRecordingPane::Sleep(int ms)
{
    // Blocks the calling thread: while a stop started by a click waits for the writer, the pane
    // handles no events.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool IqRecordingPane::FileExists(const std::string& path)
{
    return IqFolder::Exists(path);
}

IqFolder::Space IqRecordingPane::DiskSpace(const std::string& folder)
{
    return IqFolder::DiskSpace(folder);
}

void IqRecordingPane::MessageBox(const std::string& text, int style, const char* caption)
{
    // Without a context the message is dropped, so the recorder's course must not depend on it
    // being seen.
    if (Context() != nullptr) {
        Context()->Services().MessageBox(text, style, caption != nullptr ? caption : "");
    }
}
