/*
 * Sends typed commands to the receiver's port and appends the raw answer to a text box. OnOK does
 * the whole exchange on the UI thread: it writes the line, then polls the link a fixed number of
 * times. The dialog stays open afterwards, and replies pile up until Clear.
 */
#include "shell/CommandTerminalDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"

CommandTerminalDialog::CommandTerminalDialog(RigCore& rig, QWidget* parent)
    : QDialog(parent), rig_(rig)
{
    setWindowTitle(QStringLiteral("Command Terminal"));
    auto* layout = new QVBoxLayout(this);
    command_ = new QLineEdit(this);
    command_->setObjectName(QString::number(IDC_COMMAND));
    reply_ = new QPlainTextEdit(this);
    reply_->setObjectName(QString::number(IDC_REPLY));
    reply_->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QString::number(IDOK));
    auto* clear = buttons->addButton(QStringLiteral("Clear"), QDialogButtonBox::ResetRole);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    ConnectGuarded(ok, &QPushButton::clicked, this, &CommandTerminalDialog::OnOK);
    ConnectGuarded(clear, &QPushButton::clicked, this, &CommandTerminalDialog::OnClear);
    ConnectGuarded(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(command_);
    layout->addWidget(reply_);
    layout->addWidget(buttons);
    resize(420, 300);
}

void CommandTerminalDialog::OnOK()
{
    const std::string command = command_->text().toStdString() + "\r";
    rig_.Link().WriteCommand(command);
    // An answer may arrive in several pieces and no end mark is looked for, so the loop runs all
    // its passes even after bytes came in. Without an open port it only waits.
    for (int poll = 0; poll < kReplyPolls; ++poll) {
        if (rig_.State().link.comPort > 0) {
            const int pending = rig_.Link().PendingBytes();
            if (pending > 0) {
                const std::string bytes = rig_.Link().ReadReply(static_cast<std::size_t>(pending));
                // insertPlainText writes at the cursor, which a click may have moved. Unlike
                // appendPlainText it starts no new paragraph, so the pieces of one reply join up.
                reply_->moveCursor(QTextCursor::End);
                reply_->insertPlainText(
                    QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size())));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CommandTerminalDialog::OnClear()
{
    reply_->clear();
}
