/*
 * Moves one group row between its table and a dialog. Load copies five cells into a working row,
 * the index and text functions turn cell text into list positions and back, and Apply writes the
 * row home. Both directions go through Columns, whose order must match WorkCell, or Enable and
 * Link would land in each other's place. No state is kept here between calls.
 */
#include "data/GroupEdit.h"

#include <cmath>

#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"

namespace {

constexpr const char* kOn = "ON";
constexpr const char* kOff = "OFF";

} // namespace

std::vector<int> GroupEdit::Columns(int groupList)
{
    // A search group has Auto Store at column 3, so Enable and Link sit one column further right
    // than in a memory group. Auto Store is left out and Apply never writes it.
    if (groupList == LIST_SEARCH_GROUP) {
        return {SGROUP_NO, SGROUP_DELAY_TIME, SGROUP_FREE_TIME, SGROUP_ENABLE, SGROUP_LINK};
    }
    return {MGROUP_NO, MGROUP_DELAY_TIME, MGROUP_FREE_TIME, MGROUP_ENABLE, MGROUP_LINK};
}

GroupEdit::Row GroupEdit::Load(const ViewLists& lists, int groupList, int row)
{
    Row work;
    for (const int column : Columns(groupList)) {
        work.push_back(lists.Table(groupList).GetCell(row, column));
    }
    return work;
}

int GroupEdit::DelayIndex(const std::string& delay)
{
    // Rounding keeps a product just under a whole tenth from falling to the entry before. "2.0"
    // gives 20 and so index 19, which DelayText turns back into "2.0".
    const double tenths = std::round(NumberText::LeadingDecimal(delay) * 10.0);
    if (tenths < 1.0 || tenths > kDelayEntries) {
        return -1;
    }
    return static_cast<int>(tenths) - 1;
}

std::string GroupEdit::DelayText(int index)
{
    return NumberText::Fixed((index + 1) / 10.0, 3, 1, false);
}

int GroupEdit::FreeIndex(const std::string& freeTime)
{
    const int seconds = NumberText::LeadingInt(freeTime);
    return seconds >= 0 && seconds < kFreeEntries ? seconds : -1;
}

std::string GroupEdit::FreeText(int index)
{
    return NumberText::ZeroPadded(index, 2);
}

std::vector<std::string> GroupEdit::LinkLines(const std::string& link)
{
    std::vector<std::string> lines;
    // Steps by one link of four characters: "03->12->" gives "03" and "12". A tail of one
    // character is dropped.
    for (std::size_t at = 0; at + 2 <= link.size(); at += 4) {
        lines.push_back(link.substr(at, 2));
    }
    return lines;
}

std::vector<GroupEdit::LinkEntry> GroupEdit::LinkEntries(const ViewLists& lists, int groupList)
{
    std::vector<LinkEntry> entries;
    if (groupList == LIST_SEARCH_GROUP) {
        const DataTable& banks = lists.Table(LIST_SEARCH_BANK);
        for (int row = 0; row < banks.RowCount(); ++row) {
            const int bank = NumberText::LeadingInt(banks.GetCell(row, SEARCHBANK_NO));
            entries.push_back({bank, NumberText::ZeroPadded(bank, 2) + ":" +
                                         banks.GetCell(row, SEARCHBANK_TEXT)});
        }
        return entries;
    }
    const DataTable& titles = lists.Table(LIST_BANK_TITLE);
    // Here the row number is the bank number, unlike the search banks above.
    for (int bank = 0; bank < kMemoryBankCount && bank < titles.RowCount(); ++bank) {
        entries.push_back(
            {bank, NumberText::ZeroPadded(bank, 2) + ":" + titles.GetCell(bank, BANKTITLE_TITLE)});
    }
    return entries;
}

void GroupEdit::Apply(ViewLists& lists, int groupList, int row, const Row& work)
{
    DataTable& groups = lists.Table(groupList);
    const std::vector<int> columns = Columns(groupList);
    const int enable = columns[WORK_ENABLE];
    // Every row goes OFF before the working row is written, since that row may bring its own ON.
    for (int r = 0; r < groups.RowCount(); ++r) {
        groups.RawSetCell(r, enable, kOff);
    }
    for (std::size_t cell = 0; cell < columns.size() && cell < work.size(); ++cell) {
        groups.RawSetCell(row, columns[cell], work[cell]);
    }
    bool anyOn = false;
    for (int r = 0; r < groups.RowCount(); ++r) {
        anyOn = anyOn || groups.GetCell(r, enable) == kOn;
    }
    // Reached when the working row itself says OFF.
    if (!anyOn) {
        groups.RawSetCell(0, enable, kOn);
    }
    groups.SetModified(true);
}
