/*
 * Pastes text into a QLineEdit through the clipboard and compares the bytes read back with the
 * expected ones. Each case in the table gets a fresh field, which is guarded, filled by
 * ByteText::Put, checked unchanged, then pasted into. Cells and results are raw bytes, while the
 * pasted text is Unicode.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <string>

#include "data/FieldText.h"
#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "tests/gui/GuiTestApp.h"

namespace {

TEST(FreeTextGuard, TypedOrPastedTextStaysOneStorableLineAndTheCellsOwnTextIsLeftAlone)
{
    enum At
    {
        Replacing, // the cell's text selected
        AtTheEnd,
    };
    struct Case
    {
        const char* name;
        std::string cell;
        At at;
        QString pasted;
        // Bytes, not a QString, since a cell such as "caf\xE9" is not valid UTF-8.
        std::string stored;
    };
    const QString twoByte = QString::fromUtf8("\xC3\xA9");          // 2 bytes in UTF-8
    // After one "x", 255 of these make 1021 bytes; a 256th would make 1025, past the 1024 that 512
    // two-byte characters just fill.
    const QString fourByte = QString::fromUtf8("\xF0\x9F\x93\xBB"); // a surrogate pair
    const std::string limit(FieldText::kMaxBytes, 'x');
    // 600 bytes as Latin-1 but 1200 as UTF-8, so "y" still fits, while a euro sign, which forces
    // UTF-8, is refused.
    const std::string latin1(600, '\xE9');
    const Case cases[] = {
        {"line breaks become blanks", "old", Replacing, QStringLiteral("Air\rQP\r"), "Air QP "},
        {"tabs, line feeds and DEL too", "old", Replacing, QStringLiteral("a\tb\nc\x7F"), "a b c "},
        {"a long paste is cut to what a file line holds", "old", Replacing,
         QString(5000, QLatin1Char('x')), limit},
        {"the limit counts UTF-8 bytes", "", AtTheEnd, twoByte.repeated(600),
         (twoByte.repeated(512)).toStdString()},
        {"a surrogate pair is never cut in two", "", AtTheEnd,
         QStringLiteral("x") + fourByte.repeated(300),
         (QStringLiteral("x") + fourByte.repeated(255)).toStdString()},
        {"the field separator is refused whole", "old", Replacing, QStringLiteral("a,b"), "old"},
        // The guard acts on the input only.
        {"a TAB already in the cell stays", "a\tb", AtTheEnd, QStringLiteral("\tc"), "a\tb c"},
        {"a cell longer than the limit keeps its bytes and takes no more", std::string(1500, 'x'),
         AtTheEnd, QStringLiteral("y"), std::string(1500, 'x')},
        {"the limit counts the bytes of the cell's own code page", latin1, AtTheEnd,
         QStringLiteral("y"), latin1 + "y"},
        {"a Latin-1 cell takes Latin-1 up to the limit", "caf\xE9", Replacing,
         twoByte.repeated(2000), std::string(FieldText::kMaxBytes, '\xE9')},
        {"input Latin-1 cannot hold makes the cell UTF-8, counted so", latin1, AtTheEnd,
         QString::fromUtf8("\xE2\x82\xAC"), latin1},
    };
    // Qt needs its application object before a widget or the clipboard is used.
    GuiTestApp();
    for (const Case& c : cases) {
        QLineEdit field;
        // As the dialogs do: the guard first, then the cell.
        FreeTextGuard::Install(&field);
        ByteText::Put(&field, c.cell);
        // Checked before the paste, so a change made by loading alone is not blamed on the input.
        EXPECT_EQ(ByteText::Take(&field), c.cell) << c.name << ": untouched";
        if (c.at == Replacing) {
            field.selectAll();
        } else {
            // Moves the cursor without selecting, so the paste appends.
            field.end(false);
        }
        QGuiApplication::clipboard()->setText(c.pasted);
        field.paste();
        EXPECT_EQ(ByteText::Take(&field), c.stored) << c.name;
    }
}

} // namespace
