// Operating states, the timer polls of the running states, the sweep estimate, the FFT search
// bank, the saved VFO settings and the bank selections of the running states.
#include "receiver/OperatingStates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

constexpr int kVfoCycleLength = 10;
constexpr int kRapixCycleLength = 10;
constexpr int kSdPollEvery = 8; // search polls per SD card status
constexpr int kFindCounterModulo = 8;
constexpr std::size_t kFrequencyCellMax = 127;
constexpr int kFftSearchBank = 39;
constexpr int kRapixFoundBank = 38; // the bank RAPIX stores its found channels in
constexpr int kNoBankLimit = 2000;  // bank recalls refuse numbers from here on

double Number(const std::string& text)
{
    return NumberText::LeadingDecimal(text);
}

// Silence is not a refusal: an empty reply gives false, so callers carry on after it.
bool StartsWithRefusal(const std::string& reply)
{
    return !reply.empty() && reply[0] == '?';
}

// The find counter wraps at 8; it has moved when the difference is not a multiple of 8.
bool FindCounterMoved(const RapixState& rapix)
{
    // The remainder may be negative, so it is compared with 0 only: counter 1 after 7 gives -6,
    // moved; 8 after 0 gives 0, not moved.
    return (rapix.findCounter - rapix.seenCounter) % kFindCounterModulo != 0;
}

// The asctime text of a calendar time in local time, without its closing newline.
std::string LocalTimeText(std::int64_t calendarTime)
{
    const std::time_t t = static_cast<std::time_t>(calendarTime);
    std::tm local{};
    // Either conversion can fail for a time out of range; the text is then empty.
    if (localtime_r(&t, &local) == nullptr) {
        return {};
    }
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

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// An index outside the table gives an empty name.
template <class Table> std::string NameAt(const Table& names, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < names.size()
               ? names[static_cast<std::size_t>(index)]
               : std::string();
}

// A missing key gives the mapped type's empty value, and find leaves the map as it is, where
// operator[] would insert the key.
template <class Map, class Key> typename Map::mapped_type Lookup(const Map& map, const Key& key)
{
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

} // namespace

OperatingStates::OperatingStates(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state), tables_(RigTables::Instance())
{
}

// Brings the receiver into a state and records it in operatingState. Most paths end in the status
// poll at the bottom; a started search and a refused RAPIX command return before it. Scan and
// RAPIX record the new state only once the receiver has not refused it, so after a failure the old
// one stands.
void OperatingStates::SetOperatingState(int state)
{
    if (!link_.Flush("SetState")) {
        link_.Ping();
    }
    switch (state) {
    case STATE_VFO:
        for (const char* command : {"LC0\r", "LT00\r", "VFA\r"}) {
            link_.WriteCommand(command);
            link_.ReadReply(3);
        }
        // The three replies above were read by length and not looked at; whatever is left of them
        // must not be taken for the answer to the bounds query.
        link_.PurgeInput();
        rig_.BandScope().GetBounds();
        rig_.BandScope().GetSpan();
        state_.status.operatingState = STATE_VFO;
        break;
    case STATE_SEARCH:
        // Must be set before StartSearchBank, which calls back into this method while the state is
        // anything else; the two would otherwise call each other without end.
        state_.status.operatingState = STATE_SEARCH;
        state_.mainBand.busy = false;
        if (StartSearchBank(state_.status.searchBank)) {
            rig_.Tuning().StepUp(); // sets the search running upwards
            return;
        }
        break;
    case STATE_MEMORY:
        state_.status.operatingState = STATE_MEMORY;
        state_.mainBand.busy = false;
        // Two bytes only: the acknowledgement's last byte goes with the next command's flush.
        for (const char* command : {"LC0\r", "LT00\r", "MR0000\r"}) {
            link_.WriteCommand(command);
            link_.ReadReply(2);
        }
        break;
    case STATE_SCAN:
        state_.mainBand.busy = false;
        // Tries the banks in order until one is taken: if MS00 is refused and MS01 acknowledged,
        // the scan starts in bank 1 and the loop ends. When none is taken, operatingState keeps
        // its old value.
        for (int bank = 0; bank < kScanEntryBanks; ++bank) {
            link_.Flush("SetState");
            link_.WriteCommand(Format("MS%02d\r", bank));
            link_.Pause(kScanEntryPauseMs);
            const std::string reply = link_.ReadAcknowledgement();
            link_.Pause(kScanEntryPauseMs);
            // A bank without an answer is no more entered than one that was refused.
            const std::string head = reply.substr(0, 2);
            // A question mark in either of the first two bytes counts as a refusal, not just one
            // at the very start.
            if (!reply.empty() && head.find('?') == std::string::npos) {
                state_.status.operatingState = STATE_SCAN;
                break;
            }
        }
        break;
    case STATE_RAPIX: {
        state_.mainBand.busy = false;
        // The FS field takes a position in the step table, not kHz: that of the first entry that
        // is not below the wanted step.
        const auto step = std::find_if(tables_.stepTableKhz.begin(), tables_.stepTableKhz.end(),
                                       [this](double khz) { return khz >= state_.rapix.stepKhz; });
        const int stepIndex = static_cast<int>(step - tables_.stepTableKhz.begin());
        std::string reply;
        link_.SendAndReadUntil("FL%%\r", reply, "\r\n");
        if (StartsWithRefusal(reply)) {
            return;
        }
        rig_.PollLevel();
        // Takes the present count as seen, so that FindCounterMoved reports only a change from
        // here on. With an old value here, the next PollRapix would think the new pass already
        // over.
        state_.rapix.seenCounter = state_.rapix.findCounter;
        // The minus sign is part of the command text, so the number must not be negative: -5 would
        // be sent as FT--05.
        const int threshold = std::clamp(rig_.Gains().GetSquelchThreshold(), 0, kRapixSquelchMax);
        link_.SendAndReadUntil(
            Format("FF%02d FS%02d FT-%03d\r", state_.rapix.bank, stepIndex, threshold), reply,
            "\r\n");
        if (StartsWithRefusal(reply)) {
            return;
        }
        state_.status.operatingState = STATE_RAPIX;
        break;
    }
    default:
        break;
    }
    rig_.PollStatus();
}

// One poll of the VFO state: a band scope frame each time, plus the side work of the current slot.
// Without a frame it returns false and the cycle stands still, so that slot's work is put off to
// the next good frame, not skipped.
bool OperatingStates::PollVfo()
{
    if (!rig_.BandScope().GetFrame()) {
        return false;
    }
    // The slower queries are spread over ten frames so that no single poll carries them all; slots
    // not named here fetch the frame alone.
    switch (state_.polls.vfoCycle) {
    case 0:
        rig_.PollStatus();
        break;
    case 3:
        PollSdStatus();
        break;
    case 4:
        if (state_.settings.dtmfOn) {
            rig_.Options().GetDx();
        }
        rig_.Gains().GetSquelch();
        rig_.Gains().GetAfGain();
        break;
    case 7:
        rig_.Tuning().GetIfBand();
        rig_.BandScope().GetBounds();
        break;
    default:
        break;
    }
    state_.polls.vfoCycle = (state_.polls.vfoCycle + 1) % kVfoCycleLength;
    return true;
}

// Only notes the choice. The receiver hears of it when SetOperatingState next enters RAPIX and
// builds its FF and FS fields from these two values.
void OperatingStates::SelectRapixBank(int bank, double stepKhz)
{
    state_.rapix.bank = bank;
    state_.rapix.stepKhz = stepKhz;
}

void OperatingStates::SetRapixChain(const std::vector<int>& banks)
{
    // One slot stays -1: the chain ends there.
    const std::size_t kept = std::min<std::size_t>(banks.size(), kRapixBankSlots - 1);
    // Clearing every slot first keeps banks of a longer earlier chain from staying behind the new
    // end.
    state_.rapix.chain.fill(-1);
    std::copy_n(banks.begin(), kept, state_.rapix.chain.begin());
    const auto end = banks.begin() + static_cast<std::ptrdiff_t>(kept);
    const auto found = std::find(banks.begin(), end, state_.rapix.bank);
    // AdvanceRapixBank goes on from this index. With banks 5, 7, 9 and bank 7 current it is 1, so
    // 9 comes next; a current bank outside the chain gives 0.
    state_.rapix.chainIndex = found == end ? 0 : static_cast<int>(found - banks.begin());
}

// One poll of a running RAPIX search. A moved find counter ends the pass: with finds the receiver
// is sent to scan the bank that holds them and PollSearchScan watches for the end of that scan;
// without finds, or after a refusal, the next bank of the chain is started.
void OperatingStates::PollRapix()
{
    rig_.PollLevel();
    if (FindCounterMoved(state_.rapix)) {
        // A pass is over: scan what it found, or go on to the next bank.
        std::string reply;
        link_.SendAndReadUntil("FM3\r", reply, "\r\n");
        bool advance = true;
        if (StartsWithRefusal(reply)) {
            // The empty command asks for nothing new and reads one more line, as the other branch
            // does too, so that it does not turn up as the reply to the next command.
            link_.SendAndReadUntil("", reply, "\r\n");
        } else {
            // The number of finds stands in the fourth and fifth characters: FM305 would give 5. A
            // reply too short to hold them counts as no finds, which also keeps substr within the
            // text.
            const int found = reply.size() >= 5 ? NumberText::LeadingInt(reply.substr(3, 2)) : 0;
            link_.SendAndReadUntil("", reply, "\r\n");
            if (found != 0) {
                link_.SendAndReadUntil(Format("MS%02d\r", kRapixFoundBank), reply, "\r\n");
                state_.status.operatingState = STATE_RAPIX_SCAN;
                advance = false;
            }
        }
        if (advance) {
            AdvanceRapixBank(false);
            SetOperatingState(STATE_RAPIX);
        }
        // Needed above all when a scan of the finds has begun: SetOperatingState was not called
        // then, and PollSearchScan would take the old difference for the end of that scan.
        state_.rapix.seenCounter = state_.rapix.findCounter;
    }
    switch (state_.polls.rapixCycle) {
    case 0:
        rig_.PollStatus();
        break;
    case 3:
        PollSdStatus();
        break;
    case 4:
        rig_.Gains().GetSquelch();
        break;
    default:
        break;
    }
    state_.polls.rapixCycle = (state_.polls.rapixCycle + 1) % kRapixCycleLength;
}

// One poll of a search, a scan or a scan of RAPIX finds. It refreshes the state, updates the sweep
// speed EstimateSweepFrequency works with, and returns a log row when a new hit was heard,
// otherwise an empty one.
std::vector<std::string> OperatingStates::PollSearchScan()
{
    std::vector<std::string> row;
    const std::int64_t now = rig_.Host().NowMs();
    const double elapsedSec = static_cast<double>(now - state_.sweep.pollClock) / 1000.0;
    // EstimateSweepFrequency counts its elapsed time from this moment, so the clock must be
    // renewed in the same poll as the frequency and speed.
    state_.sweep.pollClock = now;

    link_.Flush("Search");
    rig_.PollLevel();
    rig_.PollStatus();
    const int firstPosition = state_.status.memoryChannel;
    // The second status read is there for comparison: a scan that shows the same channel in both
    // reads may have stopped.
    rig_.PollStatus();
    const int secondPosition = state_.status.memoryChannel;

    if (state_.polls.sdStatusCounter == 0) {
        PollSdStatus();
    }
    // Counts 0 to 7 and round again, so the card is asked on the first poll and then on every
    // eighth.
    state_.polls.sdStatusCounter = (state_.polls.sdStatusCounter + 1) % kSdPollEvery;

    bool restartRapix = false;
    switch (state_.status.operatingState) {
    case STATE_SEARCH: {
        state_.sweep.stepKhz = Number(state_.mainBand.stepText);
        const double mhz = MainMhz(state_);
        // Without time passed or a step there is no speed to tell; keep the last one.
        if (elapsedSec > 0.0 && state_.sweep.stepKhz > 0.0) {
            // Steps per second: 0.25 MHz covered in 0.5 s with a 12.5 kHz step is 20 steps, so the
            // speed is 40. The direction is dropped; lastStepUp supplies it in the estimate.
            state_.sweep.speed = std::fabs(state_.sweep.pollFrequencyMhz - mhz) /
                                 (state_.sweep.stepKhz / 1000.0) / elapsedSec;
        }
        state_.sweep.pollFrequencyMhz = mhz;
        if (state_.sweep.speed > kSweepSpeedMax) {
            state_.sweep.speed = kSweepSpeedDefault; // a wrap or a jump, not a speed
        }
        break;
    }
    case STATE_SCAN:
        // One poll with equal channels may be chance, so the speed drops to 0 only from the second
        // in a row; a single differing pair starts the count again.
        state_.polls.sameChannelCounter =
            firstPosition == secondPosition ? state_.polls.sameChannelCounter + 1 : 0;
        state_.sweep.speed = state_.polls.sameChannelCounter > 1 ? 0.0 : kSweepSpeedDefault;
        break;
    case STATE_RAPIX_SCAN:
        if (FindCounterMoved(state_.rapix)) {
            AdvanceRapixBank(true);
            // The restart waits until the end of the method, because SetOperatingState clears the
            // busy flag and a hit heard in this poll would then go unlogged.
            restartRapix = true;
        }
        break;
    default:
        break;
    }

    rig_.Gains().GetSquelch();

    const double mhz = MainMhz(state_);
    // Together with the busy test this logs a signal once: five polls on the same busy frequency
    // give one row, while a pause or another frequency allows a new one. Comparing doubles exactly
    // works, as an unchanged frequency is computed the same way each time.
    if (mhz != state_.polls.lastLoggedHitMhz) {
        state_.polls.hitLogged = false;
    }
    if (!state_.mainBand.busy) {
        state_.polls.hitLogged = false;
    } else if (!state_.polls.hitLogged) {
        rig_.PollStatus();
        row.resize(LogRecord::Cells);
        row[LogRecord::Frequency] = state_.mainBand.frequencyText;
        row[LogRecord::Mode] = state_.mainBand.modeName;
        row[LogRecord::Attenuator] = NameAt(tables_.attenuatorNames, state_.mainBand.attenuator);
        row[LogRecord::Antenna] =
            Lookup(tables_.antennaNameByCode, Format("%02d", state_.mainBand.antenna));
        // The level is padded with blanks behind the sign: 75 becomes "- 75" and 120 becomes
        // "-120".
        row[LogRecord::Level] = Format("-%3d", state_.level.sLevel);
        row[LogRecord::LastHeard] = LocalTimeText(rig_.Host().CalendarTime());
        state_.polls.lastLoggedHitMhz = mhz;
        state_.polls.hitLogged = true;
    }
    // Also when nothing was heard: RAPIX must go on with the bank it has moved to.
    if (restartRapix) {
        SetOperatingState(STATE_RAPIX);
    }
    return row;
}

// Guesses where the sweep stands between two polls, from the last poll's time, frequency and
// speed, without asking the receiver. While a signal holds the sweep, or when it is too slow, the
// last known frequency is the answer.
double OperatingStates::EstimateSweepFrequency()
{
    const double mainMhz = MainMhz(state_);
    // Written as a negated comparison so that a speed that is not a number also ends here.
    if (state_.mainBand.busy || !(state_.sweep.speed > kSweepSpeedMin)) {
        return mainMhz;
    }
    const double elapsedSec =
        static_cast<double>(rig_.Host().NowMs() - state_.sweep.pollClock) / 1000.0;
    // At 40 steps per second, 0.5 s after the poll makes 20 steps.
    const int steps = CheckedInt(elapsedSec * state_.sweep.speed);
    if (state_.status.operatingState == STATE_SEARCH) {
        const double stepMhz = Number(state_.mainBand.stepText) / 1000.0;
        double mhz = 0.0;
        if (state_.status.lastStepUp) {
            mhz = state_.sweep.pollFrequencyMhz + steps * stepMhz;
            if (mhz > state_.sweep.upperMhz) {
                // Carries the overshoot over to the other end: between 144 and 146 MHz, 146.1
                // going up becomes 144.1, and 143.9 going down becomes 145.9. Only one turn is
                // taken off.
                mhz = mhz - state_.sweep.upperMhz + state_.sweep.lowerMhz;
            }
        } else {
            mhz = state_.sweep.pollFrequencyMhz - steps * stepMhz;
            if (mhz < state_.sweep.lowerMhz) {
                mhz = state_.sweep.upperMhz - (state_.sweep.lowerMhz - mhz);
            }
        }
        return mhz < 0.0 ? state_.sweep.lowerMhz : mhz;
    }
    // The smaller of the two counts keeps the index inside the list even when the stored channel
    // count is larger than the list.
    const int channels = std::min(state_.sweep.scanChannelCount,
                                  static_cast<int>(state_.sweep.scanFrequencies.size()));
    if (state_.status.operatingState == STATE_SCAN && channels > 0) {
        // Counts round the list from its first entry: 25 steps over 10 channels give index 5. A
        // clock that ran backwards makes the remainder negative, which is taken as 0.
        const int index = steps % channels;
        return state_.sweep.scanFrequencies[static_cast<std::size_t>(index < 0 ? 0 : index)];
    }
    return mainMhz;
}

// Starts a new FFT search over this range: the earlier results are cleared and the same two limits
// go into bank 39 of the receiver, overwriting what was there.
void OperatingStates::WriteFftSearchBank(double lowerMhz, double upperMhz)
{
    state_.fftSearch.Clear(lowerMhz, upperMhz, rig_.Host().CalendarTime());

    std::vector<std::string> row(SearchBankRecord::Cells);
    row[SearchBankRecord::No] = Format("%02d", kFftSearchBank);
    row[SearchBankRecord::LowFrequency] = NumberText::Frequency(lowerMhz);
    row[SearchBankRecord::HighFrequency] = NumberText::Frequency(upperMhz);
    row[SearchBankRecord::Step] = "000.000";
    row[SearchBankRecord::AutoMode] = "OFF";
    row[SearchBankRecord::Mode] = "FM";
    row[SearchBankRecord::Attenuator] = tables_.attenuatorNames[0];
    row[SearchBankRecord::Antenna] = Lookup(tables_.antennaNameByIndex, 0);
    row[SearchBankRecord::Text] = "FFT SEARCH";
    rig_.Stored().WriteSearchBank(row);
}

// Puts the present settings into a memory row that RestoreVfoSettings can take back, keeps a copy
// in the state and returns it. Cells not filled here stay empty.
std::vector<std::string> OperatingStates::SaveVfoSettings()
{
    std::vector<std::string> row(MemoryRecord::Cells);
    row[MemoryRecord::Frequency] = state_.mainBand.frequencyText;
    row[MemoryRecord::Mode] = state_.mainBand.modeName;
    row[MemoryRecord::Tone] =
        Lookup(tables_.ctcssToneByCode, Format("%02d", state_.settings.ctcssOn));
    // The main side's attenuator counts only if that side is selected and its frequency is not
    // below the main band's lower limit; otherwise the other side's value is saved.
    const bool mainAttenuator =
        state_.status.mainSideSelected && MainMhz(state_) >= kMainBandLowerMhz;
    row[MemoryRecord::Attenuator] =
        NameAt(tables_.attenuatorNames, state_.Side(mainAttenuator).attenuator);
    row[MemoryRecord::Antenna] = Lookup(tables_.antennaNameByIndex, state_.mainBand.antenna);
    row[MemoryRecord::Priority] = state_.settings.priorityOn ? "ON" : "OFF";
    state_.saved.vfoRow = row;
    return row;
}

// Puts a saved row back. The frequency goes first, and if it is not accepted nothing else is
// changed. True says only that the frequency was set: the results of the later settings are not
// looked at.
bool OperatingStates::RestoreVfoSettings(const std::vector<std::string>& row)
{
    // The exact row size is checked up front because the cells below are indexed without further
    // tests.
    if (!state_.link.connected || row.size() != static_cast<std::size_t>(MemoryRecord::Cells)) {
        return false;
    }
    if (!rig_.Tuning().SetFrequency(row[MemoryRecord::Frequency].substr(0, kFrequencyCellMax))) {
        return false;
    }
    const std::string modeCode = Lookup(tables_.modeCodeTextByName, row[MemoryRecord::Mode]);
    if (!modeCode.empty()) {
        rig_.Tuning().SetMode(NumberText::LeadingInt(modeCode));
    }
    const std::string& attenuator = row[MemoryRecord::Attenuator];
    // The count test guards the at() below, which throws on an unknown name; such a name leaves
    // the attenuator as it is. The antenna is treated alike.
    if (!attenuator.empty() && tables_.attenuatorIndexByName.count(attenuator) != 0) {
        rig_.Service().SetAttenuator(tables_.attenuatorIndexByName.at(attenuator));
    }
    const std::string& antenna = row[MemoryRecord::Antenna];
    if (!antenna.empty() && tables_.antennaIndexByName.count(antenna) != 0) {
        rig_.Service().SetAntenna(tables_.antennaIndexByName.at(antenna));
    }
    const std::string& tone = row[MemoryRecord::Tone];
    rig_.Gains().SetCtcss(
        tone.empty() ? 0 : NumberText::LeadingInt(Lookup(tables_.ctcssCodeByTone, tone)));
    rig_.Gains().SetVoiceSquelch(row[MemoryRecord::VoiceSquelch] == "ON");
    rig_.Service().SetPriority(row[MemoryRecord::Priority] == "ON" ? 1 : 0);
    // Unlike voice squelch and priority, scramble is not switched off by other text here. The
    // frequency is set before the switch, so that scramble does not start with the old one.
    if (row[MemoryRecord::ScrambleEnable] == "ON") {
        rig_.Options().SetScrambleFrequency(
            CheckedInt(Number(row[MemoryRecord::ScrambleFrequency])));
        rig_.Options().SetScrambleOn(true);
    }
    return true;
}

// Asks for the SD card status within one time budget shared by the first query, the pauses and the
// retries, so that a card that does not answer cannot hold up the timer poll for long.
void OperatingStates::PollSdStatus()
{
    const std::int64_t start = rig_.Host().NowMs();
    const auto pollsLeft = [&](int pauseMs) {
        // Turns the time left after a planned pause into a number of wait polls. If the budget
        // were 1000 ms with 400 gone and a pause of 100 ahead, 500 ms would remain, or 50 polls of
        // 10 ms.
        const std::int64_t left = kSdStatusBudgetMs - (rig_.Host().NowMs() - start) - pauseMs;
        return static_cast<int>(left / RigLink::kWaitPollMs);
    };
    int status = rig_.SdCard().GetStatus(std::max(1, pollsLeft(0)));
    // Only a missing answer is retried; any other status, good or bad, ends the loop.
    for (int retry = 0; status == SdCardCommands::SD_NO_ANSWER && retry < kSdStatusRetries;
         ++retry) {
        // Checked before pausing: a retry with no time left to wait for its answer would be
        // wasted.
        if (pollsLeft(kSdStatusRetryPauseMs) < 1) {
            break;
        }
        link_.Pause(kSdStatusRetryPauseMs);
        link_.Flush("SdStatus");
        status = rig_.SdCard().GetStatus(pollsLeft(0));
    }
}

// Moves on to the chain's next bank. Index, bank and step change together, and only after the bank
// was read; every early return leaves the current bank, which the callers then start again.
void OperatingStates::AdvanceRapixBank(bool readTwice)
{
    const auto& banks = state_.rapix.chain;
    // A bank chosen from outside the chain has no successor, so the search stays on it.
    if (std::find(banks.begin(), banks.end(), state_.rapix.bank) == banks.end()) {
        return;
    }
    int next = state_.rapix.chainIndex + 1;
    if (next < 0 || next >= kRapixBankSlots || banks[static_cast<std::size_t>(next)] < 0) {
        next = 0; // past the end marker, or past the last slot: wrap to the first bank
    }
    const int bank = banks[static_cast<std::size_t>(next)];
    if (bank < 0) {
        return; // an empty list names no bank to read
    }
    // This first read only has to succeed; the row that counts comes from the second one below.
    if (readTwice && rig_.ReadBack().ReadSearchBank(bank).empty()) {
        return;
    }
    const std::vector<std::string> row = rig_.ReadBack().ReadSearchBank(bank);
    if (row.size() <= static_cast<std::size_t>(SearchBankRecord::Step)) {
        return;
    }
    state_.rapix.chainIndex = next;
    state_.rapix.bank = bank;
    state_.rapix.stepKhz = Number(row[SearchBankRecord::Step]);
}

// Shared by memory and scan: enters the state if needed, then sends the bank command. The number
// is checked after the switch, so a bank of 2000 returns false with the state already changed.
// True means the command was sent; its reply is read but not judged.
bool OperatingStates::SelectBankIn(int state, const std::string& command, int bank)
{
    if (state_.status.operatingState != state) {
        SetOperatingState(state);
    }
    if (bank >= kNoBankLimit) {
        return false;
    }
    link_.WriteCommand(command);
    link_.ReadReply(kDirectReplyBytes);
    rig_.PollStatus();
    return true;
}

// Starts a search in a bank. Coming from another state, SetOperatingState first starts the bank
// used last: from VFO with bank 3 stored and 7 wanted, 3 is started and then 7.
bool OperatingStates::StartSearchBank(int bank)
{
    if (state_.status.operatingState != STATE_SEARCH) {
        SetOperatingState(STATE_SEARCH);
    }
    link_.Flush("StartSearchBank");
    std::string limits;
    // The limits text is not used here; the read has to succeed before the bank may be started.
    if (bank >= kBankCount || !rig_.ReadBack().ReadSearchBankLimits(bank, limits)) {
        return false;
    }
    state_.status.operatingState = STATE_SEARCH;
    if (!link_.SendCommand(Format("SS%02d\r", bank))) {
        return false;
    }
    // Stored only once the command went through, so a failed start leaves the last good bank as
    // the one the search state returns to.
    state_.status.searchBank = bank;
    rig_.PollStatus();
    return true;
}

// The last two digits are the channel, so bank 5 is recalled at its first channel with MR0500.
bool OperatingStates::RecallMemoryBank(int bank)
{
    return SelectBankIn(STATE_MEMORY, Format("MR%02d00\r", bank), bank);
}

// Entering the scan state may have landed in another bank; the command sent afterwards picks the
// wanted one.
bool OperatingStates::SelectScanBank(int bank)
{
    return SelectBankIn(STATE_SCAN, Format("MS%02d\r", bank), bank);
}
