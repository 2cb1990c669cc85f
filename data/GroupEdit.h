#pragma once

#include <string>
#include <vector>

class ViewLists;

// The rules of the group dialog over one row of the Memory Group or Search Group list: the
// working row (No, Delay Time, Free Time, Enable, Link), what its lists select, the banks that
// may be linked and how OK writes the row back.
class GroupEdit
{
public:
    using Row = std::vector<std::string>;

    enum WorkCell : int
    {
        WORK_NO = 0,
        WORK_DELAY_TIME = 1,
        WORK_FREE_TIME = 2,
        WORK_ENABLE = 3,
        WORK_LINK = 4,
    };

    static constexpr int kDelayEntries = 99;    // "0.1" to "9.9"
    static constexpr int kFreeEntries = 61;     // "0" to "60"
    static constexpr int kMemoryBankCount = 39; // banks 00 to 38 may be linked

    // A bank the link list offers: the number it appends and its "%02d:%s" label.
    struct LinkEntry
    {
        int bank;
        std::string label;
    };

    // The table columns of the working row's five cells in the group list.
    static std::vector<int> Columns(int groupList);
    static Row Load(const ViewLists& lists, int groupList, int row);

    // The Delay Time entry: the seconds times 10 to the nearest integer, minus 1; -1 outside
    // 0.1 to 9.9.
    static int DelayIndex(const std::string& delay);
    static std::string DelayText(int index);
    static int FreeIndex(const std::string& freeTime);
    // "%02d": the row receives "00" to "60".
    static std::string FreeText(int index);
    // The Bank Link edit's lines: each link's two-digit bank.
    static std::vector<std::string> LinkLines(const std::string& link);

    // Memory groups link the banks 00 to 38, titled from the Bank Title list; search groups
    // link the Search Bank rows in table order, each by its own No cell.
    static std::vector<LinkEntry> LinkEntries(const ViewLists& lists, int groupList);

    // OK: only the edited group stays enabled (group 00 when none is), and the list counts as
    // changed so that the edit is saved.
    static void Apply(ViewLists& lists, int groupList, int row, const Row& work);
};
