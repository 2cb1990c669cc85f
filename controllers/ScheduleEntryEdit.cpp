/*
 * Turns a Schedule row into dialog entries and back, and holds the row while it is edited. The
 * static methods work on Fields and rows alone; BeginEdit, Cancel and Ok change the shared
 * Schedule table. BeginEdit comes before Cancel or Ok on an existing row, since it stores the
 * number by which both find the row again and the Run word that Cancel puts back. Ok builds and
 * checks a whole row apart from the table, so a refused entry leaves the table untouched and the
 * edit open.
 */
#include "controllers/ScheduleEntryEdit.h"

#include <algorithm>
#include <array>

#include "controllers/DeskServices.h"
#include "controllers/ListRowCommands.h"
#include "controllers/ViewState.h"
#include "data/DataTable.h"
#include "data/FieldText.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ScheduleWords.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

namespace {

// The order is that of the Activation enum, as the index of a word is its activation. The words go
// into the cells as they stand, and ScheduleClock compares against the same ones.
const std::array<const char*, 5> kPeriods = {ScheduleWords::kOneTime, "Month", "Week", "Day",
                                             "Hour"};
// Same order as the Action enum; LoadEntry switches on the index found here.
const std::array<const char*, 3> kActions = {"VFO", "Memory Scan", "Search"};
const std::array<const char*, 3> kRecordings = {"NONE", "WAV", "IQ"};
const std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kMonths = 12;
constexpr int kDays = 31;
constexpr int kHours = 25; // 0 to 24
constexpr int kMinutes = 60;

// The match is exact, case included. The -1 for an unknown word tells LoadEntry to leave the
// preselected entry.
template <std::size_t N> int IndexOf(const std::array<const char*, N>& names, const std::string& s)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (s == names[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The cell's number when it is one of count entries starting at first; else keep.
int Entry(const std::string& cell, int first, int count, int keep)
{
    // Hours, minutes and banks begin at 0, so an empty cell must not reach the range check as a
    // number.
    if (cell.empty()) {
        return keep;
    }
    const int number = NumberText::LeadingInt(cell);
    // For a month (first 1, count 12) "12" gives entry 11, while 0 and 13 keep the preselected
    // one. For an hour (first 0, count 25) 24 is still accepted.
    return number >= first && number < first + count ? number - first : keep;
}

// An index outside the list, such as -1 for no selection, gives the first name. The sign is tested
// before the cast, which would turn -1 into a huge number.
template <std::size_t N> const char* NameAt(const std::array<const char*, N>& names, int index)
{
    return names[index >= 0 && static_cast<std::size_t>(index) < N ? static_cast<std::size_t>(index)
                                                                   : 0];
}

} // namespace

ScheduleEntryEdit::ScheduleEntryEdit(RigCore& rig, ViewLists& lists, ViewState& state,
                                     DeskServices& services, ListHost& host,
                                     const ScheduleClock& clock)
    : rig_(rig), lists_(lists), state_(state), services_(services), host_(host), clock_(clock)
{
}

// The flags stand in the order month, day, week, hour, minute. The default covers EVERY_HOUR and
// any unknown value: just the minute counts.
ScheduleEntryEdit::DateFields ScheduleEntryEdit::EnabledDates(int activation)
{
    switch (activation) {
    case ONE_TIME:
        return {true, true, false, true, true};
    case EVERY_MONTH:
        return {false, true, false, true, true};
    case EVERY_WEEK:
        return {false, false, true, true, true};
    case EVERY_DAY:
        return {false, false, false, true, true};
    default:
        return {false, false, false, false, true};
    }
}

ScheduleEntryEdit::Fields ScheduleEntryEdit::Defaults(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    Fields fields;
    fields.month = local.tm_mon;
    // Entries count from 0: tm_mon does so already, but tm_mday starts at 1. March 5 becomes month
    // 2, day 4.
    fields.day = local.tm_mday - 1;
    fields.week = local.tm_wday;
    fields.hour = local.tm_hour;
    fields.minute = local.tm_min;
    return fields;
}

// Duration and memo replace the preselection even when empty; the list entries do so only when
// their cell names an entry.
ScheduleEntryEdit::Fields ScheduleEntryEdit::LoadEntry(const Row& row, Fields fields)
{
    auto cell = [&](int column) -> std::string {
        return column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : "";
    };
    fields.timeZone = cell(SCHEDULE_TIME_ZONE) == "UTC" ? 1 : 0;
    fields.duration = cell(SCHEDULE_DURATION);
    fields.memo = cell(SCHEDULE_MEMO);
    if (const int rec = IndexOf(kRecordings, cell(SCHEDULE_AUTO_RECORDING)); rec >= 0) {
        fields.rec = rec;
    }
    if (const int period = IndexOf(kPeriods, cell(SCHEDULE_ACTIVATE_PERIOD)); period >= 0) {
        fields.activation = period;
    }
    fields.month = Entry(cell(SCHEDULE_MONTH), 1, kMonths, fields.month);
    fields.day = Entry(cell(SCHEDULE_DAY), 1, kDays, fields.day);
    fields.hour = Entry(cell(SCHEDULE_HOUR), 0, kHours, fields.hour);
    fields.minute = Entry(cell(SCHEDULE_MINUTE), 0, kMinutes, fields.minute);
    if (const int week = IndexOf(kWeekdays, cell(SCHEDULE_WEEK)); week >= 0) {
        fields.week = week;
    }
    const std::string target = cell(SCHEDULE_FREQUENCY_BANK);
    // The one target cell holds a frequency or a bank number, depending on the action. An unknown
    // action gives -1 and leaves the action and all three targets as preselected.
    switch (IndexOf(kActions, cell(SCHEDULE_ACTION))) {
    case ACTION_VFO:
        fields.action = ACTION_VFO;
        fields.frequency = target;
        break;
    case ACTION_MEMORY_SCAN:
        fields.action = ACTION_MEMORY_SCAN;
        fields.bank = Entry(target, 0, 1 << 20, fields.bank);
        break;
    case ACTION_SEARCH:
        fields.action = ACTION_SEARCH;
        fields.searchBank = Entry(target, 0, 1 << 20, fields.searchBank);
        break;
    default:
        break;
    }
    return fields;
}

// Starting from -1 makes the first number of an empty list 0. Gaps are not filled: with 00 and 07
// present the next is 08.
std::string ScheduleEntryEdit::NewNumber(const DataTable& schedule)
{
    int highest = -1;
    for (int row = 0; row < schedule.RowCount(); ++row) {
        highest = std::max(highest, ScheduleClock::CellNumber(schedule.GetCell(row, SCHEDULE_NO)));
    }
    return NumberText::ZeroPadded(highest + 1, 2);
}

void ScheduleEntryEdit::BeginEdit(int row)
{
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    if (row < 0 || row >= schedule.RowCount()) {
        return;
    }
    // The Run word is read before EndRunningEntry and before "Edit" overwrites it, as it is what
    // Cancel restores.
    std::string before = schedule.GetCell(row, SCHEDULE_RUN);
    ListRowCommands::EndRunningEntry(schedule, row, state_, services_, host_);
    // A run the edit ended is over: the entry waits for its next time, as after any run.
    if (before == ScheduleWords::kRunning) {
        before = ScheduleWords::kReady;
    }
    lists_.scheduleRunBeforeEdit = before;
    schedule.RawSetCell(row, SCHEDULE_RUN, ScheduleWords::kEditing);
    editedNumber_ = schedule.GetCell(row, SCHEDULE_NO);
}

// Numbers are compared as text, so "7" does not find "07". If no row with the number is marked
// "Edit", the first one with it is taken.
int ScheduleEntryEdit::EditedRow(int row) const
{
    if (row < 0 || !editedNumber_) {
        return row;
    }
    // Of rows that share the number (files of older versions), the one marked under edit.
    const DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    int found = -1;
    for (int r = 0; r < schedule.RowCount(); ++r) {
        if (schedule.GetCell(r, SCHEDULE_NO) != *editedNumber_) {
            continue;
        }
        if (schedule.GetCell(r, SCHEDULE_RUN) == ScheduleWords::kEditing) {
            return r;
        }
        if (found < 0) {
            found = r;
        }
    }
    return found;
}

// Both go together: a number left behind would send a later EditedRow call to the wrong entry.
void ScheduleEntryEdit::EndEdit()
{
    editedNumber_.reset();
    lists_.scheduleRunBeforeEdit.reset();
}

void ScheduleEntryEdit::Cancel(int row)
{
    // The row and the old Run word must be fetched before EndEdit, which clears what both are read
    // from.
    const int current = EditedRow(row);
    const std::string before = lists_.scheduleRunBeforeEdit.value_or(ScheduleWords::kReady);
    EndEdit();
    if (row < 0) {
        return;
    }
    if (current < 0) {
        services_.MessageBox(kEntryGone, MB_OK);
        return;
    }
    lists_.Table(LIST_SCHEDULE).RawSetCell(current, SCHEDULE_RUN, before);
}

int ScheduleEntryEdit::CheckNextTime(const Row& row) const
{
    return ScheduleClock::DelayMinutes(row, clock_.Now());
}

// Returns false so that Ok can report and leave in one statement. The edit is not ended, so the
// next OK or Cancel still finds its row.
bool ScheduleEntryEdit::Refuse(const std::string& message)
{
    services_.MessageBox(message, MB_OK);
    return false;
}

bool ScheduleEntryEdit::Ok(int editedRow, const Fields& fields)
{
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    // The rows above it may have moved since the dialog opened.
    const int row = EditedRow(editedRow);
    // A new entry also has row -1 here, so editedRow is what tells it from an entry that has
    // vanished.
    if (editedRow >= 0 && row < 0) {
        EndEdit();
        services_.MessageBox(kEntryGone, MB_OK);
        return true;
    }
    // Cells that are not set below stay empty. Changing an entry from "Month" to "Day" thus clears
    // its old day cell when the row is replaced.
    Row entry(kColumns);
    auto set = [&](int column, const std::string& value) {
        entry[static_cast<std::size_t>(column)] = value;
    };
    // An edited entry keeps its number: the runner's timer for it is keyed by it.
    set(SCHEDULE_NO, row < 0 ? NewNumber(schedule) : schedule.GetCell(row, SCHEDULE_NO));
    set(SCHEDULE_TIME_ZONE, fields.timeZone == 1 ? "UTC" : "LOCAL");
    if (fields.duration.empty()) {
        return Refuse(kDurationError);
    }
    if (!FieldText::Storable(fields.memo)) {
        services_.Beep();
        return false;
    }
    set(SCHEDULE_DURATION, std::to_string(NumberText::LeadingInt(fields.duration)));
    set(SCHEDULE_MEMO, fields.memo);
    set(SCHEDULE_AUTO_RECORDING, NameAt(kRecordings, fields.rec));
    set(SCHEDULE_RUN, ScheduleWords::kReady);
    set(SCHEDULE_ACTIVATE_PERIOD, NameAt(kPeriods, fields.activation));
    const DateFields dates = EnabledDates(fields.activation);
    if (dates.month) {
        set(SCHEDULE_MONTH, NumberText::ZeroPadded(fields.month + 1, 2));
    }
    if (dates.day) {
        set(SCHEDULE_DAY, NumberText::ZeroPadded(fields.day + 1, 2));
    }
    if (dates.week) {
        set(SCHEDULE_WEEK, NameAt(kWeekdays, fields.week));
    }
    if (dates.hour) {
        set(SCHEDULE_HOUR, NumberText::ZeroPadded(fields.hour, 2));
    }
    set(SCHEDULE_MINUTE, NumberText::ZeroPadded(fields.minute, 2));
    set(SCHEDULE_ACTION, NameAt(kActions, fields.action));
    // A bank with no selection (-1) is stored as bank 0.
    if (fields.action == ACTION_MEMORY_SCAN) {
        set(SCHEDULE_FREQUENCY_BANK, NumberText::ZeroPadded(std::max(0, fields.bank), 2));
    } else if (fields.action == ACTION_SEARCH) {
        set(SCHEDULE_FREQUENCY_BANK, NumberText::ZeroPadded(std::max(0, fields.searchBank), 2));
    } else {
        // An action outside the list is stored as "VFO" by NameAt and lands in this branch too, so
        // word and target agree. Both limits themselves are allowed.
        const double mhz = Mhz(fields.frequency);
        if (mhz < rig_.Model().lowerLimitMhz || mhz > rig_.Model().upperLimitMhz) {
            return Refuse("(f<" + NumberText::Fixed(rig_.Model().lowerLimitMhz, 5, 6, false) +
                          ")||(f>" + NumberText::Fixed(rig_.Model().upperLimitMhz, 5, 6, false) +
                          ")");
        }
        set(SCHEDULE_FREQUENCY_BANK, NumberText::Frequency(mhz));
    }
    // This needs the date, time and zone cells already set, as the delay is worked out from the
    // row. At 14:30:40 a start of 14:30 gives 0 and passes, while 14:29 gives -1 and is refused. A
    // repeating entry may be negative: it waits for its next period.
    if (CheckNextTime(entry) < 0 && fields.activation == ONE_TIME) {
        return Refuse(kDateError);
    }
    DataTable::ColumnList columns;
    for (int column = 0; column < kColumns; ++column) {
        columns.push_back(column);
    }
    if (row < 0) {
        schedule.AppendRow(entry, columns);
    } else {
        // Writing every column also replaces the "Edit" mark with "Ready", which lets the runner
        // start the entry again.
        for (int column = 0; column < kColumns; ++column) {
            schedule.SetCell(row, column, entry[static_cast<std::size_t>(column)]);
        }
    }
    // Saved with the document like any other change.
    schedule.SetModified(true);
    EndEdit();
    return true;
}
