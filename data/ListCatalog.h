#pragma once

#include <span>

#include "data/ColumnEditKind.h"
#include "data/ListIndex.h"

// The fixed description of every list: tab, caption, columns with their edit kinds and
// default visibility, and the number of rows a display map is sized for at first.
class ListCatalog
{
public:
    struct Column
    {
        const char* name;
        ColumnEditKind edit;
        bool shown;
    };

    struct List
    {
        const char* caption; // tab caption; nullptr for LIST_SPARE
        int tab;             // -1 for LIST_SPARE
        std::span<const Column> columns;
        int rowCapacity;
    };

    // list must be 0 to kListCount - 1.
    static const List& Get(int list);

    // The list shown under a tab: 10 gives LIST_ANTENNA, 1 to 9 the list of that number, any
    // other value LIST_MEMORY.
    static int ListOfTab(int tab);
    // The tab of a list; -1 for LIST_SPARE or a number that is no list.
    static int TabOfList(int list);
};
