#include "data/ui/FreeTextGuard.h"

#include <QLineEdit>

#include <algorithm>

#include "data/FieldText.h"
#include "platform/ui/MessageBoxService.h"

QValidator::State FreeTextGuard::validate(QString& input, int& pos) const
{
    if (input.contains(QLatin1Char(FieldText::kSeparator))) {
        MessageBeep();
        return Invalid;
    }
    // The bytes the receiver's commands refuse; a pasted line break would otherwise split the
    // text between list, file and receiver.
    for (QChar& c : input) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QLatin1Char(' ');
        }
    }
    // Cut by characters, never inside a surrogate pair, where the UTF-8 text would pass the
    // limit.
    std::size_t bytes = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const char16_t c = input.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < input.size() &&
                          QChar::isLowSurrogate(input.at(i + 1).unicode());
        const std::size_t size = c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
        if (bytes + size > FieldText::kMaxBytes) {
            input.truncate(i);
            pos = static_cast<int>(std::min<qsizetype>(pos, i));
            break;
        }
        bytes += size;
        i += pair ? 1 : 0;
    }
    return Acceptable;
}

void FreeTextGuard::Install(QLineEdit* edit)
{
    if (qobject_cast<const FreeTextGuard*>(edit->validator()) == nullptr) {
        edit->setValidator(new FreeTextGuard(edit));
    }
}

void FreeTextGuard::Remove(QLineEdit* edit)
{
    const QValidator* guard = edit->validator();
    edit->setValidator(nullptr);
    delete guard;
}
