/*
 * Converts cell bytes to field text and back. Put keeps the raw bytes as a property of the field
 * beside the shown text; Take hands both to Encode, which picks the encoding, so Put must come
 * before Take for the original bytes to be known.
 */
#include "data/ui/ByteText.h"

#include <QByteArrayView>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace {

// The bytes a field was given, kept beside its text.
constexpr const char* kBytesProperty = "cellBytes";

std::string FromArray(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

bool ByteText::IsUtf8(std::string_view bytes)
{
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

QString ByteText::Show(std::string_view bytes)
{
    const auto size = static_cast<qsizetype>(bytes.size());
    return IsUtf8(bytes) ? QString::fromUtf8(bytes.data(), size)
                         : QString::fromLatin1(bytes.data(), size);
}

std::string ByteText::Encode(const QString& text, std::string_view original)
{
    // A lone byte E9 shows as "é" and must come back as E9, not as the UTF-8 pair C3 A9.
    if (text == Show(original)) {
        return std::string(original);
    }
    const bool fitsLatin1 =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    // With original E9, "éa" is stored as E9 61, while adding "€" (above 0xFF) turns the whole
    // text into UTF-8. An empty original is valid UTF-8, so new text takes UTF-8.
    if (!IsUtf8(original) && fitsLatin1) {
        return FromArray(text.toLatin1());
    }
    return FromArray(text.toUtf8());
}

void ByteText::Put(QLineEdit* edit, const std::string& bytes)
{
    edit->setProperty(kBytesProperty,
                      QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The cell's own text is no input: a validator of the field sees only what is typed.
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(Show(bytes));
    edit->setValidator(validator);
}

std::string ByteText::Take(const QLineEdit* edit)
{
    return Encode(edit->text(), Original(edit));
}

std::string ByteText::Original(const QLineEdit* edit)
{
    return FromArray(edit->property(kBytesProperty).toByteArray());
}
