/*
 * Holds constant tables that describe each list's columns, caption, tab and initial row capacity,
 * and translates between tab and list numbers. The entries of kLists stand in ListIndex order and
 * the columns of each list in the order of its enum in ListColumns.h, because both are found by
 * position alone. ViewLists::InitTableColumns reads these tables to set up the data tables and
 * their display state. The column spans point at the static arrays here, so they stay valid while
 * the program runs.
 */
#include "data/ListCatalog.h"

#include <array>

namespace {

using C = ListCatalog::Column;

// Seventeen entries, one for each MemoryColumn value. Database and Bank Title carry EDIT_NONE
// because ViewLists fills them from other lists.
constexpr C kMemory[] = {
    {"Frequency", EDIT_TEXT, true},      {"Bank", EDIT_BANK, true},
    {"Channel", EDIT_TEXT, true},        {"Mode", EDIT_MODE, false},
    {"Tone", EDIT_TONE, false},          {"Attenuator", EDIT_ATTENUATOR, false},
    {"Antenna", EDIT_ANTENNA, false},    {"Priority", EDIT_ON_OFF, false},
    {"Select", EDIT_ON_OFF, false},      {"Recording", EDIT_ON_OFF, false},
    {"Memo", EDIT_TEXT, true},           {"Database", EDIT_NONE, true},
    {"Bank Title", EDIT_NONE, false},    {"Pass", EDIT_ON_OFF, false},
    {"Voice SQL", EDIT_ON_OFF, false},   {"Scramble Enable", EDIT_ON_OFF, false},
    {"Scramble Freq", EDIT_TEXT, false},
};

constexpr C kMemoryGroup[] = {
    {"No", EDIT_NONE, true},
    {"Delay Time", EDIT_TEXT, true},
    {"Free Time(Pause Time)", EDIT_TEXT, true},
    {"Enable/Disable", EDIT_ON_OFF, true},
    {"Link", EDIT_MEMORY_GROUP_LINK, true},
};

// BKNUM starts hidden, yet it must keep its entry: a column left out here would be missing from
// the table too.
constexpr C kBankTitle[] = {
    {"Bank", EDIT_NONE, true},
    {"Title", EDIT_TEXT, true},
    {"BKNUM", EDIT_NONE, false},
};

constexpr C kSearchBank[] = {
    {"No", EDIT_NONE, true},
    {"Low Freq", EDIT_TEXT, true},
    {"High Freq", EDIT_TEXT, true},
    {"Step", EDIT_TEXT, true},
    {"Auto Mode", EDIT_ON_OFF, true},
    {"Mode", EDIT_MODE, true},
    {"Attenauter", EDIT_ATTENUATOR, true},
    {"Antenna", EDIT_ANTENNA, true},
    {"Text", EDIT_TEXT, true},
    {"PSMEMO", EDIT_TEXT, false},
};

// The two hidden columns still take up indexes 1 and 3, so Frequency is column 2 and Pass Enable
// column 4.
constexpr C kSearchPass[] = {
    {"Search bank No", EDIT_NONE, true}, {"Pass No.", EDIT_NONE, false},
    {"Frequency", EDIT_NONE, true},      {"Frequency(band)", EDIT_NONE, false},
    {"Pass Enable", EDIT_ON_OFF, true},
};

// Auto Store stands between Free Time and Enable, which is why the indexes part from those of the
// memory group after column 2.
constexpr C kSearchGroup[] = {
    {"No", EDIT_NONE, true},
    {"Delay Time", EDIT_TEXT, true},
    {"Free Time(Pause Time)", EDIT_TEXT, true},
    {"Auto Store", EDIT_ON_OFF, false},
    {"Enable", EDIT_ON_OFF, true},
    {"Link", EDIT_SEARCH_GROUP_LINK, true},
};

constexpr C kLog[] = {
    {"Frequency", EDIT_NONE, true}, {"Mode", EDIT_NONE, true},     {"Attenuator", EDIT_NONE, true},
    {"Antenna", EDIT_NONE, true},   {"Level", EDIT_NONE, true},    {"Last Heard", EDIT_NONE, true},
    {"Hit Count", EDIT_NONE, true}, {"Database", EDIT_NONE, true}, {"DETRLONG", EDIT_NONE, false},
};

constexpr C kDatabase[] = {
    {"Frequency", EDIT_NONE, true},
    {"Mode", EDIT_NONE, true},
    {"Memo", EDIT_NONE, true},
};

// The flag only sets the first visibility: the hidden Date and Time and Auto Recording columns
// hold data cells like the others.
constexpr C kSchedule[] = {
    {"Schd. No", EDIT_NONE, true},
    {"Time Zone", EDIT_TEXT, true},
    {"Date and Time", EDIT_TEXT, false},
    {"Week", EDIT_TEXT, true},
    {"Month", EDIT_TEXT, true},
    {"Day", EDIT_TEXT, true},
    {"hour", EDIT_TEXT, true},
    {"minute", EDIT_TEXT, true},
    {"Action", EDIT_TEXT, true},
    {"Frequency/Bank", EDIT_TEXT, true},
    {"Auto Recording", EDIT_ON_OFF, false},
    {"Activate Period", EDIT_TEXT, true},
    {"Duration(min)", EDIT_TEXT, true},
    {"Memo", EDIT_TEXT, true},
    {"Run", EDIT_ON_OFF, true},
};

constexpr C kRecording[] = {
    {"Frequency", EDIT_NONE, true}, {"Date", EDIT_NONE, false},     {"Level", EDIT_NONE, true},
    {"Time", EDIT_NONE, true},      {"Protect", EDIT_ON_OFF, true}, {"WAV File", EDIT_NONE, true},
};

// These columns still name the spare table's cells, though InitTableColumns gives this list an
// empty display.
constexpr C kSpare[] = {
    {"Frequency", EDIT_NONE, false}, {"Level", EDIT_NONE, false},    {"Last", EDIT_NONE, false},
    {"Hit Count", EDIT_NONE, false}, {"Bank", EDIT_NONE, false},     {"Channel", EDIT_NONE, false},
    {"Memo", EDIT_NONE, false},      {"Database", EDIT_NONE, false},
};

constexpr C kAntenna[] = {
    {"Lower Freq", EDIT_TEXT, true},
    {"Upper Freq", EDIT_TEXT, true},
    {"Antenna", EDIT_ANTENNA_PROGRAM, true},
};

// The position in this array is the list number, while the second field is the tab. They agree up
// to 9; the spare list at 10 has no tab, so the antenna list at 11 comes under tab 10. A new list
// needs its place here, in ListIndex and in kListCount together.
const std::array<ListCatalog::List, kListCount> kLists = {{
    {"Memory", 0, kMemory, 5000},
    {"Memory Group", 1, kMemoryGroup, 50},
    {"Memory Bank Title", 2, kBankTitle, 50},
    {"Search Bank", 3, kSearchBank, 5000},
    {"Search Pass", 4, kSearchPass, 500},
    {"Search Group", 5, kSearchGroup, 20},
    {"Log", 6, kLog, 5000},
    {"Database", 7, kDatabase, 5000},
    {"Schedule", 8, kSchedule, 5000},
    {"Recording", 9, kRecording, 5000},
    {nullptr, -1, kSpare, 0},
    {"Antenna Setting", 10, kAntenna, 20},
}};

} // namespace

const ListCatalog::List& ListCatalog::Get(int list)
{
    // at() throws std::out_of_range for a bad number; a negative one becomes a huge index in the
    // cast and ends the same way.
    return kLists.at(static_cast<std::size_t>(list));
}

int ListCatalog::ListOfTab(int tab)
{
    // Tab 10 must be handled by itself, because list 10 is the spare one.
    if (tab == 10)
        return LIST_ANTENNA;
    if (tab >= 1 && tab <= 9)
        return tab;
    return LIST_MEMORY;
}

int ListCatalog::TabOfList(int list)
{
    // The range is checked first because Get would throw. The spare list needs no case of its own,
    // as its catalog entry already holds -1.
    if (list < 0 || list >= kListCount)
        return -1;
    return Get(list).tab;
}
