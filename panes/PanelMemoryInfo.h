#pragma once

#include <string>
#include <vector>

class DataTable;

// What the channel lists know about the frequency a panel shows: copies of its Memory and Log
// rows, the Database memo (kept in the Memory row's Database column) and the marquee that
// scrolls a long memo.
class PanelMemoryInfo
{
public:
    using Row = std::vector<std::string>;

    static constexpr int kMarqueeFits = 42; // a memo this long or shorter never scrolls
    static constexpr int kMarqueeStep = 2;

    // Empty rows of the given sizes, the marquee at its start.
    void Init(int memoryColumns, int logColumns);

    // The full look-up: Memory, Log and Database rows of the key (tables in ListIndex order).
    void LookUp(DataTable* const* tables, const std::string& key);
    // The periodic look-up: only the Database memo and the Memory memo; whether either changed.
    bool RefreshMemos(DataTable* const* tables, const std::string& key);
    // One marquee step.
    void MarqueeTick();

    // The memo as the TEXT line shows it: without its first marqueeOffset bytes, never cutting
    // a UTF-8 character.
    std::string ScrolledMemo() const;
    // A cell of a row copy, "" when the copy is shorter.
    std::string MemoryCell(int column) const { return Cell(memoryRow, column); }
    std::string LogCell(int column) const { return Cell(logRow, column); }

    Row memoryRow;
    Row logRow;
    int marqueeOffset = 0;
    int memoTextLength = 1;

private:
    static std::string Cell(const Row& row, int column);
    void SetMemo(const std::string& memo);
};
