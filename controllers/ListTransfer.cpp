/*
 * Sends the list tables to the receiver and starts scans over channels taken from them. After a
 * connect, SyncTablesToReceiver replaces the receiver's search banks, pass list, antenna program
 * and search groups with the desk's own. A scan start instead gathers channel rows from the
 * displayed list, a bank link, one bank or the selected channels, and WriteAndScan writes them
 * with the timers stopped and the receiver in VFO. Only when that write succeeds does the receiver
 * go to the scan state and the desk to the scan mode. Between scans only nextScanBank is carried
 * over, the place in the walk through the banks.
 */
#include "controllers/ListTransfer.h"

#include <cstdio>

#include "controllers/DeskServices.h"
#include "controllers/RunMode.h"
#include "controllers/ScanSteps.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/StoredRecords.h"

namespace {

// List rows go to the receiver as they stand, so every column the receiver reads sits where its
// record layout expects it.
constexpr bool Same(int listColumn, int recordCell)
{
    return listColumn == recordCell;
}
// If a list column or a record cell is moved on one side alone, the build stops here; otherwise
// the value would reach the receiver in the wrong field.
static_assert(
    Same(MEMORY_FREQUENCY, MemoryRecord::Frequency) && Same(MEMORY_BANK, MemoryRecord::Bank) &&
    Same(MEMORY_CHANNEL, MemoryRecord::Channel) && Same(MEMORY_MODE, MemoryRecord::Mode) &&
    Same(MEMORY_TONE, MemoryRecord::Tone) && Same(MEMORY_ATTENUATOR, MemoryRecord::Attenuator) &&
    Same(MEMORY_ANTENNA, MemoryRecord::Antenna) && Same(MEMORY_PRIORITY, MemoryRecord::Priority) &&
    Same(MEMORY_SELECT, MemoryRecord::Select) && Same(MEMORY_RECORDING, MemoryRecord::Recording) &&
    Same(MEMORY_MEMO, MemoryRecord::Memo) && Same(MEMORY_DATABASE, MemoryRecord::Database) &&
    Same(MEMORY_BANK_TITLE, MemoryRecord::BankTitle) && Same(MEMORY_PASS, MemoryRecord::Pass) &&
    Same(MEMORY_VOICE_SQL, MemoryRecord::VoiceSquelch) &&
    Same(MEMORY_SCRAMBLE_ENABLE, MemoryRecord::ScrambleEnable) &&
    Same(MEMORY_SCRAMBLE_FREQ, MemoryRecord::ScrambleFrequency));
static_assert(Same(MGROUP_NO, ScanGroupRecord::No) &&
              Same(MGROUP_DELAY_TIME, ScanGroupRecord::DelayTime) &&
              Same(MGROUP_FREE_TIME, ScanGroupRecord::FreeTime) &&
              Same(MGROUP_ENABLE, ScanGroupRecord::Enable) &&
              Same(MGROUP_LINK, ScanGroupRecord::Link));
static_assert(Same(BANKTITLE_BANK, BankTitleRecord::Bank) &&
              Same(BANKTITLE_TITLE, BankTitleRecord::Title) &&
              Same(BANKTITLE_BKNUM, BankTitleRecord::BankNumber));
static_assert(Same(SEARCHBANK_NO, SearchBankRecord::No) &&
              Same(SEARCHBANK_LOW_FREQ, SearchBankRecord::LowFrequency) &&
              Same(SEARCHBANK_HIGH_FREQ, SearchBankRecord::HighFrequency) &&
              Same(SEARCHBANK_STEP, SearchBankRecord::Step) &&
              Same(SEARCHBANK_AUTO_MODE, SearchBankRecord::AutoMode) &&
              Same(SEARCHBANK_MODE, SearchBankRecord::Mode) &&
              Same(SEARCHBANK_ATTENUATOR, SearchBankRecord::Attenuator) &&
              Same(SEARCHBANK_ANTENNA, SearchBankRecord::Antenna) &&
              Same(SEARCHBANK_TEXT, SearchBankRecord::Text) &&
              Same(SEARCHBANK_PSMEMO, SearchBankRecord::PassMemo));
static_assert(Same(SEARCHPASS_BANK_NO, SearchPassRecord::BankNo) &&
              Same(SEARCHPASS_PASS_NO, SearchPassRecord::PassNo) &&
              Same(SEARCHPASS_FREQUENCY, SearchPassRecord::Frequency) &&
              Same(SEARCHPASS_FREQUENCY_BAND, SearchPassRecord::FrequencyBand) &&
              Same(SEARCHPASS_ENABLE, SearchPassRecord::Enable));
static_assert(Same(SGROUP_NO, SearchGroupRecord::No) &&
              Same(SGROUP_DELAY_TIME, SearchGroupRecord::DelayTime) &&
              Same(SGROUP_FREE_TIME, SearchGroupRecord::FreeTime) &&
              Same(SGROUP_AUTO_STORE, SearchGroupRecord::AutoStore) &&
              Same(SGROUP_ENABLE, SearchGroupRecord::Enable) &&
              Same(SGROUP_LINK, SearchGroupRecord::Link));
static_assert(Same(ANTENNA_LOWER_FREQ, AntennaProgramRecord::LowerFrequency) &&
              Same(ANTENNA_UPPER_FREQ, AntennaProgramRecord::UpperFrequency) &&
              Same(ANTENNA_NUMBER, AntennaProgramRecord::Antenna));
static_assert(Same(LOG_FREQUENCY, LogRecord::Frequency) && Same(LOG_MODE, LogRecord::Mode) &&
              Same(LOG_ATTENUATOR, LogRecord::Attenuator) &&
              Same(LOG_ANTENNA, LogRecord::Antenna) && Same(LOG_LEVEL, LogRecord::Level) &&
              Same(LOG_LAST_HEARD, LogRecord::LastHeard));

constexpr int kMemoryCells = MemoryRecord::Cells;
constexpr const char* kLinkArrow = "->";
// These two times apply only while no Memory group is enabled; ScanGroupRow otherwise takes them
// from the enabled group.
constexpr const char* kDefaultScanDelay = "01";
constexpr const char* kDefaultScanFreeTime = "00";

// Bank cells are compared as text, so the padding decides whether a bank is found: 3 must become
// "03".
std::string TwoDigitNumber(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A Memory row that carries only a frequency and a mode (a Log or Database row to scan).
StoredRow ChannelRow(const std::string& frequency, const std::string& mode)
{
    // The row has the full record width, with the remaining cells empty, because the receiver
    // reads cells by their fixed position.
    StoredRow row(kMemoryCells);
    row[MEMORY_FREQUENCY] = frequency;
    row[MEMORY_MODE] = mode;
    return row;
}

// Removes a row from a list as the receiver's refusal demands, leaving the modified flag alone.
void RemoveRowQuietly(DataTable& table, int row)
{
    const bool modified = table.IsModified();
    table.DeleteRow(row);
    table.SetModified(modified);
}

} // namespace

ListTransfer::ListTransfer(RigCore& rig, ViewLists& lists, DeskServices& services, ScanSteps& steps)
    : rig_(rig), lists_(lists), services_(services), steps_(steps)
{
}

// ---------------------------------------------------------------------------------------------
// After connect
// ---------------------------------------------------------------------------------------------

void ListTransfer::SyncTablesToReceiver()
{
    // Each step replaces what the receiver holds, so the desk's lists win over banks or groups
    // stored there before. Memory channels are not sent here; they are written when a scan starts.
    SyncSearchBanks();
    services_.SetProgressText("Write Pass Freq.(Search)...");
    rig_.Stored().WriteSearchPassList(lists_.Table(LIST_SEARCH_PASS).Rows());
    SyncAntennaProgram();
    SyncSearchGroups();
    services_.HideProgress();
}

void ListTransfer::SyncSearchBanks()
{
    services_.SetProgressText("Write Search Bank...");
    // Clearing first removes banks that the receiver has but the list does not.
    rig_.Stored().DeleteAllSearchBanks();
    DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    int row = 0;
    // The index moves on only when a row is kept. After a removal the next row has slid into the
    // same index, so each turn either advances or shortens the table, and the loop ends.
    while (row < banks.RowCount()) {
        if (rig_.Stored().WriteSearchBank(banks.GetRow(row))) {
            ++row;
            continue;
        }
        const std::string no = banks.GetCell(row, SEARCHBANK_NO);
        // A refused bank gets one more try with a substitute mode and antenna. They are set in the
        // list itself, so after a successful retry the list shows what the receiver holds.
        banks.RawSetCell(row, SEARCHBANK_MODE, kRepairMode);
        banks.RawSetCell(row, SEARCHBANK_ANTENNA, kRepairAntenna);
        if (rig_.Stored().WriteSearchBank(banks.GetRow(row))) {
            services_.MessageBox("Illegal Search Bank " + no + " -> AM(IF6k),Ant 1");
            ++row;
        } else {
            services_.MessageBox("Illegal Search Bank " + no);
            RemoveRowQuietly(banks, row);
        }
    }
}

void ListTransfer::SyncAntennaProgram()
{
    services_.SetProgressText("Write Antenna Program...");
    // As with the search banks, the old program goes first, so entries missing from the list do
    // not linger.
    rig_.Stored().ClearAntennaProgram();
    DataTable& program = lists_.Table(LIST_ANTENNA);
    int row = 0;
    while (row < program.RowCount()) {
        if (rig_.Stored().WriteAntennaProgramEntry(program.GetRow(row))) {
            ++row;
            continue;
        }
        // There is no repair for an antenna entry: a refused one is reported and dropped. The
        // number shown counts from 0, in the list as it stands after earlier removals.
        services_.MessageBox("Antenna Program Error:" + std::to_string(row));
        RemoveRowQuietly(program, row);
    }
}

void ListTransfer::SyncSearchGroups()
{
    services_.SetProgressText("Write Search Group...");
    rig_.Stored().ResetSearchGroups();
    int active = 0;
    for (const DataTable::Row& group : lists_.Table(LIST_SEARCH_GROUP).Rows()) {
        rig_.Stored().WriteSearchGroup(group);
        // The size test comes first because a short row may lack the cell. With several groups
        // "ON" the last one wins, and with none the selection is 0.
        if (group.size() > SGROUP_ENABLE && group[SGROUP_ENABLE] == "ON") {
            active = NumberText::LeadingInt(group[SGROUP_NO]);
        }
    }
    // Selected only after all groups have been written, so the choice falls on a group whose
    // contents are already in place.
    rig_.Stored().SelectSearchGroup(active);
}

// ---------------------------------------------------------------------------------------------
// Scan lists
// ---------------------------------------------------------------------------------------------

int ListTransfer::EnabledGroupRow() const
{
    // The first "ON" row wins, and -1 means that no group is enabled. ScanGroupRow and
    // EnabledBankLink both go through here, so the times and the link come from the same group.
    const DataTable& groups = lists_.Table(LIST_MEMORY_GROUP);
    for (int row = 0; row < groups.RowCount(); ++row) {
        if (groups.GetCell(row, MGROUP_ENABLE) == "ON") {
            return row;
        }
    }
    return -1;
}

StoredRow ListTransfer::ScanGroupRow() const
{
    // The link is the last cell of the record, hence the size. Number, enable mark and link are
    // fixed for the scan group; only the two times follow the user's enabled group.
    StoredRow row(MGROUP_LINK + 1);
    row[MGROUP_NO] = TwoDigitNumber(kScanGroup);
    row[MGROUP_DELAY_TIME] = kDefaultScanDelay;
    row[MGROUP_FREE_TIME] = kDefaultScanFreeTime;
    row[MGROUP_ENABLE] = "ON";
    row[MGROUP_LINK] = kScanGroupLink;
    const int enabled = EnabledGroupRow();
    if (enabled >= 0) {
        const DataTable& groups = lists_.Table(LIST_MEMORY_GROUP);
        row[MGROUP_DELAY_TIME] = groups.GetCell(enabled, MGROUP_DELAY_TIME);
        row[MGROUP_FREE_TIME] = groups.GetCell(enabled, MGROUP_FREE_TIME);
    }
    return row;
}

std::string ListTransfer::EnabledBankLink() const
{
    const int enabled = EnabledGroupRow();
    // Empty both when no group is enabled and when the enabled group has no link;
    // WriteScanChannels then walks through the banks one by one.
    return enabled < 0 ? std::string()
                       : lists_.Table(LIST_MEMORY_GROUP).GetCell(enabled, MGROUP_LINK);
}

std::vector<StoredRow> ListTransfer::MemoryRowsOfBank(const std::string& bank) const
{
    std::vector<StoredRow> rows;
    for (const DataTable::Row& row : lists_.Table(LIST_MEMORY).Rows()) {
        // An exact text match: "3" does not find the channels of bank "03". Rows too short to have
        // a bank cell are passed over.
        if (row.size() > MEMORY_BANK && row[MEMORY_BANK] == bank) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<StoredRow> ListTransfer::DisplayedScanRows(bool& needsWrite) const
{
    std::vector<StoredRow> rows;
    const int list = lists_.currentTab;
    // False tells WriteScanChannels that the current list holds no channels to write, which
    // differs from a channel list that happens to be empty.
    needsWrite = list == LIST_MEMORY || list == LIST_LOG || list == LIST_DATABASE;
    if (!needsWrite) {
        return rows;
    }
    const DataTable& table = lists_.Table(list);
    // Going by the display map keeps the order on screen and leaves out rows that a filter hides.
    for (const int index : lists_.display[static_cast<std::size_t>(list)].rowIndexMap) {
        // An index outside the table is skipped, so a map that does not match the table costs a
        // channel and not a bad access.
        if (index < 0 || index >= table.RowCount()) {
            continue;
        }
        if (list == LIST_MEMORY) {
            rows.push_back(table.GetRow(index));
        } else if (list == LIST_LOG) {
            rows.push_back(
                ChannelRow(table.GetCell(index, LOG_FREQUENCY), rig_.State().mainBand.modeName));
        } else {
            rows.push_back(ChannelRow(table.GetCell(index, DATABASE_FREQUENCY),
                                      table.GetCell(index, DATABASE_MODE)));
        }
    }
    return rows;
}

std::vector<StoredRow> ListTransfer::LinkedScanRows(const std::string& link) const
{
    std::vector<StoredRow> rows;
    std::size_t from = 0;
    while (from < link.size()) {
        // "01->03" gives "01" up to the arrow at 2, then goes on from 4. No further arrow is
        // found, so the end at 6 closes "03", and from becomes 8, past the end. A trailing arrow
        // or a doubled one yields an empty piece, which is skipped.
        std::size_t arrow = link.find(kLinkArrow, from);
        if (arrow == std::string::npos) {
            arrow = link.size();
        }
        const std::string bank = link.substr(from, arrow - from);
        if (!bank.empty()) {
            std::vector<StoredRow> channels = MemoryRowsOfBank(bank);
            // Channels follow the order of the link, and a bank named twice is added twice.
            rows.insert(rows.end(), channels.begin(), channels.end());
        }
        // Steps over the two characters of the arrow.
        from = arrow + 2;
    }
    return rows;
}

std::vector<StoredRow> ListTransfer::NextBankScanRows()
{
    // One full round at most, so an empty Memory list ends the search. With nextScanBank at 5 and
    // only banks 05 and 08 filled, the first call returns 05 and the next returns 08; the walk
    // then stands just past it.
    for (int tries = 0; tries < kScanBanks; ++tries) {
        std::vector<StoredRow> rows = MemoryRowsOfBank(TwoDigitNumber(nextScanBank));
        // Advanced before the rows are returned, so that the next scan start takes the following
        // bank and not the same one again.
        nextScanBank = (nextScanBank + 1) % kScanBanks;
        if (!rows.empty()) {
            return rows;
        }
    }
    return {};
}

bool ListTransfer::WriteScanChannels(int kind)
{
    // The scan group goes first, and when it is refused no channel is written. A false result from
    // here makes WriteAndScan beep and fall back to VFO.
    if (!rig_.Stored().WriteScanGroup(ScanGroupRow())) {
        return false;
    }
    std::vector<StoredRow> rows;
    switch (kind) {
    case kListScan: {
        bool needsWrite = false;
        rows = DisplayedScanRows(needsWrite);
        // Nothing to write still counts as success: the scan then runs over the channels the
        // receiver already holds.
        if (!needsWrite) {
            return true;
        }
        break;
    }
    case kMemoryScan: {
        const std::string link = EnabledBankLink();
        if (link.empty()) {
            rows = NextBankScanRows();
        } else {
            services_.SetProgressText("Bank Link: " + link);
            rows = LinkedScanRows(link);
        }
        break;
    }
    case kSelectScan:
        for (const DataTable::Row& row : lists_.Table(LIST_MEMORY).Rows()) {
            // Takes selected channels from every bank, whatever filter the display has.
            if (row.size() > MEMORY_SELECT && row[MEMORY_SELECT] == "ON") {
                rows.push_back(row);
            }
        }
        break;
    default:
        // An unknown kind writes only the scan group, and the scan goes ahead with the channels
        // already stored.
        return true;
    }
    // Checked before WriteAllMemory, so when there is nothing to scan the receiver's channels stay
    // as they were.
    if (rows.empty()) {
        return false;
    }
    // A refused list (a mode the band cannot carry) leaves the memory empty: never scan it.
    return rig_.Stored().WriteAllMemory(rows);
}

// The kind plays no part once a bank is given: all channels of that bank are scanned, also those
// not marked as selected. An empty bank gives false.
bool ListTransfer::WriteGroupScanChannels(int, int bank)
{
    rig_.Stored().WriteScanGroup(ScanGroupRow());
    std::vector<StoredRow> rows = MemoryRowsOfBank(TwoDigitNumber(bank));
    if (rows.empty()) {
        return false;
    }
    return rig_.Stored().WriteAllMemory(rows);
}

// ---------------------------------------------------------------------------------------------
// Run-mode entries
// ---------------------------------------------------------------------------------------------

bool ListTransfer::WriteAndScan(int runMode, const std::function<bool()>& write)
{
    // A write of many channels, or against a line that answers late, takes seconds.
    const RigLink::Responsive responsive(rig_.Link());
    services_.SetProgressText("Memory writing ...");
    // From here on each failure has to pass through FallBackToVfo, or polling and the schedule
    // stay stopped; the lost link is the one exception.
    steps_.StopPollAndSchedule();
    // A receiver error anywhere here falls back to VFO with the timers running again, and
    // counts as a failed poll; a receiver that is gone is left to the desk, which ends the
    // connection.
    try {
        // Takes the receiver out of a running scan before its channels are replaced.
        rig_.States().SetOperatingState(STATE_VFO);
        // False means a refusal or nothing to scan, not a line error: the user hears a beep, and
        // no failed poll is counted.
        if (!write()) {
            services_.Beep();
            services_.HideProgress();
            steps_.FallBackToVfo();
            return false;
        }
        services_.HideProgress();
        rig_.States().SetOperatingState(STATE_SCAN);
    } catch (const RigError& error) {
        // With the link gone, a fall back to VFO could not reach the receiver, so only the
        // progress window is cleared.
        if (error.code == RIGERR_LINK_LOST) {
            services_.HideProgress();
            return false;
        }
        rig_.Link().CountFailedPoll();
        steps_.FallBackToVfo();
        return false;
    }
    // Reached only after the receiver has accepted the scan state. It stands outside the try
    // block, so an error thrown by this step goes to the caller and does not count as a failed
    // poll.
    steps_.EnterScanMode(runMode);
    return true;
}

bool ListTransfer::StartScan(int kind, int bank)
{
    steps_.LeaveDualBandAndOffset();
    return WriteAndScan(RUN_SCAN, [&] {
        // A bank of -1 means that no bank was named and the kind decides what is scanned.
        // Capturing by reference is sound because WriteAndScan calls the function before it
        // returns.
        return bank == -1 ? WriteScanChannels(kind) : WriteGroupScanChannels(kind, bank);
    });
}

bool ListTransfer::StartListScan(int runMode)
{
    steps_.LeaveDualBandAndOffset();
    if (runMode == RUN_LIST) {
        const int list = lists_.currentTab;
        // Rejected before the timers stop or anything is sent. WriteScanChannels would take these
        // other lists as a success with nothing to write, and the receiver would scan its old
        // channels.
        if (list != LIST_MEMORY && list != LIST_LOG && list != LIST_DATABASE) {
            services_.Beep();
            return false;
        }
    }
    // Any run mode other than RUN_LIST is treated as a scan of the selected channels.
    const int kind = runMode == RUN_LIST ? kListScan : kSelectScan;
    return WriteAndScan(runMode, [&] { return WriteScanChannels(kind); });
}
