/*
 * Stores an edited bank title once its length and characters pass; both checks come before
 * SetCell, so a refused title changes nothing.
 */
#include "data/BankTitleEdit.h"

#include "data/FieldText.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"

std::size_t BankTitleEdit::Characters(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

BankTitleEdit::Result BankTitleEdit::Apply(ViewLists& lists, int row, const std::string& title)
{
    // The space keeps the row in the saved file, where rows with nothing after their first column
    // are left out.
    const std::string text = title.empty() ? " " : title;
    if (Characters(text) > kTitleMax) {
        return Result::TooLong;
    }
    if (!FieldText::Storable(text)) {
        return Result::Separator;
    }
    lists.Table(LIST_BANK_TITLE).SetCell(row, BANKTITLE_TITLE, text);
    lists.FillMemoryBankTitleColumn();
    return Result::Stored;
}
