#include "data/DatabaseFile.h"

#include <string_view>

#include "data/DataTable.h"
#include "data/LineReader.h"
#include "data/ListColumns.h"
#include "platform/text/NumberText.h"

namespace {

const DataTable::ColumnList kColumns = {DATABASE_FREQUENCY, DATABASE_MODE, DATABASE_MEMO};

// A byte order mark of UTF-16, or a NUL in every other byte of the first line. Read as 8-bit
// text such a file gives rows of garbage, and written back it is lost; a NUL inside one cell
// (an import can bring one) does not count.
bool IsUtf16(LineReader& file)
{
    file.Rewind();
    std::string_view line;
    const bool any = file.Next(line);
    file.Rewind();
    if (!any || line.size() < 2) {
        return false;
    }
    if (line.substr(0, 2) == "\xFF\xFE" || line.substr(0, 2) == "\xFE\xFF") {
        return true;
    }
    for (std::size_t first = 0; first < 2; ++first) {
        bool everyOther = true;
        for (std::size_t i = first; i < line.size() && everyOther; i += 2) {
            everyOther = line[i] == '\0';
        }
        if (everyOther) {
            return true;
        }
    }
    return false;
}

} // namespace

bool DatabaseFile::Load(const std::string& path, DataTable& database, std::string* refusal)
{
    database.RawClear();
    LineReader file(path);
    if (IsUtf16(file)) {
        if (refusal) {
            *refusal = "UTF-16 text is not read; the file is kept as it is";
        }
        return false;
    }
    const bool read = database.ReadDatabaseFile(file, kColumns);
    for (int r = 0; r < database.RowCount(); ++r)
        database.RawSetCell(r, DATABASE_FREQUENCY,
                            NumberText::Frequency(database.GetCell(r, DATABASE_FREQUENCY)));
    return read;
}

bool DatabaseFile::Save(const std::string& path, DataTable& database, std::string* error)
{
    LineReader old(path);
    if (IsUtf16(old)) {
        std::string text;
        database.AppendRowLines(text, kColumns);
        if (text.empty()) {
            database.SetModified(false);
            return true;
        }
        if (error) {
            *error = "UTF-16 text is not overwritten";
        }
        return false;
    }
    return database.WriteDatabaseFile(path, kColumns, error);
}
