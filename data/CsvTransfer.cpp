/*
 * Moves the Database, Memory and Log lists to and from CSV text. Layout gives the title, column
 * names and columns of a kind, and both directions use the same entry, so Import recognises what
 * Export wrote by its title. After a Memory or Log import, the columns that the file does not
 * carry are filled again.
 */
#include "data/CsvTransfer.h"

#include <vector>

#include "data/AtomicFile.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"

namespace {

struct KindLayout
{
    const char* title;
    const char* columnNames;
    int list;
    DataTable::ColumnList cols;
};

const KindLayout& Layout(CsvTransfer::Kind kind)
{
    // Indexed by Kind, so the entries must stand in the order of that enum. The frequency has to
    // be the first column: DataTable skips a row or line whose first field reads as zero, in
    // export and import alike.
    static const KindLayout layouts[] = {
        {"Database File. Vintrel, LTD.",
         "Frequency,Mode,Memo",
         LIST_DATABASE,
         {DATABASE_FREQUENCY, DATABASE_MODE, DATABASE_MEMO}},
        {"Memory File. Vintrel, LTD.",
         "Frequency,Bank,Channel,Mode,Tone,Attenuator,Antenna,Priority,Select,Recording,Memo,"
         "Pass,Voice SQL",
         LIST_MEMORY,
         {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE, MEMORY_TONE,
          MEMORY_ATTENUATOR, MEMORY_ANTENNA, MEMORY_PRIORITY, MEMORY_SELECT, MEMORY_RECORDING,
          MEMORY_MEMO, MEMORY_PASS, MEMORY_VOICE_SQL, MEMORY_SCRAMBLE_ENABLE,
          MEMORY_SCRAMBLE_FREQ}},
        {"Log File. Vintrel, LTD.",
         "Frequency,Mode,Attenuator,Antenna,Level,Last Heard,Hit Count",
         LIST_LOG,
         {LOG_FREQUENCY, LOG_MODE, LOG_ATTENUATOR, LOG_ANTENNA, LOG_LEVEL, LOG_LAST_HEARD,
          LOG_HIT_COUNT}},
    };
    return layouts[kind];
}

} // namespace

std::string CsvTransfer::Format(Kind kind, const ViewLists& lists)
{
    const KindLayout& layout = Layout(kind);
    const std::string header = std::string("\"") + layout.title + "\"\n" + layout.columnNames;
    std::string text;
    if (kind == MEMORY) {
        // NormaliseBankAndChannel rewrites cells in place, so it gets a copy and the list keeps
        // its own.
        DataTable written = lists.Table(layout.list);
        ViewLists::NormaliseBankAndChannel(written);
        written.WriteCsv(text, header, layout.cols);
    } else {
        lists.Table(layout.list).WriteCsv(text, header, layout.cols);
    }
    return text;
}

bool CsvTransfer::Export(Kind kind, const ViewLists& lists, const std::string& path,
                         std::string* error)
{
    return AtomicFile::Write(path, Format(kind, lists), error);
}

bool CsvTransfer::Import(Kind kind, ViewLists& lists, const std::string& path)
{
    const KindLayout& layout = Layout(kind);
    DataTable& table = lists.Table(layout.list);
    switch (kind) {
    case DATABASE: {
        // The rows it brings are in no file yet: the list counts as changed until the database
        // file is written, so the saves made while disconnected write them. An import that
        // changes nothing leaves the mark as it found it.
        const bool wasModified = table.IsModified();
        // ImportCsv clears the modified flag on success, so both the flag and the rows are taken
        // beforehand.
        const std::vector<DataTable::Row> before = table.Rows();
        if (!table.ImportCsv(path, DATABASE_FREQUENCY, layout.cols, layout.title))
            return false;
        table.SetModified(wasModified || table.Rows() != before);
        return true;
    }
    case LOG:
        if (!table.ImportCsv(path, LOG_FREQUENCY, layout.cols, layout.title))
            return false;
        // Rows the import added have an empty Database column until this runs.
        lists.FillLogDatabaseColumn();
        return true;
    case MEMORY: {
        // Imported rows are appended: with 40 rows before and 5 read, only rows 40 to 44 are
        // normalised.
        const int firstNew = table.RowCount();
        if (!table.ImportMemoryCsv(path, layout.cols, layout.title))
            return false;
        // Only the rows read here: a row already in the list keeps an empty bank.
        ViewLists::NormaliseBankAndChannel(table, firstNew);
        lists.FillMemoryDatabaseColumn();
        lists.FillMemoryBankTitleColumn();
        return true;
    }
    }
    return false;
}
