#pragma once

#include <string>
#include <string_view>
#include <vector>

class LineReader;

// One list of the program: rows of byte-string cells with a fixed number of columns. It knows
// nothing of what its columns mean; callers address them by index. Edits set the modified
// flag, look-ups leave it alone.
class DataTable
{
public:
    using Row = std::vector<std::string>;
    using ColumnList = std::vector<int>;

    // Set-up: a column for each name. SetColumns touches no row.
    void SetColumns(const std::vector<std::string>& names);
    int ColumnCount() const { return columnCount_; }

    // Direct read access for owners that only read.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::vector<Row>& Rows() const { return rows_; }
    const Row& RowAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    // Edits (all set the modified flag, except SetCellByKey without a match).
    bool SetCell(int row, int col, const std::string& value);
    bool DeleteRow(int row);
    bool AppendRow(const std::vector<std::string>& values, const ColumnList& cols);
    void PutRowByKey(int keyCol, int keyIndex, const std::vector<std::string>& values,
                     const ColumnList& cols);
    void PutRowByTwoKeys(const int (&keyCols)[2], const int (&keyIndexes)[2],
                         std::vector<std::string> values, const ColumnList& cols);
    // True when a row was updated, false when one was appended.
    bool PutCellByKey(int keyCol, int valueCol, const std::string& key, const std::string& value);
    // Matches on column 0; false (and no change, flag included) without a match.
    bool SetCellByKey(const std::string& key, int col, const std::string& value);
    // For each row, the srcCol cell of the last row of other whose cell 0 equals this row's
    // keyCol cell goes into destCol; rows without a match keep their cell.
    void FillColumnFrom(int keyCol, int destCol, int srcCol, const DataTable& other);

    // Changes that leave the modified flag alone: the lists' resets and normalisations.
    void RawClear() { rows_.clear(); }
    void RawAppendRow(const std::vector<std::string>& values, const ColumnList& cols);
    bool RawSetCell(int row, int col, const std::string& value);
    // Puts back a row taken with GetRow; false for a row out of range.
    bool RawPutRow(int row, const Row& cells);

    // Look-ups: copies; out-of-range indexes read as "" or an empty list.
    std::string GetCell(int row, int col) const;
    Row GetRow(int row) const;
    // A row of empty cells when none matches.
    Row FindRow(int keyCol, const std::string& key) const;
    std::vector<Row> FindRows(int keyCol, const std::string& key) const;
    std::string Lookup(int keyCol, int valueCol, const std::string& key) const;
    std::vector<int> FindRowIndexes(const std::vector<std::string>& values,
                                    const ColumnList& cols) const;
    // Of the rows whose cell 1 equals key and whose numCol cell holds text, the one with the
    // largest leading number there (the later one on a tie).
    bool FindMaxRow(int numCol, Row& out, const std::string& key) const;
    // The rows to display: those whose filterCol cell contains filterText (any row when it is
    // empty) and that hold text in at least one of cols. rowIndexOut is resized to the result
    // and maps display row k to its table row; no cell is copied, a list control reads its
    // cells through the map.
    void FilterRowIndexes(const ColumnList& cols, int filterCol, const std::string& filterText,
                          std::vector<int>& rowIndexOut) const;

    // Ascending unsigned-byte order on one column (a prefix first, a missing cell as empty);
    // the flag stays.
    void SortByColumn(int col);

    // Table files. A section is a tag line, row lines, and an end line ".".
    // The section readers skip empty and "/" lines and append; the callers empty the table
    // first where they want that.
    // False when the file is not open or lacks the tag.
    bool ReadSection(LineReader& file, const std::string& tag, const ColumnList& cols);
    // Appends the section text to out without touching the flag: writers clear it only once
    // the file is safely on disk.
    void FormatSection(std::string& out, const std::string& tag, const ColumnList& cols) const;

    // Database file: three fields a line, empty and "/" lines skipped, a UTF-8 byte order mark
    // in front of the first line too. Reading appends.
    bool ReadDatabaseFile(LineReader& file, const ColumnList& cols);
    bool WriteDatabaseFile(const std::string& path, const ColumnList& cols,
                           std::string* error = nullptr);

    // CSV: the header text and a line end, then the row lines of the rows whose first chosen
    // cell reads as a frequency other than 0, the only rows an import takes. Leaves the flag
    // as it is: an export saves nothing of the document.
    bool WriteCsv(std::string& out, const std::string& header, const ColumnList& cols) const;
    // Merge rows by keyCol (ImportCsv: the k-th line with a key updates the k-th row that held
    // it before the import, further lines are appended) or append them (ImportMemoryCsv);
    // false when the file cannot be read or its first line lacks the title.
    bool ImportCsv(const std::string& path, int keyCol, const ColumnList& cols,
                   const std::string& title);
    bool ImportMemoryCsv(const std::string& path, const ColumnList& cols, const std::string& title);

    // The row lines of the chosen columns: a row is written only when a cell after the first
    // holds text; each cell is followed by ","; a CR or LF inside a cell becomes a blank.
    void AppendRowLines(std::string& out, const ColumnList& cols) const;

private:
    void AppendRowLines(std::string& out, const ColumnList& cols, bool needsFrequency) const;
    Row NewRow(const std::vector<std::string>& values, const ColumnList& cols) const;
    void Assign(Row& row, const std::vector<std::string>& values, const ColumnList& cols) const;
    int FindFirst(int keyCol, std::string_view key) const;
    bool ImportCsvRows(const std::string& path, int keyCol, const ColumnList& cols,
                       const std::string& title, bool merge);

    std::vector<Row> rows_;
    bool modified_ = false;
    int columnCount_ = 0;
};
