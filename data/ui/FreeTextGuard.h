#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a free-text field storable as typed or pasted: the channel data file's field separator
// is refused with a beep, control characters (line breaks, tabs) become blanks, and the text is
// cut to what one line of the file can hold. The dialogs and the in-place editor install it.
class FreeTextGuard : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

    // Puts a guard on the edit (owned by it); Remove takes the edit's validator off.
    static void Install(QLineEdit* edit);
    static void Remove(QLineEdit* edit);
};
