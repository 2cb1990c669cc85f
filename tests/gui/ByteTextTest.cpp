/*
 * Checks the round trip of a stored byte string through an edit field: Show decodes it, Put fills
 * the field, and Take gives the bytes to store. Take receives only the field, and a shown "é" may
 * have been one byte or two, so Put has to come first on the same field.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include <string>

#include "data/ui/ByteText.h"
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
    // A hex escape swallows any hex digit after it, so split the literal if a letter from a to f
    // must follow one.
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
    // Qt needs its application object before the first QLineEdit is made.
    GuiTestApp();
    for (const Case& c : cases) {
        EXPECT_EQ(ByteText::Show(c.original), c.shown) << c.name;
        QLineEdit field;
        ByteText::Put(&field, c.original);
        EXPECT_EQ(field.text(), c.shown) << c.name;
        if (!c.typed.isEmpty()) {
            field.setText(c.typed);
        }
        EXPECT_EQ(ByteText::Take(&field), c.stored) << c.name;
    }
}

} // namespace
