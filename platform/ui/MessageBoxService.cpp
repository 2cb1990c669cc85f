#include "platform/ui/MessageBoxService.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>

#include <cstdlib>

#include "platform/ui/MessagePump.h"
#include "platform/ui/ScriptedAnswers.h"

namespace {

const char* AnswersPath()
{
    const char* path = std::getenv("RXDESK_TEST_ANSWERS");
    return path != nullptr && *path != '\0' ? path : nullptr;
}

void LogAsked(const QString& text)
{
    const char* path = std::getenv("RXDESK_TEST_LOG");
    if (path == nullptr || *path == '\0') {
        return;
    }
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::Append)) {
        file.write(text.toUtf8());
        file.write("\n");
    }
}

} // namespace

MessageBoxService& MessageBoxService::Instance()
{
    static MessageBoxService service;
    return service;
}

int MessageBoxService::Show(const QString& text, int kind, const QString& caption)
{
    if (const char* answers = AnswersPath()) {
        LogAsked(text);
        // A named file that cannot be read still means "scripted": no box may block a test run.
        return ScriptedAnswers::Load(answers)
            .value_or(ScriptedAnswers{})
            .Answer(text.toStdString(), kind & (MB_TYPEMASK | MB_DEFMASK));
    }
    const int icons = kind & MB_ICONMASK;
    const int defaultButton = ScriptedAnswers::DefaultButton(kind);
    kind &= MB_TYPEMASK;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::Warning;
    switch (kind) {
    case MB_OKCANCEL:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MB_YESNOCANCEL:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        icon = QMessageBox::Question;
        break;
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        icon = QMessageBox::Question;
        break;
    default:
        break;
    }
    if (icons == MB_ICONEXCLAMATION) {
        icon = QMessageBox::Warning;
    } else if (icons == MB_ICONINFORMATION) {
        icon = QMessageBox::Information;
    }
    // A box asked while a dialog is open belongs to it, so it shows above it (also above one
    // that stays on top) and not behind it.
    QMessageBox box(icon, caption.isEmpty() ? QString::fromUtf8(kCaption) : caption, text, buttons,
                    QApplication::activeModalWidget());
    // Enter gives what a scripted box without a rule gives.
    box.setDefaultButton(defaultButton == IDCANCEL ? QMessageBox::Cancel
                         : defaultButton == IDNO   ? QMessageBox::No
                         : defaultButton == IDYES  ? QMessageBox::Yes
                                                   : QMessageBox::Ok);
    // Private messages to the view wait until the code that asked has its answer; the
    // timers go on.
    int result = 0;
    {
        const MessagePump::ModalScope modal;
        result = box.exec();
    }
    switch (result) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Closing the box answers like Cancel where there is one.
        return (kind == MB_OK) ? IDOK : (kind == MB_YESNO ? IDNO : IDCANCEL);
    }
}

void MessageBoxService::Beep()
{
    ++Instance().beeps_;
    if (AnswersPath() == nullptr && qApp != nullptr) {
        QApplication::beep();
    }
}
