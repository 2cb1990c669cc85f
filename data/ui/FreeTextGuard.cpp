#include "data/ui/FreeTextGuard.h"

#include <QLineEdit>

#include <algorithm>

#include "data/FieldText.h"
#include "data/ui/ByteText.h"
#include "platform/ui/MessageBoxService.h"

FreeTextGuard::FreeTextGuard(QLineEdit* edit) : QValidator(edit), edit_(edit), before_(edit->text())
{
    // A change reaches the field's text only after the guard has passed it, so this is the
    // text the next change starts from.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

std::size_t FreeTextGuard::StoredBytes(const QString& text) const
{
    return ByteText::Encode(text, ByteText::Original(edit_)).size();
}

QValidator::State FreeTextGuard::validate(QString& input, int& pos) const
{
    // The input is what lies between the text kept at the start and the text kept at the end;
    // typing and pasting leave the cursor at its end.
    const qsizetype shorter = std::min(input.size(), before_.size());
    const qsizetype afterCursor = input.size() - std::clamp<qsizetype>(pos, 0, input.size());
    qsizetype tail = 0;
    while (tail < std::min(shorter, afterCursor) &&
           input.at(input.size() - 1 - tail) == before_.at(before_.size() - 1 - tail)) {
        ++tail;
    }
    qsizetype head = 0;
    while (head < shorter - tail && input.at(head) == before_.at(head)) {
        ++head;
    }
    QString typed = input.mid(head, input.size() - tail - head);
    if (typed.isEmpty()) {
        return Acceptable;
    }
    if (typed.contains(QLatin1Char(FieldText::kSeparator))) {
        MessageBoxService::Beep();
        return Invalid;
    }
    // The bytes the receiver's commands refuse; a pasted line break would otherwise split the
    // text between list, file and receiver.
    for (QChar& c : typed) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QLatin1Char(' ');
        }
    }
    const QString start = input.left(head);
    const QString end = input.right(tail);
    const auto fits = [&](qsizetype kept) {
        return StoredBytes(start + typed.left(kept) + end) <= FieldText::kMaxBytes;
    };
    qsizetype kept = typed.size();
    if (!fits(kept)) {
        // The longest start of the input that fits; more input never takes fewer bytes.
        qsizetype low = 0;
        qsizetype high = kept - 1;
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (fits(middle)) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        kept = low;
        // Never half a surrogate pair.
        if (kept > 0 && typed.at(kept - 1).isHighSurrogate()) {
            --kept;
        }
        typed.truncate(kept);
        pos = static_cast<int>(head + kept);
    }
    input = start + typed + end;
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
