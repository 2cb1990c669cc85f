#pragma once

#include <QString>
#include <QValidator>

#include <cstddef>

class QLineEdit;

// Keeps what the user types or pastes into a free-text field storable: the channel data file's
// field separator is refused with a beep, control characters (line breaks, tabs) become blanks,
// and the input is cut where the field's text would pass what one line of the file can hold,
// counted in the bytes the cell will be stored as. The text the field held before the change is
// never touched: a cell read from a file keeps its bytes. The dialogs and the in-place editor
// install it after they filled the field (ByteText::Put sets a field's text past any guard).
class FreeTextGuard : public QValidator
{
    Q_OBJECT
public:
    explicit FreeTextGuard(QLineEdit* edit);

    State validate(QString& input, int& pos) const override;

    // Puts a guard on the edit (owned by it); Remove takes the edit's validator off.
    static void Install(QLineEdit* edit);
    static void Remove(QLineEdit* edit);

private:
    // The bytes the field's text would be stored as.
    std::size_t StoredBytes(const QString& text) const;

    const QLineEdit* edit_;
    // The field's text before the change being validated.
    QString before_;
};
