/*
 * Owns the tables behind the lists and brings them to their starting state. InitTableColumns takes
 * column names and display settings from ListCatalog, ResetTables then fills in the default rows,
 * which it writes by column index. The Fill functions copy memos and titles from one table into
 * columns of another. The modified flags of all tables together tell whether something has
 * changed.
 */
#include "data/ViewLists.h"

#include <algorithm>

#include "data/ListCatalog.h"
#include "data/ListColumns.h"
#include "platform/text/NumberText.h"

namespace {

constexpr int kMemoryGroups = 20;
// Banks 00 to 39, one more than GroupEdit offers for linking.
constexpr int kBanks = 40;
constexpr int kSearchGroups = 20;

std::string TwoDigits(int n)
{
    return NumberText::ZeroPadded(n, 2);
}

} // namespace

ViewLists::ViewLists()
{
    // These pointers lead into this object's own tables_, so they hold only while the object lives
    // and stays where it is.
    for (int i = 0; i < kListCount; ++i)
        listTables[static_cast<std::size_t>(i)] = &tables_[static_cast<std::size_t>(i)];
}

void ViewLists::InitTableColumns()
{
    for (int i = 0; i < kListCount; ++i) {
        const ListCatalog::List& entry = ListCatalog::Get(i);
        std::vector<std::string> names;
        for (const auto& column : entry.columns)
            names.emplace_back(column.name);
        Table(i).SetColumns(names);

        Display& d = display[static_cast<std::size_t>(i)];
        // The spare list gets table columns but no headers or visible columns.
        if (i == LIST_SPARE) {
            d = Display{};
            continue;
        }
        d.headers = names;
        d.visibleColumns.clear();
        d.editKinds.clear();
        for (const auto& column : entry.columns) {
            // Hidden is -1, not 0, so a plain test for non-zero would take a hidden column for a
            // shown one.
            d.visibleColumns.push_back(column.shown ? 1 : -1);
            d.editKinds.push_back(column.edit);
        }
        d.displayColumns.assign(entry.columns.size(), 0);
        d.rowIndexMap.clear();
        // Only reserves memory; the map stays empty and may grow past this number.
        d.rowIndexMap.reserve(static_cast<std::size_t>(entry.rowCapacity));
    }
}

void ViewLists::ResetTables()
{
    // The Database list is not cleared here. Bank titles and search groups are cleared below, just
    // before they are refilled.
    for (int list : {LIST_LOG, LIST_SCHEDULE, LIST_RECORDING, LIST_MEMORY, LIST_SEARCH_BANK,
                     LIST_SEARCH_PASS, LIST_ANTENNA, LIST_MEMORY_GROUP})
        Table(list).RawClear();

    const DataTable::ColumnList groupCols = {MGROUP_NO, MGROUP_DELAY_TIME, MGROUP_FREE_TIME,
                                             MGROUP_ENABLE, MGROUP_LINK};
    // Groups 00 to 19, with only group 00 enabled, the same fallback that GroupEdit::Apply uses.
    for (int i = 0; i < kMemoryGroups; ++i)
        Table(LIST_MEMORY_GROUP)
            .RawAppendRow({TwoDigits(i), "2.0", "00", i == 0 ? "ON" : "OFF", ""}, groupCols);

    DataTable& titles = Table(LIST_BANK_TITLE);
    titles.RawClear();
    for (int i = 0; i < kBanks; ++i)
        titles.RawAppendRow({TwoDigits(i), " ", " "},
                            {BANKTITLE_BANK, BANKTITLE_TITLE, BANKTITLE_BKNUM});

    DataTable& searchGroups = Table(LIST_SEARCH_GROUP);
    searchGroups.RawClear();
    // The "OFF" before the enable state is Auto Store, which memory groups do not have.
    for (int i = 0; i < kSearchGroups; ++i)
        searchGroups.RawAppendRow({TwoDigits(i), "2.0", "00", "OFF", i == 0 ? "ON" : "OFF", ""},
                                  {SGROUP_NO, SGROUP_DELAY_TIME, SGROUP_FREE_TIME,
                                   SGROUP_AUTO_STORE, SGROUP_ENABLE, SGROUP_LINK});
}

// The default rows are not the user's edits, so their flags are cleared after the reset, not
// before it. The Database list was not reset and keeps its flag, so changes to it still count.
void ViewLists::ResetTablesUnmodified()
{
    ResetTables();
    for (int list = 0; list < static_cast<int>(tables_.size()); ++list)
        if (list != LIST_DATABASE)
            Table(list).SetModified(false);
}

bool ViewLists::AnyModified() const
{
    for (const DataTable& table : tables_)
        if (table.IsModified())
            return true;
    return false;
}

// Unlike ResetTablesUnmodified, this clears the Database list's flag too.
void ViewLists::ClearModified()
{
    for (DataTable& table : tables_)
        table.SetModified(false);
}

void ViewLists::FillMemoryDatabaseColumn()
{
    Table(LIST_MEMORY)
        .FillColumnFrom(MEMORY_FREQUENCY, MEMORY_DATABASE, DATABASE_MEMO, Table(LIST_DATABASE));
}

void ViewLists::FillMemoryBankTitleColumn()
{
    Table(LIST_MEMORY)
        .FillColumnFrom(MEMORY_BANK, MEMORY_BANK_TITLE, BANKTITLE_TITLE, Table(LIST_BANK_TITLE));
}

void ViewLists::FillLogDatabaseColumn()
{
    Table(LIST_LOG).FillColumnFrom(LOG_FREQUENCY, LOG_DATABASE, DATABASE_MEMO,
                                   Table(LIST_DATABASE));
}

// Pads banks to two digits and channels to three, so "3" and "7" become "03" and "007". Longer
// numbers keep all their digits, and text after the leading number is dropped.
void ViewLists::NormaliseBankAndChannel(DataTable& memory, int firstRow)
{
    // An empty cell is not bank or channel 0: a row without them has no copy in the receiver,
    // and deleting it must not delete channel 00/000 there.
    const auto normalise = [&](int row, int column, int width) {
        const std::string cell = memory.GetCell(row, column);
        if (NumberText::HasLeadingInt(cell)) {
            memory.RawSetCell(row, column,
                              NumberText::ZeroPadded(NumberText::LeadingInt(cell), width));
        }
    };
    // Starting at firstRow lets a caller treat only the rows it has added; a negative value means
    // the whole table.
    for (int r = std::max(firstRow, 0); r < memory.RowCount(); ++r) {
        normalise(r, MEMORY_BANK, 2);
        normalise(r, MEMORY_CHANNEL, 3);
    }
}
