// Operating states, the timer polls of the running states, the sweep estimate, the FFT search
// bank and the saved VFO settings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

// Moves the receiver between its operating states and keeps the held picture of it current while a
// state runs. SetOperatingState sends the entry commands; PollVfo, PollRapix and PollSearchScan
// each do one timer tick, spreading slower queries over a cycle counter. RAPIX alternates between
// two states: PollRapix hands over to the scan of the found channels, and PollSearchScan hands
// back by entering RAPIX again. PollSearchScan also leaves the clock, frequency and speed from
// which EstimateSweepFrequency reckons between polls. The remaining methods fill the FFT search
// table with its bank and turn VFO settings into a memory row and back.
constexpr int kVfoCycleLength = 10;
constexpr int kRapixCycleLength = 10;
constexpr int kSdPollEvery = 8; // search polls per SD card status
constexpr int kFindCounterModulo = 8;
constexpr std::size_t kFrequencyCellMax = 127;
constexpr int kFftSearchBank = 39;
constexpr int kRapixFoundBank = 38; // the bank RAPIX stores its found channels in
constexpr int kClearedLevel = -115;

double Number(const std::string& text)
{
    return NumberText::LeadingDouble(text);
}

// An empty reply is not a refusal, so callers carry on after silence as they do after an accepted
// command.
bool StartsWithRefusal(const std::string& reply)
{
    return !reply.empty() && reply[0] == '?';
}

// The find counter wraps at 8; it has moved when the difference is not a multiple of 8.
bool FindCounterMoved(const RigCore& rig)
{
    // The remainder may be negative after a wrap, which still counts as moved: seen 7 and now 1
    // gives -6. A move of exactly 8 looks like no move.
    return (rig.rapixFindCounter - rig.rapixSeenCounter) % kFindCounterModulo != 0;
}

// The SD card status, asked again while the card is not ready yet, all within one budget: a
// card that answers at once but not ready gets its further tries, a silent one cannot hold the
// poll for more than the budget.
void PollSdStatus(RigCore& rig)
{
    const std::int64_t start = rig.Host().NowMs();
    const auto pollsLeft = [&](int pauseMs) {
        // Time left after the elapsed part and a coming pause, turned into whole wait polls. The
        // division drops a remainder shorter than one poll.
        const std::int64_t left =
            RigCore::kSdStatusBudgetMs - (rig.Host().NowMs() - start) - pauseMs;
        return static_cast<int>(left / RigCore::kWaitPollMs);
    };
    // The first query gets at least one poll, even if the budget is smaller than that.
    int status = rig.SdGetStatus(std::max(1, pollsLeft(0)));
    for (int retry = 0; status == RigCore::SD_NO_ANSWER && retry < RigCore::kSdStatusRetries;
         ++retry) {
        // The pause is counted in before it is taken, so no time is slept away when no poll would
        // fit after it.
        if (pollsLeft(RigCore::kSdStatusRetryPauseMs) < 1) {
            break;
        }
        rig.Host().Sleep(RigCore::kSdStatusRetryPauseMs);
        rig.Flush("SdStatus");
        status = rig.SdGetStatus(pollsLeft(0));
    }
}

// Moves RAPIX on to the next bank of rapixBanks that holds a search bank. readTwice: the row is
// read once to test it and once more to take the step.
void AdvanceRapixBank(RigCore& rig, bool readTwice)
{
    const auto& banks = rig.rapixBanks;
    // Membership is only a gate; the step itself starts from rapixBankIndex. A bank listed twice
    // therefore keeps its place: in the chain 5, 7, 5, 9 with index 2 the next bank is 9, not 7.
    if (std::find(banks.begin(), banks.end(), rig.rapixBank) == banks.end()) {
        return;
    }
    int next = rig.rapixBankIndex + 1;
    if (next < 0 || next >= kRapixBankSlots || banks[static_cast<std::size_t>(next)] < 0) {
        next = 0; // past the end marker, or past the last slot: wrap to the first bank
    }
    const int bank = banks[static_cast<std::size_t>(next)];
    if (bank < 0) {
        return; // an empty list names no bank to read
    }
    if (readTwice && rig.ReadSearchBank(bank).empty()) {
        return;
    }
    const std::vector<std::string> row = rig.ReadSearchBank(bank);
    if (row.size() <= static_cast<std::size_t>(SearchBankRecord::Step)) {
        return;
    }
    // Index, bank and step change together, and only once the row has proved long enough. A failed
    // read leaves the old three in agreement, and the caller then restarts the same bank.
    rig.rapixBankIndex = next;
    rig.rapixBank = bank;
    rig.rapixStepKhz = Number(row[SearchBankRecord::Step]);
}

// The asctime text of a calendar time in local time, without its closing newline.
std::string LocalTimeText(std::int64_t calendarTime)
{
    const std::time_t t = static_cast<std::time_t>(calendarTime);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return {};
    }
    // The asctime form takes 26 bytes with a four-digit year, newline and terminator included.
    char text[64] = {};
    if (asctime_r(&local, text) == nullptr) {
        return {};
    }
    std::string result(text);
    if (!result.empty() && result.back() == '\n') {
        result.pop_back();
    }
    return result;
}

// An index outside the table gives an empty text instead of a read out of bounds.
template <class Table> std::string NameAt(const Table& names, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < names.size()
               ? names[static_cast<std::size_t>(index)]
               : std::string();
}

// A missing key gives a default value, which is an empty text for string maps. Unlike operator[],
// this adds no entry and works on a const map.
template <class Map, class Key> typename Map::mapped_type Lookup(const Map& map, const Key& key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

} // namespace

// The point where operatingState changes differs by case: search and memory set it before their
// commands, VFO after them, scan only once a bank is accepted, and RAPIX only when neither command
// was refused. A refused scan or RAPIX thus leaves the former state in place. Most ways out pass
// the closing PollStatus; a started search and a refused RAPIX return before it.
void RigCore::SetOperatingState(int state)
{
    const WatchedOperation watch(*this);
    if (!Flush("SetState")) {
        Ping();
    }
    switch (state) {
    case STATE_VFO:
        for (const char* command : {"LC0\r", "LT00\r", "VFA\r"}) {
            WriteCommand(command);
            ReadReply(3);
        }
        PurgeInput();
        GetFftBounds();
        GetFftSpan();
        operatingState = STATE_VFO;
        break;
    case STATE_SEARCH:
        operatingState = STATE_SEARCH;
        busyMain = false;
        if (StartSearchBank(searchBank)) {
            StepUp(); // sets the search running upwards
            return;
        }
        break;
    case STATE_MEMORY:
        operatingState = STATE_MEMORY;
        busyMain = false;
        // Two bytes only: the acknowledgement's last byte goes with the next command's flush.
        for (const char* command : {"LC0\r", "LT00\r", "MR0000\r"}) {
            WriteCommand(command);
            ReadReply(2);
        }
        break;
    case STATE_SCAN:
        busyMain = false;
        // Banks are tried from 00 upwards and the first accepted one ends the loop. If 00 and 01
        // are refused and 02 is not, the scan stays on 02 and no further bank is sent.
        for (int bank = 0; bank < kScanEntryBanks; ++bank) {
            Flush("SetState");
            WriteCommand(Format("MS%02d\r", bank));
            host_->Sleep(kScanEntryPauseMs);
            const std::string reply = ReadReply(3);
            host_->Sleep(kScanEntryPauseMs);
            // A bank without an answer is no more entered than one that was refused.
            const std::string head = reply.substr(0, 2);
            // A '?' in either of the first two bytes counts as a refusal here, while
            // StartsWithRefusal looks at the first byte alone.
            if (!reply.empty() && head.find('?') == std::string::npos) {
                operatingState = STATE_SCAN;
                break;
            }
        }
        break;
    case STATE_RAPIX: {
        busyMain = false;
        // Picks the first table entry not below the wanted step, which is the nearest one only
        // while the table ascends. In a table of 5, 10, 20 a step of 6 would give index 1.
        const auto step = std::find_if(stepTableKhz.begin(), stepTableKhz.end(),
                                       [this](double khz) { return khz >= rapixStepKhz; });
        const int stepIndex = static_cast<int>(step - stepTableKhz.begin());
        SendAndReadUntil("FL%%\r", replyBuffer, "\r\n");
        if (StartsWithRefusal(replyBuffer)) {
            return;
        }
        PollLevel();
        // Marks the counter as seen before the new pass is started, so that later polls react only
        // to changes from here on.
        rapixSeenCounter = rapixFindCounter;
        // The command text carries its own minus sign, so the threshold must be a magnitude; a
        // negative number would print a second minus.
        const int threshold = std::clamp(GetSquelchThreshold(), 0, kRapixSquelchMax);
        SendAndReadUntil(Format("FF%02d FS%02d FT-%03d\r", rapixBank, stepIndex, threshold),
                         replyBuffer, "\r\n");
        if (StartsWithRefusal(replyBuffer)) {
            return;
        }
        operatingState = STATE_RAPIX;
        break;
    }
    default:
        break;
    }
    PollStatus();
}

// The FFT is fetched on each call, the other queries once in ten successful calls. When the FFT
// fails the cycle does not advance, so the same slot is due again next time.
bool RigCore::PollVfo()
{
    if (!GetFft()) {
        return false;
    }
    switch (vfoCycle) {
    case 0:
        PollStatus();
        break;
    case 3:
        PollSdStatus(*this);
        break;
    case 4:
        if (dtmfOn) {
            GetDx();
        }
        GetSquelch();
        GetAfGain();
        break;
    case 7:
        GetIfBand();
        GetFftBounds();
        break;
    default:
        break;
    }
    vfoCycle = (vfoCycle + 1) % kVfoCycleLength;
    return true;
}

// Only stores the choice; it is sent by the next SetOperatingState(STATE_RAPIX). The chain index
// is not touched here, so call SetRapixChain afterwards to have it looked up from the new bank.
void RigCore::SelectRapixBank(int bank, double stepKhz)
{
    rapixBank = bank;
    rapixStepKhz = stepKhz;
}

// With the chain 3, 7, 9 and rapixBank 7 the index becomes 1. A bank that is not in the chain
// gives index 0, and AdvanceRapixBank then does not move.
void RigCore::SetRapixChain(const std::vector<int>& banks)
{
    // One slot stays -1: the chain ends there.
    const std::size_t kept = std::min<std::size_t>(banks.size(), kRapixBankSlots - 1);
    rapixBanks.fill(-1);
    std::copy_n(banks.begin(), kept, rapixBanks.begin());
    // The search ends where the copy ended, so the index cannot point at a bank that was cut off.
    const auto end = banks.begin() + static_cast<std::ptrdiff_t>(kept);
    const auto found = std::find(banks.begin(), end, rapixBank);
    rapixBankIndex = found == end ? 0 : static_cast<int>(found - banks.begin());
}

// When the find counter has moved, the found count decides: above zero, the found channels are
// scanned; zero or a refusal moves on to the next bank and enters RAPIX again.
void RigCore::PollRapix()
{
    PollLevel();
    if (FindCounterMoved(*this)) {
        // A pass is over: scan what it found, or go on to the next bank.
        SendAndReadUntil("FM3\r", replyBuffer, "\r\n");
        bool advance = true;
        if (StartsWithRefusal(replyBuffer)) {
            SendAndReadUntil("", replyBuffer, "\r\n");
        } else {
            // The count is the two characters from position 3, so a reply beginning "FM312" gives
            // 12, and one under five characters gives 0. It must be taken before the next call
            // reuses replyBuffer.
            const int found =
                replyBuffer.size() >= 5 ? NumberText::LeadingInt(replyBuffer.substr(3, 2)) : 0;
            SendAndReadUntil("", replyBuffer, "\r\n");
            if (found != 0) {
                SendAndReadUntil(Format("MS%02d\r", kRapixFoundBank), replyBuffer, "\r\n");
                // Set directly, because SetOperatingState has no case that enters this state.
                operatingState = STATE_RAPIX_SCAN;
                advance = false;
            }
        }
        if (advance) {
            AdvanceRapixBank(*this, false);
            SetOperatingState(STATE_RAPIX);
        }
        // Needed here too, since the scan branch does not mark the counter and a refused restart
        // may return before doing so. Otherwise the next poll would handle the same change again.
        rapixSeenCounter = rapixFindCounter;
    }
    switch (rapixCycle) {
    case 0:
        PollStatus();
        break;
    case 3:
        PollSdStatus(*this);
        break;
    case 4:
        GetSquelch();
        break;
    default:
        break;
    }
    rapixCycle = (rapixCycle + 1) % kRapixCycleLength;
}

// Returns a log row for a newly heard signal and an empty vector otherwise. Row cells that are not
// filled below stay empty.
std::vector<std::string> RigCore::PollSearchScan()
{
    std::vector<std::string> row;
    const std::int64_t now = host_->NowMs();
    const double elapsedSec = static_cast<double>(now - searchPollClock) / 1000.0;
    searchPollClock = now;

    Flush("Search");
    PollLevel();
    // The status is read twice on purpose: two channel positions from one tick show whether the
    // scan is standing still.
    PollStatus();
    const int firstPosition = memoryChannel;
    PollStatus();
    const int secondPosition = memoryChannel;

    if (sdStatusCounter == 0) {
        PollSdStatus(*this);
    }
    sdStatusCounter = (sdStatusCounter + 1) % kSdPollEvery;

    bool restartRapix = false;
    switch (operatingState) {
    case STATE_SEARCH: {
        searchStepKhz = Number(stepTextMain);
        const double mhz = Number(mainFrequencyText);
        // Without time passed or a step there is no speed to tell; keep the last one.
        if (elapsedSec > 0.0 && searchStepKhz > 0.0) {
            // Speed in steps per second, without direction. From 145.000 to 145.500 MHz in 0.5 s
            // at 12.5 kHz is 40 steps, so 80 per second.
            sweepSpeed =
                std::fabs(searchPollFrequencyMhz - mhz) / (searchStepKhz / 1000.0) / elapsedSec;
        }
        searchPollFrequencyMhz = mhz;
        if (sweepSpeed > kSweepSpeedMax) {
            sweepSpeed = kSweepSpeedDefault; // a wrap or a jump, not a speed
        }
        break;
    }
    case STATE_SCAN:
        // One matching pair is not enough to call the scan stopped: the first makes the counter 1
        // and keeps the default speed, the second makes it 2 and sets the speed to 0.
        sameChannelCounter = firstPosition == secondPosition ? sameChannelCounter + 1 : 0;
        sweepSpeed = sameChannelCounter > 1 ? 0.0 : kSweepSpeedDefault;
        break;
    case STATE_RAPIX_SCAN:
        if (FindCounterMoved(*this)) {
            AdvanceRapixBank(*this, true);
            // The restart waits until the end of the poll, because entering RAPIX clears busyMain
            // and a signal still present would go unlogged.
            restartRapix = true;
        }
        break;
    default:
        break;
    }

    GetSquelch();

    const double mhz = Number(mainFrequencyText);
    // One row per hit: a signal that stays on the logged frequency gives no second row, but a new
    // frequency or a pause in the signal makes the next one count as new.
    if (mhz != lastLoggedHitMhz) {
        hitLogged = false;
    }
    if (!busyMain) {
        hitLogged = false;
    } else if (!hitLogged) {
        PollStatus();
        row.resize(LogRecord::Cells);
        row[LogRecord::Frequency] = mainFrequencyText;
        row[LogRecord::Mode] = modeNameMain;
        row[LogRecord::Attenuator] = NameAt(attenuatorNames, attenuatorMain);
        row[LogRecord::Antenna] = Lookup(antennaNameByCode, Format("%02d", antennaMain));
        // The level is held without its sign and padded with blanks: 95 becomes "- 95" and 112
        // becomes "-112".
        row[LogRecord::Level] = Format("-%3d", sLevel);
        row[LogRecord::LastHeard] = LocalTimeText(host_->CalendarTime());
        lastLoggedHitMhz = mhz;
        hitLogged = true;
    }
    // Also when nothing was heard: RAPIX must go on with the bank it has moved to.
    if (restartRapix) {
        SetOperatingState(STATE_RAPIX);
    }
    return row;
}

// Reckons where the sweep stands now from the last poll, without asking the receiver. It falls
// back to the last read frequency when a signal holds the sweep, the speed is too low or the state
// does not sweep.
double RigCore::EstimateSweepFrequency()
{
    const double mainMhz = Number(mainFrequencyText);
    // Written as a negated comparison so that a speed that is not a number also counts as standing
    // still.
    if (busyMain || !(sweepSpeed > kSweepSpeedMin)) {
        return mainMhz;
    }
    const double elapsedSec = static_cast<double>(host_->NowMs() - searchPollClock) / 1000.0;
    const int steps = CheckedInt(elapsedSec * sweepSpeed);
    if (operatingState == STATE_SEARCH) {
        const double stepMhz = Number(stepTextMain) / 1000.0;
        double mhz = 0.0;
        if (lastStepUp) {
            mhz = searchPollFrequencyMhz + steps * stepMhz;
            // Past an edge the sweep goes on from the other one. With limits 144 and 146, 145.9
            // plus 0.2 gives 146.1, which becomes 144.1; downwards, 143.95 becomes 145.95.
            if (mhz > searchUpperMhz) {
                mhz = mhz - searchUpperMhz + searchLowerMhz;
            }
        } else {
            mhz = searchPollFrequencyMhz - steps * stepMhz;
            if (mhz < searchLowerMhz) {
                mhz = searchUpperMhz - (searchLowerMhz - mhz);
            }
        }
        return mhz < 0.0 ? searchLowerMhz : mhz;
    }
    // The smaller of the count and the list size keeps the index inside the list, and the test for
    // more than zero guards the remainder below.
    const int channels = std::min(scanChannelCount, static_cast<int>(scanFrequencies.size()));
    if (operatingState == STATE_SCAN && channels > 0) {
        // Counted from the start of the list: 23 steps over 10 channels give index 3. A negative
        // remainder, possible if the clock steps back, is taken as 0.
        const int index = steps % channels;
        return scanFrequencies[static_cast<std::size_t>(index < 0 ? 0 : index)];
    }
    return mainMhz;
}

void RigCore::WriteFftSearchBank(double lowerMhz, double upperMhz)
{
    fftSearchEndMhz = upperMhz;
    fftSearchStartMhz = lowerMhz;
    fftSearchStepMhz = (upperMhz - lowerMhz) / kFftSearchEntries;
    const std::int64_t now = host_->CalendarTime();
    for (int k = 0; k < kFftSearchEntries; ++k) {
        // The first value is the distance from the lower edge, not an absolute frequency, so entry
        // 0 holds 0.
        fftSearchTable[static_cast<std::size_t>(k)] =
            FftSearchEntry{k * fftSearchStepMhz, kClearedLevel, now};
    }
    fftSearchCursorMhz = lowerMhz;

    // Each call writes bank 39 anew; cells not set here are passed on empty.
    std::vector<std::string> row(SearchBankRecord::Cells);
    row[SearchBankRecord::No] = Format("%02d", kFftSearchBank);
    row[SearchBankRecord::LowFrequency] = NumberText::Frequency(lowerMhz);
    row[SearchBankRecord::HighFrequency] = NumberText::Frequency(upperMhz);
    row[SearchBankRecord::Step] = "000.000";
    row[SearchBankRecord::AutoMode] = "OFF";
    row[SearchBankRecord::Mode] = "FM";
    row[SearchBankRecord::Attenuator] = attenuatorNames[0];
    row[SearchBankRecord::Antenna] = Lookup(antennaNameByIndex, 0);
    row[SearchBankRecord::Text] = "FFT SEARCH";
    WriteSearchBank(row);
}

// Builds the row from the values already held and keeps a copy in savedVfoRow besides returning
// it.
std::vector<std::string> RigCore::SaveVfoSettings()
{
    std::vector<std::string> row(MemoryRecord::Cells);
    row[MemoryRecord::Frequency] = mainFrequencyText;
    row[MemoryRecord::Mode] = modeNameMain;
    row[MemoryRecord::Tone] = Lookup(ctcssToneByCode, Format("%02d", ctcssOn));
    // The main side's attenuator counts only when that side is selected and its frequency reaches
    // the main band's lower limit.
    const bool mainAttenuator = mainSideSelected && Number(mainFrequencyText) >= kMainBandLowerMhz;
    row[MemoryRecord::Attenuator] = NameAt(attenuatorNames, Side(mainAttenuator).attenuator);
    row[MemoryRecord::Antenna] = Lookup(antennaNameByIndex, antennaMain);
    row[MemoryRecord::Priority] = priorityOn ? "ON" : "OFF";
    savedVfoRow = row;
    return row;
}

// The exact row size is checked first because the cells below are indexed unchecked. Frequency
// comes next, and if it fails no other setting is touched. Mode, attenuator and antenna names that
// are unknown are skipped, and the result is still true.
bool RigCore::RestoreVfoSettings(const std::vector<std::string>& row)
{
    if (!connected || row.size() != static_cast<std::size_t>(MemoryRecord::Cells)) {
        return false;
    }
    if (!SetFrequency(row[MemoryRecord::Frequency].substr(0, kFrequencyCellMax))) {
        return false;
    }
    const std::string modeCode = Lookup(modeCodeTextByName, row[MemoryRecord::Mode]);
    if (!modeCode.empty()) {
        SetMode(NumberText::LeadingInt(modeCode));
    }
    const std::string& attenuator = row[MemoryRecord::Attenuator];
    // The count test comes first because at() throws on a missing name.
    if (!attenuator.empty() && attenuatorIndexByName.count(attenuator) != 0) {
        SetAttenuator(attenuatorIndexByName.at(attenuator));
    }
    const std::string& antenna = row[MemoryRecord::Antenna];
    if (!antenna.empty() && antennaIndexByName.count(antenna) != 0) {
        SetAntenna(antennaIndexByName.at(antenna));
    }
    const std::string& tone = row[MemoryRecord::Tone];
    SetCtcss(tone.empty() ? 0 : NumberText::LeadingInt(Lookup(ctcssCodeByTone, tone)));
    SetVoiceSquelch(row[MemoryRecord::VoiceSquelch] == "ON");
    SetPriority(row[MemoryRecord::Priority] == "ON" ? 1 : 0);
    if (row[MemoryRecord::ScrambleEnable] == "ON") {
        // The frequency is set before scramble is switched on. A cell other than ON leaves the
        // scramble setting as it is.
        SetScrambleFrequency(CheckedInt(Number(row[MemoryRecord::ScrambleFrequency])));
        SetScrambleOn(true);
    }
    return true;
}
