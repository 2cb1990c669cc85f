// Tuning: frequency, step, mode, IF band and shift, dual band, the offset band and the next
// VFO, bank or RAPIX bank.
#include "receiver/TuningCommands.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

// Limits in code order: the offset may reach 5 MHz either way, the limit included, while a step
// must stay below 1000 kHz.
constexpr double kMaxOffsetMhz = 5.0;
constexpr double kMaxStepKhz = 1000.0;
// Lies outside the bank numbers, so it cannot be mistaken for bank 0.
constexpr int kNoBank = -1;

// IF index that SetMode falls back to for codes 0 to 8 when the band's IF no longer fits.
constexpr std::array<int, 9> kDefaultIfIndex{5, 8, 4, 6, 3, 3, 1, 4, 5};

// Digits with at most one ".": the only frequency and step texts that may reach the line.
bool IsPlainDecimal(const std::string& text)
{
    // The digit count refuses an empty text and a lone "."; "145." and ".5" pass. Signs, blanks
    // and exponents are refused.
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

// Guards the letter before it is built into a "VW" command.
bool IsVfoLetter(char letter)
{
    return letter >= 'A' && letter <= 'D';
}

double HfMhz(const RigState& state)
{
    return Mhz(state.hfBand.frequencyText);
}

// The frequency text of the edge between the HF band and the main band.
std::string BandEdgeText()
{
    return NumberText::Frequency(kMainBandLowerMhz);
}

// The index is not checked here, so callers must pass a valid position in the IF name table.
void StoreIfBand(RigState& state, const RigTables& tables, int index)
{
    BandSide& side = state.SelectedSide();
    side.ifIndex = index;
    side.ifText = tables.ifBandNames[static_cast<std::size_t>(index)];
}

// The text is the shift times ten, with its sign and at least four digits: 12 gives "+0120", -5
// gives "-0050". Multiplying as long long keeps a large int from overflowing.
void StoreIfShift(RigState& state, int shift)
{
    BandSide& side = state.SelectedSide();
    side.ifShift = shift;
    char text[32];
    std::snprintf(text, sizeof text, "%+05lld", static_cast<long long>(shift) * 10);
    side.ifShiftText = text;
}

// Searches upward from the bank after from and wraps round; from itself is not tested, so kNoBank
// means that no other bank is flagged. The double remainder also takes a negative from: -1 starts
// at bank 0.
int NextBankWith(int from, const std::array<int, kBankCount>& flags)
{
    for (int k = 1; k < kBankCount; ++k) {
        const int bank = ((from + k) % kBankCount + kBankCount) % kBankCount;
        if (flags[static_cast<std::size_t>(bank)] != 0) {
            return bank;
        }
    }
    return kNoBank;
}

} // namespace

TuningCommands::TuningCommands(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state), tables_(RigTables::Instance())
{
}

bool TuningCommands::Refuse()
{
    // A beep only while the user is at the controls.
    if (state_.link.interactive) {
        rig_.Host().Beep();
    }
    return false;
}

bool TuningCommands::SetFrequency(const std::string& text)
{
    // A text that is not a plain number never reaches the line: "\r" inside it would end the
    // command early and start another.
    if (!IsPlainDecimal(text)) {
        return Refuse();
    }
    // Only the VFO and memory states take a frequency directly; any other state is left for the
    // VFO first.
    if (state_.status.operatingState != STATE_VFO && state_.status.operatingState != STATE_MEMORY) {
        rig_.States().SetOperatingState(STATE_VFO);
    }
    const double mhz = Mhz(text);
    // In dual band each side keeps to its own range: the split frequency itself belongs to the
    // main side and is refused on the HF side.
    if (state_.status.dualBand) {
        if (!state_.status.mainSideSelected && mhz >= kMainBandLowerMhz) {
            return Refuse();
        }
        if (state_.status.mainSideSelected && mhz < kMainBandLowerMhz) {
            return Refuse();
        }
    }
    // The offset band goes with a main side at or above the split, so it is switched off before
    // the main side is tuned lower.
    if (state_.status.offsetBand && state_.status.mainSideSelected && mhz < kMainBandLowerMhz) {
        SetOffsetBand(false);
    }
    if (mhz < rig_.Model().lowerLimitMhz || mhz > rig_.Model().upperLimitMhz) {
        return Refuse();
    }
    if (!link_.SendCommand("RF" + text + "\r")) {
        return false;
    }
    rig_.PollStatus();
    rig_.BandScope().GetBounds();
    return true;
}

// The HF check here and the main check in StepDown need opposite sides selected, so a correcting
// step does not set off another correction while the side stays the same.
bool TuningCommands::StepUp()
{
    link_.SendUnchecked("ZK\r");
    state_.status.lastStepUp = true;
    if (IsOneOf(state_.status.operatingState,
                {STATE_VFO, STATE_MEMORY, STATE_SCAN, STATE_SSCAN, STATE_RAPIX_SCAN})) {
        // The check below reads the frequency after the step, so the poll must come first. The
        // step text is in kHz: with the split at 25 MHz, 24.995 MHz and a 10 kHz step give 25.005,
        // and the step is taken back.
        rig_.PollStatus();
        // The HF side never rests where one more step would cross into the main band.
        if (state_.status.dualBand && !state_.status.mainSideSelected &&
            HfMhz(state_) + NumberText::LeadingDecimal(state_.hfBand.stepText) / 1000.0 >
                kMainBandLowerMhz) {
            StepDown();
        }
        if (!IsOneOf(state_.status.operatingState, {STATE_SCAN, STATE_RAPIX_SCAN, STATE_RAPIX})) {
            rig_.BandScope().ShiftBandScope();
        }
    } else if (state_.status.operatingState == STATE_SEARCH) {
        state_.mainBand.busy = false;
    }
    if (state_.status.operatingState == STATE_MEMORY) {
        rig_.PollStatus();
    }
    return true;
}

// Mirror of StepUp, but STATE_RAPIX_SCAN is not among the polled states here, so the command goes
// out there without a poll.
bool TuningCommands::StepDown()
{
    link_.SendUnchecked("ZJ\r");
    state_.status.lastStepUp = false;
    if (IsOneOf(state_.status.operatingState, {STATE_VFO, STATE_MEMORY, STATE_SCAN, STATE_SSCAN})) {
        rig_.PollStatus();
        // The main side never rests below the band split.
        if (state_.status.dualBand && state_.status.mainSideSelected &&
            MainMhz(state_) < kMainBandLowerMhz) {
            StepUp();
        }
        rig_.BandScope().ShiftBandScope();
    } else if (state_.status.operatingState == STATE_SEARCH) {
        state_.mainBand.busy = false;
    }
    if (state_.status.operatingState == STATE_MEMORY) {
        rig_.PollStatus();
    }
    return true;
}

// The text is sent as it was given, so both its form and its value are checked first: "0" and
// "1000" are refused, "999.99" passes.
bool TuningCommands::SetStep(const std::string& text)
{
    if (!IsPlainDecimal(text)) {
        return Refuse();
    }
    const double khz = NumberText::LeadingDecimal(text);
    if (!(khz > 0.0 && khz < kMaxStepKhz)) {
        return Refuse();
    }
    if (!link_.SendCommand("ST" + text + "\r")) {
        return false;
    }
    rig_.PollStatus();
    link_.SendUnchecked("SH0\r");
    return true;
}

// Judges a mode for the receiver as it is tuned now, including the offset band; IsModeValid judges
// a stored or planned frequency and ignores the current state.
bool TuningCommands::IsModeAllowed(int code) const
{
    const ModeInfo* mode = ModeOf(tables_, code);
    if (!mode) {
        return false;
    }
    if (state_.status.offsetBand &&
        (mode->ifText == "100k" || mode->ifText == "200k" || mode->name == "FMST")) {
        return false;
    }
    if (GetActiveFrequency() < kMainBandLowerMhz &&
        IsOneOf(code, {0, 1, 7, 21, 22, 23, 24, 25, 33, 34})) {
        return false;
    }
    return true;
}

// Leaves codes 0 to 6, 8 and 21 to 35; below the split 0, 1, 21 to 25 and 33 go too. Code 34
// passes here at any frequency and is refused only by IsModeNameValid.
bool TuningCommands::IsModeValid(int code, double mhz) const
{
    if (code < 0 || code == 7 || (code >= 9 && code <= 20) || code > 35) {
        return false;
    }
    return !(mhz < kMainBandLowerMhz && IsOneOf(code, {0, 1, 21, 22, 23, 24, 25, 33}));
}

bool TuningCommands::IsModeNameValid(const std::string& name, double mhz) const
{
    // A name the table does not hold has an empty code text, which reads as 0 (FM): such a
    // channel passes above 25 MHz and takes the band plan's mode when it is written.
    const auto found = tables_.modeCodeTextByName.find(name);
    const int code =
        found == tables_.modeCodeTextByName.end() ? 0 : NumberText::LeadingInt(found->second);
    return code != 34 && IsModeValid(code, mhz);
}

bool TuningCommands::SetMode(int code)
{
    if (!IsModeAllowed(code)) {
        return Refuse();
    }
    link_.PurgeInput();
    link_.SendUnchecked(Format("MD%02d\r", code));
    // IsIfBandAllowed judges by the mode code in the state, so the poll must come before the check
    // of the IF band.
    rig_.PollStatus();
    const int ifIndex = state_.SelectedSide().ifIndex;
    // Only codes 0 to 8 have a fallback: code 3 takes IF index 6. Higher codes keep their IF band
    // even when the check fails. SetIfBand may still refuse, for instance in memory state, and its
    // result is not used; GetIfBand then reads what the receiver really has.
    if (!IsIfBandAllowed(ifIndex) && code >= 0 && code < static_cast<int>(kDefaultIfIndex.size())) {
        SetIfBand(kDefaultIfIndex[static_cast<std::size_t>(code)]);
    }
    GetIfBand();
    return true;
}

bool TuningCommands::SetAutoMode()
{
    link_.SendUnchecked("AU1\r");
    link_.Flush("AutoMode");
    // The mode and the IF band may both differ after the switch, so both are read again.
    rig_.PollStatus();
    GetIfBand();
    return true;
}

// Looks up the stored name, not the receiver. An unknown name gives 0, which is also a valid
// index.
int TuningCommands::GetIfBandIndex() const
{
    const std::string& text = state_.SelectedSide().ifText;
    const auto found = tables_.ifBandIndexByName.find(text);
    return found == tables_.ifBandIndexByName.end() ? 0 : found->second;
}

// Combines the mode, the active frequency and the offset band; SetMode and SetIfBand both rely on
// it. Below the split the mode family does not matter: codes 6, 32 and 33 take index 1 only, the
// others 3 to 6.
bool TuningCommands::IsIfBandAllowed(int index) const
{
    if (index < 0 || index >= kIfBandCount) {
        return false;
    }
    const int code = state_.ActiveSide().modeCode;
    const ModeInfo* mode = ModeOf(tables_, code);
    const std::string family = mode ? mode->family : std::string();
    if (GetActiveFrequency() < kMainBandLowerMhz) {
        if (IsOneOf(code, {6, 32, 33})) {
            return index == 1;
        }
        return index >= 3 && index <= 6;
    }
    const bool wide = index >= 7; // 100k and above: never with the offset band
    if (family == "CW") {
        return index <= 1;
    }
    if (family == "FM") {
        // Codes 1 and 23 need index 7 or above, which the offset band rules out, so with it on
        // they have no allowed IF band. Other FM modes then keep 2 to 6.
        const bool stereo = code == 1 || code == 23;
        if (stereo && !wide) {
            return false;
        }
        return index >= 2 && !(state_.status.offsetBand && wide);
    }
    if (family == "AM") {
        return index >= 2 && index <= 6;
    }
    if (IsOneOf(code, {4, 5, 7, 30, 31, 34})) {
        return index >= 3 && index <= 6;
    }
    // Modes without a rule above, and codes that the table does not hold, take any index except a
    // wide one with the offset band.
    return !(state_.status.offsetBand && wide);
}

bool TuningCommands::SetIfBand(int index)
{
    if (!IsIfBandAllowed(index)) {
        return Refuse();
    }
    // The IF band is set in the VFO and search states only; elsewhere the user is told why, and a
    // caller without a user just gets false.
    if (state_.status.operatingState != STATE_VFO && state_.status.operatingState != STATE_SEARCH) {
        if (state_.link.interactive) {
            rig_.Host().MessageBox("Please change VFO");
        }
        return false;
    }
    link_.PurgeInput();
    link_.SendUnchecked(Format("IF%02d\r", index));
    StoreIfBand(state_, tables_, index);
    rig_.PollStatus();
    return true;
}

// True means that "IF" was found in the reply, not that an index was stored: without a digit in
// its place the state keeps the old IF band.
bool TuningCommands::GetIfBand()
{
    link_.PurgeInput();
    link_.WriteCommand("IF\r");
    const std::string reply = link_.ReadReply(7);
    const std::string::size_type at = reply.find("IF");
    if (at == std::string::npos) {
        return false;
    }
    if (at + 3 < reply.size()) {
        // The index is taken from the second character after "IF": "IF05" gives 5.
        const char digit = reply[at + 3];
        if (digit >= '0' && digit <= '9') {
            StoreIfBand(state_, tables_, digit - '0');
        }
    }
    return true;
}

// FM modes have no IF shift here and give false without a beep. The command carries the plain
// value, "+012" for 12, while the stored text shows it times ten.
bool TuningCommands::SetIfShift(int shift)
{
    const ModeInfo* mode = ModeOf(tables_, state_.SelectedSide().modeCode);
    if (mode && mode->family == "FM") {
        return false;
    }
    if (!link_.SendCommand(Format("IS%+04d\r", shift))) {
        return false;
    }
    StoreIfShift(state_, shift);
    rig_.PollStatus();
    return true;
}

int TuningCommands::GetIfShift()
{
    link_.PurgeInput();
    // Goes in as the expected prefix and comes back holding the value that followed it. When the
    // query fails, nothing is stored and the last known shift is returned.
    std::string text = "IS";
    if (!link_.Query(text, 9, "IS\r")) {
        return state_.mainBand.ifShift;
    }
    const int shift = NumberText::LeadingInt(text);
    StoreIfShift(state_, shift);
    return shift;
}

void TuningCommands::SetDualBand(bool on)
{
    if (!state_.link.connected) {
        return;
    }
    if (on) {
        // Saved before anything is retuned, since this row is what leaving dual band puts back.
        state_.saved.dualBandRow = rig_.States().SaveVfoSettings();
        // Dual band needs the main side at or above the split. The flag remembers that the user's
        // frequency was moved, so that only then the saved row is restored on leaving.
        if (MainMhz(state_) < kMainBandLowerMhz) {
            SetFrequency(BandEdgeText());
            state_.status.dualBandRetuned = true;
        } else {
            state_.status.dualBandRetuned = false;
        }
        // Nothing counts as switched on until the receiver acknowledges, for instance "VWA1" for
        // VFO A.
        if (IsVfoLetter(state_.status.vfoLetter) &&
            link_.SendCommand(std::string("VW") + state_.status.vfoLetter + "1\r")) {
            SetOffsetFrequency(Mhz(state_.status.offsetFrequencyText));
            SetOffsetBand(state_.status.offsetBand);
            // Must be set before SelectDualBandSide, which returns at once without it.
            // SetOffsetBand above runs while it is still off, so its own call to select the main
            // side has no effect there.
            state_.status.dualBand = true;
            SelectDualBandSide(0);
            rig_.PollStatus();
            rig_.Gains().GetVoiceSquelch();
            rig_.Gains().GetVoiceSquelchLevel();
            rig_.Gains().GetVoiceSquelchDelay();
            // The HF side is selected by now, so its frequency has to go below the split; 24 MHz
            // passes the dual band check in SetFrequency.
            if (HfMhz(state_) > kMainBandLowerMhz) {
                SetFrequency("0024.000000");
            }
        }
    } else {
        // The main side is selected while dual band is still on, as the call does nothing
        // afterwards. If "VW@0" is not acknowledged, the dual band state and the retuned flag stay
        // as they are.
        SelectDualBandSide(1);
        if (link_.SendCommand("VW@0\r")) {
            state_.status.dualBand = false;
            if (state_.status.dualBandRetuned) {
                rig_.States().RestoreVfoSettings(state_.saved.dualBandRow);
            }
            state_.status.dualBandRetuned = false;
        }
    }
    rig_.BandScope().GetBounds();
}

// Lifts the main side to the split before the caller's switchOn runs. Unlike SetDualBand it saves
// no VFO row and leaves dualBandRetuned alone.
void TuningCommands::EnterDualBand(const std::function<void()>& switchOn)
{
    if (MainMhz(state_) < kMainBandLowerMhz) {
        SetFrequency(BandEdgeText());
    }
    switchOn();
    if (Mhz(state_.hfBand.frequencyText) > kMainBandLowerMhz) {
        SetFrequency(BandEdgeText());
    }
}

// Side 1 is the main side and any other value the HF side. With VFO B that sends "VWB0" or "VWB1",
// and the selection changes only when the command is acknowledged.
void TuningCommands::SelectDualBandSide(int side)
{
    if (!state_.link.connected || !state_.status.dualBand) {
        return;
    }
    const bool main = side == 1;
    if (IsVfoLetter(state_.status.vfoLetter) &&
        link_.SendCommand(std::string("VW") + state_.status.vfoLetter + (main ? "0\r" : "1\r"))) {
        state_.status.mainSideSelected = main;
    }
    rig_.PollStatus();
    rig_.Options().GetCwPitch();
}

// Returns 0 when done or not connected, 1 outside the VFO state, 3 for an IF band of 100k to 300k
// and 4 for FMST. A request to switch on with the main side below the split switches the offset
// band off and also returns 0.
int TuningCommands::SetOffsetBand(bool on)
{
    if (!state_.link.connected) {
        return 0;
    }
    if (on && MainMhz(state_) >= kMainBandLowerMhz) {
        if (state_.status.operatingState != STATE_VFO) {
            Refuse();
            return 1;
        }
        if (state_.mainBand.ifText == "100k" || state_.mainBand.ifText == "200k" ||
            state_.mainBand.ifText == "300k") {
            if (state_.link.interactive) {
                rig_.Host().MessageBox("IF band < 100k");
                rig_.Host().Beep();
            }
            return 3;
        }
        const ModeInfo* mode = ModeOf(tables_, state_.mainBand.modeCode);
        if (mode && mode->name == "FMST") {
            Refuse();
            return 4;
        }
        SelectDualBandSide(1);
        link_.SendUnchecked("WR1\r");
        state_.status.offsetBand = true;
        return 0;
    }
    link_.SendUnchecked("WR0\r");
    state_.status.offsetBand = false;
    return 0;
}

// Without a link the stored flag is the answer. A failed query gives false and leaves the stored
// flag unchanged.
bool TuningCommands::GetOffsetBand()
{
    if (!state_.link.connected) {
        return state_.status.offsetBand;
    }
    std::string text = "WR";
    if (!link_.Query(text, 6, "WR\r")) {
        return false;
    }
    state_.status.offsetBand = !text.empty() && text[0] == '1';
    return state_.status.offsetBand;
}

// The negated comparison refuses NaN as well as anything beyond 5 MHz either way. The text sent is
// also the text stored, which SetDualBand later parses and sends again.
bool TuningCommands::SetOffsetFrequency(double mhz)
{
    if (!state_.link.connected || MainMhz(state_) < kMainBandLowerMhz ||
        !(std::fabs(mhz) <= kMaxOffsetMhz)) {
        return Refuse();
    }
    const std::string text = NumberText::SignedFixed(mhz, 12, 6);
    link_.PurgeInput();
    link_.SendUnchecked("WF" + text + "\r");
    state_.status.offsetFrequencyText = text;
    return true;
}

// 0.0 can mean a real zero offset, no link or a reply without "WF"; in the last two cases the
// stored text stays untouched.
double TuningCommands::GetOffsetFrequency()
{
    if (!state_.link.connected) {
        return 0.0;
    }
    link_.WriteCommand("WF\r");
    const std::string reply = link_.ReadReply(17);
    const std::string::size_type at = reply.find("WF");
    if (at == std::string::npos) {
        return 0.0;
    }
    const double mhz = Mhz(Bytes(reply, at + 2, std::string::npos));
    state_.status.offsetFrequencyText = NumberText::SignedFixed(mhz, 12, 6);
    return mhz;
}

double TuningCommands::GetActiveFrequency() const
{
    return Mhz(state_.ActiveSide().frequencyText);
}

// What "next" means depends on the operating state: the next VFO, search bank, memory bank or scan
// bank, and the next RAPIX bank for any state that no earlier branch takes.
bool TuningCommands::SelectNext()
{
    if (state_.status.operatingState == STATE_VFO && state_.status.mainSideSelected) {
        // Dual band is left before the VFO changes, because its commands and the saved row belong
        // to the current VFO.
        if (state_.status.dualBand) {
            SetDualBand(false);
        }
        // The order is a ring, D leading back to A. A letter outside it sends no command, but the
        // values below are still read again.
        static constexpr std::array<std::pair<char, const char*>, 4> kNextVfo{
            {{'A', "VFB\r"}, {'B', "VFC\r"}, {'C', "VFD\r"}, {'D', "VFA\r"}}};
        for (const auto& [letter, command] : kNextVfo) {
            if (state_.status.vfoLetter == letter) {
                link_.SendUnchecked(command);
                break;
            }
        }
        rig_.PollStatus();
        rig_.BandScope().GetBounds();
        GetOffsetFrequency();
        GetOffsetBand();
        return true;
    }
    if (state_.status.operatingState == STATE_SEARCH) {
        // Runs through all banks and ends with the current one: from bank 38 it tries 39, 0, 1 and
        // so on up to 38. The result is true even when no bank started.
        for (int k = 1; k <= kBankCount; ++k) {
            try {
                if (rig_.States().StartSearchBank(
                        ((state_.status.searchBank + k) % kBankCount + kBankCount) % kBankCount)) {
                    break;
                }
            } catch (const RigError& error) {
                // A bank whose read fails is passed over, as in RAPIX; a lost link ends it all.
                if (error.code == RIGERR_LINK_LOST) {
                    throw;
                }
            }
        }
        return true;
    }
    if (state_.status.operatingState == STATE_MEMORY) {
        // memoryChannel is used as a bank number here. When no other bank holds channels, the
        // current bank is recalled again.
        int bank = NextBankWith(state_.status.memoryChannel, state_.banks.channelCount);
        if (bank == kNoBank) {
            bank = (state_.status.memoryChannel % kBankCount + kBankCount) % kBankCount;
        }
        rig_.States().RecallMemoryBank(bank);
        // The recall did not land on the wanted bank, so "MR0000" is sent instead, after going
        // back to the memory state if the recall left it.
        if (state_.status.memoryChannel != bank) {
            if (state_.status.operatingState != STATE_MEMORY) {
                rig_.States().SetOperatingState(STATE_MEMORY);
            }
            link_.SendUnchecked("MR0000\r");
            rig_.PollStatus();
        }
        rig_.PollStatus();
        return true;
    }
    if (state_.status.operatingState == STATE_SCAN || state_.status.operatingState == STATE_SSCAN) {
        const int bank = NextBankWith(state_.status.memoryChannel, state_.banks.scanEnabled);
        if (bank == kNoBank) {
            // No flagged bank: nothing to select (there is no bank 40).
            rig_.PollStatus();
            return false;
        }
        rig_.States().SelectScanBank(bank);
        rig_.PollStatus();
        return true;
    }
    if (state_.status.operatingState != STATE_RAPIX) {
        state_.status.operatingState = STATE_RAPIX_SCAN;
    }
    // Brings a stored bank outside the range, even a negative one, back into it before counting
    // on.
    const int from = (state_.rapix.bank % kBankCount + kBankCount) % kBankCount;
    for (int k = 1; k <= kBankCount; ++k) {
        const int bank = (from + k) % kBankCount;
        std::vector<std::string> fields;
        try {
            fields = rig_.ReadBack().ReadSearchBank(bank);
        } catch (const RigError& error) {
            if (error.code == RIGERR_LINK_LOST) {
                throw;
            }
            continue; // a bank whose reply lacks a field is passed over
        }
        // ReadSearchBank gives no fields for a refused or empty bank, so such banks are skipped
        // just like unreadable ones.
        if (fields.empty()) {
            continue;
        }
        state_.rapix.bank = bank;
        // Field 3 is the "ST" step, after the bank number and the two limits. Bank and step are
        // stored before the state changes to RAPIX.
        state_.rapix.stepKhz = fields.size() > 3 ? NumberText::LeadingDecimal(fields[3]) : 0.0;
        rig_.States().SetOperatingState(STATE_RAPIX);
        return true;
    }
    return false;
}
