/*
 * Answers a list control's questions about a table through two index maps. Show only keeps the
 * pointers, so later changes to the table or the maps appear at the next Cell call. Positions that
 * lead nowhere give an empty text.
 */
#include "data/ui/TableListSource.h"

#include "data/DataTable.h"
#include "data/ui/ByteText.h"

void TableListSource::Show(const DataTable* table, const std::vector<int>* displayColumns,
                           const std::vector<int>* rowIndexMap)
{
    table_ = table;
    displayColumns_ = displayColumns;
    rowIndexMap_ = rowIndexMap;
}

int TableListSource::RowCount() const
{
    return rowIndexMap_ != nullptr ? static_cast<int>(rowIndexMap_->size()) : 0;
}

QString TableListSource::Cell(int row, int column) const
{
    if (table_ == nullptr || displayColumns_ == nullptr || rowIndexMap_ == nullptr || row < 0 ||
        column < 0 || row >= RowCount() || column >= static_cast<int>(displayColumns_->size())) {
        return {};
    }
    const int tableRow = (*rowIndexMap_)[static_cast<std::size_t>(row)];
    const int tableColumn = (*displayColumns_)[static_cast<std::size_t>(column)];
    // The row map can hold an entry the table has no row for; that display row stays blank.
    if (tableRow < 0 || tableRow >= table_->RowCount()) {
        return {};
    }
    const DataTable::Row& cells = table_->RowAt(tableRow);
    // Tested against this row's own cell count, so a short row is never read past its end.
    if (tableColumn < 0 || tableColumn >= static_cast<int>(cells.size())) {
        return {};
    }
    const std::string& text = cells[static_cast<std::size_t>(tableColumn)];
    return ByteText::Show(text);
}
