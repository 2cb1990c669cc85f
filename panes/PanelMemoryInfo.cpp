/*
 * Keeps copies of what the tables hold for one frequency key and scrolls the Database memo. LookUp
 * replaces both rows, while RefreshMemos updates just the memo cells and reports a change. Both
 * pass the memo through SetMemo, which keeps the text length and the marquee offset in step for
 * MarqueeTick and ScrolledMemo.
 */
#include "panes/PanelMemoryInfo.h"

#include <algorithm>

#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"

void PanelMemoryInfo::Init(int memoryColumns, int logColumns)
{
    memoryRow.assign(static_cast<std::size_t>(std::max(memoryColumns, 0)), std::string());
    logRow.assign(static_cast<std::size_t>(std::max(logColumns, 0)), std::string());
    marqueeOffset = 0;
    memoTextLength = 1;
}

std::string PanelMemoryInfo::Cell(const Row& row, int column)
{
    return column >= 0 && static_cast<std::size_t>(column) < row.size()
               ? row[static_cast<std::size_t>(column)]
               : std::string();
}

void PanelMemoryInfo::SetMemo(const std::string& memo)
{
    if (static_cast<std::size_t>(MEMORY_DATABASE) < memoryRow.size()) {
        memoryRow[MEMORY_DATABASE] = memo;
    }
    memoTextLength = static_cast<int>(memo.size());
    // A memo that got shorter must not leave the marquee beyond its end.
    if (marqueeOffset >= memoTextLength || memoTextLength <= kMarqueeFits) {
        marqueeOffset = 0;
    }
}

void PanelMemoryInfo::LookUp(DataTable* const* tables, const std::string& key)
{
    // With a table not there, the earlier copies stay as they are.
    if (tables == nullptr || tables[LIST_MEMORY] == nullptr || tables[LIST_DATABASE] == nullptr ||
        tables[LIST_LOG] == nullptr) {
        return;
    }
    const Row database = tables[LIST_DATABASE]->FindRow(DATABASE_FREQUENCY, key);
    memoryRow = tables[LIST_MEMORY]->FindRow(MEMORY_FREQUENCY, key);
    // Has to follow the Memory look-up, which replaces the whole row and with it the Database
    // column.
    SetMemo(Cell(database, DATABASE_MEMO));
    logRow = tables[LIST_LOG]->FindRow(LOG_FREQUENCY, key);
}

bool PanelMemoryInfo::RefreshMemos(DataTable* const* tables, const std::string& key)
{
    if (tables == nullptr || tables[LIST_MEMORY] == nullptr || tables[LIST_DATABASE] == nullptr) {
        return false;
    }
    const std::string database =
        tables[LIST_DATABASE]->Lookup(DATABASE_FREQUENCY, DATABASE_MEMO, key);
    // Compared before SetMemo overwrites the old memo.
    bool changed = MemoryCell(MEMORY_DATABASE) != database;
    SetMemo(database);
    if (static_cast<std::size_t>(MEMORY_MEMO) < memoryRow.size()) {
        std::string memo = tables[LIST_MEMORY]->Lookup(MEMORY_FREQUENCY, MEMORY_MEMO, key);
        changed = changed || memoryRow[MEMORY_MEMO] != memo;
        memoryRow[MEMORY_MEMO] = std::move(memo);
    }
    return changed;
}

void PanelMemoryInfo::MarqueeTick()
{
    if (memoTextLength > kMarqueeFits) {
        // A memo of 50 bytes runs through 0, 2, ... 48 and back to 0; with 51 bytes, 50 is
        // followed by 1.
        marqueeOffset = (marqueeOffset + kMarqueeStep) % memoTextLength;
    } else {
        marqueeOffset = 0;
    }
}

std::string PanelMemoryInfo::ScrolledMemo() const
{
    const std::string memo = MemoryCell(MEMORY_DATABASE);
    std::size_t from = marqueeOffset > 0 ? static_cast<std::size_t>(marqueeOffset) : 0;
    if (from >= memo.size()) {
        return {};
    }
    // The offset counts bytes and can land inside a character; UTF-8 continuation bytes have the
    // form 10xxxxxx and are skipped.
    while (from < memo.size() && (static_cast<unsigned char>(memo[from]) & 0xC0) == 0x80) {
        ++from;
    }
    return memo.substr(from);
}
