#pragma once

#include <QValidator>

class QLineEdit;

// Keeps the channel data file's field separator out of a free-text field: a "," typed or pasted
// is refused with a beep. The dialogs and the in-place editor install the same guard.
class CommaGuard : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

    // Puts a guard on the edit (owned by it); Remove takes the edit's validator off.
    static void Install(QLineEdit* edit);
    static void Remove(QLineEdit* edit);
};
