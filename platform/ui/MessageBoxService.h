#pragma once

#include <QString>

#include <string>

#include "platform/ui/UiConstants.h"

// Message boxes and the beep. By default a modal QMessageBox, above the dialog that is open if
// one is, and QApplication::beep. When RXDESK_TEST_ANSWERS names a file, boxes are answered from
// it instead (see ScriptedAnswers), and every text asked is appended, one line each, to the file
// RXDESK_TEST_LOG names. Both are read when a box is asked, so a test may change them between
// cases.
class MessageBoxService
{
public:
    // kind: MB_OK, MB_OKCANCEL, MB_YESNOCANCEL or MB_YESNO, with an MB_ICON... value and
    // MB_DEFBUTTON2 or'ed in where wanted; returns IDOK, IDCANCEL, IDYES, IDNO. An empty caption is
    // the program's own.
    static int Show(const QString& text, int kind = MB_OK, const QString& caption = {});
    static int Show(const std::string& text, int kind = MB_OK)
    {
        return Show(QString::fromStdString(text), kind);
    }
    static void Beep();

    static int BeepCount() { return Instance().beeps_; }

    static inline const char* const kCaption = "Rxdesk";

private:
    static MessageBoxService& Instance();

    int beeps_ = 0;
};
