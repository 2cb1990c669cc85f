/*
 * Lets a field's text change only while FieldText::Storable accepts the whole of it, not just the
 * part typed.
 */
#include "data/ui/CommaGuard.h"

#include <QLineEdit>

#include "data/FieldText.h"
#include "platform/ui/MessageBoxService.h"

QValidator::State CommaGuard::validate(QString& input, int&) const
{
    if (FieldText::Storable(input.toStdString())) {
        return Acceptable;
    }
    MessageBeep();
    return Invalid;
}

void CommaGuard::Install(QLineEdit* edit)
{
    if (qobject_cast<const CommaGuard*>(edit->validator()) == nullptr) {
        edit->setValidator(new CommaGuard(edit));
    }
}

void CommaGuard::Remove(QLineEdit* edit)
{
    const QValidator* guard = edit->validator();
    edit->setValidator(nullptr);
    // This deletes whatever validator was set, not only a CommaGuard; null does nothing.
    delete guard;
}
