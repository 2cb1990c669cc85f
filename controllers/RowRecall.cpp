/*
 * Carries out what the user asks of a list row: recall it to the receiver, start a scan or search
 * from it, open its recording or take an offset from it. Public calls take the row as displayed,
 * and TableRow turns it into a table row, which the private helpers expect. A recall sets the
 * frequency first and gives up if that is refused, so mode, attenuator and antenna are sent only
 * after an accepted frequency. Most outcomes reach the windows as refresh messages posted through
 * the host.
 */
#include "controllers/RowRecall.h"

#include <filesystem>
#include <system_error>

#include "controllers/DeskServices.h"
#include "controllers/RunMode.h"
#include "controllers/ViewMessages.h"
#include "controllers/ViewState.h"
#include "data/ListColumns.h"
#include "data/PaneSlot.h"
#include "data/ViewLists.h"
#include "data/WavFileName.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

// A missing key gives the map's empty value, an empty text or 0, and adds nothing to the map.
// Callers looking up a mode code take the empty text as "leave the mode alone".
template <class Map> auto Lookup(const Map& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

} // namespace

RowRecall::RowRecall(RigCore& rig, ViewLists& lists, ViewState& state, DeskServices& services,
                     ListHost& host)
    : rig_(rig), lists_(lists), state_(state), services_(services), host_(host)
{
}

// Gives -1 for an unknown list, a row outside the display or a map entry past the table's end.
// With the map {4, 0, 2}, display row 0 is table row 4, but -1 once the table has only 4 rows.
int RowRecall::TableRow(int list, int displayRow) const
{
    if (list < 0 || list >= kListCount) {
        return -1;
    }
    const std::vector<int>& map = lists_.display[static_cast<std::size_t>(list)].rowIndexMap;
    if (displayRow < 0 || displayRow >= static_cast<int>(map.size())) {
        return -1;
    }
    const int row = map[static_cast<std::size_t>(displayRow)];
    return row < lists_.Table(list).RowCount() ? row : -1;
}

void RowRecall::PostPanesRefresh(std::initializer_list<int> slots)
{
    for (const int slot : slots) {
        host_.PostToPane(slot, UM_REFRESH);
    }
}

void RowRecall::OnDblclkList(int mark)
{
    if (mark < 0 || !rig_.State().link.connected) {
        return;
    }
    const int list = lists_.currentTab;
    const int row = TableRow(list, mark);
    // Without a valid row nothing is recalled, yet the panes and the band scope below are still
    // refreshed.
    if (row >= 0) {
        switch (list) {
        case LIST_MEMORY:
        case LIST_SEARCH_PASS:
        case LIST_LOG:
        case LIST_DATABASE:
            // The run mode is switched before the recall, so the row's settings are sent after
            // whatever the switch itself does.
            if (state_.runMode != RUN_VFO) {
                host_.SetRunMode(RUN_VFO);
            }
            // Takes the display row, not row: RecallRow does its own mapping, and a table row
            // would be mapped twice.
            RecallRow(list, mark);
            break;
        case LIST_MEMORY_GROUP:
        case LIST_SEARCH_GROUP: {
            // The Enable cells are switched directly: the document does not count as changed.
            DataTable& groups = lists_.Table(list);
            const int enable = list == LIST_MEMORY_GROUP ? static_cast<int>(MGROUP_ENABLE)
                                                         : static_cast<int>(SGROUP_ENABLE);
            // Clearing the whole column first leaves the chosen group as the only one enabled.
            for (int r = 0; r < groups.RowCount(); ++r) {
                groups.RawSetCell(r, enable, "OFF");
            }
            groups.RawSetCell(row, enable, "ON");
            // The receiver gets the search group before the run mode below starts the search; a
            // memory group is not written to it here.
            if (list == LIST_SEARCH_GROUP) {
                rig_.Stored().WriteSearchGroup(groups.GetRow(row));
            }
            host_.RefreshList();
            host_.SetRunMode(list == LIST_MEMORY_GROUP ? RUN_SCAN : RUN_SEARCH);
            break;
        }
        case LIST_SEARCH_BANK:
            // The run mode comes first, then the search is started on the bank whose number stands
            // in the row.
            host_.SetRunMode(RUN_SEARCH);
            rig_.States().StartSearchBank(
                NumberText::LeadingInt(lists_.Table(list).GetCell(row, SEARCHBANK_NO)));
            break;
        case LIST_RECORDING:
            OpenRecording(row);
            break;
        default:
            break;
        }
    }
    PostPanesRefresh({SLOT_MAIN_PANEL, SLOT_HF_PANEL});
    host_.InvalidateBandScope();
}

void RowRecall::OpenRecording(int row)
{
    // Only a plain .wav name of the working folder is handed to the player: a cell naming
    // another path, or no .wav file at all, opens nothing.
    const std::string name = lists_.Table(LIST_RECORDING).GetCell(row, RECORDING_WAV_FILE);
    if (!WavFileName::IsPlain(name)) {
        return;
    }
    // With an error code these calls report failure instead of throwing; an unreadable working
    // folder or a missing file then opens nothing.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error) / name;
    if (!error && std::filesystem::is_regular_file(path, error)) {
        host_.OpenRecording(path.string());
    }
}

// False when there is no connection or row, when the frequency is refused, or when a log row's
// mode is not allowed; the panes are not refreshed then. A list without a case of its own, such as
// the recordings, sends nothing and still gives true.
bool RowRecall::RecallRow(int list, int displayRow)
{
    const int row = TableRow(list, displayRow);
    if (!rig_.State().link.connected || row < 0) {
        return false;
    }
    const DataTable& table = lists_.Table(list);
    switch (list) {
    case LIST_MEMORY:
        if (!RecallMemory(row)) {
            return false;
        }
        break;
    case LIST_DATABASE: {
        if (!rig_.Tuning().SetFrequency(table.GetCell(row, DATABASE_FREQUENCY))) {
            return false;
        }
        const std::string code =
            Lookup(rig_.Tables().modeCodeTextByName, table.GetCell(row, DATABASE_MODE));
        // A mode name the table does not know keeps the receiver's present mode; the frequency
        // stays recalled.
        if (!code.empty()) {
            rig_.Tuning().SetMode(NumberText::LeadingInt(code));
        }
        break;
    }
    case LIST_LOG:
        if (!RecallLog(row)) {
            return false;
        }
        break;
    case LIST_SEARCH_PASS:
        if (!rig_.Tuning().SetFrequency(table.GetCell(row, SEARCHPASS_FREQUENCY))) {
            return false;
        }
        break;
    default:
        break;
    }
    PostPanesRefresh({SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION, SLOT_AF_RF_SQL});
    return true;
}

// Sets the receiver from a memory row. Empty mode, attenuator and antenna cells leave the present
// setting alone, whereas the tone, voice squelch, priority, recording and scramble cells are
// applied even when empty, which turns those functions off.
bool RowRecall::RecallMemory(int row)
{
    const DataTable& memory = lists_.Table(LIST_MEMORY);
    const auto cell = [&](int column) { return memory.GetCell(row, column); };
    if (!rig_.Tuning().SetFrequency(cell(MEMORY_FREQUENCY))) {
        services_.MessageBox("Freq Error");
        return false;
    }
    const std::string code = Lookup(rig_.Tables().modeCodeTextByName, cell(MEMORY_MODE));
    if (!code.empty()) {
        rig_.Tuning().SetMode(NumberText::LeadingInt(code));
    }
    if (!cell(MEMORY_ATTENUATOR).empty()) {
        rig_.Service().SetAttenuator(
            Lookup(rig_.Tables().attenuatorIndexByName, cell(MEMORY_ATTENUATOR)));
    }
    if (!cell(MEMORY_ANTENNA).empty()) {
        const int antenna = Lookup(rig_.Tables().antennaIndexByName, cell(MEMORY_ANTENNA));
        // The antenna is checked against the row's own frequency. A refusal is told to the user,
        // but the remaining settings are still sent and the recall counts as done.
        if (rig_.Service().IsAntennaValid(antenna, Mhz(cell(MEMORY_FREQUENCY)))) {
            rig_.Service().SetAntenna(antenna);
        } else {
            services_.MessageBox("Illegal Antenna");
        }
    }
    const std::string tone = cell(MEMORY_TONE);
    rig_.Gains().SetCtcss(
        tone.empty() ? 0 : NumberText::LeadingInt(Lookup(rig_.Tables().ctcssCodeByTone, tone)));
    rig_.Gains().SetVoiceSquelch(cell(MEMORY_VOICE_SQL) == "ON");
    rig_.Service().SetPriority(cell(MEMORY_PRIORITY) == "ON" ? 1 : 0);
    // PollingTimer reads this flag on each connected poll tick: "ON" starts a recording at the
    // next signal, anything else ends one in progress once it has a second recorded.
    state_.autoRecArmed = cell(MEMORY_RECORDING) == "ON";
    if (cell(MEMORY_SCRAMBLE_ENABLE) == "ON") {
        // The frequency goes out before the scrambler is switched on, so it does not start on the
        // one set earlier.
        rig_.Options().SetScrambleFrequency(NumberText::LeadingInt(cell(MEMORY_SCRAMBLE_FREQ)));
        rig_.Options().SetScrambleOn(true);
    } else {
        rig_.Options().SetScrambleOn(false);
    }
    PostPanesRefresh({SLOT_BAND_SCOPE_CONTROL, SLOT_OPTION, SLOT_MAIN_PANEL, SLOT_HF_PANEL});
    return true;
}

// Sets frequency, mode, attenuator and antenna from a log row; empty cells leave the present
// setting alone.
bool RowRecall::RecallLog(int row)
{
    const DataTable& log = lists_.Table(LIST_LOG);
    const auto cell = [&](int column) { return log.GetCell(row, column); };
    if (!rig_.Tuning().SetFrequency(cell(LOG_FREQUENCY))) {
        return false;
    }
    const double mhz = Mhz(cell(LOG_FREQUENCY));
    const std::string code = Lookup(rig_.Tables().modeCodeTextByName, cell(LOG_MODE));
    if (!code.empty()) {
        // The mode must be allowed at the row's frequency, which has already been set by now; a
        // refusal skips the attenuator and antenna.
        if (!rig_.Tuning().IsModeNameValid(cell(LOG_MODE), mhz)) {
            services_.MessageBox("Illegal Mode");
            return false;
        }
        rig_.Tuning().SetMode(NumberText::LeadingInt(code));
    }
    if (!cell(LOG_ATTENUATOR).empty()) {
        rig_.Service().SetAttenuator(
            Lookup(rig_.Tables().attenuatorIndexByName, cell(LOG_ATTENUATOR)));
    }
    if (!cell(LOG_ANTENNA).empty()) {
        const int antenna = Lookup(rig_.Tables().antennaIndexByName, cell(LOG_ANTENNA));
        if (rig_.Service().IsAntennaValid(antenna, mhz)) {
            // A refused antenna, unlike a refused mode, does not fail the recall.
            rig_.Service().SetAntenna(antenna);
        } else {
            services_.MessageBox("Antenna Error");
        }
    }
    return true;
}

// Recalls without changing the run mode, unlike a double click. The connection and the row are
// checked in RecallRow.
void RowRecall::RecallSelectedRow(int mark)
{
    const int list = lists_.currentTab;
    if (mark < 0 || !(list == LIST_MEMORY || list == LIST_SEARCH_PASS || list == LIST_LOG ||
                      list == LIST_DATABASE || list == LIST_RECORDING)) {
        return;
    }
    RecallRow(list, mark);
}

// False only when no row is marked. A row or tuning that does not allow an offset beeps and still
// gives true.
bool RowRecall::SetOffsetFromRow(int mark)
{
    if (mark < 0) {
        return false;
    }
    const int list = lists_.currentTab;
    const int row = TableRow(list, mark);
    if (row < 0 || !(list == LIST_MEMORY || list == LIST_SEARCH_PASS || list == LIST_LOG ||
                     list == LIST_DATABASE)) {
        services_.Beep();
        return true;
    }
    // In the memory, log and database lists the frequency is read from column 0.
    const int column = list == LIST_SEARCH_PASS ? SEARCHPASS_FREQUENCY : 0;
    const double mhz = Mhz(lists_.Table(list).GetCell(row, column));
    const double main = Mhz(rig_.State().mainBand.frequencyText);
    // The row must lie strictly within the reach on either side of the main frequency, with the
    // offset band on and the main frequency not below its lower limit. The offset carries a sign:
    // from 145.0, a row at 144.4 within reach gives -0.6.
    if (main - kOffsetReachMhz < mhz && mhz < main + kOffsetReachMhz &&
        rig_.State().status.offsetBand && main >= kMainBandLowerMhz) {
        rig_.Tuning().SetOffsetFrequency(mhz - main);
    } else {
        services_.Beep();
    }
    return true;
}
