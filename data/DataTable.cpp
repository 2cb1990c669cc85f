#include "data/DataTable.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "data/AtomicFile.h"
#include "data/LineReader.h"
#include "platform/text/NumberText.h"

namespace {

const std::string kEmpty;
// What an editor may put in front of a UTF-8 file; it is not part of the first row.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A cell, or "" for a column the row does not have.
const std::string& CellOf(const DataTable::Row& row, int col)
{
    return col >= 0 && static_cast<std::size_t>(col) < row.size()
               ? row[static_cast<std::size_t>(col)]
               : kEmpty;
}

// Key comparisons never match on a column the row does not have.
bool KeyMatches(const DataTable::Row& row, int col, std::string_view key)
{
    return col >= 0 && static_cast<std::size_t>(col) < row.size() &&
           row[static_cast<std::size_t>(col)] == key;
}

// Splits line into count fields at "," (two commas in a row give an empty field, a comma at
// the end none) and puts field i into cell cols[i] of row.
void SplitInto(std::string_view line, const DataTable::ColumnList& cols, std::size_t count,
               DataTable::Row& row)
{
    for (std::size_t i = 0; i < count && !line.empty(); ++i) {
        const std::size_t comma = line.find(',');
        const std::string_view field = line.substr(0, comma);
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        if (i < cols.size() && cols[i] >= 0 && static_cast<std::size_t>(cols[i]) < row.size())
            row[static_cast<std::size_t>(cols[i])].assign(field);
    }
}

// Which row each line of a merging import updates. Every row the table held before the import
// is taken at most once: the k-th line with a key updates the k-th row with it, later lines
// are appended. Rows that hold nothing but the key are left out, as an export leaves them out
// of its file, so that an export followed by its import changes nothing.
class ImportMatches
{
public:
    // keyCol -1: no row matches.
    ImportMatches(const std::vector<DataTable::Row>& rows, int keyCol,
                  const DataTable::ColumnList& cols)
        : next_(rows.size(), kNone)
    {
        if (keyCol < 0)
            return;
        head_.reserve(rows.size());
        // From the bottom up, so that each key's chain runs in table order.
        for (std::size_t r = rows.size(); r-- > 0;) {
            const DataTable::Row& row = rows[r];
            if (static_cast<std::size_t>(keyCol) >= row.size() || !HoldsMoreThanKey(row, cols))
                continue;
            const auto [it, added] = head_.try_emplace(row[static_cast<std::size_t>(keyCol)], r);
            if (!added) {
                next_[r] = it->second;
                it->second = r;
            }
        }
    }

    // The next row not yet taken that held key; -1 when none is left.
    int Take(const std::string& key)
    {
        const auto it = head_.find(key);
        if (it == head_.end() || it->second == kNone)
            return -1;
        const std::size_t row = it->second;
        it->second = next_[row];
        return static_cast<int>(row);
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static bool HoldsMoreThanKey(const DataTable::Row& row, const DataTable::ColumnList& cols)
    {
        for (std::size_t i = 1; i < cols.size(); ++i) {
            const int col = cols[i];
            if (col >= 0 && static_cast<std::size_t>(col) < row.size() &&
                !row[static_cast<std::size_t>(col)].empty())
                return true;
        }
        return false;
    }

    std::unordered_map<std::string, std::size_t> head_;
    std::vector<std::size_t> next_;
};

bool EndsSection(std::string_view line)
{
    return !line.empty() && line.back() == '.';
}

bool IsComment(std::string_view line)
{
    return !line.empty() && line.front() == '/';
}

// The tag line: preferably a line that is the tag alone, so that a cell holding the tag's
// text elsewhere in the file is never taken for it; else the first line holding the tag.
bool SeekTag(LineReader& file, std::string_view tag)
{
    std::string_view line;
    file.Rewind();
    while (file.Next(line))
        if (line == tag)
            return true;
    file.Rewind();
    while (file.Next(line))
        if (line.find(tag) != std::string_view::npos)
            return true;
    return false;
}

// A CSV line whose frequency reads as 0 holds no frequency: imports skip it, exports leave its
// row out. The frequency as NumberText::Frequency writes it.
bool IsZeroFrequency(std::string_view frequency)
{
    return frequency == "0000.000000";
}

void AppendCell(std::string& out, const std::string& cell)
{
    if (cell.find_first_of("\r\n") == std::string::npos) {
        out += cell;
        return;
    }
    for (char c : cell)
        out += (c == '\r' || c == '\n') ? ' ' : c;
}

} // namespace

void DataTable::SetColumns(const std::vector<std::string>& names)
{
    columnCount_ = static_cast<int>(names.size());
}

DataTable::Row DataTable::NewRow(const std::vector<std::string>& values,
                                 const ColumnList& cols) const
{
    Row row(static_cast<std::size_t>(columnCount_));
    Assign(row, values, cols);
    return row;
}

void DataTable::Assign(Row& row, const std::vector<std::string>& values,
                       const ColumnList& cols) const
{
    const std::size_t n = std::min(values.size(), cols.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int col = cols[i];
        if (col >= 0 && static_cast<std::size_t>(col) < row.size())
            row[static_cast<std::size_t>(col)] = values[i];
    }
}

int DataTable::FindFirst(int keyCol, std::string_view key) const
{
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (KeyMatches(rows_[r], keyCol, key))
            return static_cast<int>(r);
    return -1;
}

bool DataTable::SetCell(int row, int col, const std::string& value)
{
    if (!RawSetCell(row, col, value))
        return false;
    modified_ = true;
    return true;
}

bool DataTable::RawSetCell(int row, int col, const std::string& value)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= columnCount_)
        return false;
    Row& cells = rows_[static_cast<std::size_t>(row)];
    // A row made before SetColumns widened the table is shorter than the column count.
    if (cells.size() < static_cast<std::size_t>(columnCount_))
        cells.resize(static_cast<std::size_t>(columnCount_));
    cells[static_cast<std::size_t>(col)] = value;
    return true;
}

bool DataTable::RawPutRow(int row, const Row& cells)
{
    if (row < 0 || row >= RowCount()) {
        return false;
    }
    rows_[static_cast<std::size_t>(row)] = cells;
    return true;
}

bool DataTable::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return false;
    rows_.erase(rows_.begin() + row);
    modified_ = true;
    return true;
}

bool DataTable::AppendRow(const std::vector<std::string>& values, const ColumnList& cols)
{
    rows_.push_back(NewRow(values, cols));
    modified_ = true;
    return true;
}

void DataTable::RawAppendRow(const std::vector<std::string>& values, const ColumnList& cols)
{
    rows_.push_back(NewRow(values, cols));
}

void DataTable::PutRowByKey(int keyCol, int keyIndex, const std::vector<std::string>& values,
                            const ColumnList& cols)
{
    modified_ = true;
    const std::string& key = keyIndex >= 0 && static_cast<std::size_t>(keyIndex) < values.size()
                                 ? values[static_cast<std::size_t>(keyIndex)]
                                 : kEmpty;
    const int row = FindFirst(keyCol, key);
    if (row >= 0)
        Assign(rows_[static_cast<std::size_t>(row)], values, cols);
    else
        rows_.push_back(NewRow(values, cols));
}

void DataTable::PutRowByTwoKeys(const int (&keyCols)[2], const int (&keyIndexes)[2],
                                std::vector<std::string> values, const ColumnList& cols)
{
    modified_ = true;
    auto key = [&](int k) -> const std::string& {
        const int i = keyIndexes[k];
        return i >= 0 && static_cast<std::size_t>(i) < values.size()
                   ? values[static_cast<std::size_t>(i)]
                   : kEmpty;
    };
    for (Row& row : rows_) {
        if (KeyMatches(row, keyCols[0], key(0)) && KeyMatches(row, keyCols[1], key(1))) {
            Assign(row, values, cols);
            return;
        }
    }
    rows_.push_back(NewRow(values, cols));
}

bool DataTable::PutCellByKey(int keyCol, int valueCol, const std::string& key,
                             const std::string& value)
{
    modified_ = true;
    const int row = FindFirst(keyCol, key);
    if (row >= 0) {
        RawSetCell(row, valueCol, value);
        return true;
    }
    rows_.push_back(NewRow({key, value}, {keyCol, valueCol}));
    return false;
}

bool DataTable::SetCellByKey(const std::string& key, int col, const std::string& value)
{
    const int row = FindFirst(0, key);
    if (row < 0)
        return false;
    RawSetCell(row, col, value);
    modified_ = true;
    return true;
}

void DataTable::FillColumnFrom(int keyCol, int destCol, int srcCol, const DataTable& other)
{
    modified_ = true;
    if (rows_.empty() || destCol < 0 || destCol >= columnCount_ || keyCol < 0 ||
        keyCol >= columnCount_)
        return;
    // One pass over each table instead of a pass over other for every row: the keys of this
    // table go into a map, and walking other in order lets its later rows overwrite the
    // earlier ones, as trying every row of other in order would.
    std::unordered_map<std::string_view, const std::string*> found;
    found.reserve(rows_.size());
    for (const Row& r : rows_)
        found.emplace(CellOf(r, keyCol), nullptr);
    for (const Row& o : other.rows_) {
        if (o.empty())
            continue;
        const auto it = found.find(o[0]);
        if (it != found.end())
            it->second = &CellOf(o, srcCol);
    }
    // Values are copied first: other may be this table.
    std::vector<std::pair<std::size_t, std::string>> updates;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const auto it = found.find(CellOf(rows_[r], keyCol));
        if (it->second && static_cast<std::size_t>(destCol) < rows_[r].size())
            updates.emplace_back(r, *it->second);
    }
    for (auto& [r, value] : updates)
        rows_[r][static_cast<std::size_t>(destCol)] = std::move(value);
}

std::string DataTable::GetCell(int row, int col) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= columnCount_)
        return {};
    return CellOf(rows_[static_cast<std::size_t>(row)], col);
}

DataTable::Row DataTable::GetRow(int row) const
{
    if (row < 0 || row >= RowCount())
        return {};
    return rows_[static_cast<std::size_t>(row)];
}

DataTable::Row DataTable::FindRow(int keyCol, const std::string& key) const
{
    const int row = FindFirst(keyCol, key);
    if (row < 0)
        return Row(static_cast<std::size_t>(columnCount_));
    return rows_[static_cast<std::size_t>(row)];
}

std::vector<DataTable::Row> DataTable::FindRows(int keyCol, const std::string& key) const
{
    std::vector<Row> out;
    for (const Row& row : rows_)
        if (KeyMatches(row, keyCol, key))
            out.push_back(row);
    return out;
}

std::string DataTable::Lookup(int keyCol, int valueCol, const std::string& key) const
{
    const int row = FindFirst(keyCol, key);
    if (row < 0)
        return {};
    return CellOf(rows_[static_cast<std::size_t>(row)], valueCol);
}

std::vector<int> DataTable::FindRowIndexes(const std::vector<std::string>& values,
                                           const ColumnList& cols) const
{
    std::vector<int> out;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (std::size_t i = 0; i < values.size() && all; ++i)
            all = i < cols.size() && KeyMatches(rows_[r], cols[i], values[i]);
        if (all)
            out.push_back(static_cast<int>(r));
    }
    return out;
}

bool DataTable::FindMaxRow(int numCol, Row& out, const std::string& key) const
{
    const Row* best = nullptr;
    double bestValue = 0.0;
    for (const Row& row : rows_) {
        if (!KeyMatches(row, 1, key) || CellOf(row, numCol).empty())
            continue;
        const double value = NumberText::LeadingDouble(CellOf(row, numCol));
        if (!best || value >= bestValue) {
            best = &row;
            bestValue = value;
        }
    }
    if (!best) {
        out = Row(static_cast<std::size_t>(columnCount_));
        return false;
    }
    out = *best;
    return true;
}

void DataTable::FilterRowIndexes(const ColumnList& cols, int filterCol,
                                 const std::string& filterText, std::vector<int>& rowIndexOut) const
{
    rowIndexOut.clear();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        if (!filterText.empty() && CellOf(row, filterCol).find(filterText) == std::string::npos)
            continue;
        const bool occupied = std::any_of(cols.begin(), cols.end(),
                                          [&](int col) { return !CellOf(row, col).empty(); });
        if (occupied)
            rowIndexOut.push_back(static_cast<int>(r));
    }
}

void DataTable::SortByColumn(int col)
{
    // Sorting small keys and moving each row once is several times faster than sorting the
    // rows themselves. A key starts with the cell's first eight bytes as a big-endian number,
    // which orders like unsigned bytes; equal prefixes fall back to the whole cell
    // (char_traits<char> compares as unsigned char).
    struct Key
    {
        std::uint64_t prefix;
        std::string_view cell;
        std::size_t row;
    };
    std::vector<Key> keys;
    keys.reserve(rows_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const std::string_view cell = CellOf(rows_[r], col);
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < cell.size() ? static_cast<unsigned char>(cell[i]) : 0u);
        keys.push_back({prefix, cell, r});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return a.cell < b.cell;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(rows_[key.row]));
    rows_ = std::move(sorted);
}

void DataTable::AppendRowLines(std::string& out, const ColumnList& cols) const
{
    AppendRowLines(out, cols, false);
}

void DataTable::AppendRowLines(std::string& out, const ColumnList& cols, bool needsFrequency) const
{
    if (cols.size() <= 1)
        return;
    for (int col : cols)
        if (col < 0 || col >= columnCount_)
            return;
    for (const Row& row : rows_) {
        bool any = false;
        for (std::size_t i = 1; i < cols.size() && !any; ++i)
            any = !CellOf(row, cols[i]).empty();
        if (!any ||
            (needsFrequency && IsZeroFrequency(NumberText::Frequency(CellOf(row, cols[0])))))
            continue;
        for (int col : cols) {
            AppendCell(out, CellOf(row, col));
            out += ',';
        }
        out += '\n';
    }
}

bool DataTable::ReadSection(LineReader& file, const std::string& tag, const ColumnList& cols)
{
    if (!file.IsOpen() || !SeekTag(file, tag))
        return false;
    std::string_view line;
    while (file.Next(line)) {
        if (line.empty())
            continue; // no row: the Memory load would make it a channel no list shows
        if (EndsSection(line))
            break;
        if (IsComment(line))
            continue;
        Row& row = rows_.emplace_back(static_cast<std::size_t>(columnCount_));
        SplitInto(line, cols, cols.size(), row);
    }
    modified_ = false;
    return true;
}

void DataTable::FormatSection(std::string& out, const std::string& tag,
                              const ColumnList& cols) const
{
    out += tag;
    out += '\n';
    AppendRowLines(out, cols);
    out += ".\n";
}

bool DataTable::ReadDatabaseFile(LineReader& file, const ColumnList& cols)
{
    if (!file.IsOpen())
        return false;
    file.Rewind();
    std::string_view line;
    for (bool first = true; file.Next(line); first = false) {
        if (first && line.substr(0, kUtf8Bom.size()) == kUtf8Bom)
            line.remove_prefix(kUtf8Bom.size());
        if (line.empty() || IsComment(line))
            continue;
        Row& row = rows_.emplace_back(static_cast<std::size_t>(columnCount_));
        SplitInto(line, cols, 3, row);
    }
    modified_ = false;
    return true;
}

bool DataTable::WriteDatabaseFile(const std::string& path, const ColumnList& cols,
                                  std::string* error)
{
    ColumnList three(cols.begin(), cols.begin() + static_cast<std::ptrdiff_t>(
                                                      std::min<std::size_t>(cols.size(), 3)));
    std::string text;
    text.reserve(rows_.size() * 40);
    AppendRowLines(text, three);
    if (!AtomicFile::Write(path, text, error))
        return false;
    modified_ = false;
    return true;
}

bool DataTable::WriteCsv(std::string& out, const std::string& header, const ColumnList& cols) const
{
    out += header;
    out += '\n';
    AppendRowLines(out, cols, true);
    return true;
}

bool DataTable::ImportCsv(const std::string& path, int keyCol, const ColumnList& cols,
                          const std::string& title)
{
    return ImportCsvRows(path, keyCol, cols, title, true);
}

bool DataTable::ImportMemoryCsv(const std::string& path, const ColumnList& cols,
                                const std::string& title)
{
    return ImportCsvRows(path, 0, cols, title, false);
}

bool DataTable::ImportCsvRows(const std::string& path, int keyCol, const ColumnList& cols,
                              const std::string& title, bool merge)
{
    LineReader file(path);
    std::string_view line;
    if (!file.IsOpen() || !file.Next(line) || line.find(title) == std::string_view::npos)
        return false;
    file.Next(line); // the column names
    const std::size_t count = std::max<std::size_t>(cols.size(), 1);
    ColumnList positions(count);
    for (std::size_t i = 0; i < count; ++i)
        positions[i] = static_cast<int>(i);
    // The merge looks each key up in an index instead of scanning the table.
    ImportMatches matches(rows_, merge ? keyCol : -1, cols);
    std::vector<std::string> fields;
    bool hadLineEnd = false;
    while (file.Next(line, &hadLineEnd)) {
        if (IsComment(line) || line.size() + (hadLineEnd ? 1 : 0) < 10)
            continue;
        fields.assign(count, std::string());
        SplitInto(line, positions, count, fields);
        fields[0] = NumberText::Frequency(fields[0]);
        if (IsZeroFrequency(fields[0]))
            continue;
        if (!merge) {
            AppendRow(fields, cols);
            continue;
        }
        const int row = matches.Take(fields[0]);
        if (row >= 0)
            Assign(rows_[static_cast<std::size_t>(row)], fields, cols);
        else
            rows_.push_back(NewRow(fields, cols));
    }
    modified_ = false;
    return true;
}
