#pragma once

#include <string>
#include <vector>

#include "controllers/ListHost.h"

class DataTable;
class DeskServices;
class RigCore;
class ViewLists;
struct ViewState;

// The row commands of the lists that need no dialog: deleting rows (with the receiver's copy of
// a search bank, a memory channel or the search pass list, and with the WAV file of a
// recording), protecting recordings, and running and stopping schedule entries. A single-row
// command takes the table row at the list's selection mark (-1: none, nothing happens); a
// multi-row command takes the table rows of the selected display rows, in any order. Each ends
// by refreshing the list.
class ListRowCommands
{
public:
    ListRowCommands(RigCore& rig, ViewLists& lists, ViewState& state, DeskServices& services,
                    ListHost& host);

    void OnSearchBankDelete(int row);
    void DeleteSelectedSearchPass(std::vector<int> rows);
    // Rows of the current list (the Log).
    void DeleteSelectedLog(std::vector<int> rows);
    // Every Log row the list shows (all of them without a filter).
    void OnLogDeleteAll();

    void OnScheduleDelete(int row);
    void OnScheduleRun(int row);
    void OnScheduleStop(int row);

    void OnMemoryDelete(std::vector<int> rows);

    void OnRecordingProtect(int row);
    void OnRecordingDelete(std::vector<int> rows);
    void OnRecordingDeleteAll();

    // The Antenna Setting row of the edit context its context menu set.
    void OnAntennaDelete(const EditContext& context);

    // A running entry stops as the Stop command stops it: squelch recording disarmed for a
    // "WAV" entry and the receiver back in VFO. Nothing for an entry that is not running.
    static void StopRunningEntry(const DataTable& schedule, int row, ViewState& state,
                                 ListHost& host);
    // The same, and its run timer is killed: for an entry about to be deleted or edited, which
    // the timer would otherwise end (or delete) later.
    static void EndRunningEntry(const DataTable& schedule, int row, ViewState& state,
                                DeskServices& services, ListHost& host);

    static inline const char* const kDeleteQuestion = " Do you want to delete really?";
    static inline const char* const kDeleteAllQuestion = " Do you want to delete all really?";
    static inline const char* const kRemoveQuestion = " Do you want to remove really?";
    static inline const char* const kNowRecording = "Can not delete. Now recording";

private:
    // Highest first, each once, only rows of the table.
    static std::vector<int> Descending(std::vector<int> rows, const DataTable& table);
    // The recordings among rows that may go (not protected, not being written); deleted with
    // their files after one question. False when the user cancelled.
    bool DeleteRecordings(const std::vector<int>& rows);

    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    DeskServices& services_;
    ListHost& host_;
};
