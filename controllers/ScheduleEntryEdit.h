#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "controllers/ListHost.h"

class DeskServices;
#include "controllers/ScheduleClock.h"

class DataTable;
class RigCore;
class ViewLists;
struct ViewState;

// The rules of the schedule dialog: the entries it preselects, a row loaded into them, the
// fields each activation and action uses, and its OK, which checks the entries and writes one
// whole Schedule row, "Ready" to run.
class ScheduleEntryEdit
{
public:
    using Row = std::vector<std::string>;

    enum Activation : int
    {
        ONE_TIME = 0,
        EVERY_MONTH = 1,
        EVERY_WEEK = 2,
        EVERY_DAY = 3,
        EVERY_HOUR = 4,
    };
    enum Action : int
    {
        ACTION_VFO = 0,
        ACTION_MEMORY_SCAN = 1,
        ACTION_SEARCH = 2,
    };

    static constexpr int kColumns = 15;
    static inline const char* const kDurationError = "Error Duration";
    static inline const char* const kDateError = "Date Error";
    static inline const char* const kEntryGone =
        "The schedule entry is no longer in the list: nothing was changed.";

    // The dialog's entries: list entries by index, edits as typed.
    struct Fields
    {
        int activation = ONE_TIME;
        int timeZone = 0; // 0 "Local Time", 1 "UTC"
        std::string duration;
        int month = 0; // entry 0 is month 1
        int day = 0;   // entry 0 is day 1
        int week = 0;  // entry 0 is "SUN"
        int hour = 0;
        int minute = 0;
        int action = ACTION_VFO;
        std::string frequency;
        int bank = 0;       // Bank Title entry
        int searchBank = 0; // Search Bank entry
        int rec = 0;        // "None", "WAV", "IQ"
        std::string memo;
        bool operator==(const Fields&) const = default;
    };

    // Which date and time lists an activation uses.
    struct DateFields
    {
        bool month;
        bool day;
        bool week;
        bool hour;
        bool minute;
        bool operator==(const DateFields&) const = default;
    };

    ScheduleEntryEdit(RigCore& rig, ViewLists& lists, ViewState& state, DeskServices& services,
                      ListHost& host, const ScheduleClock& clock);

    static DateFields EnabledDates(int activation);
    // A new entry: One Time, local time, the present local month, day, weekday, hour and
    // minute.
    static Fields Defaults(std::time_t now);
    // The row's cells over the preselection; a cell that is empty or names no entry leaves
    // the preselected one.
    static Fields LoadEntry(const Row& row, Fields preset);
    // A "Schd. No" that no row carries: one above the highest.
    static std::string NewNumber(const DataTable& schedule);

    // Before the dialog opens on a row: a running entry is stopped as Stop would and its run
    // timer killed, then its Run is "Edit" so that the runner leaves it alone; the word it had
    // ("Ready" for the run just ended) is kept for a save and for Cancel. The runner may still
    // delete other rows while the dialog is open: OK and Cancel find the entry again by its
    // "Schd. No".
    void BeginEdit(int row);
    // Cancel: the edited entry gets back the Run it had; when it is gone, a message and no
    // change.
    void Cancel(int row);

    // Minutes from now to the row's start, as the runner counts them.
    int CheckNextTime(const Row& row) const;
    // row -1 appends a new entry; otherwise the entry begun at row is replaced. False, after
    // one message, when an entry is refused (the dialog stays open). True also when the edited
    // entry is gone: a message, nothing written, and the dialog may close.
    bool Ok(int row, const Fields& fields);

private:
    bool Refuse(const std::string& message);
    // The row the entry begun at row stands in now; -1 when it is gone. Without a begun edit,
    // row itself.
    int EditedRow(int row) const;
    // No entry is under edit any more.
    void EndEdit();

    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    DeskServices& services_;
    ListHost& host_;
    const ScheduleClock& clock_;
    std::optional<std::string> editedNumber_;
};
