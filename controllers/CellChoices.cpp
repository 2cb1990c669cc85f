/*
 * Carries a value chosen for a list cell into its table and, for some lists, on to the receiver.
 * Entries builds the numbered texts for a kind of cell. OnChooseValue takes the position k of the
 * chosen text, finds the list by the table's address and passes k to the method for that list. The
 * order of the texts in Entries and the reading of k must therefore change together: 0 is ON for a
 * switch and the delete entry for a link. ChooseTone, ChooseSwitch and ChoosePriority reach the
 * memory list directly, by row.
 */
#include "controllers/CellChoices.h"

#include "controllers/DeskServices.h"
#include "controllers/RunMode.h"
#include "controllers/SearchBankEdit.h"
#include "controllers/ViewState.h"
#include "data/LinkChain.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

constexpr int kBanks = 40;
// Only this many names from the start of the attenuator table are offered, and the choose methods
// ignore a k beyond them.
constexpr int kMenuAttenuators = 5;
constexpr int kToneCodes = 54;
constexpr int kProgramModeCode = 34; // a mode no channel may carry

const char* OnOff(bool on)
{
    return on ? "ON" : "OFF";
}

std::string TwoDigits(int n)
{
    return NumberText::ZeroPadded(n, 2);
}

// A missing key gives an empty text instead of an exception, so a code without a name ends up as
// an empty cell.
template <class Map> std::string Find(const Map& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

} // namespace

CellChoices::CellChoices(RigCore& rig, ViewLists& lists, ViewState& state, DeskServices& services,
                         ListHost& host)
    : rig_(rig), lists_(lists), state_(state), services_(services), host_(host)
{
}

// The position in the result is the bank number, which ChooseMemory and ChooseMemoryGroup rely on.
// Bank 3 reads "03:" and its title.
std::vector<std::string> CellChoices::BankNames() const
{
    const DataTable& titles = lists_.Table(LIST_BANK_TITLE);
    std::vector<std::string> names;
    for (int bank = 0; bank < kBanks; ++bank) {
        names.push_back(TwoDigits(bank) + ":" + titles.GetCell(bank, BANKTITLE_TITLE));
    }
    return names;
}

std::vector<CellChoices::Entry> CellChoices::Entries(int kind, unsigned firstId,
                                                     unsigned lastId) const
{
    std::vector<std::string> texts;
    const bool fourAntennas = rig_.State().link.model != QX7150;
    switch (kind) {
    case EDIT_ON_OFF:
        texts = {"ON", "OFF"};
        break;
    case EDIT_BANK:
        texts = BankNames();
        break;
    case EDIT_MODE:
        // Listed in table order, because the choose methods use k as an index into this same
        // table.
        for (const auto& [code, name] : rig_.Tables().modeNames) {
            texts.push_back(name);
        }
        break;
    case EDIT_TONE:
        // A code without a tone still gets an entry, with an empty text, so that position and code
        // stay equal.
        for (int code = 0; code < kToneCodes; ++code) {
            texts.push_back(Find(rig_.Tables().ctcssToneByCode, TwoDigits(code)));
        }
        break;
    case EDIT_ATTENUATOR:
        texts.assign(rig_.Tables().attenuatorNames.begin(),
                     rig_.Tables().attenuatorNames.begin() + kMenuAttenuators);
        break;
    case EDIT_ANTENNA:
        // Starts at code 0, so here k is the antenna code itself.
        for (int code = 0; code <= (fourAntennas ? 4 : 2); ++code) {
            texts.push_back(Find(rig_.Tables().antennaNameByCode, TwoDigits(code)));
        }
        break;
    case EDIT_MEMORY_GROUP_LINK:
        texts = BankNames();
        // Moves the banks up by one place: k = 0 deletes and k = 1 is bank 0.
        texts.insert(texts.begin(), "Delete");
        break;
    case EDIT_SEARCH_GROUP_LINK: {
        texts = {"DEL"};
        const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
        for (int row = 0; row < banks.RowCount(); ++row) {
            // The number shown comes from the row's own cell, not from its position.
            // ChooseSearchGroup has to go back to row k - 1 to learn it.
            texts.push_back(TwoDigits(NumberText::LeadingInt(banks.GetCell(row, SEARCHBANK_NO))) +
                            ":" + banks.GetCell(row, SEARCHBANK_TEXT));
        }
        break;
    }
    case EDIT_ANTENNA_PROGRAM:
        // Starts at code 1, unlike the antenna menu above, so ChooseAntennaProgram adds 1 to k.
        for (int code = 1; code <= (fourAntennas ? 4 : 2); ++code) {
            texts.push_back(Find(rig_.Tables().antennaNameByCode, TwoDigits(code)));
        }
        break;
    default:
        break;
    }
    std::vector<Entry> entries;
    // Texts that do not fit the id range are dropped from the end: five texts for ids 100 to 102
    // give three entries. An unknown kind gives none.
    for (std::size_t i = 0; i < texts.size() && firstId + i <= lastId; ++i) {
        entries.push_back({firstId + static_cast<unsigned>(i), texts[i]});
    }
    return entries;
}

bool CellChoices::ScanRuns() const
{
    // Counts every run mode from RUN_SEARCH to RUN_SSCAN as a scan, so the result depends on the
    // order of these constants.
    return state_.runMode >= RUN_SEARCH && state_.runMode <= RUN_SSCAN;
}

bool CellChoices::SearchRuns() const
{
    return state_.runMode == RUN_SEARCH || state_.runMode == RUN_RAPIX;
}

int CellChoices::ModeCodeOf(const std::string& modeName) const
{
    // A name the table does not hold reads as code 0.
    return NumberText::LeadingInt(Find(rig_.Tables().modeCodeTextByName, modeName));
}

void CellChoices::OnChooseValue(const EditContext& cell, int k)
{
    // No table or a negative k leaves everything as it is, without even a refresh.
    if (cell.editTable == nullptr || k < 0) {
        return;
    }
    const int row = cell.editRow;
    const int column = cell.editColumn;
    if (row < 0 || row >= cell.editTable->RowCount()) {
        host_.RefreshList();
        return;
    }
    // The list is recognised by address, so editTable must point to the table inside lists_. A
    // copy with the same rows would reach the last branch and only refresh.
    if (cell.editTable == &lists_.Table(LIST_MEMORY)) {
        ChooseMemory(row, column, k);
    } else if (cell.editTable == &lists_.Table(LIST_MEMORY_GROUP)) {
        ChooseMemoryGroup(row, column, k);
    } else if (cell.editTable == &lists_.Table(LIST_SEARCH_BANK)) {
        ChooseSearchBank(row, column, k);
    } else if (cell.editTable == &lists_.Table(LIST_SEARCH_GROUP)) {
        ChooseSearchGroup(row, column, k);
    } else if (cell.editTable == &lists_.Table(LIST_SEARCH_PASS)) {
        DataTable& pass = lists_.Table(LIST_SEARCH_PASS);
        if (column == SEARCHPASS_ENABLE) {
            pass.SetCell(row, column, OnOff(k == 0));
        }
        // The whole pass list is written, whichever column was chosen.
        rig_.Stored().WriteSearchPassList(pass.Rows());
        host_.RefreshList();
    } else if (cell.editTable == &lists_.Table(LIST_RECORDING)) {
        if (column == RECORDING_PROTECT) {
            lists_.Table(LIST_RECORDING).SetCell(row, column, OnOff(k == 0));
        }
        host_.RefreshList();
    } else if (cell.editTable == &lists_.Table(LIST_ANTENNA)) {
        ChooseAntennaProgram(row, column, k);
    } else {
        host_.RefreshList();
    }
}

// Changes the table; only the priority column also reaches the receiver, through SetPriority. A
// refused mode returns at once, while a refused antenna leaves the cell alone but still runs on to
// the refresh.
void CellChoices::ChooseMemory(int row, int column, int k)
{
    DataTable& memory = lists_.Table(LIST_MEMORY);
    const double mhz = Mhz(memory.GetCell(row, MEMORY_FREQUENCY));
    switch (column) {
    case MEMORY_PASS:
    case MEMORY_SELECT:
    case MEMORY_RECORDING:
    case MEMORY_VOICE_SQL:
    case MEMORY_SCRAMBLE_ENABLE:
        memory.SetCell(row, column, OnOff(k == 0));
        break;
    case MEMORY_PRIORITY:
        SetPriority(row, k == 0);
        break;
    case MEMORY_BANK:
        // The Bank Title cell follows when the lists are next refilled from their files.
        memory.SetCell(row, column, TwoDigits(k));
        break;
    case MEMORY_TONE:
        memory.SetCell(row, column, Find(rig_.Tables().ctcssToneByCode, TwoDigits(k)));
        break;
    case MEMORY_ATTENUATOR:
        if (k < kMenuAttenuators) {
            memory.SetCell(row, column, rig_.Tables().attenuatorNames[static_cast<std::size_t>(k)]);
        }
        break;
    case MEMORY_ANTENNA:
        if (rig_.Service().IsAntennaValid(k, mhz)) {
            memory.SetCell(row, column, Find(rig_.Tables().antennaNameByCode, TwoDigits(k)));
        } else {
            services_.MessageBox("Antenna Error");
        }
        break;
    case MEMORY_MODE: {
        if (k >= static_cast<int>(rig_.Tables().modeNames.size())) {
            return;
        }
        const std::string& name = rig_.Tables().modeNames[static_cast<std::size_t>(k)].second;
        // Whether a mode is allowed depends on the frequency of this channel.
        if (!rig_.Tuning().IsModeNameValid(name, mhz)) {
            services_.MessageBox("Illegal Mode");
            return;
        }
        memory.SetCell(row, column, name);
        break;
    }
    default:
        break;
    }
    // The cell has already been changed at this point; during a scan the message is added to that.
    if (ScanRuns()) {
        services_.MessageBox(kNextTime);
    }
    host_.RefreshList();
}

void CellChoices::ChooseMemoryGroup(int row, int column, int k)
{
    DataTable& groups = lists_.Table(LIST_MEMORY_GROUP);
    if (column == MGROUP_LINK) {
        if (row == 0) {
            services_.MessageBox("No.0:No Link");
            return;
        }
        const std::string chain = groups.GetCell(row, column);
        // k = 0 takes the last bank off the chain; k = 4 appends bank 3, because the delete entry
        // holds place 0.
        groups.SetCell(row, column,
                       k == 0 ? LinkChain::RemoveLast(chain) : LinkChain::Append(chain, k - 1));
    } else if (column == MGROUP_ENABLE) {
        // At most one group is enabled: all are switched off first, then the chosen one is
        // switched on. Choosing OFF leaves none enabled.
        for (int r = 0; r < groups.RowCount(); ++r) {
            groups.SetCell(r, column, "OFF");
        }
        if (k == 0) {
            groups.SetCell(row, column, "ON");
        }
    }
    host_.RefreshList();
}

void CellChoices::ChooseSearchBank(int row, int column, int k)
{
    DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    // The row and the modified flag are taken before the switch below changes the table, because
    // WriteOrPutBack needs the old values to undo a refused change.
    const DataTable::Row before = banks.GetRow(row);
    const bool wasModified = banks.IsModified();
    const double low = Mhz(banks.GetCell(row, SEARCHBANK_LOW_FREQ));
    const double high = Mhz(banks.GetCell(row, SEARCHBANK_HIGH_FREQ));
    // A mode is judged at the lower end of the bank's range, and the program mode code never fits.
    const auto modeFits = [&](int code) {
        return code != kProgramModeCode && rig_.Tuning().IsModeValid(code, low);
    };
    switch (column) {
    case SEARCHBANK_AUTO_MODE:
        // Turning the automatic mode off puts the bank's own mode into force, so that mode must
        // fit first. Turning it on needs no check.
        if (k != 0 && !modeFits(ModeCodeOf(banks.GetCell(row, SEARCHBANK_MODE)))) {
            services_.MessageBox("Illegal Mode");
            return;
        }
        banks.SetCell(row, column, OnOff(k == 0));
        break;
    case SEARCHBANK_MODE: {
        if (k >= static_cast<int>(rig_.Tables().modeNames.size())) {
            return;
        }
        const auto& [code, name] = rig_.Tables().modeNames[static_cast<std::size_t>(k)];
        // While the automatic mode is ON, a mode that does not fit may still be stored; the check
        // comes when the automatic mode is turned off.
        if (!modeFits(code) && banks.GetCell(row, SEARCHBANK_AUTO_MODE) != "ON") {
            services_.MessageBox("Illegal Mode");
            return;
        }
        banks.SetCell(row, column, name);
        break;
    }
    case SEARCHBANK_ATTENUATOR:
        if (k < kMenuAttenuators) {
            banks.SetCell(row, column, rig_.Tables().attenuatorNames[static_cast<std::size_t>(k)]);
        }
        break;
    case SEARCHBANK_ANTENNA:
        // The antenna has to be valid at both ends of the range, not only at the lower one.
        if (!rig_.Service().IsAntennaValid(k, low) || !rig_.Service().IsAntennaValid(k, high)) {
            services_.MessageBox("Illegal Antenna");
            return;
        }
        banks.SetCell(row, column, Find(rig_.Tables().antennaNameByCode, TwoDigits(k)));
        break;
    default:
        break;
    }
    // A text that is not empty means the write was refused. It is shown, and the method ends
    // without the reminder or the refresh.
    if (const std::string refused =
            SearchBankEdit::WriteOrPutBack(rig_, banks, row, before, wasModified);
        !refused.empty()) {
        services_.MessageBox(refused);
        return;
    }
    if (SearchRuns()) {
        services_.MessageBox(kNextTime);
    }
    host_.RefreshList();
}

void CellChoices::ChooseSearchGroup(int row, int column, int k)
{
    DataTable& groups = lists_.Table(LIST_SEARCH_GROUP);
    if (column == SGROUP_LINK) {
        const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
        if (row == 0) {
            services_.MessageBox("No.0:No Link");
        } else if (k == 0) {
            groups.SetCell(row, column, LinkChain::RemoveLast(groups.GetCell(row, column)));
        } else if (k - 1 < banks.RowCount()) {
            // k = 3 means row 2 of the bank list, and the number in that row is what goes into the
            // chain.
            const int bank = NumberText::LeadingInt(banks.GetCell(k - 1, SEARCHBANK_NO));
            groups.SetCell(row, column, LinkChain::Append(groups.GetCell(row, column), bank));
        }
    } else if (column == SGROUP_ENABLE) {
        for (int r = 0; r < groups.RowCount(); ++r) {
            groups.SetCell(r, column, "OFF");
        }
        if (k == 0) {
            groups.SetCell(row, column, "ON");
        }
    } else if (column == SGROUP_AUTO_STORE) {
        groups.SetCell(row, column, OnOff(k == 0));
    }
    if (SearchRuns()) {
        services_.MessageBox(kNextTime);
    }
    // Each path through the method ends here, so the row is also sent, unchanged, after a refused
    // link on row 0.
    rig_.Stored().WriteSearchGroup(groups.GetRow(row));
    host_.RefreshList();
}

void CellChoices::ChooseAntennaProgram(int row, int column, int k)
{
    DataTable& program = lists_.Table(LIST_ANTENNA);
    if (column == ANTENNA_NUMBER) {
        const double lower = Mhz(program.GetCell(row, ANTENNA_LOWER_FREQ));
        const double upper = Mhz(program.GetCell(row, ANTENNA_UPPER_FREQ));
        // An item with either end above this limit keeps its antenna, whichever one was chosen.
        if (upper > kWideAntennaOnlyAboveMhz || lower > kWideAntennaOnlyAboveMhz) {
            services_.MessageBox("Illegal Antenna range");
        } else {
            // k = 0 is antenna 1, code "01".
            program.SetCell(row, column, Find(rig_.Tables().antennaNameByCode, TwoDigits(k + 1)));
        }
    }
    rig_.Stored().WriteAntennaProgram(program.Rows());
    host_.RefreshList();
}

// Keeps at most one memory row marked: every row is set to OFF before the chosen one is set to ON.
// When switching on, the channel is sent to the receiver before its priority function is started.
void CellChoices::SetPriority(int memoryRow, bool on)
{
    DataTable& memory = lists_.Table(LIST_MEMORY);
    for (int r = 0; r < memory.RowCount(); ++r) {
        memory.SetCell(r, MEMORY_PRIORITY, "OFF");
    }
    if (on) {
        memory.SetCell(memoryRow, MEMORY_PRIORITY, "ON");
        SendPriorityChannel(memory.GetRow(memoryRow));
        rig_.Service().SetPriority(1);
    } else {
        rig_.Service().SetPriority(0);
    }
}

// Takes the row by value: the bank and channel written into it below are for the receiver only,
// and the table keeps its own. Does nothing while no receiver is connected.
void CellChoices::SendPriorityChannel(std::vector<std::string> row)
{
    if (!rig_.State().link.connected) {
        return;
    }
    // Makes sure that the cell at MEMORY_CHANNEL exists before it is written. A longer row keeps
    // its length.
    row.resize(
        static_cast<std::size_t>(std::max<int>(static_cast<int>(row.size()), MEMORY_CHANNEL + 1)));
    // The copy always goes to bank 39, channel 000. A channel stored as bank 05, channel 012 is
    // sent with these numbers, and SetPriorityChannel follows once it has been written.
    row[MEMORY_BANK] = "39";
    row[MEMORY_CHANNEL] = "000";
    rig_.Stored().WriteMemoryChannel(row);
    rig_.Service().SetPriorityChannel();
}

void CellChoices::ChooseTone(int memoryRow, int code)
{
    if (memoryRow < 0) {
        return;
    }
    // A code without an entry in the tone table clears the cell.
    lists_.Table(LIST_MEMORY)
        .SetCell(memoryRow, MEMORY_TONE, Find(rig_.Tables().ctcssToneByCode, TwoDigits(code)));
    host_.RefreshList();
    if (ScanRuns()) {
        services_.MessageBox(kNextTime);
    }
}

// Writes ON or OFF into the given column and nothing more. The priority column needs
// ChoosePriority instead, which also clears the other rows and informs the receiver.
void CellChoices::ChooseSwitch(int memoryRow, int column, bool on)
{
    if (memoryRow < 0) {
        return;
    }
    lists_.Table(LIST_MEMORY).SetCell(memoryRow, column, OnOff(on));
    host_.RefreshList();
    if (ScanRuns()) {
        services_.MessageBox(kNextTime);
    }
}

void CellChoices::ChoosePriority(int memoryRow, bool on)
{
    // Checked before SetPriority, which clears the mark on every row before it uses memoryRow.
    if (memoryRow < 0 || memoryRow >= lists_.Table(LIST_MEMORY).RowCount()) {
        return;
    }
    SetPriority(memoryRow, on);
    host_.RefreshList();
}
