#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/ColumnEditKind.h"
#include "data/DataTable.h"
#include "data/ListIndex.h"

// The twelve lists of the main view with the per-list data that shows them. The view owns one
// object of this class; panes and dialogs reach the tables through listTables.
class ViewLists
{
public:
    static constexpr int kWidthSlots = 32;

    // What the list control needs of one list (all lists but LIST_SPARE use it).
    struct Display
    {
        std::vector<std::string> headers; // every column name in data order
        std::vector<int> visibleColumns;  // per column: 1 shown, -1 hidden
        std::vector<ColumnEditKind> editKinds;
        std::vector<int> displayColumns; // display column -> table column
        std::vector<int> rowIndexMap;    // display row -> table row; grows with the table
        std::array<int, kWidthSlots> columnWidths{};
        bool widthsSaved = false;
    };

    ViewLists();
    ViewLists(const ViewLists&) = delete;
    ViewLists& operator=(const ViewLists&) = delete;

    // Columns, headers, default visible columns and edit kinds of every list; no rows.
    void InitTableColumns();

    // Every list but the Database back to its default rows; no modified flag changes.
    void ResetTables();
    // The same at the end of a connection: what the lists held is gone, so they count as
    // unmodified (a later save must not write the defaults over the file). The Database list
    // keeps its rows and its flag.
    void ResetTablesUnmodified();

    DataTable& Table(int list) { return tables_.at(static_cast<std::size_t>(list)); }
    const DataTable& Table(int list) const { return tables_.at(static_cast<std::size_t>(list)); }

    // Any of the twelve flags, the Database list's included.
    bool AnyModified() const;
    void ClearModified();

    // The derived columns, refilled by frequency or bank from the lists they show.
    void FillMemoryDatabaseColumn();
    void FillMemoryBankTitleColumn();
    void FillLogDatabaseColumn();

    // Bank := "%02d" and Channel := "%03d" of their numbers in the Memory rows from firstRow
    // on, in place and without touching the flag. A cell that holds no number stays as it is.
    static void NormaliseBankAndChannel(DataTable& memory, int firstRow = 0);

    // The tables in ListIndex order.
    std::array<DataTable*, kListCount> listTables{};
    std::array<Display, kListCount> display;
    // The ListIndex of the list shown (never LIST_SPARE).
    int currentTab = LIST_MEMORY;
    // While a Schedule entry is open in the Schedule dialog its Run reads "Edit"; this is the
    // word it had before, which a save writes for it. Empty while no entry is under edit.
    std::optional<std::string> scheduleRunBeforeEdit;

private:
    std::array<DataTable, kListCount> tables_;
};
