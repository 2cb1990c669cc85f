#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class RigCore;

// The command terminal: sends a typed line to the receiver's port and shows the bytes that come
// back within two seconds.
class CommandTerminalDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDC_COMMAND = 1094;
    static constexpr int IDC_REPLY = 1096;
    static constexpr int kReplyPolls = 2000; // 1 ms apart

    CommandTerminalDialog(RigCore& rig, QWidget* parent);

    // OK or Enter: the edit's text and "\r" to the port, then collect the reply.
    void OnOK();
    void OnClear();

protected:
    void accept() override { OnOK(); }

private:
    RigCore& rig_;
    QLineEdit* command_;
    QPlainTextEdit* reply_;
};
