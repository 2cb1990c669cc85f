// Stored data: the builders that turn list rows into the receiver's storage commands, the band
// plan lookup, and the writers that send those commands.
#include "receiver/StoredDataCommands.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/NumberText.h"
#include "receiver/BandPlan.h"
#include "receiver/BandSide.h"
#include "receiver/CellText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

// Turns list rows into the receiver's text commands and sends them. A builder works on its own
// copy of the row and returns the command without its closing "\r"; where it can refuse a row, it
// returns an empty string and puts the reason in errors. The writers add the "\r", send the text
// and report a refusal by the builder or the receiver as false. Writers of whole lists clear the
// receiver's list first and then go row by row. Writing all memory takes two passes, because
// scramble settings are stored through a recalled channel.
constexpr std::size_t kTextCut = 12;   // titles, memos and search bank texts
constexpr int kFreeTimeMax = 60;       // group pause time, seconds
constexpr int kLastBank = 39;          // memory banks 00..39
// Bank 39 passes the range check of BuildMemoryCommand, so a single channel can be written there;
// only WriteAllMemory stops short of it.
constexpr int kUnwrittenBank = 39;     // the channel writer stops before it
constexpr int kMaxChannels = 2000;     // rows beyond are dropped with a message
constexpr int kChannelPauseEvery = 20; // the receiver needs a breather every 20 channels
constexpr int kChannelPauseMs = 100;
constexpr int kDeleteAllTimeoutMs = 500; // clearing all memory takes a while to answer
constexpr int kSearchGroupCount = 20;

// Row widths of the lists the builders read (the last column they use, plus one).
constexpr std::size_t kMemoryCells = MemoryRecord::ScrambleFrequency + 1;
constexpr std::size_t kMemoryGroupCells = ScanGroupRecord::Link + 1;
constexpr std::size_t kBankTitleCells = BankTitleRecord::BankNumber + 1;
constexpr std::size_t kSearchBankCells = SearchBankRecord::Text + 1;
constexpr std::size_t kSearchPassCells = SearchPassRecord::Enable + 1;
constexpr std::size_t kSearchGroupCells = SearchGroupRecord::Link + 1;
constexpr std::size_t kAntennaCells = AntennaProgramRecord::Antenna + 1;

// A row shorter than its list reads its missing cells as empty.
StoredRow& Widen(StoredRow& row, std::size_t cells)
{
    // Only grows the row, never cuts it. Growing can move the cells, so references into the row
    // must be taken after this call.
    if (row.size() < cells) {
        row.resize(cells);
    }
    return row;
}

std::string RemoveArrows(std::string link)
{
    // A link typed as "01->03" becomes "0103".
    ReplaceAll(link, "->", "");
    return link;
}

int LookupIndex(const std::map<std::string, int>& map, const std::string& name)
{
    const auto it = map.find(name);
    // An unknown name gives 0, which callers cannot tell from a name whose index is 0.
    return it == map.end() ? 0 : it->second;
}

std::string LookupText(const std::map<std::string, std::string>& map, const std::string& name)
{
    const auto it = map.find(name);
    return it == map.end() ? std::string() : it->second;
}

bool AnyControl(std::initializer_list<const std::string*> texts)
{
    // Cells that go into a command as typed are checked here. Commands end in "\r", so a carriage
    // return inside a cell would end the command early and turn the remainder into another one.
    for (const std::string* text : texts) {
        if (CellText::HasControl(*text)) {
            return true;
        }
    }
    return false;
}

const char* kControlMessage = "ERROR:control character";

// The group command up to its link part, shared by search and memory groups. None, with a line
// in errors, when the free time is out of range or a cell going into the text holds a control
// character.
std::optional<std::string> GroupHead(const char* letters, const std::string& label,
                                     const std::string& no, const std::string& delay,
                                     const std::string& freeTime, const std::string& link,
                                     std::string& errors)
{
    // The free time must lie within 0 to 60. The delay is converted without a range check.
    const int free = NumberText::LeadingInt(freeTime);
    if (free < 0 || free > kFreeTimeMax) {
        errors += label + " No" + CellText::Printable(no) + " ERROR:FREE TIME ERROR(0~60)\n";
        return std::nullopt;
    }
    // link is only checked here; the caller appends it after the parts that depend on the model.
    if (AnyControl({&no, &link})) {
        errors += label + " No" + CellText::Printable(no) + " " + kControlMessage + "\n";
        return std::nullopt;
    }
    return letters + no + Format(" DL%02d", NumberText::LeadingTenths(delay)) +
           Format(" FR%02d", free);
}

} // namespace

StoredDataCommands::StoredDataCommands(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state), tables_(RigTables::Instance())
{
}

// ---------------------------------------------------------------------------------------------
// Builders
// ---------------------------------------------------------------------------------------------

std::string StoredDataCommands::BuildBankTitleCommand(StoredRow row, std::string& errors) const
{
    Widen(row, kBankTitleCells);
    const std::string& bank = row[BankTitleRecord::Bank];
    // The title is cut to 12 before the checks, so a control character past the cut does not
    // refuse the row.
    const std::string title = CellText::Cut(row[BankTitleRecord::Title], kTextCut);
    if (title.empty()) {
        errors += "Bank Title No" + CellText::Printable(bank) + " ERROR:no title\n";
        return {};
    }
    if (CellText::HasControl(title)) {
        errors += "Bank Title No" + CellText::Printable(bank) + " " + kControlMessage + "\n";
        return {};
    }
    // The bank cells pass through a number conversion and need no control check: bank "7" with
    // number "3" starts the command as "MW07 MC03 TT".
    return Format("MW%02d MC%02d TT", NumberText::LeadingInt(bank),
                  NumberText::LeadingInt(row[BankTitleRecord::BankNumber])) +
           title;
}

std::string StoredDataCommands::BuildSearchPassCommand(StoredRow row, std::string& errors) const
{
    Widen(row, kSearchPassCells);
    const std::string& bank = row[SearchPassRecord::BankNo];
    const std::string& frequency = row[SearchPassRecord::Frequency];
    const std::string& band = row[SearchPassRecord::FrequencyBand];
    // Only the exact text "OFF" disables an entry; an empty cell counts as enabled. The empty
    // result here looks like a refusal, which is why WriteSearchPass tests for "OFF" before
    // building.
    if (row[SearchPassRecord::Enable] == "OFF") {
        errors += CellText::Printable(frequency) + " MHz disenable search pass\n";
        return {};
    }
    if (AnyControl({&bank, &frequency, &band})) {
        errors += CellText::Printable(frequency) + " MHz search pass " + kControlMessage + "\n";
        return {};
    }
    // Bank "05" and frequency "145.500" give "PW05 145.500"; the band follows after a space only
    // when its cell is filled.
    std::string text = "PW" + bank + " " + frequency;
    if (!band.empty()) {
        text += " " + band;
    }
    return text;
}

std::string StoredDataCommands::BuildSearchGroupCommand(StoredRow row, std::string& errors) const
{
    Widen(row, kSearchGroupCells);
    const std::string& no = row[SearchGroupRecord::No];
    const std::string link = RemoveArrows(row[SearchGroupRecord::Link]);
    std::optional<std::string> head =
        GroupHead("SG", "Search Group", no, row[SearchGroupRecord::DelayTime],
                  row[SearchGroupRecord::FreeTime], link, errors);
    if (!head) {
        return {};
    }
    // Search groups carry the extension only when there is a link; scan groups send theirs in both
    // cases, as ML0 or ML1.
    if (rig_.Model().groupLinkExtensions && !link.empty()) {
        *head += " BQ1";
    }
    // The "BK" key is sent even with an empty link, so a group without links ends in a bare " BK".
    return *head + " BK" + link;
}

std::string StoredDataCommands::BuildScanGroupCommand(StoredRow row, std::string& errors) const
{
    Widen(row, kMemoryGroupCells);
    const std::string& no = row[ScanGroupRecord::No];
    const std::string link = RemoveArrows(row[ScanGroupRecord::Link]);
    std::optional<std::string> head =
        GroupHead("MG", "Scan Group", no, row[ScanGroupRecord::DelayTime],
                  row[ScanGroupRecord::FreeTime], link, errors);
    if (!head) {
        return {};
    }
    if (rig_.Model().groupLinkExtensions) {
        *head += link.empty() ? " XMFF ML0" : " XMFF ML1";
    }
    return *head + " BK" + link;
}

std::string StoredDataCommands::BuildMemoryCommand(StoredRow row, std::string& errors) const
{
    Widen(row, kMemoryCells);
    const std::string& bankCell = row[MemoryRecord::Bank];
    const std::string& channelCell = row[MemoryRecord::Channel];
    const std::string& frequencyCell = row[MemoryRecord::Frequency];
    const std::string where =
        "Memory bk:" + CellText::Printable(bankCell) + ",ch:" + CellText::Printable(channelCell);

    // Bank and channel are converted first and sent as numbers, so their cells need only be made
    // printable for the messages. Bank 5, channel 7 gives "MX0507".
    const int bank = NumberText::LeadingInt(bankCell);
    if (bank < 0 || bank > kLastBank) {
        errors += where + " ERROR: 0 ~ bank ~ 39\n";
        return {};
    }
    std::string text = Format("MX%02d", bank);

    const int channel = NumberText::LeadingInt(channelCell);
    if (channel < 0 || channel >= kChannelsPerBank) {
        errors += where + " ERROR: 0 ~ channle ~ 49\n";
        return {};
    }
    text += Format("%02d", channel);
    text += row[MemoryRecord::Pass] == "ON" ? " GA0 MP1" : " GA0 MP0";

    const double mhz = Mhz(frequencyCell);
    if (mhz < rig_.Model().lowerLimitMhz || mhz > rig_.Model().upperLimitMhz) {
        errors += where + " Freq range ERROR: " +
                  NumberText::Fixed(rig_.Model().upperLimitMhz, 0, 6, false) + "MHz ~ " +
                  NumberText::Fixed(rig_.Model().lowerLimitMhz, 0, 6, false) + "MHz";
        return {};
    }
    const std::string memo = CellText::Cut(row[MemoryRecord::Memo], kTextCut);
    // The frequency was range-checked as a number, but the cell itself goes into the command as
    // typed and so needs this check too.
    if (AnyControl({&frequencyCell, &memo})) {
        errors += where + " " + kControlMessage + "\n";
        return {};
    }
    text += " MF" + frequencyCell;

    // A mode name missing from the table falls back to the band plan's mode for this frequency.
    // Either code is then mapped to one that suits the band.
    const auto mode = tables_.modeCodeTextByName.find(row[MemoryRecord::Mode]);
    const int code = mode != tables_.modeCodeTextByName.end() ? NumberText::LeadingInt(mode->second)
                                                              : GetBandPlanMode(mhz);
    text += Format(" MD%02d", MapModeForBand(code, mhz));

    const std::string& attenuator = row[MemoryRecord::Attenuator];
    // An empty cell and an unknown name both give attenuator 0.
    text += Format(" AT%d",
                   attenuator.empty() ? 0 : LookupIndex(tables_.attenuatorIndexByName, attenuator));

    int antenna = 0;
    const std::string& antennaCell = row[MemoryRecord::Antenna];
    if (!antennaCell.empty()) {
        antenna = LookupIndex(tables_.antennaIndexByName, antennaCell);
        if (antenna > rig_.Model().highestAntenna) {
            antenna = 0; // the antenna program is not stored per channel
        }
    } else {
        // An empty cell takes over the main band's present antenna, but only below 3; from 3
        // upward 0 is stored instead. The result therefore depends on the live state as well as on
        // the row.
        antenna = state_.mainBand.antenna >= 3 ? 0 : state_.mainBand.antenna;
    }
    text += Format(" AN%d", antenna);
    return text + " MT" + memo;
}

std::string StoredDataCommands::BuildSearchBankCommand(StoredRow row) const
{
    std::string discarded;
    return BuildSearchBankCommand(std::move(row), discarded);
}

std::string StoredDataCommands::BuildSearchBankCommand(StoredRow row, std::string& errors) const
{
    Widen(row, kSearchBankCells);
    const std::string& no = row[SearchBankRecord::No];
    // These five cells are sent as typed. The others are turned into a digit, a table text or a
    // number, so nothing typed in them reaches the command.
    if (AnyControl({&no, &row[SearchBankRecord::LowFrequency],
                    &row[SearchBankRecord::HighFrequency], &row[SearchBankRecord::Step],
                    &row[SearchBankRecord::Text]})) {
        errors += "Search Bank No" + CellText::Printable(no) + " " + kControlMessage + "\n";
        return {};
    }
    // An unknown mode name leaves "MD" without a code, since LookupText then returns an empty
    // text. Text is not shortened here; WriteSearchBank cuts it beforehand.
    return "SE" + no + " SL" + row[SearchBankRecord::LowFrequency] + " SU" +
           row[SearchBankRecord::HighFrequency] + " ST" + row[SearchBankRecord::Step] + " AU" +
           (row[SearchBankRecord::AutoMode] == "ON" ? "1" : "0") + " MD" +
           LookupText(tables_.modeCodeTextByName, row[SearchBankRecord::Mode]) +
           Format(" AT%d",
                  LookupIndex(tables_.attenuatorIndexByName, row[SearchBankRecord::Attenuator])) +
           Format(" AN%d",
                  LookupIndex(tables_.antennaIndexByName, row[SearchBankRecord::Antenna])) +
           " TT" + row[SearchBankRecord::Text];
}

std::string StoredDataCommands::BuildAntennaProgramCommand(StoredRow row) const
{
    Widen(row, kAntennaCells);
    // Every cell passes through a lookup or a number conversion, so no typed text reaches the
    // command and there is no refusal to report.
    return Format("AP%d ",
                  LookupIndex(tables_.antennaIndexByName, row[AntennaProgramRecord::Antenna])) +
           NumberText::Fixed(Mhz(row[AntennaProgramRecord::LowerFrequency]), 11, 6, true) + " " +
           NumberText::Fixed(Mhz(row[AntennaProgramRecord::UpperFrequency]), 11, 6, true);
}

int StoredDataCommands::GetBandPlanMode(double mhz) const
{
    // Rounded to the nearest hertz so that an edge given in MHz lands on the edge itself.
    std::uint64_t hz = 0;
    // Zero, negative and NaN frequencies stay at 0 Hz. The ceiling keeps the product, even an
    // infinite one, within what llround can return.
    if (mhz > 0.0) {
        constexpr double kCeilingHz = 1.0e15;
        hz = static_cast<std::uint64_t>(std::llround(std::min(mhz * 1.0e6, kCeilingHz)));
    }
    return BandPlan::ModeAt(state_.settings.bandPlanArea, hz);
}

int StoredDataCommands::MapModeForBand(int code, double mhz)
{
    constexpr int kLowBandMode = 27; // AM(IF6k): what any FM or unknown mode becomes below 25 MHz
    constexpr int kHighestCode = 35;
    // This also protects the table lookups below from a bad index. The result is 27 at any
    // frequency.
    if (code < 0 || code > kHighestCode) {
        return kLowBandMode;
    }
    // The plain modes 0..8 become their fixed-IF forms.
    static constexpr int kFixedAbove[9] = {24, 23, 27, 29, 30, 31, 32, 34, 35};
    static constexpr int kFixedBelow[9] = {27, 27, 27, 29, 30, 31, 32, 34, 35};
    // A frequency exactly on the limit counts as below it.
    const bool above = mhz > kMainBandLowerMhz;
    // Code 1 becomes 23 at 145 MHz and 27 at 10 MHz. From index 2 on the two tables agree, so only
    // codes 0 and 1 depend on the band.
    if (code <= 8) {
        return above ? kFixedAbove[code] : kFixedBelow[code];
    }
    // Codes 9 to 20 are not kept as they are: all become 24 above the limit and 27 below.
    if (code <= 20) {
        return above ? 24 : kLowBandMode;
    }
    if (code <= 25) {
        return above ? code : kLowBandMode; // the FM family has no place below 25 MHz
    }
    // What remains is 26 to 35, which hold on both sides of the limit.
    return code;
}

// ---------------------------------------------------------------------------------------------
// Deletes, clears and the search group selection
// ---------------------------------------------------------------------------------------------

bool StoredDataCommands::DeleteAllMemory()
{
    // The object needs its name: a temporary would be destroyed at the end of this line, before
    // the command is sent.
    const RigLink::LongerReadTimeout timeout(link_, kDeleteAllTimeoutMs);
    return link_.SendCommand("DE26\r");
}

bool StoredDataCommands::DeleteMemoryChannel(int bank, int channel)
{
    // Bank 5, channel 7 is sent as "DE23 0507". Only a reply starting with '?' is a failure, so
    // silence counts as success.
    link_.WriteCommand("DE23" + Format(" %02d%02d\r", bank, channel));
    const std::string reply = link_.ReadReply(kDirectReplyBytes);
    return reply.empty() || reply[0] != '?';
}

bool StoredDataCommands::DeleteSearchBank(int bank)
{
    return link_.SendCommand("DE22" + Format(" %02d\r", bank));
}

bool StoredDataCommands::DeleteAllSearchBanks()
{
    return link_.SendCommand("DE27\r");
}

bool StoredDataCommands::ClearSearchPassList()
{
    // The text does not go through Format here, so both percent signs reach SendCommand. Format
    // would reduce them to one.
    return link_.SendCommand("PD%%\r");
}

bool StoredDataCommands::ClearAntennaProgram()
{
    return link_.SendCommand("AD%%\r");
}

bool StoredDataCommands::SelectSearchGroup(int group)
{
    // The '!' selects the group; the same "SG" letters followed by "DL" and the other fields
    // define it, as in BuildSearchGroupCommand.
    link_.WriteCommand(Format("SG%02d !\r", group));
    return link_.ReadReply(kDirectReplyBytes).find('?') == std::string::npos;
}

// ---------------------------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------------------------

bool StoredDataCommands::WriteMemoryChannel(StoredRow row)
{
    std::string discarded;
    // The reason for a refusal is dropped here. Callers see false both for a row that could not be
    // built and for a command that was not accepted.
    const std::string text = BuildMemoryCommand(std::move(row), discarded);
    if (text.empty()) {
        return false;
    }
    return link_.SendCommand(text + "\r");
}

bool StoredDataCommands::WriteAllMemory(std::vector<StoredRow>& rows)
{
    // The clear comes before the rows are checked, so the early returns and throws below happen
    // after it has been sent.
    DeleteAllMemory();

    std::size_t n = rows.size();
    if (n > static_cast<std::size_t>(kMaxChannels)) {
        if (state_.link.interactive) {
            rig_.Host().Beep();
        }
        rig_.Host().MessageBox("Number of channels < 2000");
        n = kMaxChannels;
    }
    // The caller's rows are widened in place, so both passes can index their cells directly. Rows
    // past the limit are left as they are.
    for (std::size_t i = 0; i < n; ++i) {
        Widen(rows[i], kMemoryCells);
    }

    std::string modeErrors;
    // All rows are checked before the first channel is sent, and the message lists every row that
    // fails.
    for (std::size_t i = 0; i < n; ++i) {
        const StoredRow& row = rows[i];
        if (!rig_.Tuning().IsModeNameValid(row[MemoryRecord::Mode],
                                           Mhz(row[MemoryRecord::Frequency]))) {
            modeErrors += row[MemoryRecord::Bank] + "," + row[MemoryRecord::Channel] + ":" +
                          row[MemoryRecord::Frequency];
        }
    }
    if (!modeErrors.empty()) {
        rig_.Host().MessageBox("Memory Channel Error:" + modeErrors);
        return false;
    }
    if (n == 0) {
        throw RigError{RIGERR_MEMORY_WRITE};
    }

    // Every row's frequency is kept, also past the last bank written, so that the scan estimate
    // never reads an entry that was not set.
    state_.sweep.scanFrequencies.assign(n, 0.0);
    int bank = 0;
    int channel = 0;
    int written = 0;
    bool last = true;
    for (std::size_t i = 0; i < n; ++i) {
        StoredRow& row = rows[i];
        const double mhz = Mhz(row[MemoryRecord::Frequency]);
        // Rows are numbered by position, starting at bank 00, channel 00; the values they came
        // with are overwritten in the caller's list.
        row[MemoryRecord::Channel] = Format("%02d", channel);
        row[MemoryRecord::Bank] = Format("%02d", bank);
        state_.sweep.scanFrequencies[i] = mhz;
        // The pause falls before rows 0, 20, 40 and so on, so the first one also follows the clear
        // directly.
        if (i % kChannelPauseEvery == 0) {
            rig_.Host().Sleep(kChannelPauseMs);
        }
        // Reached after 39 full banks. This row and the later ones are not sent, but their
        // frequencies still fill the list for the scan estimate.
        if (bank == kUnwrittenBank) {
            for (std::size_t k = i + 1; k < n; ++k) {
                state_.sweep.scanFrequencies[k] = Mhz(rows[k][MemoryRecord::Frequency]);
            }
            break;
        }
        // Empties the memo in the caller's row as well; the command then ends in a bare " MT".
        row[MemoryRecord::Memo].clear();
        last = WriteMemoryChannel(row);
        // A failed channel is reported and tried once more. The second result is the one that
        // counts.
        if (!last) {
            rig_.Host().MessageBox("Write Error: " + NumberText::Fixed(mhz, 0, 6, false) + " \n");
            last = WriteMemoryChannel(row);
        }
        written += last ? 1 : 0;
        // The position advances even after a failure, so each row keeps the place its index gives
        // it. The scramble pass counts the same way and depends on this.
        if (++channel == kChannelsPerBank) {
            channel = 0;
            ++bank;
        }
    }
    if (written == 0) {
        throw RigError{RIGERR_MEMORY_WRITE};
    }

    // Scramble pass: recall each scrambled channel and store its setting there, with the audio
    // muted so that the recalls are not heard.
    rig_.States().SetOperatingState(STATE_VFO);
    // A negative gain is treated as unknown: the audio is still muted, but no old value is
    // restored afterwards.
    const int gain = rig_.Gains().GetAfGain();
    rig_.Gains().SetAfGain(0);
    bank = 0;
    channel = 0;
    for (std::size_t i = 0; i < n && bank != kUnwrittenBank; ++i) {
        StoredRow& row = rows[i];
        if (row[MemoryRecord::ScrambleEnable] == "ON") {
            row[MemoryRecord::Channel] = Format("%02d", channel);
            row[MemoryRecord::Bank] = Format("%02d", bank);
            // The scramble calls below take no channel number, so the channel must be recalled
            // first for the setting to land on it.
            link_.WriteCommand(Format("MR%02d%02d\r", bank, channel));
            const std::string reply = link_.ReadReply(kDirectReplyBytes);
            if (!reply.empty() && reply[0] == '?') {
                // Leave the receiver audible again before giving up.
                rig_.States().SetOperatingState(STATE_VFO);
                if (gain >= 0) {
                    rig_.Gains().SetAfGain(gain);
                }
                throw RigError{RIGERR_MEMORY_WRITE};
            }
            // The scramble frequency is set before scrambling is enabled, while the channel is
            // still recalled.
            rig_.Options().SetChannelScramble(
                NumberText::LeadingInt(row[MemoryRecord::ScrambleFrequency]));
            rig_.Options().EnableChannelScramble();
        }
        if (++channel == kChannelsPerBank) {
            channel = 0;
            ++bank;
        }
    }
    // Leaves the last recalled channel before the volume comes back, in the same order as the
    // failure path above.
    rig_.States().SetOperatingState(STATE_VFO);
    if (gain >= 0) {
        rig_.Gains().SetAfGain(gain);
    }
    // Counts all accepted rows, including those past the last bank written, and so matches the
    // length of scanFrequencies.
    state_.sweep.scanChannelCount = static_cast<int>(n);
    return last;
}

bool StoredDataCommands::WriteSearchBank(StoredRow row)
{
    Widen(row, kSearchBankCells);
    const double low = Mhz(row[SearchBankRecord::LowFrequency]);
    const double high = Mhz(row[SearchBankRecord::HighFrequency]);
    // When the row belongs to the bank last noted in the status, the running sweep takes over its
    // edges and polls from the lower one.
    if (NumberText::LeadingInt(row[SearchBankRecord::No]) == state_.status.searchBank) {
        state_.sweep.pollFrequencyMhz = low;
        state_.sweep.lowerMhz = low;
        state_.sweep.upperMhz = high;
    }
    if (low < rig_.Model().lowerLimitMhz || high > rig_.Model().upperLimitMhz) {
        return false;
    }
    const int antenna = LookupIndex(tables_.antennaIndexByName, row[SearchBankRecord::Antenna]);
    // Both edges must suit the antenna, since a bank can span a range that the antenna covers only
    // in part.
    if (!rig_.Service().IsAntennaValid(antenna, low) ||
        !rig_.Service().IsAntennaValid(antenna, high)) {
        return false;
    }
    // Cut before building, so the control check there sees only the characters that will be sent.
    row[SearchBankRecord::Text] = CellText::Cut(row[SearchBankRecord::Text], kTextCut);
    const std::string text = BuildSearchBankCommand(std::move(row));
    if (text.empty()) {
        return false;
    }
    return link_.SendCommand(text + "\r");
}

bool StoredDataCommands::WriteSearchPass(StoredRow row)
{
    Widen(row, kSearchPassCells);
    // A disabled entry needs no command and counts as success. Without this test the builder's
    // empty text would make it a failure.
    if (row[SearchPassRecord::Enable] == "OFF") {
        return true;
    }
    std::string discarded;
    const std::string text = BuildSearchPassCommand(std::move(row), discarded);
    if (text.empty()) {
        return false;
    }
    return link_.SendCommand(text + "\r");
}

bool StoredDataCommands::WriteSearchPassList(const std::vector<StoredRow>& rows)
{
    // Clearing first makes the given rows replace the old list. A row that fails does not stop the
    // ones after it, and its result is not passed on.
    ClearSearchPassList();
    for (const StoredRow& row : rows) {
        WriteSearchPass(row);
    }
    return true;
}

bool StoredDataCommands::WriteSearchGroup(StoredRow row)
{
    std::string discarded;
    const std::string text = BuildSearchGroupCommand(std::move(row), discarded);
    if (text.empty()) {
        return false;
    }
    return link_.SendCommand(text + "\r");
}

bool StoredDataCommands::ResetSearchGroups()
{
    // Groups 00 to 19 get the same times and no link, so group 7 goes out as "SG07" with "FR00"
    // and a bare " BK".
    for (int group = 0; group < kSearchGroupCount; ++group) {
        StoredRow row(kSearchGroupCells);
        row[SearchGroupRecord::No] = Format("%02d", group);
        row[SearchGroupRecord::DelayTime] = "2.0";
        row[SearchGroupRecord::FreeTime] = "00";
        row[SearchGroupRecord::Enable] = group == 0 ? "ON" : "OFF";
        WriteSearchGroup(row);
    }
    return true;
}

bool StoredDataCommands::WriteScanGroup(StoredRow row)
{
    // Empties the input first, because the reply is read directly below and a leftover '?' would
    // be taken for a refusal of this command.
    link_.Flush("WriteScanGroup");
    std::string discarded;
    const std::string text = BuildScanGroupCommand(std::move(row), discarded);
    if (text.empty()) {
        return false;
    }
    link_.WriteCommand(text + "\r");
    // A '?' anywhere in the reply is a refusal; an empty reply counts as success.
    return link_.ReadReply(kDirectReplyBytes).find('?') == std::string::npos;
}

bool StoredDataCommands::WriteAntennaProgramEntry(StoredRow row)
{
    Widen(row, kAntennaCells);
    const int antenna = LookupIndex(tables_.antennaIndexByName, row[AntennaProgramRecord::Antenna]);
    const double lower = Mhz(row[AntennaProgramRecord::LowerFrequency]);
    const double upper = Mhz(row[AntennaProgramRecord::UpperFrequency]);
    // The entry is checked at both edges of its range. An unknown antenna name arrives here as 0
    // and is judged like any other number.
    if (!rig_.Service().IsAntennaValid(antenna, lower) ||
        !rig_.Service().IsAntennaValid(antenna, upper)) {
        return false;
    }
    return link_.SendCommand(BuildAntennaProgramCommand(std::move(row)) + "\r");
}

bool StoredDataCommands::WriteAntennaProgram(const std::vector<StoredRow>& rows)
{
    ClearAntennaProgram();
    for (const StoredRow& row : rows) {
        // A refused entry is reported and the rest are still sent, so the result is true even when
        // some entries are missing from the receiver.
        if (!WriteAntennaProgramEntry(row)) {
            rig_.Host().MessageBox("Ant Prg Error");
        }
    }
    return true;
}
