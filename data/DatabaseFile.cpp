#include "data/DatabaseFile.h"

#include "data/DataTable.h"
#include "data/ListColumns.h"
#include "platform/text/NumberText.h"

namespace {

const DataTable::ColumnList kColumns = {DATABASE_FREQUENCY, DATABASE_MODE, DATABASE_MEMO};

} // namespace

bool DatabaseFile::Load(const std::string& path, DataTable& database)
{
    database.RawClear();
    const bool read = database.ReadDatabaseFile(path, kColumns);
    for (int r = 0; r < database.RowCount(); ++r)
        database.RawSetCell(r, DATABASE_FREQUENCY,
                            NumberText::Frequency(database.GetCell(r, DATABASE_FREQUENCY)));
    return read;
}

bool DatabaseFile::Save(const std::string& path, DataTable& database, std::string* error)
{
    return database.WriteDatabaseFile(path, kColumns, error);
}
