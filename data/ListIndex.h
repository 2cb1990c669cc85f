#pragma once

// The number of a list of the main view. Tabs 0 to 9 show lists 0 to 9, tab 10 shows
// LIST_ANTENNA; LIST_SPARE has no tab.
enum ListIndex : int
{
    LIST_MEMORY = 0,
    LIST_MEMORY_GROUP = 1,
    LIST_BANK_TITLE = 2,
    LIST_SEARCH_BANK = 3,
    LIST_SEARCH_PASS = 4,
    LIST_SEARCH_GROUP = 5,
    LIST_LOG = 6,
    LIST_DATABASE = 7,
    LIST_SCHEDULE = 8,
    LIST_RECORDING = 9,
    LIST_SPARE = 10,
    LIST_ANTENNA = 11,
};

inline constexpr int kListCount = 12;
inline constexpr int kTabCount = 11;
