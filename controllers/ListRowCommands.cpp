/*
 * Applies delete, protect, run and stop commands to the list tables and carries the change on to
 * the receiver, the disk or the run mode where a list has such a counterpart. Multi-row deletions
 * pass through Descending, so removing one row does not shift the number of a row still to go.
 * Whatever depends on a row's cells, such as a bank number, a file name or a timer id, is read
 * before the row is deleted. Commands that ask first change no table when the user cancels.
 */
#include "controllers/ListRowCommands.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "controllers/DeskServices.h"
#include "controllers/RunMode.h"
#include "controllers/ScheduleClock.h"
#include "controllers/ViewMessages.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/ScheduleWords.h"
#include "data/ViewLists.h"
#include "data/WavFileName.h"
#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

namespace {

// The file of a recording, in the working folder. A cell that is not a plain .wav name could
// name any file: such a row goes without touching the disk.
void RemoveRecordingFile(const std::string& name)
{
    if (!WavFileName::IsPlain(name)) {
        return;
    }
    // The error_code overloads keep a missing file or an unreadable folder from throwing; the
    // caller deletes the row either way.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (!error) {
        std::filesystem::remove(folder / name, error);
    }
}

} // namespace

ListRowCommands::ListRowCommands(RigCore& rig, ViewLists& lists, ViewState& state,
                                 DeskServices& services, ListHost& host)
    : rig_(rig), lists_(lists), state_(state), services_(services), host_(host)
{
}

std::vector<int> ListRowCommands::Descending(std::vector<int> rows, const DataTable& table)
{
    // With five table rows, {1, 4, 1, -1, 9} becomes {4, 1}: -1 and 9 are out of range, and the
    // second 1 goes. Sorting has to precede unique, which drops only neighbouring duplicates.
    // Deleting row 4 first leaves row 1 where it was.
    std::erase_if(rows, [&](int row) { return row < 0 || row >= table.RowCount(); });
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// ---------------------------------------------------------------------------------------------
// Search banks, the search pass list and the Log
// ---------------------------------------------------------------------------------------------

void ListRowCommands::OnSearchBankDelete(int row)
{
    DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    if (row < 0 || row >= banks.RowCount()) {
        return;
    }
    // Taken from the cell, not from the row: the receiver knows a bank by its number, and the row
    // is gone by the time DeleteSearchBank is called.
    const std::string number = banks.GetCell(row, SEARCHBANK_NO);
    if (services_.MessageBox("Delete Search Bank " + number + " ?", MB_OKCANCEL) != IDOK) {
        return;
    }
    const int bank = NumberText::LeadingInt(number);
    // The receiver must not go on searching a bank that is about to go.
    if (rig_.State().status.searchBank == bank && state_.runMode == RUN_SEARCH) {
        host_.SetRunMode(RUN_VFO);
    }
    banks.DeleteRow(row);
    rig_.Stored().DeleteSearchBank(bank);
    host_.RefreshList();
    // Also ends a search that was on some other bank than the deleted one, once the list has no
    // bank left.
    if (banks.RowCount() == 0 && state_.runMode == RUN_SEARCH) {
        host_.SetRunMode(RUN_VFO);
    }
}

void ListRowCommands::DeleteSelectedSearchPass(std::vector<int> rows)
{
    DataTable& passes = lists_.Table(LIST_SEARCH_PASS);
    for (const int row : Descending(std::move(rows), passes)) {
        passes.DeleteRow(row);
    }
    // The receiver gets the whole remaining list, so this has to follow the deletions. It is
    // written even when no row qualified.
    rig_.Stored().WriteSearchPassList(passes.Rows());
    host_.RefreshList();
}

void ListRowCommands::DeleteSelectedLog(std::vector<int> rows)
{
    // The row numbers must belong to the tab that is current at this moment, since the table is
    // chosen by currentTab and not by LIST_LOG.
    DataTable& table = lists_.Table(lists_.currentTab);
    for (const int row : Descending(std::move(rows), table)) {
        table.DeleteRow(row);
    }
    host_.RefreshList();
}

void ListRowCommands::OnLogDeleteAll()
{
    if (services_.MessageBox(kDeleteAllQuestion, MB_OKCANCEL) == IDOK) {
        DataTable& log = lists_.Table(LIST_LOG);
        // The map holds the table rows on display, so a filter showing rows 0, 3 and 7 loses just
        // those, in the order 7, 3, 0. Descending works on its own copy, and the map itself stays
        // as it is until the refresh.
        for (const int row : Descending(lists_.display[LIST_LOG].rowIndexMap, log)) {
            log.DeleteRow(row);
        }
    }
    host_.RefreshList();
}

// ---------------------------------------------------------------------------------------------
// Schedule
// ---------------------------------------------------------------------------------------------

void ListRowCommands::StopRunningEntry(const DataTable& schedule, int row, ViewState& state,
                                       ListHost& host)
{
    // The row must exist: the commands here check its range before they call. Only the exact
    // running mark counts, so a ready or stopped entry changes neither the run mode nor the
    // squelch recording.
    if (schedule.GetCell(row, SCHEDULE_RUN) != ScheduleWords::kRunning) {
        return;
    }
    if (schedule.GetCell(row, SCHEDULE_AUTO_RECORDING) == "WAV") {
        state.autoRecArmed = false;
    }
    host.SetRunMode(RUN_VFO);
}

void ListRowCommands::EndRunningEntry(const DataTable& schedule, int row, ViewState& state,
                                      DeskServices& services, ListHost& host)
{
    // StopRunningEntry makes the same test, but it returns nothing; without this one the timer
    // would be killed for entries that are not running too.
    if (schedule.GetCell(row, SCHEDULE_RUN) != ScheduleWords::kRunning) {
        return;
    }
    // Killing the timer alone would leave the search, scan or recording the entry started
    // running with nothing left to end it.
    StopRunningEntry(schedule, row, state, host);
    // The timer id follows the entry's number, not its row: entry 7 has the base plus 7, wherever
    // it stands in the list.
    services.KillTimer(IDT_SCHEDULE_RUN_BASE +
                       ScheduleClock::CellNumber(schedule.GetCell(row, SCHEDULE_NO)));
}

void ListRowCommands::OnScheduleDelete(int row)
{
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    if (row < 0 || row >= schedule.RowCount()) {
        return;
    }
    if (services_.MessageBox(kDeleteQuestion, MB_OKCANCEL) != IDOK) {
        return;
    }
    // Has to precede DeleteRow, because it reads the run mark, the recording kind and the number
    // from this row.
    EndRunningEntry(schedule, row, state_, services_, host_);
    schedule.DeleteRow(row);
    host_.RefreshList();
}

void ListRowCommands::OnScheduleRun(int row)
{
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    if (row < 0 || row >= schedule.RowCount()) {
        return;
    }
    // Only marks the entry as ready; nothing is started and no timer is set here.
    schedule.SetCell(row, SCHEDULE_RUN, ScheduleWords::kReady);
    host_.RefreshList();
}

void ListRowCommands::OnScheduleStop(int row)
{
    DataTable& schedule = lists_.Table(LIST_SCHEDULE);
    if (row < 0 || row >= schedule.RowCount()) {
        return;
    }
    // Reads the run mark, so it must come before the mark is overwritten with the stopped one. An
    // entry that was not running is simply marked as stopped.
    StopRunningEntry(schedule, row, state_, host_);
    schedule.SetCell(row, SCHEDULE_RUN, ScheduleWords::kStopped);
    host_.RefreshList();
}

// ---------------------------------------------------------------------------------------------
// Memory
// ---------------------------------------------------------------------------------------------

void ListRowCommands::OnMemoryDelete(std::vector<int> rows)
{
    DataTable& memory = lists_.Table(LIST_MEMORY);
    const std::vector<int> doomed = Descending(std::move(rows), memory);
    // The receiver's channels go in a first pass and the table rows in a second, so an error
    // thrown by the receiver leaves the whole table in place. A row without a bank or a channel
    // names nothing in the receiver and goes from the table only.
    for (const int row : doomed) {
        const std::string bank = memory.GetCell(row, MEMORY_BANK);
        const std::string channel = memory.GetCell(row, MEMORY_CHANNEL);
        if (!bank.empty() && !channel.empty()) {
            rig_.Stored().DeleteMemoryChannel(NumberText::LeadingInt(bank),
                                              NumberText::LeadingInt(channel));
        }
    }
    for (const int row : doomed) {
        memory.DeleteRow(row);
    }
    host_.RefreshList();
}

// ---------------------------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------------------------

void ListRowCommands::OnRecordingProtect(int row)
{
    DataTable& recordings = lists_.Table(LIST_RECORDING);
    if (row < 0 || row >= recordings.RowCount()) {
        return;
    }
    // Any text other than "ON" counts as unprotected, and switching off writes an empty cell.
    const bool on = recordings.GetCell(row, RECORDING_PROTECT) == "ON";
    recordings.SetCell(row, RECORDING_PROTECT, on ? "" : "ON");
    host_.RefreshList();
}

bool ListRowCommands::DeleteRecordings(const std::vector<int>& rows)
{
    DataTable& recordings = lists_.Table(LIST_RECORDING);
    std::vector<int> taken;
    // Filtering before the question means the user is not asked when nothing may go. The order
    // stays highest first, which the deleting loop relies on.
    for (const int row : Descending(rows, recordings)) {
        if (recordings.GetCell(row, RECORDING_PROTECT) != "ON" &&
            recordings.GetCell(row, RECORDING_TIME) != "Recording") {
            taken.push_back(row);
        }
    }
    if (taken.empty()) {
        // Nothing to delete is not a cancel: true lets OnRecordingDeleteAll refresh as usual.
        return true;
    }
    if (services_.MessageBox(kRemoveQuestion, MB_OKCANCEL) != IDOK) {
        return false;
    }
    for (const int row : taken) {
        // The file name must be read before its row is deleted, after which the same index means
        // another recording.
        RemoveRecordingFile(recordings.GetCell(row, RECORDING_WAV_FILE));
        recordings.DeleteRow(row);
    }
    return true;
}

void ListRowCommands::OnRecordingDelete(std::vector<int> rows)
{
    // The file being written must never go.
    if (state_.recording != 0) {
        services_.MessageBox(kNowRecording, MB_OK);
        return;
    }
    // The result is ignored here, so the list is refreshed after a cancel as well;
    // OnRecordingDeleteAll skips the refresh then.
    DeleteRecordings(rows);
    host_.RefreshList();
}

void ListRowCommands::OnRecordingDeleteAll()
{
    if (state_.recording != 0) {
        services_.MessageBox(kNowRecording, MB_OK);
        return;
    }
    // Takes every row of the table, also those a filter hides, unlike OnLogDeleteAll, which goes
    // by the display map. Protected rows are left out later by DeleteRecordings.
    std::vector<int> all(static_cast<std::size_t>(lists_.Table(LIST_RECORDING).RowCount()));
    for (std::size_t row = 0; row < all.size(); ++row) {
        all[row] = static_cast<int>(row);
    }
    if (DeleteRecordings(all)) {
        host_.RefreshList();
    }
}

// ---------------------------------------------------------------------------------------------
// Antenna program
// ---------------------------------------------------------------------------------------------

void ListRowCommands::OnAntennaDelete(const EditContext& context)
{
    DataTable& antennas = lists_.Table(LIST_ANTENNA);
    // The context is not cleared after use, so it may still point at another list; comparing the
    // table keeps a row number meant for that list from deleting an antenna row.
    if (context.editRow != -1 && context.editTable == &antennas) {
        antennas.DeleteRow(context.editRow);
    }
    host_.RefreshList();
}
