#pragma once

#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

// Cells are byte strings kept exactly as files and the receiver hold them. On screen they are
// UTF-8; bytes that are not valid UTF-8 (a file of the 8-bit code page) show as Latin-1, so
// they stay readable. A field the user leaves as it was shown gives back its bytes unchanged.
class ByteText
{
public:
    static bool IsUtf8(std::string_view bytes);
    // The text a cell shows.
    static QString Show(std::string_view bytes);
    // The bytes of text shown for original: original itself while the text is unchanged;
    // else Latin-1 where original was shown so and the text fits Latin-1, UTF-8 otherwise.
    static std::string Encode(const QString& text, std::string_view original);

    // An edit field of a cell: shows bytes, and gives them back while the text is unchanged.
    // Put sets the text past the field's validator.
    static void Put(QLineEdit* edit, const std::string& bytes);
    static std::string Take(const QLineEdit* edit);
    // The bytes Put gave the field.
    static std::string Original(const QLineEdit* edit);
};
