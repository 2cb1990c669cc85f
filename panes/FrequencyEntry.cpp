/*
 * Edits a text of fixed length in place: typing overwrites, so the length stays eleven and the
 * cursor stays within 0 to 10.
 */
#include "panes/FrequencyEntry.h"

#include <algorithm>

#include "platform/text/NumberText.h"

void FrequencyEntry::Reset()
{
    text_ = kInitialText;
    cursor_ = 0;
}

void FrequencyEntry::Clear()
{
    text_.assign(kLength, '-');
    cursor_ = 0;
}

void FrequencyEntry::Put(char c)
{
    text_[static_cast<std::size_t>(cursor_)] = c;
    cursor_ = std::min(cursor_ + 1, kLength - 1);
}

void FrequencyEntry::PutPoint()
{
    text_[static_cast<std::size_t>(cursor_)] = '.';
    cursor_ = (cursor_ + 1) % kLength;
}

void FrequencyEntry::Backspace()
{
    // At position 0 the cursor stays put and the first character is blanked.
    cursor_ = std::max(cursor_ - 1, 0);
    text_[static_cast<std::size_t>(cursor_)] = '-';
}

double FrequencyEntry::Value() const
{
    return NumberText::LeadingDecimal(text_);
}
