#include "data/DatabaseFile.h"

#include <string_view>

#include "data/DataTable.h"
#include "data/LineReader.h"
#include "data/ListColumns.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextLines.h"

namespace {

const DataTable::ColumnList kColumns = {DATABASE_FREQUENCY, DATABASE_MODE, DATABASE_MEMO};

// A byte order mark of UTF-16, or a NUL in every other byte of the first line that holds text:
// the line ends of UTF-16 leave NULs between them, so the lines before it are passed over. Read
// as 8-bit text such a file gives rows of garbage, and written back it is lost; a NUL inside one
// cell (an import can bring one) does not count.
bool IsUtf16(std::string_view text)
{
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return true;
    }
    std::size_t pos = text.find_first_not_of(std::string_view("\r\n\0", 3));
    std::string_view line;
    if (pos == std::string_view::npos || !TextLines::Next(text, pos, line) || line.size() < 2) {
        return false;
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
    if (IsUtf16(file.Text())) {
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
    if (IsUtf16(old.Text())) {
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
