/*
 * Fills, checks and stores the fields of one memory channel for editing. NewChannel proposes
 * values from the receiver's main band and Load takes them from a stored row; both express mode,
 * antenna and attenuator as positions in the lists that the Entries methods return. StoreChannel
 * validates the fields, has BuildRow turn those positions back into cell texts, and then adds,
 * replaces or updates a row of the memory list. The list is changed only after every check has
 * passed and any overwrite question has been agreed to.
 */
#include "controllers/MemoryChannelEdit.h"
#include "controllers/DeskServices.h"

#include <algorithm>
#include <functional>

#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"

namespace {

constexpr std::size_t kFrequencyTextLimit = 32;

int EntryOr(int value, int entries, int fallback)
{
    return value >= 0 && value < entries ? value : fallback;
}

} // namespace

MemoryChannelEdit::MemoryChannelEdit(RigCore& rig, ViewLists& lists, DeskServices& services)
    : rig_(rig), lists_(lists), services_(services)
{
}

// The bank number serves both as the position in the result and as the row read from the title
// table, so that table has to keep its rows in bank order.
std::vector<std::string> MemoryChannelEdit::BankEntries() const
{
    const DataTable& titles = lists_.Table(LIST_BANK_TITLE);
    std::vector<std::string> entries;
    for (int bank = 0; bank < kBanks; ++bank) {
        entries.push_back(std::to_string(bank) + ":" + titles.GetCell(bank, BANKTITLE_TITLE));
    }
    return entries;
}

// Fields::mode is a position in this list. modeIndexByCode and modeIndexByName, which NewChannel
// and Load use, must therefore count in the order in which modeNames is walked.
std::vector<std::string> MemoryChannelEdit::ModeEntries() const
{
    std::vector<std::string> entries;
    for (const auto& [code, name] : rig_.Tables().modeNames) {
        entries.push_back(name);
    }
    return entries;
}

std::vector<std::string> MemoryChannelEdit::AntennaEntries() const
{
    // Gives 3 entries, 0 to 2, for QX7150 and 5 entries, 0 to 4, for other models. Load repeats
    // this limit, so both must change together.
    const int last = rig_.State().link.model == QX7150 ? 2 : 4;
    std::vector<std::string> entries;
    for (int index = 0; index <= last; ++index) {
        entries.push_back(rig_.Tables().antennaNameByIndex.at(index));
    }
    return entries;
}

std::vector<std::string> MemoryChannelEdit::AttenuatorEntries() const
{
    // Only the first kAttenuatorEntries names are offered, so the table must hold at least that
    // many.
    return {rig_.Tables().attenuatorNames.begin(),
            rig_.Tables().attenuatorNames.begin() + kAttenuatorEntries};
}

// Adds one to the bank's highest channel: after 041 comes "042", and gaps lower down are not
// filled. A bank without channels starts at "000". The result is not limited here; StoreChannel
// refuses a number above kHighestChannel.
std::string MemoryChannelEdit::NextChannel(int bank) const
{
    DataTable::Row highest;
    if (!lists_.Table(LIST_MEMORY)
             .FindMaxRow(MEMORY_CHANNEL, highest, NumberText::ZeroPadded(bank, 2))) {
        return "000";
    }
    return NumberText::ZeroPadded(
        NumberText::LeadingInt(highest[static_cast<std::size_t>(MEMORY_CHANNEL)]) + 1, 3);
}

MemoryChannelEdit::Fields MemoryChannelEdit::NewChannel(const std::string& initialFrequency)
{
    Fields f;
    f.frequency =
        (initialFrequency.empty() ? rig_.State().mainBand.frequencyText : initialFrequency)
            .substr(0, kFrequencyTextLimit);
    f.bank = 0;
    f.channel = NextChannel(0);
    // A mode code the list does not hold leaves the mode unchosen, so OK refuses it.
    const auto mode = rig_.Tables().modeIndexByCode.find(rig_.State().mainBand.modeCode);
    f.mode = mode == rig_.Tables().modeIndexByCode.end() ? -1 : mode->second;
    const int antennas = static_cast<int>(AntennaEntries().size());
    if (rig_.State().link.model == QX7150) {
        // On this model the antenna comes from a call to the service, on the others from the main
        // band state. A value outside the list falls back to entry 0.
        f.antenna = EntryOr(rig_.Service().GetAntenna(), antennas, 0);
    } else {
        f.antenna = EntryOr(rig_.State().mainBand.antenna, antennas, 0);
    }
    // An attenuator value outside the list selects the last entry, unlike the antenna, which falls
    // back to the first.
    f.attenuator =
        EntryOr(rig_.State().mainBand.attenuator, kAttenuatorEntries, kAttenuatorEntries - 1);
    DataTable& memory = lists_.Table(LIST_MEMORY);
    f.memo = memory.Lookup(MEMORY_FREQUENCY, MEMORY_MEMO, f.frequency);
    lists_.FillMemoryDatabaseColumn();
    return f;
}

MemoryChannelEdit::Fields MemoryChannelEdit::Load(int row) const
{
    const DataTable& memory = lists_.Table(LIST_MEMORY);
    Fields f;
    f.frequency = memory.GetCell(row, MEMORY_FREQUENCY);
    const std::string bank = memory.GetCell(row, MEMORY_BANK);
    // An empty or out-of-range bank cell becomes -1, no choice, and not bank 0; StoreChannel then
    // keeps the cell as it is.
    f.bank = bank.empty() ? -1 : EntryOr(NumberText::LeadingInt(bank), kBanks, -1);
    f.channel = memory.GetCell(row, MEMORY_CHANNEL);
    const auto mode = rig_.Tables().modeIndexByName.find(memory.GetCell(row, MEMORY_MODE));
    f.mode = mode == rig_.Tables().modeIndexByName.end() ? -1 : mode->second;
    const std::string antenna = memory.GetCell(row, MEMORY_ANTENNA);
    const int last = rig_.State().link.model == QX7150 ? 2 : 4;
    f.antenna = 0;
    // Looks for the entry's digit anywhere in the cell: "Ant 1" gives 1, and a text without a
    // digit in range leaves 0. The loop does not stop at a match, so the highest digit found wins.
    for (int entry = 1; entry <= last; ++entry) {
        if (antenna.find(static_cast<char>('0' + entry)) != std::string::npos) {
            f.antenna = entry;
        }
    }
    const auto attenuator =
        rig_.Tables().attenuatorIndexByName.find(memory.GetCell(row, MEMORY_ATTENUATOR));
    f.attenuator =
        attenuator == rig_.Tables().attenuatorIndexByName.end() ? -1 : attenuator->second;
    f.memo = memory.GetCell(row, MEMORY_MEMO);
    return f;
}

// Returns false in every case, so a check can show its message and leave StoreChannel in one
// statement.
bool MemoryChannelEdit::Refuse(const char* message)
{
    services_.MessageBox(message, MB_OK);
    return false;
}

std::vector<std::string> MemoryChannelEdit::BuildRow(const Fields& f) const
{
    // A position outside the list, such as -1 for no choice, gives an empty cell.
    const auto entry = [](const std::vector<std::string>& entries, int index) {
        return index >= 0 && index < static_cast<int>(entries.size())
                   ? entries[static_cast<std::size_t>(index)]
                   : std::string();
    };
    // Sized for the scramble column even when the table has fewer columns, because set writes by
    // index without a check.
    std::vector<std::string> row(
        std::max<std::size_t>(static_cast<std::size_t>(lists_.Table(LIST_MEMORY).ColumnCount()),
                              MEMORY_SCRAMBLE_FREQ + 1));
    const auto set = [&](int column, std::string value) {
        row[static_cast<std::size_t>(column)] = std::move(value);
    };
    set(MEMORY_FREQUENCY, NumberText::Frequency(f.frequency));
    set(MEMORY_BANK, NumberText::ZeroPadded(std::max(f.bank, 0), 2));
    set(MEMORY_CHANNEL, NumberText::ZeroPadded(NumberText::LeadingInt(f.channel), 3));
    set(MEMORY_MODE, entry(ModeEntries(), f.mode));
    set(MEMORY_ATTENUATOR, entry(AttenuatorEntries(), f.attenuator));
    set(MEMORY_ANTENNA, entry(AntennaEntries(), f.antenna));
    set(MEMORY_MEMO, f.memo);
    // These defaults reach the list only with a new or replaced channel. An edit copies seven
    // named columns and leaves the row's own settings here alone.
    for (const int column : {MEMORY_TONE, MEMORY_PRIORITY, MEMORY_SELECT, MEMORY_RECORDING,
                             MEMORY_PASS, MEMORY_VOICE_SQL, MEMORY_SCRAMBLE_ENABLE}) {
        set(column, "OFF");
    }
    set(MEMORY_SCRAMBLE_FREQ, "2000");
    return row;
}

// A negative row means a new channel, otherwise it is the index of the row being edited. False
// means that a check failed or the user declined, and the list is then unchanged.
bool MemoryChannelEdit::StoreChannel(int row, const Fields& f)
{
    if (f.channel.empty() || NumberText::LeadingInt(f.channel) > kHighestChannel) {
        return Refuse(kChannelError);
    }
    const double mhz = Mhz(f.frequency);
    // Both limits are themselves allowed. The frequency is checked first because the antenna and
    // mode rules below depend on it.
    if (mhz < rig_.Model().lowerLimitMhz || mhz > rig_.Model().upperLimitMhz) {
        const std::string range =
            "Error: " + NumberText::Fixed(rig_.Model().lowerLimitMhz, 5, 6, false) +
            "MHz <= Frequency <= " + NumberText::Fixed(rig_.Model().upperLimitMhz, 5, 6, false) +
            "MHz";
        return Refuse(range.c_str());
    }
    if (!rig_.Service().IsAntennaValid(f.antenna, mhz)) {
        return Refuse(kAntennaError);
    }
    // An unknown name would read as FM to the receiver's rule: no mode chosen is refused here.
    const std::vector<std::string> modes = ModeEntries();
    if (f.mode < 0 || f.mode >= static_cast<int>(modes.size()) ||
        !rig_.Tuning().IsModeNameValid(modes[static_cast<std::size_t>(f.mode)], mhz)) {
        return Refuse(kModeError);
    }

    DataTable& memory = lists_.Table(LIST_MEMORY);
    std::vector<std::string> built = BuildRow(f);
    if (row < 0) {
        // A new channel on the bank and channel of a stored one replaces it: as for an edit,
        // only once the user agrees.
        if (!memory
                 .FindRowIndexes({built[MEMORY_BANK], built[MEMORY_CHANNEL]},
                                 {MEMORY_BANK, MEMORY_CHANNEL})
                 .empty() &&
            services_.MessageBox(kOverwriteQuestion, MB_OKCANCEL) != IDOK) {
            return false;
        }
        // Names every column, 0 up to the last, so that the whole built row is stored and not just
        // a few cells.
        DataTable::ColumnList all(static_cast<std::size_t>(memory.ColumnCount()));
        for (std::size_t c = 0; c < all.size(); ++c) {
            all[c] = static_cast<int>(c);
        }
        memory.PutRowByTwoKeys({MEMORY_BANK, MEMORY_CHANNEL}, {MEMORY_BANK, MEMORY_CHANNEL},
                               std::move(built), all);
    } else {
        // A list left without a choice keeps the row's cell.
        if (f.bank < 0) {
            // Has to come before the search for the same bank and channel: BuildRow turned the
            // missing choice into "00", and the search would otherwise look in bank 00.
            built[MEMORY_BANK] = memory.GetCell(row, MEMORY_BANK);
        }
        if (f.attenuator < 0) {
            built[MEMORY_ATTENUATOR] = memory.GetCell(row, MEMORY_ATTENUATOR);
        }
        // Moved onto another row's bank and channel, the edited row takes that channel's place:
        // the other rows of that bank and channel go once the user agrees.
        std::vector<int> same = memory.FindRowIndexes({built[MEMORY_BANK], built[MEMORY_CHANNEL]},
                                                      {MEMORY_BANK, MEMORY_CHANNEL});
        if (!same.empty() && same.front() != row) {
            if (services_.MessageBox(kOverwriteQuestion, MB_OKCANCEL) != IDOK) {
                return false;
            }
            // Deleting from the highest index down keeps the indexes still to be deleted valid.
            std::sort(same.begin(), same.end(), std::greater<>());
            for (const int other : same) {
                if (other != row) {
                    memory.DeleteRow(other);
                    // A deletion above the edited row moves it up by one. With row 5 and matches 7
                    // and 2, deleting 7 leaves it at 5 and deleting 2 makes it 4.
                    row -= other < row ? 1 : 0;
                }
            }
        }
        for (const int column : {MEMORY_BANK, MEMORY_CHANNEL, MEMORY_FREQUENCY, MEMORY_MEMO,
                                 MEMORY_MODE, MEMORY_ATTENUATOR, MEMORY_ANTENNA}) {
            memory.SetCell(row, column, built[static_cast<std::size_t>(column)]);
        }
    }
    // Both columns are refilled after either branch, since a stored row may have a new frequency
    // or bank.
    lists_.FillMemoryDatabaseColumn();
    lists_.FillMemoryBankTitleColumn();
    return true;
}
