/*
 * Checks the two helpers that stand between a text field and stored bytes. ByteText has to show
 * any cell readably and return the same bytes unless the text was edited; FreeTextGuard has to
 * keep pasted text to one line within FieldText::kMaxBytes. Both tests walk a table of cases, with
 * a new QLineEdit for each so that nothing carries over.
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

TEST(ByteText, ShowsEveryCellReadablyAndGivesBackWhatWasNotChanged)
{
    struct Case
    {
        const char* name;
        std::string original;
        QString shown;
        QString typed; // empty: left as shown
        std::string stored;
    };
    // A lone E9 is not valid UTF-8, so that cell is read as Latin-1, and adding "s" stores the
    // single bytes E9 73. The euro sign has no Latin-1 byte, so the whole cell turns to UTF-8 and
    // the sign takes three bytes. Plain "Tur" is valid UTF-8 already, so its new letter is stored
    // as C3 BC, not FC.
    const Case cases[] = {
        {"UTF-8 shows as UTF-8", "T\xC3\xBCr", QString::fromUtf8("T\xC3\xBCr"), {}, "T\xC3\xBCr"},
        {"a byte of the 8-bit code page shows as Latin-1 and comes back as it was",
         "caf\xE9",
         QString::fromUtf8("caf\xC3\xA9"),
         {},
         "caf\xE9"},
        {"bytes no code page names come back as they were",
         "a\x80\xFF",
         QString::fromLatin1("a\x80\xFF"),
         {},
         "a\x80\xFF"},
        {"an edit of a Latin-1 cell stays Latin-1", "caf\xE9", QString::fromUtf8("caf\xC3\xA9"),
         QString::fromUtf8("caf\xC3\xA9s"), "caf\xE9s"},
        {"an edit that Latin-1 cannot hold becomes UTF-8", "caf\xE9",
         QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("caf\xE2\x82\xAC"), "caf\xE2\x82\xAC"},
        {"an edit of a UTF-8 cell is UTF-8", "Tur", QStringLiteral("Tur"),
         QString::fromUtf8("T\xC3\xBCr"), "T\xC3\xBCr"},
    };
    GuiTestApp();
    for (const Case& c : cases) {
        EXPECT_EQ(ByteText::Show(c.original), c.shown) << c.name;
        QLineEdit field;
        ByteText::Put(&field, c.original);
        EXPECT_EQ(field.text(), c.shown) << c.name;
        if (!c.typed.isEmpty()) {
            field.setText(c.typed);
        }
        // Take gets only the field, so what it knows of the original bytes must come from the
        // earlier Put.
        EXPECT_EQ(ByteText::Take(&field), c.stored) << c.name;
    }
}

TEST(FreeTextGuard, TypedOrPastedTextStaysOneStorableLine)
{
    struct Case
    {
        const char* name;
        QString pasted;
        QString kept;
    };
    const QString twoByte = QString::fromUtf8("\xC3\xA9");          // 2 bytes in UTF-8
    const QString fourByte = QString::fromUtf8("\xF0\x9F\x93\xBB"); // a surrogate pair
    // The cut falls at 1024 bytes: 512 two-byte letters fill it exactly. "x" with 255 four-byte
    // characters makes 1021, and one more would reach 1025, so the last three bytes stay unused.
    const Case cases[] = {
        {"line breaks become blanks", QStringLiteral("Air\rQP\r"), QStringLiteral("Air QP ")},
        {"tabs, line feeds and DEL too", QStringLiteral("a\tb\nc\x7F"), QStringLiteral("a b c ")},
        {"a long paste is cut to what a file line holds", QString(5000, QLatin1Char('x')),
         QString(int(FieldText::kMaxBytes), QLatin1Char('x'))},
        {"the limit counts UTF-8 bytes", twoByte.repeated(600), twoByte.repeated(512)},
        {"a surrogate pair is never cut in two", QStringLiteral("x") + fourByte.repeated(300),
         QStringLiteral("x") + fourByte.repeated(255)},
        {"the field separator is refused whole", QStringLiteral("a,b"), QStringLiteral("old")},
    };
    GuiTestApp();
    for (const Case& c : cases) {
        QLineEdit field;
        FreeTextGuard::Install(&field);
        // With "old" selected a paste replaces it all, so finding "old" afterwards means the paste
        // was refused, not cut to nothing.
        field.setText(QStringLiteral("old"));
        field.selectAll();
        QGuiApplication::clipboard()->setText(c.pasted);
        field.paste();
        EXPECT_EQ(field.text(), c.kept) << c.name;
        // Measured in UTF-8, since QString's own size counts UTF-16 units: 512 for the two-byte
        // case, though it takes 1024 bytes.
        EXPECT_LE(field.text().toUtf8().size(), qsizetype(FieldText::kMaxBytes)) << c.name;
    }
}

} // namespace
