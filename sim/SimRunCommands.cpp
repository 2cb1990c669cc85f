/*
 * Handles the commands that put the simulated receiver into VFO, memory, search, scan or RAPIX,
 * and moves the running one as time passes. A handler checks its arguments, reads banks back
 * through the table's stored-data commands, fills the shared SimRunState and sets operatingState.
 * Tick then picks the mover for that state, which turns elapsed time into steps or passes,
 * compares its place with the status's carriers and writes the new frequency or channel into the
 * status. A search or scan has to reset the step clock when it starts, because the other states do
 * not keep it up to date.
 */
#include "sim/SimRunCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "sim/SimCommandTable.h"
#include "sim/SimReceiver.h"

namespace {

// OperatingState values, as the status reply takes its form from them.
constexpr int kVfo = 1;
constexpr int kSearch = 2;
constexpr int kMemory = 3;
constexpr int kScan = 4;
constexpr int kRapix = 6;
constexpr int kRapixScan = 9;

constexpr int kBanks = 40;
constexpr int kChannelsPerBank = 50;
// Bank 38 is an ordinary memory bank unless RAPIX or its channel scan is running; ScanBank then
// takes it as the list of found signals.
constexpr int kRapixFoundBank = 38;
constexpr int kRapixFoundMax = 50;
constexpr int kRapixSteps = 11;
constexpr std::int64_t kOneMhz = 1000000;
constexpr std::size_t kChannelMapAt = 8; // "MZnn" reply: hex bytes from its ninth character
constexpr int kChannelMapBytes = 13;

std::string Format(const char* format, auto... args)
{
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the full text would have had, or a negative number on an error.
    // The clamp turns that into at most the 63 characters that fit, or an empty string.
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, 63)));
}

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Digits(std::string_view text)
{
    // atoi needs a terminated string. Read straight from the view, the bank in "0512" would run on
    // into the channel and give 512 instead of 5.
    return std::atoi(std::string(text).c_str());
}

std::int64_t MhzToHz(double mhz)
{
    // Rounds instead of truncating, because a decimal such as 145.1 has no exact double and the
    // product may fall just under the whole hertz.
    return static_cast<std::int64_t>(std::llround(mhz * kOneMhz));
}

// Asks the receiver's own stored-data commands, the way the program reads them back, so the
// runs start from whatever the memory store holds. Nothing when no such command is there.
std::optional<std::string> AskStore(SimReceiver& rx, const std::string& command)
{
    const SimCommandTable::Match match = rx.Commands().Find(command);
    if (!match) {
        return std::nullopt;
    }
    const SimCommand cmd{command, match.letters,
                         std::string_view(command).substr(match.letters.size())};
    try {
        // A refusal still comes back as its "?" text, while a missing command or a throwing
        // handler gives nothing. BankChannels treats the two cases differently.
        return (*match.handler)(rx, cmd).Joined();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reads the number after a two-letter key, from at most `width` characters, in whatever unit the
// field has: "SL", "SU" and "MF" are taken as MHz, but "ST" is in kHz. A missing key, or a field
// that does not start with a number, gives none.
std::optional<double> FieldMhz(const std::string& reply, const char* key, std::size_t width)
{
    const auto at = reply.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::string field = reply.substr(at + 2, width);
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) {
        return std::nullopt;
    }
    return value;
}

// SearchBankRange hands this out only with upperHz not below lowerHz and stepHz at least 1. The
// sweeps divide by stepHz and wrap at upperHz, so they depend on both.
struct SearchRange
{
    std::int64_t lowerHz;
    std::int64_t upperHz;
    std::int64_t stepHz;
};

// The edges and step of a search bank from its read-back; none for an empty or refused bank.
std::optional<SearchRange> SearchBankRange(SimReceiver& rx, int bank)
{
    const std::optional<std::string> reply = AskStore(rx, Format("SR%02d", bank));
    if (!reply || reply->empty() || (*reply)[0] == '?' ||
        reply->substr(0, 10).find('-') != std::string::npos) {
        return std::nullopt;
    }
    const auto lower = FieldMhz(*reply, "SL", 11);
    const auto upper = FieldMhz(*reply, "SU", 11);
    auto stepKhz = FieldMhz(*reply, "ST", 7);
    if (!lower || !upper || !stepKhz || *upper < *lower) {
        return std::nullopt;
    }
    if (*stepKhz <= 0.0) {
        stepKhz = 1000.0; // "000.000" stands for 1000 kHz
    }
    // The step arrives in kHz: "012.500" becomes 0.0125 MHz and then 12500 Hz. The minimum of 1
    // keeps a tiny step from rounding to 0.
    return SearchRange{MhzToHz(*lower), MhzToHz(*upper),
                       std::max<std::int64_t>(1, MhzToHz(*stepKhz / 1000.0))};
}

// The occupied channels of a memory bank with their frequencies. Without a memory store every
// channel counts, at no known frequency; a store that refuses the bank gives none.
std::vector<SimRunState::Channel> BankChannels(SimReceiver& rx, int bank)
{
    std::vector<SimRunState::Channel> channels;
    const std::optional<std::string> map = AskStore(rx, Format("MZ%02d", bank));
    if (!map) {
        for (int c = 0; c < kChannelsPerBank; ++c) {
            channels.push_back({bank, c, 0});
        }
        return channels;
    }
    if (map->empty() || (*map)[0] == '?') {
        return channels;
    }
    for (int k = 0; k < kChannelMapBytes; ++k) {
        // Two hex digits make one byte of the map, so byte 1 is at offsets 10 and 11. A map that
        // ends early leaves the remaining channels out.
        const std::size_t at = kChannelMapAt + 2 * static_cast<std::size_t>(k);
        if (at + 2 > map->size()) {
            break;
        }
        const int bits = static_cast<int>(std::strtol(map->substr(at, 2).c_str(), nullptr, 16));
        for (int b = 0; b < 8; ++b) {
            // The lowest bit comes first: "05" in byte 1 sets bits 0 and 2, which are channels 8
            // and 10. The map has room for 104 channels, so bits from 50 up are dropped.
            const int channel = 8 * k + b;
            if ((bits >> b & 1) != 0 && channel < kChannelsPerBank) {
                const auto reply = AskStore(rx, Format("MA%02d%02d", bank, channel));
                // An occupied channel whose frequency cannot be read is still listed, with 0 for
                // unknown.
                const auto mhz = reply ? FieldMhz(*reply, "MF", 11) : std::nullopt;
                channels.push_back({bank, channel, mhz ? MhzToHz(*mhz) : 0});
            }
        }
    }
    return channels;
}

// The status reply's step field: kHz, "000.000" standing for 1000 kHz.
std::string StepText(std::int64_t stepHz)
{
    return stepHz >= kOneMhz ? "000.000" : Format("%07.3f", static_cast<double>(stepHz) / 1000.0);
}

// A position hears a carrier within half a step on either side, ends included: with a 5000 Hz
// step, 145000000 hears 144997500 to 145002500. Half a step leaves no gap between neighbouring
// positions.
bool Heard(const SimStatus& status, std::int64_t hz, std::int64_t stepHz)
{
    const std::int64_t window = std::max<std::int64_t>(1, stepHz / 2);
    return std::any_of(status.carriers.begin(), status.carriers.end(), [&](const SimSignal& s) {
        return s.level > 0 && std::llabs(s.frequencyHz - hz) <= window;
    });
}

std::int64_t VfoStepHz(const SimStatus& status)
{
    const double khz = std::atof(status.Current().step.c_str());
    return khz > 0.0 ? MhzToHz(khz / 1000.0) : kOneMhz;
}

void TuneTo(SimStatus& status, std::int64_t hz)
{
    if (hz > 0) {
        status.Current().frequencyHz = hz;
    }
}

// Forgets the time, part step and rest of an earlier run. Without this the first tick would turn
// all the time since lastTickMs into steps.
void StartClock(SimRunState& run, double nowMs)
{
    run.lastTickMs = nowMs;
    run.carrySteps = 0.0;
    run.restingSinceMs = -1.0;
}

// Whole steps the clock has run since the last tick.
long long TakeSteps(SimRunState& run, double nowMs)
{
    // At 100 steps per second a 25 ms tick is 2.5 steps: 2 are returned and 0.5 is carried, so the
    // next 25 ms give 3. Short ticks therefore lose nothing to rounding. A clock that goes back
    // gives 0.
    const double steps = run.carrySteps + (nowMs - run.lastTickMs) * run.stepsPerSecond / 1000.0;
    run.lastTickMs = nowMs;
    const double whole = std::floor(std::max(0.0, steps));
    run.carrySteps = std::max(0.0, steps) - whole;
    return static_cast<long long>(whole);
}

// How many steps a search or scan moves now. It rests on a heard signal for restMs, then
// leaves it: the first step after a rest is taken whatever it hears.
long long StepsToMove(SimRunState& run, double nowMs, bool heardHere, bool& leaving)
{
    // Taken before the rest is looked at, so that lastTickMs keeps up while resting and the wait
    // does not pile up as steps to catch up on.
    long long steps = TakeSteps(run, nowMs);
    leaving = false;
    if (!heardHere) {
        run.restingSinceMs = -1.0;
        return steps;
    }
    if (run.restingSinceMs < 0.0) {
        run.restingSinceMs = nowMs;
    }
    if (nowMs - run.restingSinceMs < run.restMs) {
        run.carrySteps = 0.0;
        return 0;
    }
    // With restMs at 5000, a rest begun at 1000 ends on the first tick at or after 6000. At least
    // one step is forced: a short tick may yield none, and the run would then stay put and begin a
    // new rest.
    run.restingSinceMs = -1.0;
    leaving = true;
    return std::max(1LL, steps);
}

void MoveSearch(SimReceiver& rx)
{
    SimRunState& run = rx.State().run;
    SimStatus& status = rx.State().status;
    const double now = rx.NowMs();
    bool leaving = false;
    const long long steps =
        StepsToMove(run, now, Heard(status, run.positionHz, run.stepHz), leaving);
    // Counts the steps that fit from the lower edge: 0 to 100 by 30 has 4 positions, 0, 30, 60 and
    // 90, and the next step wraps to 0.
    const std::int64_t positions = (run.upperHz - run.lowerHz) / run.stepHz + 1;
    // The cap bounds the work after a long gap between ticks. One step more than a full lap is
    // allowed because the leaving step does not listen, and the extra one comes back to the
    // position it passed.
    for (long long n = std::min<long long>(steps, positions + 1); n > 0; --n) {
        run.positionHz += run.stepHz;
        if (run.positionHz > run.upperHz) {
            run.positionHz = run.lowerHz;
        }
        // Stops at the first signal and drops the steps left over. The rest counts from this tick,
        // not from the moment the clock would have reached the position.
        if (!leaving && Heard(status, run.positionHz, run.stepHz)) {
            run.carrySteps = 0.0;
            run.restingSinceMs = now;
            break;
        }
        leaving = false;
    }
    TuneTo(status, run.positionHz);
}

void ShowChannel(SimStatus& status, const SimRunState& run)
{
    const SimRunState::Channel& c = run.channels[run.channelIndex];
    status.memoryBank = c.bank;
    status.memoryChannel = c.channel;
    TuneTo(status, c.frequencyHz);
}

void MoveScan(SimReceiver& rx)
{
    SimRunState& run = rx.State().run;
    SimStatus& status = rx.State().status;
    if (run.channels.empty()) {
        // Nothing to move, but the elapsed time is still used up so that it does not build into a
        // backlog.
        TakeSteps(run, rx.NowMs());
        return;
    }
    const double now = rx.NowMs();
    // Channels have no step of their own, so the step in the status decides how near a signal must
    // be. A channel of unknown frequency hears nothing and is passed over.
    const std::int64_t stepHz = VfoStepHz(status);
    auto heard = [&] {
        const std::int64_t hz = run.channels[run.channelIndex].frequencyHz;
        return hz > 0 && Heard(status, hz, stepHz);
    };
    bool leaving = false;
    const long long steps = StepsToMove(run, now, heard(), leaving);
    for (long long n = std::min<long long>(steps, static_cast<long long>(run.channels.size()));
         n > 0; --n) {
        run.channelIndex = (run.channelIndex + 1) % run.channels.size();
        if (!leaving && heard()) {
            run.carrySteps = 0.0;
            run.restingSinceMs = now;
            break;
        }
        leaving = false;
    }
    ShowChannel(status, run);
}

// A RAPIX pass sweeps the bank; at its end the find counter moves and the signals in the bank
// are what it found.
void MoveRapix(SimReceiver& rx)
{
    SimRunState& run = rx.State().run;
    SimStatus& status = rx.State().status;
    const double now = rx.NowMs();
    const std::int64_t positions = (run.upperHz - run.lowerHz) / run.stepHz + 1;
    // A 1 MHz bank with a 5 kHz step has 201 positions, which take 2010 ms at 100 per second. A
    // bank of 20 positions would need 200 ms and is held to minPassMs, 500 by default.
    const double passMs =
        std::max(run.minPassMs, static_cast<double>(positions) * 1000.0 / run.stepsPerSecond);
    if (now - run.passStartMs < passMs) {
        // The fraction of the pass picks the position: halfway through 201 positions gives index
        // 100. It is below 1 here, so the index stays under `positions` and the frequency inside
        // the bank.
        const double done = (now - run.passStartMs) / passMs;
        TuneTo(status,
               run.lowerHz +
                   static_cast<std::int64_t>(done * static_cast<double>(positions)) * run.stepHz);
        return;
    }
    // Each finished pass replaces the earlier finds. The limit applies before the sort, so with
    // more than 50 signals the order of the carriers, not their frequency, decides which are kept.
    run.foundHz.clear();
    for (const SimSignal& s : status.carriers) {
        if (s.level > 0 && s.frequencyHz >= run.lowerHz && s.frequencyHz <= run.upperHz &&
            static_cast<int>(run.foundHz.size()) < kRapixFoundMax) {
            run.foundHz.push_back(s.frequencyHz);
        }
    }
    std::sort(run.foundHz.begin(), run.foundHz.end());
    // The counter has three bits, so 7 is followed by 0. The next pass starts at the present tick,
    // so a tick several passes late still counts as one.
    status.findCounter = (status.findCounter + 1) & 7;
    run.passStartMs = now;
    TuneTo(status, run.lowerHz);
}

void MoveRapixScan(SimReceiver& rx)
{
    SimRunState& run = rx.State().run;
    if (rx.NowMs() - run.passStartMs >= run.channelScanMs) {
        SimStatus& status = rx.State().status;
        status.findCounter = (status.findCounter + 1) & 7;
        run.passStartMs = rx.NowMs();
    }
    MoveScan(rx);
}

void Tick(SimReceiver& rx)
{
    // The VFO and memory states stand still. stepHz is 0 until a bank has been loaded, and both
    // sweeps divide by it, hence the checks.
    switch (rx.State().status.operatingState) {
    case kSearch:
        if (rx.State().run.stepHz > 0) {
            MoveSearch(rx);
        }
        break;
    case kScan:
        MoveScan(rx);
        break;
    case kRapix:
        if (rx.State().run.stepHz > 0) {
            MoveRapix(rx);
        }
        break;
    case kRapixScan:
        MoveRapixScan(rx);
        break;
    default:
        break;
    }
}

// "LC0": leave whatever runs, back to the VFO.
SimReply Leave(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args != "0") {
        return SimReply::Refuse();
    }
    // Only the state changes. The finds stay in foundHz, but "MS38" means the ordinary bank again
    // until RAPIX is restarted.
    rx.State().status.operatingState = kVfo;
    return SimReply::Accept();
}

// Accepts any two digits and changes nothing in the receiver.
SimReply Lt(SimReceiver&, const SimCommand& cmd)
{
    return cmd.args.size() == 2 && AllDigits(cmd.args) ? SimReply::Accept() : SimReply::Refuse();
}

// "MRbbcc": recall a memory channel. A channel the memory store says is empty is refused;
// "MR0000" on an empty memory still enters MEMORY, as the receiver's own key does.
SimReply Recall(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args.size() != 4 || !AllDigits(cmd.args)) {
        return SimReply::Refuse();
    }
    const int bank = Digits(cmd.args.substr(0, 2));
    const int channel = Digits(cmd.args.substr(2, 2));
    if (bank >= kBanks || channel >= kChannelsPerBank) {
        return SimReply::Refuse();
    }
    SimStatus& status = rx.State().status;
    // Without a memory store each channel is listed at frequency 0, so the recall succeeds and the
    // tuned frequency stays as it was.
    const std::vector<SimRunState::Channel> channels = BankChannels(rx, bank);
    const auto it =
        std::find_if(channels.begin(), channels.end(),
                     [&](const SimRunState::Channel& c) { return c.channel == channel; });
    if (it == channels.end() && cmd.args != "0000") {
        return SimReply::Refuse();
    }
    status.operatingState = kMemory;
    status.memoryBank = bank;
    status.memoryChannel = channel;
    if (it != channels.end()) {
        TuneTo(status, it->frequencyHz);
    }
    return SimReply::Accept();
}

// `channels` must hold at least one entry, because ShowChannel reads the first one at once;
// ScanBank refuses empty lists beforehand.
void StartScan(SimReceiver& rx, int state, int bank, std::vector<SimRunState::Channel> channels)
{
    SimRunState& run = rx.State().run;
    SimStatus& status = rx.State().status;
    status.operatingState = state;
    status.scanBank = bank;
    run.channels = std::move(channels);
    run.channelIndex = 0;
    StartClock(run, rx.NowMs());
    ShowChannel(status, run);
}

// "MSbb": scan a memory bank. In RAPIX, bank 38 scans the channels RAPIX found.
SimReply ScanBank(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args.size() != 2 || !AllDigits(cmd.args)) {
        return SimReply::Refuse();
    }
    const int bank = Digits(cmd.args);
    SimRunState& run = rx.State().run;
    const int state = rx.State().status.operatingState;
    if (bank == kRapixFoundBank && (state == kRapix || state == kRapixScan)) {
        if (run.foundHz.empty()) {
            return SimReply::Refuse();
        }
        // The finds become numbered channels of bank 38, lowest frequency first. The scan runs on
        // this copy, so neither "FL%%" nor anything else done to foundHz changes a scan under way.
        std::vector<SimRunState::Channel> channels;
        for (std::size_t i = 0; i < run.foundHz.size(); ++i) {
            channels.push_back({kRapixFoundBank, static_cast<int>(i), run.foundHz[i]});
        }
        StartScan(rx, kRapixScan, bank, std::move(channels));
        run.passStartMs = rx.NowMs();
        return SimReply::Accept();
    }
    if (bank >= kBanks) {
        return SimReply::Refuse();
    }
    std::vector<SimRunState::Channel> channels = BankChannels(rx, bank);
    if (channels.empty()) {
        return SimReply::Refuse();
    }
    StartScan(rx, kScan, bank, std::move(channels));
    return SimReply::Accept();
}

// Writes to run only once the whole range has been read, so a failed load keeps the earlier one.
// Search and RAPIX share these fields; their handlers call this last in the check, after the other
// reasons to refuse.
bool LoadRange(SimReceiver& rx, int bank)
{
    const std::optional<SearchRange> range = SearchBankRange(rx, bank);
    if (!range) {
        return false;
    }
    SimRunState& run = rx.State().run;
    run.lowerHz = range->lowerHz;
    run.upperHz = range->upperHz;
    run.stepHz = range->stepHz;
    run.positionHz = range->lowerHz;
    return true;
}

// "SSbb": search a bank from its lower edge upwards.
SimReply Search(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args.size() != 2 || !AllDigits(cmd.args)) {
        return SimReply::Refuse();
    }
    const int bank = Digits(cmd.args);
    if (bank >= kBanks || !LoadRange(rx, bank)) {
        return SimReply::Refuse();
    }
    SimRunState& run = rx.State().run;
    SimStatus& status = rx.State().status;
    run.searchBank = bank;
    status.searchBank = bank;
    status.Current().step = StepText(run.stepHz);
    status.operatingState = kSearch;
    StartClock(run, rx.NowMs());
    TuneTo(status, run.positionHz);
    return SimReply::Accept();
}

// "FL%%": forget what RAPIX found.
SimReply ClearFound(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args != "%%") {
        return SimReply::Refuse();
    }
    rx.State().run.foundHz.clear();
    return SimReply::Accept();
}

// "FFbb FSss FT-ttt": RAPIX over a search bank with a step index and a threshold.
SimReply StartRapix(SimReceiver& rx, const SimCommand& cmd)
{
    const std::string_view a = cmd.args;
    // The length is tested first so that the fixed offsets exist. "FF05 FS03 FT-090" arrives as
    // "05 FS03 FT-090", with its digits at 0, 5 and 11.
    if (a.size() != 14 || !AllDigits(a.substr(0, 2)) || a.substr(2, 3) != " FS" ||
        !AllDigits(a.substr(5, 2)) || a.substr(7, 4) != " FT-" || !AllDigits(a.substr(11, 3))) {
        return SimReply::Refuse();
    }
    const int bank = Digits(a.substr(0, 2));
    const int stepIndex = Digits(a.substr(5, 2));
    if (bank >= kBanks || stepIndex > kRapixSteps || !LoadRange(rx, bank)) {
        return SimReply::Refuse();
    }
    SimRunState& run = rx.State().run;
    SimStatus& status = rx.State().status;
    run.rapixStepIndex = stepIndex;
    run.rapixThreshold = Digits(a.substr(11, 3));
    // RAPIX is timed from passStartMs and does not use the step clock. Earlier finds remain in
    // foundHz until the first pass ends.
    run.passStartMs = rx.NowMs();
    status.rapixBank = bank;
    status.Current().step = StepText(run.stepHz);
    status.operatingState = kRapix;
    TuneTo(status, run.lowerHz);
    return SimReply::Accept();
}

// "FM3": how many channels the last pass found, then the acknowledgement line.
SimReply FoundCount(SimReceiver& rx, const SimCommand& cmd)
{
    if (cmd.args != "3") {
        return SimReply::Refuse();
    }
    const int found = static_cast<int>(rx.State().run.foundHz.size());
    // The limit keeps the count two digits wide; 7 finds give "FM307".
    return SimReply::Bytes(Format("FM3%02d\r\n \r\n", std::min(found, 99)));
}

} // namespace

// Handlers see only what follows the letters: "MR0512" reaches Recall as "0512". The ticker
// belongs with them, since the handlers only start a run and Tick is what moves it.
void RegisterRunCommands(SimCommandTable& table)
{
    table.Add("LC", Leave);
    table.Add("LT", Lt);
    table.Add("MR", Recall);
    table.Add("MS", ScanBank);
    table.Add("SS", Search);
    table.Add("FL", ClearFound);
    table.Add("FF", StartRapix);
    table.Add("FM", FoundCount);
    table.AddTicker(Tick);
}
