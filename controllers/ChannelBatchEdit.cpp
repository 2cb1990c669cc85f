/*
 * Prepares a batch of new Memory channels from rows selected in the Log or Database list.
 * LoadSelection builds draft rows in rows_, completes them from the lists and numbers them; the
 * Memory table stays untouched until Ok puts the drafts into it. In between, the drafts are shown
 * and edited a page at a time: LineAt reads a line of the current page and StorePage writes the
 * edited lines back. Both depend on page_, and changing the page stores nothing, so StorePage has
 * to run before NextPage, PrevPage or Ok if typed changes are to be kept.
 */
#include "controllers/ChannelBatchEdit.h"

#include <algorithm>
#include <cstdio>

#include "data/FieldText.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"

namespace {

// The drafts end with the scramble frequency; Memory columns after it are not part of a batch.
constexpr std::size_t kMemoryColumns = MEMORY_SCRAMBLE_FREQ + 1;

std::string TwoDigitText(int n)
{
    return NumberText::ZeroPadded(n, 2);
}

// Gives 0, 1, 2 and so on up to the last column, so that cell i of a row goes to column i.
DataTable::ColumnList AllColumns(const DataTable& table)
{
    DataTable::ColumnList all(static_cast<std::size_t>(table.ColumnCount()));
    for (std::size_t c = 0; c < all.size(); ++c) {
        all[c] = static_cast<int>(c);
    }
    return all;
}

} // namespace

ChannelBatchEdit::ChannelBatchEdit(ViewLists& lists) : lists_(lists)
{
    std::vector<std::string> names = lists_.display[LIST_MEMORY].headers;
    // Cuts off the headers past the last draft column, or adds empty names if there are fewer, so
    // the column constants used below always have a cell in a new row.
    names.resize(kMemoryColumns);
    rows_.SetColumns(names);
}

// Cells not set here stay empty, to be filled from the source row, the lists or the numbering.
ChannelBatchEdit::Row ChannelBatchEdit::NewRow() const
{
    Row row(static_cast<std::size_t>(rows_.ColumnCount()));
    for (const int column : {MEMORY_TONE, MEMORY_PRIORITY, MEMORY_SELECT, MEMORY_RECORDING,
                             MEMORY_PASS, MEMORY_VOICE_SQL, MEMORY_SCRAMBLE_ENABLE}) {
        row[static_cast<std::size_t>(column)] = "OFF";
    }
    row[MEMORY_SCRAMBLE_FREQ] = "2000";
    return row;
}

// Each pair in cells names the Memory column first and the source column second. A source row too
// short for a column leaves the default from NewRow in place.
std::vector<ChannelBatchEdit::Row>
ChannelBatchEdit::RowsFrom(const std::vector<Row>& source,
                           const std::vector<std::pair<int, int>>& cells) const
{
    std::vector<Row> out;
    for (const Row& from : source) {
        Row row = NewRow();
        for (const auto& [memoryColumn, sourceColumn] : cells) {
            if (static_cast<std::size_t>(sourceColumn) < from.size()) {
                row[static_cast<std::size_t>(memoryColumn)] =
                    from[static_cast<std::size_t>(sourceColumn)];
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<ChannelBatchEdit::Row>
ChannelBatchEdit::RowsFromLog(const std::vector<Row>& logRows) const
{
    return RowsFrom(logRows, {{MEMORY_FREQUENCY, LOG_FREQUENCY},
                              {MEMORY_MODE, LOG_MODE},
                              {MEMORY_ATTENUATOR, LOG_ATTENUATOR},
                              {MEMORY_ANTENNA, LOG_ANTENNA}});
}

std::vector<ChannelBatchEdit::Row>
ChannelBatchEdit::RowsFromDatabase(const std::vector<Row>& databaseRows) const
{
    // The database memo goes to the draft's database column, not to its own memo.
    return RowsFrom(databaseRows, {{MEMORY_FREQUENCY, DATABASE_FREQUENCY},
                                   {MEMORY_MODE, DATABASE_MODE},
                                   {MEMORY_DATABASE, DATABASE_MEMO}});
}

// Starts afresh on each call: earlier drafts are dropped, and page and bank return to 0. A tab
// other than Log or Database gives an empty batch, though the report is still made.
void ChannelBatchEdit::LoadSelection(int currentTab, const std::vector<Row>& selected)
{
    rows_.RawClear();
    std::vector<Row> made;
    if (currentTab == LIST_LOG) {
        made = RowsFromLog(selected);
    } else if (currentTab == LIST_DATABASE) {
        made = RowsFromDatabase(selected);
    }
    const DataTable::ColumnList all = AllColumns(rows_);
    for (const Row& row : made) {
        rows_.RawAppendRow(row, all);
    }
    // What the lists already know of each frequency completes the rows.
    const DataTable& log = lists_.Table(LIST_LOG);
    rows_.FillColumnFrom(MEMORY_FREQUENCY, MEMORY_MEMO, MEMORY_MEMO, lists_.Table(LIST_MEMORY));
    rows_.FillColumnFrom(MEMORY_FREQUENCY, MEMORY_DATABASE, DATABASE_MEMO,
                         lists_.Table(LIST_DATABASE));
    rows_.FillColumnFrom(MEMORY_FREQUENCY, MEMORY_MODE, LOG_MODE, log);
    rows_.FillColumnFrom(MEMORY_FREQUENCY, MEMORY_ANTENNA, LOG_ANTENNA, log);
    rows_.FillColumnFrom(MEMORY_FREQUENCY, MEMORY_ATTENUATOR, LOG_ATTENUATOR, log);

    page_ = 0;
    bank_ = 0;
    // Numbering has to wait until the rows are appended, since Number only reaches rows already in
    // the table.
    nextChannel_ = NextChannelNumber(bank_);
    Number();
    MakeReport();
}

// Continues after the highest channel of the bank and does not reuse gaps: with 000, 001 and 005
// taken the result is 6. A bank without channels starts at 0. The bank is searched for in its
// two-digit form, as in "03".
int ChannelBatchEdit::NextChannelNumber(int bank) const
{
    DataTable::Row highest;
    if (!lists_.Table(LIST_MEMORY).FindMaxRow(MEMORY_CHANNEL, highest, TwoDigitText(bank))) {
        return 0;
    }
    return NumberText::LeadingInt(highest[static_cast<std::size_t>(MEMORY_CHANNEL)]) + 1;
}

// Gives the drafts consecutive channels in row order: from 6, three rows become 006, 007 and 008.
// Any bank or channel typed earlier is overwritten.
void ChannelBatchEdit::Number()
{
    for (int row = 0; row < rows_.RowCount(); ++row) {
        rows_.RawSetCell(row, MEMORY_BANK, TwoDigitText(bank_));
        rows_.RawSetCell(row, MEMORY_CHANNEL, NumberText::ZeroPadded(nextChannel_ + row, 3));
    }
}

// Counts the channels in the Memory table itself, so the drafts are not included. SetAllBank does
// not rebuild the report, as choosing another bank leaves that table unchanged.
void ChannelBatchEdit::MakeReport()
{
    const DataTable& memory = lists_.Table(LIST_MEMORY);
    const DataTable& titles = lists_.Table(LIST_BANK_TITLE);
    report_ = "Usage Channels:" + std::to_string(memory.RowCount()) + "\r\n";
    for (int bank = 0; bank < kBanks; ++bank) {
        const std::string key = TwoDigitText(bank);
        const auto channels =
            std::count_if(memory.Rows().begin(), memory.Rows().end(), [&](const Row& row) {
                // Compares text, so a row counts only if its bank is written with two digits. The
                // size test keeps a short row from being read past its end.
                return row.size() > MEMORY_BANK && row[MEMORY_BANK] == key;
            });
        char number[16];
        char count[16];
        std::snprintf(number, sizeof number, "%5d", bank);
        std::snprintf(count, sizeof count, "%5d", static_cast<int>(channels));
        report_ += std::string("Bank ") + number +
                   ", Title:" + titles.GetCell(bank, BANKTITLE_TITLE) + ", " + count +
                   " channels\r\n";
    }
}

// An entry's position equals its bank number, the same number that LineAt reports and SetAllBank
// takes. Bank 3 reads " 3:" followed by its title.
std::vector<std::string> ChannelBatchEdit::BankEntries() const
{
    const DataTable& titles = lists_.Table(LIST_BANK_TITLE);
    std::vector<std::string> entries;
    for (int bank = 0; bank < kBanks; ++bank) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d:", bank);
        entries.push_back(std::string(number).append(titles.GetCell(bank, BANKTITLE_TITLE)));
    }
    return entries;
}

ChannelBatchEdit::Line ChannelBatchEdit::LineAt(int line) const
{
    const int row = page_ * kLines + line;
    Line shown;
    if (line < 0 || line >= kLines || row >= rows_.RowCount()) {
        return shown;
    }
    shown.exists = true;
    const int bank = NumberText::LeadingInt(rows_.GetCell(row, MEMORY_BANK));
    // A bank outside the range is shown as 0, so the value can always serve as a position in
    // BankEntries.
    shown.bank = bank >= 0 && bank < kBanks ? bank : 0;
    shown.channel = rows_.GetCell(row, MEMORY_CHANNEL);
    shown.frequency = NumberText::Fixed(Mhz(rows_.GetCell(row, MEMORY_FREQUENCY)), 5, 6, false);
    shown.memo = rows_.GetCell(row, MEMORY_MEMO);
    shown.database = rows_.GetCell(row, MEMORY_DATABASE);
    return shown;
}

// Writes to the page that is current now, so it must run before the page changes. Lines beyond the
// last row are ignored.
void ChannelBatchEdit::StorePage(const std::vector<Entry>& lines)
{
    for (int line = 0; line < kLines && line < static_cast<int>(lines.size()); ++line) {
        const int row = page_ * kLines + line;
        if (row >= rows_.RowCount()) {
            break;
        }
        const Entry& entry = lines[static_cast<std::size_t>(line)];
        rows_.RawSetCell(row, MEMORY_FREQUENCY, NumberText::Frequency(entry.frequency));
        // A negative bank is stored as 00. The channel is brought to three digits, so a typed 7
        // becomes "007", the form Number uses as well.
        rows_.RawSetCell(row, MEMORY_BANK, TwoDigitText(std::max(entry.bank, 0)));
        rows_.RawSetCell(row, MEMORY_CHANNEL,
                         NumberText::ZeroPadded(NumberText::LeadingInt(entry.channel), 3));
        rows_.RawSetCell(row, MEMORY_MEMO,
                         std::string(FieldText::FirstCharacters(entry.memo, kMemoLimit)));
    }
}

bool ChannelBatchEdit::NextPage()
{
    // Moves on only if a row exists past this page: with exactly kLines rows the first page is
    // also the last, and no empty page can be reached.
    if (rows_.RowCount() <= (page_ + 1) * kLines) {
        return false;
    }
    ++page_;
    return true;
}

bool ChannelBatchEdit::PrevPage()
{
    if (page_ < 1) {
        return false;
    }
    --page_;
    return true;
}

// Renumbers every draft, not just the current page, so banks and channels typed for single lines
// are lost; frequencies and memos stay. A bank out of range is moved to the nearest valid one.
void ChannelBatchEdit::SetAllBank(int bank)
{
    bank_ = std::clamp(bank, 0, kBanks - 1);
    nextChannel_ = NextChannelNumber(bank_);
    Number();
    page_ = 0;
}

bool ChannelBatchEdit::SetAllMemo(const std::string& memo)
{
    // The whole memo is tested before it is shortened, so a character that may not be stored
    // causes a refusal even if it lies past the limit. No row has changed at that point.
    if (!FieldText::Storable(memo)) {
        return false;
    }
    const std::string text(FieldText::FirstCharacters(memo, kSetAllMemoLimit));
    for (int row = 0; row < rows_.RowCount(); ++row) {
        rows_.RawSetCell(row, MEMORY_MEMO, text);
    }
    return true;
}

// Bank and channel together identify a channel in the Memory table, so the numbers the drafts hold
// now, including those edited through StorePage, decide where each row goes. An empty batch
// changes nothing.
void ChannelBatchEdit::Ok()
{
    DataTable& memory = lists_.Table(LIST_MEMORY);
    const DataTable::ColumnList all = AllColumns(memory);
    for (const Row& row : rows_.Rows()) {
        memory.PutRowByTwoKeys({MEMORY_BANK, MEMORY_CHANNEL}, {MEMORY_BANK, MEMORY_CHANNEL}, row,
                               all);
    }
    // The new channels show their bank's title like every other channel.
    if (rows_.RowCount() > 0) {
        lists_.FillMemoryBankTitleColumn();
    }
}
