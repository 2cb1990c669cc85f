/*
 * Turns a text typed into a list cell into a checked, formatted cell value, or refuses it.
 * OnEndlabeleditList is the way in: it drops the text when the receiver is not connected, finds
 * out which list the edited table is, and hands over to the edit method of that list. The edit
 * methods judge the text against other cells of the same row, the model's limits and the
 * receiver's antenna and mode rules, and set the cell only after those checks pass. Search bank,
 * search group and antenna program edits then also go to the receiver's stored lists. A finished
 * edit leaves through Done, which refreshes the list.
 */
#include "controllers/CellTextEdit.h"
#include "controllers/DeskServices.h"
#include "controllers/SearchBankEdit.h"

#include "data/FieldText.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

constexpr int kProgramMode = 34; // a mode no channel may carry
constexpr int kChannelMax = 999;
constexpr int kScrambleMinHz = 2000;
constexpr int kScrambleMaxHz = 7000;
// Both scramble limits are multiples of this step, so rounding an accepted value down can never
// take it below the minimum. Changed limits must keep to that.
constexpr int kScrambleStepHz = 10;
constexpr double kDelayMin = 0.1;
constexpr double kDelayMax = 9.9;
constexpr double kFreeTimeMax = 60.0;
constexpr double kStepMin = 0.001;
constexpr double kStepMax = 999.999;

// Looks up with find, so a missing key neither throws nor adds an entry. It yields a
// value-initialized result instead: 0 for a number, an empty text for a string.
template <class Map> auto MappedValue(const Map& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

} // namespace

CellTextEdit::CellTextEdit(RigCore& rig, ViewLists& lists, DeskServices& services, ListHost& host)
    : rig_(rig), lists_(lists), services_(services), host_(host)
{
}

bool CellTextEdit::IsFreeTextColumn(int list, int column)
{
    return (list == LIST_MEMORY && column == MEMORY_MEMO) ||
           (list == LIST_SEARCH_BANK && column == SEARCHBANK_TEXT) ||
           (list == LIST_BANK_TITLE && column == BANKTITLE_TITLE);
}

// Compares addresses, not contents, so only a pointer to one of the tables held by lists_ is
// recognised. A copy of a table, or a null pointer, gives -1.
int CellTextEdit::ListOf(const DataTable* table) const
{
    for (int list = 0; list < kListCount; ++list) {
        if (table == &lists_.Table(list)) {
            return list;
        }
    }
    return -1;
}

int CellTextEdit::AntennaIndexOf(const std::string& name) const
{
    return MappedValue(rig_.Tables().antennaIndexByName, name);
}

// The table holds mode codes as text, which is why the looked-up value is parsed once more to get
// a number.
int CellTextEdit::ModeCodeOf(const std::string& name) const
{
    return NumberText::LeadingInt(MappedValue(rig_.Tables().modeCodeTextByName, name));
}

// Does not undo anything itself. Callers must refuse before they set a cell, or put the row back
// first, for the promise that a refusal changes nothing to hold.
CellTextEdit::Outcome CellTextEdit::Refuse(const std::string& message)
{
    services_.MessageBox(message);
    return Outcome::Refused;
}

CellTextEdit::Outcome CellTextEdit::Done()
{
    host_.RefreshList();
    return Outcome::Done;
}

// Both limits themselves are accepted. The message is shown here, so callers return
// Outcome::Refused directly; going through Refuse would show a second one.
bool CellTextEdit::InLimits(double mhz)
{
    if (mhz < rig_.Model().lowerLimitMhz || mhz > rig_.Model().upperLimitMhz) {
        services_.MessageBox(
            "Error: " + NumberText::Fixed(rig_.Model().lowerLimitMhz, 5, 6, false) +
            "MHz <= Frequency <= " + NumberText::Fixed(rig_.Model().upperLimitMhz, 5, 6, false) +
            "MHz");
        return false;
    }
    return true;
}

CellTextEdit::Outcome CellTextEdit::OnEndlabeleditList(const EditContext& cell,
                                                       const std::string& text)
{
    if (!rig_.State().link.connected) {
        return Outcome::Dropped;
    }
    // The order of these tests matters: an unknown or null table gives list -1, and that ends the
    // condition before editTable is dereferenced for its row count. The row test also catches a
    // row that is no longer in the table.
    const int list = ListOf(cell.editTable);
    if (list < 0 || cell.editRow < 0 || cell.editRow >= cell.editTable->RowCount()) {
        return Done();
    }
    // Checked once for all lists, before any edit method runs, so the memo, search text and bank
    // title branches can store the text without looking at it again.
    if (IsFreeTextColumn(list, cell.editColumn) && !FieldText::Storable(text)) {
        services_.Beep();
        return Outcome::Refused;
    }
    switch (list) {
    case LIST_MEMORY:
        return EditMemory(cell.editRow, cell.editColumn, text);
    case LIST_MEMORY_GROUP:
        return EditMemoryGroup(cell.editRow, cell.editColumn, text);
    case LIST_SEARCH_BANK:
        return EditSearchBank(cell.editRow, cell.editColumn, text);
    case LIST_SEARCH_GROUP:
        return EditSearchGroup(cell.editRow, cell.editColumn, text);
    case LIST_BANK_TITLE:
        return EditBankTitle(cell.editRow, cell.editColumn, text);
    case LIST_ANTENNA:
        return EditAntennaProgram(cell.editRow, cell.editColumn, text);
    // Lists without an edit method keep their cell, but are still refreshed.
    default:
        return Done();
    }
}

// An empty text skips the switch and leaves the cell as it was; the refills and the refresh at the
// end still run.
CellTextEdit::Outcome CellTextEdit::EditMemory(int row, int column, const std::string& text)
{
    DataTable& memory = lists_.Table(LIST_MEMORY);
    if (!text.empty()) {
        switch (column) {
        // The new frequency has to suit the antenna and mode already in the row, so moving a
        // channel to a range its mode does not allow needs the mode changed first.
        case MEMORY_FREQUENCY: {
            const double mhz = Mhz(text);
            if (!InLimits(mhz)) {
                return Outcome::Refused;
            }
            if (!rig_.Service().IsAntennaValid(AntennaIndexOf(memory.GetCell(row, MEMORY_ANTENNA)),
                                               mhz)) {
                return Refuse("Illegal Antenna");
            }
            const int code = ModeCodeOf(memory.GetCell(row, MEMORY_MODE));
            if (code == kProgramMode || !rig_.Tuning().IsModeValid(code, mhz)) {
                return Refuse("Illegal Mode");
            }
            memory.SetCell(row, column, NumberText::Frequency(mhz));
            break;
        }
        case MEMORY_CHANNEL: {
            const int channel = NumberText::LeadingInt(text);
            const int bank = NumberText::LeadingInt(memory.GetCell(row, MEMORY_BANK));
            // Bank and channel are compared as numbers, so a typed 7 meets a stored "007". The
            // same channel number in another bank is no conflict.
            const auto holds = [&](int r) {
                return NumberText::LeadingInt(memory.GetCell(r, MEMORY_BANK)) == bank &&
                       NumberText::LeadingInt(memory.GetCell(r, MEMORY_CHANNEL)) == channel;
            };
            if (holds(row)) {
                break; // its own number: nothing to change
            }
            // This loop also visits the edited row. That is harmless only because the test above
            // has already left the switch when the row holds the number itself.
            for (int r = 0; r < memory.RowCount(); ++r) {
                if (holds(r)) {
                    return Refuse("Channel already exists");
                }
            }
            if (channel < 0 || channel > kChannelMax) {
                return Refuse("Error: 000 <= Channel <= 999");
            }
            memory.SetCell(row, column, NumberText::ZeroPadded(channel, 3));
            break;
        }
        case MEMORY_MEMO:
            memory.SetCell(row, column, text);
            break;
        case MEMORY_SCRAMBLE_FREQ: {
            const int typed = NumberText::LeadingInt(text);
            if (typed < kScrambleMinHz || typed > kScrambleMaxHz) {
                return Refuse("Error: 2000Hz <= Scramble Frequency <= 7000Hz");
            }
            // Rounds down to a whole step: 2345 % 10 is 5, so 2345 becomes 2340 and the user is
            // told. 2340 is stored without a message.
            const int hz = typed - typed % kScrambleStepHz;
            if (hz != typed) {
                services_.MessageBox("Round off 10Hz, " + NumberText::ZeroPadded(typed, 4) +
                                     "Hz -> " + NumberText::ZeroPadded(hz, 4) + "Hz");
            }
            memory.SetCell(row, column, NumberText::ZeroPadded(hz, 4));
            break;
        }
        default:
            break;
        }
    }
    // Refilled whichever column was edited, since these two columns are filled from other lists
    // and not typed here. A refused edit returns before this point.
    lists_.FillMemoryBankTitleColumn();
    lists_.FillMemoryDatabaseColumn();
    return Done();
}

// The empty result stands for a refusal whose message has already been shown, so callers return
// Refused without adding one of their own.
std::string CellTextEdit::DelayTime(const std::string& text)
{
    const double seconds = NumberText::LeadingDecimal(text);
    if (seconds < kDelayMin || seconds > kDelayMax) {
        services_.MessageBox("Error: 0sec <= Delay Time <= 9.9sec");
        return {};
    }
    return NumberText::Fixed(seconds, 3, 1, false);
}

std::string CellTextEdit::FreeTime(const std::string& text)
{
    const double seconds = NumberText::LeadingDecimal(text);
    if (seconds < 0.0 || seconds > kFreeTimeMax) {
        services_.MessageBox("Error: 0sec <= Free Time <= 60sec");
        return {};
    }
    // The cast cuts off the fraction: 12.7 is stored as "12" and 5 as "05". The range test comes
    // first, so the cast only sees values from 0 to 60.
    return NumberText::ZeroPadded(static_cast<int>(seconds), 2);
}

// Changes the table only; unlike EditSearchGroup it passes nothing on to the receiver. An empty
// text is not skipped here but goes through the same range check as any other.
CellTextEdit::Outcome CellTextEdit::EditMemoryGroup(int row, int column, const std::string& text)
{
    DataTable& groups = lists_.Table(LIST_MEMORY_GROUP);
    if (column == MGROUP_DELAY_TIME || column == MGROUP_FREE_TIME) {
        const std::string value = column == MGROUP_DELAY_TIME ? DelayTime(text) : FreeTime(text);
        if (value.empty()) {
            return Outcome::Refused;
        }
        groups.SetCell(row, column, value);
    }
    return Done();
}

CellTextEdit::Outcome CellTextEdit::EditSearchBank(int row, int column, const std::string& text)
{
    DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    // The row and the modified flag must be taken before the switch sets a cell, because
    // WriteOrPutBack needs the state from before the edit.
    const DataTable::Row before = banks.GetRow(row);
    const bool wasModified = banks.IsModified();
    const int antenna = AntennaIndexOf(banks.GetCell(row, SEARCHBANK_ANTENNA));
    const double value = NumberText::LeadingDecimal(text);
    switch (column) {
    case SEARCHBANK_LOW_FREQ: {
        if (text.empty()) {
            break;
        }
        // The typed limit is held against the other one in the row, and equal limits pass. To move
        // a bank from 100-200 to 300-400 the upper limit must go first: typing 300 as the lower
        // one while the upper is still 200 is refused.
        const double high = Mhz(banks.GetCell(row, SEARCHBANK_HIGH_FREQ));
        if (value > high) {
            return Refuse("Error: upper > lower");
        }
        if (!InLimits(value)) {
            return Outcome::Refused;
        }
        if (!rig_.Service().IsAntennaValid(antenna, value)) {
            return Refuse("Illegal Antenna");
        }
        const int code = ModeCodeOf(banks.GetCell(row, SEARCHBANK_MODE));
        // Auto mode "ON" waives the whole mode check, including the ban on kProgramMode, so the
        // row's mode matters only while auto mode is off.
        if ((code == kProgramMode || !rig_.Tuning().IsModeValid(code, value)) &&
            banks.GetCell(row, SEARCHBANK_AUTO_MODE) != "ON") {
            return Refuse("Illegal Mode");
        }
        banks.SetCell(row, column, NumberText::Frequency(value));
        break;
    }
    case SEARCHBANK_HIGH_FREQ: {
        if (text.empty()) {
            break;
        }
        const double low = Mhz(banks.GetCell(row, SEARCHBANK_LOW_FREQ));
        if (low > value) {
            return Refuse("Error: upper > lower");
        }
        if (!rig_.Service().IsAntennaValid(antenna, value)) {
            return Refuse("Illegal Antenna");
        }
        if (!InLimits(value)) {
            return Outcome::Refused;
        }
        banks.SetCell(row, column, NumberText::Frequency(value));
        break;
    }
    case SEARCHBANK_STEP:
        if (text.empty()) {
            break;
        }
        if (value < kStepMin || value > kStepMax) {
            return Refuse("Error: step<0.001|| step>999.999");
        }
        banks.SetCell(row, column, NumberText::Fixed(value, 7, 3, true));
        break;
    case SEARCHBANK_TEXT:
        banks.SetCell(row, column, text);
        break;
    default:
        break;
    }
    // Reached also for an empty text and for columns the switch passes over, so the row is handed
    // on even if no cell changed. A non-empty result is the text of the refusal.
    if (const std::string refused =
            SearchBankEdit::WriteOrPutBack(rig_, banks, row, before, wasModified);
        !refused.empty()) {
        return Refuse(refused);
    }
    // The bank the receiver searches is named by its number, wherever its row stands.
    if (rig_.State().status.operatingState == STATE_SEARCH &&
        rig_.State().status.searchBank ==
            NumberText::LeadingInt(banks.GetCell(row, SEARCHBANK_NO))) {
        // Only a notice: the edit has already been accepted and still ends in Done.
        services_.MessageBox(kNextTurn);
    }
    return Done();
}

CellTextEdit::Outcome CellTextEdit::EditSearchGroup(int row, int column, const std::string& text)
{
    DataTable& groups = lists_.Table(LIST_SEARCH_GROUP);
    if (!text.empty() && (column == SGROUP_DELAY_TIME || column == SGROUP_FREE_TIME)) {
        const std::string value = column == SGROUP_DELAY_TIME ? DelayTime(text) : FreeTime(text);
        if (value.empty()) {
            return Outcome::Refused;
        }
        groups.SetCell(row, column, value);
    }
    // Runs even when no cell was set, so closing the editor on any column of this list writes the
    // row.
    rig_.Stored().WriteSearchGroup(groups.GetRow(row));
    return Done();
}

CellTextEdit::Outcome CellTextEdit::EditBankTitle(int row, int column, const std::string& text)
{
    if (column == BANKTITLE_TITLE) {
        // An empty title is stored as one space, so an edit never leaves the title cell empty. The
        // Memory list shows these titles too, hence the refill after it.
        lists_.Table(LIST_BANK_TITLE).SetCell(row, column, text.empty() ? " " : text);
        lists_.FillMemoryBankTitleColumn();
    }
    return Done();
}

CellTextEdit::Outcome CellTextEdit::EditAntennaProgram(int row, int column, const std::string& text)
{
    DataTable& program = lists_.Table(LIST_ANTENNA);
    if (!text.empty() && (column == ANTENNA_LOWER_FREQ || column == ANTENNA_UPPER_FREQ)) {
        const double mhz = Mhz(text);
        if (!InLimits(mhz)) {
            return Outcome::Refused;
        }
        if (mhz > kWideAntennaOnlyAboveMhz) {
            return Refuse("freq < 3150.0MHz");
        }
        const auto bound = [&](int r, int c) { return Mhz(program.GetCell(r, c)); };
        // The typed value stands in for the limit being edited and the other limit comes from the
        // row, so the checks below see the range as it would be after the edit.
        const double low = column == ANTENNA_LOWER_FREQ ? mhz : bound(row, ANTENNA_LOWER_FREQ);
        const double high = column == ANTENNA_UPPER_FREQ ? mhz : bound(row, ANTENNA_UPPER_FREQ);
        if (low > high) {
            return Refuse("Error: Lower Freq < Upper Freq");
        }
        const int antenna = AntennaIndexOf(program.GetCell(row, ANTENNA_NUMBER));
        // Tests the two ends of the range only, not the frequencies between them.
        if (!rig_.Service().IsAntennaValid(antenna, low) ||
            !rig_.Service().IsAntennaValid(antenna, high)) {
            return Refuse("Ant Range Error");
        }
        // Ranges that merely touch count as overlapping: beside 100-200, a new 200-300 fails
        // because 200 is not above 200, while 200.001-300 passes. The check covers every other row
        // whatever its antenna; the edited row is left out, as it would collide with its own old
        // range.
        for (int r = 0; r < program.RowCount(); ++r) {
            const double otherLow = bound(r, ANTENNA_LOWER_FREQ);
            const double otherHigh = bound(r, ANTENNA_UPPER_FREQ);
            const bool apart =
                (low > otherHigh && high > otherHigh) || (otherLow > high && otherLow > low);
            if (r != row && !apart) {
                return Refuse("Error: Overlap");
            }
        }
        program.SetCell(row, column, NumberText::Frequency(mhz));
    }
    // The receiver gets the whole table, not just the edited row, and gets it even when the text
    // was empty.
    rig_.Stored().WriteAntennaProgram(program.Rows());
    return Done();
}
