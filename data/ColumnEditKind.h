#pragma once

// How a cell of a list column is edited in place. 3 is not used.
enum ColumnEditKind : int
{
    EDIT_NONE = 0,
    EDIT_TEXT = 1,
    EDIT_ON_OFF = 2,
    EDIT_BANK = 4,
    EDIT_MODE = 5,
    EDIT_TONE = 6,
    EDIT_ATTENUATOR = 7,
    EDIT_ANTENNA = 8,
    EDIT_MEMORY_GROUP_LINK = 9,
    EDIT_SEARCH_GROUP_LINK = 10,
    EDIT_ANTENNA_PROGRAM = 11,
};
