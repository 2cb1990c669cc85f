// The receiver's setting commands: tuning, gains and squelch, options, spectrum span, antenna,
// attenuator and service. The commands that differ only in data go through SettingCommand.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <utility>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"
#include "receiver/SettingCommand.h"

using namespace rigcore;

namespace {

// Above this main frequency only antennas 0 and 1 pass, both in SetAntenna and in IsAntennaValid;
// exactly 3150 still counts as below.
constexpr double kWideAntennaLimitMhz = 3150.0;
constexpr double kMaxOffsetMhz = 5.0;
// An exclusive bound: SetStep takes 999.9 but refuses 1000.
constexpr double kMaxStepKhz = 1000.0;
// Must stay outside 0 to kBankCount - 1, because NextBankWith returns it in the same int as a real
// bank.
constexpr int kNoBank = -1;

// IF index that SetMode falls back to for codes 0 to 8 when the band's IF no longer fits.
constexpr std::array<int, 9> kDefaultIfIndex{5, 8, 4, 6, 3, 3, 1, 4, 5};

// The result points into the rig's own modeTable, so it is borrowed and must not outlive the rig.
// A code outside the table gives null, and each caller has to test for that before it looks at the
// name, family or IF text.
const ModeInfo* ModeOf(const RigCore& rig, int code)
{
    if (code < 0 || code >= kModeTableSize) {
        return nullptr;
    }
    return &rig.modeTable[static_cast<std::size_t>(code)];
}

bool IsOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// Digits with at most one ".": the only frequency and step texts that may reach the line.
bool IsPlainDecimal(const std::string& text)
{
    // At least one digit is required, so "." fails while "5." and ".5" pass. A sign, a blank, an
    // exponent or a second point ("1.2.3") makes the text fail as well.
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

// The letter is spliced into the "VW" command, so any other value of vfoLetter keeps that command
// off the line.
bool IsVfoLetter(char letter)
{
    return letter >= 'A' && letter <= 'D';
}

// The text of `reply` from `from` on, at most `count` bytes; empty past the end.
std::string Bytes(const std::string& reply, std::size_t from, std::size_t count)
{
    // substr throws when the start lies past the end. The test turns a reply that was cut short
    // into an empty text, so the parsers below need no length check of their own.
    return from < reply.size() ? reply.substr(from, count) : std::string();
}

std::string TrimLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

std::string IntText(const char* format, int value)
{
    // snprintf cuts at the buffer's size instead of running over it; the formats used here carry
    // one int and a few letters, far below 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Brings the line into the state a settings row asks for before its command goes out. The label is
// handed to Flush alone, so it has no effect for the other two kinds of preparation.
void Prepare(RigCore& rig, LinePrep prep, const char* label)
{
    switch (prep) {
    case LinePrep::None:
        break;
    case LinePrep::Purge:
        rig.PurgeInput();
        break;
    case LinePrep::FlushPing:
        if (!rig.Flush(label)) {
            rig.Ping();
        }
        break;
    }
}

// For commands whose answer is not judged. The three bytes are still read, because an
// acknowledgement left on the line would be taken for the start of the next command's reply.
void WriteRead3(RigCore& rig, const std::string& command)
{
    rig.WriteCommand(command);
    rig.ReadReply(3);
}

// Judges a command by the first three bytes of its answer: a "?" among them is a refusal, other
// bytes mean it was taken. Silence has no meaning of its own, so the caller chooses one through
// `empty`.
bool SendRefusable(RigCore& rig, const std::string& command, EmptyReply empty, const char* label)
{
    rig.WriteCommand(command);
    std::string reply = rig.ReadReply(3);
    if (reply.empty()) {
        switch (empty) {
        case EmptyReply::Accepted:
            return true;
        case EmptyReply::Failed:
            return false;
        case EmptyReply::ResendOnce:
            // The first copy may have arrived with only its answer lost, so the receiver can see
            // the command twice. This policy therefore suits commands that set a value, not ones
            // that step it. A second silence counts as failure.
            if (!rig.Flush(label)) {
                rig.Ping();
            }
            rig.WriteCommand(command);
            reply = rig.ReadReply(3);
            if (reply.empty()) {
                return false;
            }
            break;
        }
    }
    return reply.find('?') == std::string::npos;
}

// Sends an accepted value in the row's style; true when it counts as taken.
bool SendSetting(RigCore& rig, const SettingCommand& row, int value)
{
    // The row decides three things: how the line is prepared, how the command text is built and
    // how the answer is judged. The range is not checked here; ApplySetting does that first, and
    // SetCtcss maps its codes itself before it calls.
    const std::string command = row.Command(value);
    Prepare(rig, row.sendPrep, row.flushLabel);
    switch (row.sendStyle) {
    case SendStyle::Acknowledged:
        return rig.SendCommand(command);
    case SendStyle::Unchecked:
        WriteRead3(rig, command);
        return true;
    case SendStyle::Refusable:
        return SendRefusable(rig, command, row.emptyReply, row.flushLabel);
    }
    // Reached only by a style outside the three cases; it counts as not taken.
    return false;
}

// Range check, send, keep: the whole of most setters.
bool ApplySetting(RigCore& rig, Setting setting, int value)
{
    // The order matters: a value out of range never reaches the line, and the field changes only
    // after the value counts as taken, so a refusal leaves the last known value in place.
    const SettingCommand& row = SettingCommand::Of(setting);
    if (!row.Accepts(value) || !SendSetting(rig, row, value)) {
        return false;
    }
    // `field` is a pointer to a member of RigCore and may be null; such a row is sent, but keeping
    // the value is then up to the caller.
    if (row.field) {
        rig.*row.field = value;
    }
    return true;
}

// The reply text after the key, or nothing when the key did not come.
std::optional<std::string> ReadSettingText(RigCore& rig, const SettingCommand& row,
                                           const std::string& key, const char* label = "")
{
    // With ReadStyle::Query the key goes in through `text` and the same string comes back holding
    // what followed it. The other style reads raw bytes and cuts the key off here, so both give
    // callers the same kind of text.
    Prepare(rig, row.readPrep, label);
    if (row.readStyle == ReadStyle::Query) {
        std::string text = key;
        if (!rig.Query(text, row.replyLength, key + "\r")) {
            return std::nullopt;
        }
        return text;
    }
    rig.WriteCommand(key + "\r");
    const std::string reply = rig.ReadReply(row.replyLength);
    // The key may stand behind stray bytes: with key "AB" and reply "xxAB12" it is found at 2, and
    // the text from 4 on, "12", is returned.
    const std::string::size_type at = reply.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return reply.substr(at + key.size());
}

// Reads the value back and keeps it in the row's field when it came.
std::optional<int> FetchSetting(RigCore& rig, Setting setting, const char* label = "")
{
    // The number is stored without a range check, so a value that serves as an index needs its own
    // test, as in GetArea. An empty result means the key did not come, and the field then keeps
    // its old value.
    const SettingCommand& row = SettingCommand::Of(setting);
    const std::optional<std::string> text = ReadSettingText(rig, row, row.letters, label);
    if (!text) {
        return std::nullopt;
    }
    const int value = NumberText::LeadingInt(*text);
    if (row.field) {
        rig.*row.field = value;
    }
    return value;
}

} // namespace

// =============================================================================================
// Tuning
// =============================================================================================

namespace {

// A refused tuning argument: a beep only while the user is at the controls.
bool RefuseTuning(RigCore& rig)
{
    if (rig.interactive) {
        rig.Host().Beep();
    }
    // The constant result lets a setter refuse in a single return statement. SetOffsetBand ignores
    // it and returns its own codes.
    return false;
}

// Parsed from the stored text at each call, so that text is the one source of the main frequency.
// It gives the main side's value even while the HF side is selected; GetActiveFrequency follows
// the active side instead.
double TunedMainMhz(const RigCore& rig)
{
    return NumberText::LeadingDecimal(rig.mainFrequencyText);
}

double HfMhz(const RigCore& rig)
{
    return NumberText::LeadingDecimal(rig.hfFrequencyText);
}

// The index is not checked here, so callers must bring one that lies within ifBandNames. Number
// and name have to change together: SetMode looks at ifIndex, while GetIfBandIndex works from
// ifText.
void StoreIfBand(RigCore& rig, int index)
{
    BandSide& side = rig.SelectedSide();
    side.ifIndex = index;
    side.ifText = rig.ifBandNames[static_cast<std::size_t>(index)];
}

void StoreIfShift(RigCore& rig, int shift)
{
    BandSide& side = rig.SelectedSide();
    side.ifShift = shift;
    char text[32];
    // The text shows ten times the stored shift, with a sign and at least four digits: 12 becomes
    // "+0120" and -5 becomes "-0050". The value is widened first so that the multiplication cannot
    // overflow an int.
    std::snprintf(text, sizeof text, "%+05lld", static_cast<long long>(shift) * 10);
    side.ifShiftText = text;
}

int SelectedModeCode(const RigCore& rig)
{
    return rig.ActiveSide().modeCode;
}

// Searches upward from the bank after `from`, wraps at the end and returns the first bank with a
// nonzero flag. The loop stops one short of a full circle, so `from` itself is never tested and a
// lone flag there yields kNoBank.
int NextBankWith(int from, const std::array<int, kBankCount>& flags)
{
    for (int k = 1; k < kBankCount; ++k) {
        // The second modulo lifts a negative remainder into range. With 40 banks, from 38 the
        // search tries 39, then 0; from -5 the first try is (-4 + 40) % 40 = 36.
        const int bank = ((from + k) % kBankCount + kBankCount) % kBankCount;
        if (flags[static_cast<std::size_t>(bank)] != 0) {
            return bank;
        }
    }
    return kNoBank;
}

} // namespace

// Works through its checks from the text to the band to the model's limits, and sends only what
// passes them all. The checks use the parsed number, but the text itself goes on the line, so the
// caller's digits and leading zeros are kept.
bool RigCore::SetFrequency(const std::string& text)
{
    // A text that is not a plain number never reaches the line: "\r" inside it would end the
    // command early and start another.
    if (!IsPlainDecimal(text)) {
        return RefuseTuning(*this);
    }
    if (operatingState != STATE_VFO && operatingState != STATE_MEMORY) {
        SetOperatingState(STATE_VFO);
    }
    const double mhz = NumberText::LeadingDecimal(text);
    // In dual band each side keeps to its own part of the range: the HF side takes only
    // frequencies below the split, the main side the split itself and everything above.
    // SetDualBand relies on this order when it retunes.
    if (dualBand) {
        if (!mainSideSelected && mhz >= kMainBandLowerMhz) {
            return RefuseTuning(*this);
        }
        if (mainSideSelected && mhz < kMainBandLowerMhz) {
            return RefuseTuning(*this);
        }
    }
    // In dual band this case has already been refused above, so it arises only in single-band use.
    // The offset band needs a main frequency at or above the split and is switched off before the
    // receiver tunes below it.
    if (offsetBand && mainSideSelected && mhz < kMainBandLowerMhz) {
        SetOffsetBand(false);
    }
    if (mhz < Model().lowerLimitMhz || mhz > Model().upperLimitMhz) {
        return RefuseTuning(*this);
    }
    // The spectrum edges are read again only after an accepted command; a refused one leaves the
    // stored ones as they were.
    if (!SendCommand("RF" + text + "\r")) {
        return false;
    }
    PollStatus();
    GetFftBounds();
    return true;
}

// Steps once, then corrects the step if it brought the HF side too near the split. The correction
// here needs the HF side and the one in StepDown needs the main side, so the two cannot set each
// other off in turn.
bool RigCore::StepUp()
{
    WriteRead3(*this, "ZK\r");
    lastStepUp = true;
    if (IsOneOf(operatingState,
                {STATE_VFO, STATE_MEMORY, STATE_SCAN, STATE_SSCAN, STATE_RAPIX_SCAN})) {
        PollStatus();
        // The HF side never rests where one more step would cross into the main band.
        if (dualBand && !mainSideSelected &&
            HfMhz(*this) + NumberText::LeadingDecimal(stepTextHf) / 1000.0 > kMainBandLowerMhz) {
            StepDown();
        }
        if (!IsOneOf(operatingState, {STATE_SCAN, STATE_RAPIX_SCAN, STATE_RAPIX})) {
            ShiftSpectrum();
        }
    } else if (operatingState == STATE_SEARCH) {
        busyMain = false;
    }
    if (operatingState == STATE_MEMORY) {
        PollStatus();
    }
    return true;
}

// Mirror of StepUp. When a step is taken back, the nested call writes lastStepUp too, so the flag
// ends up showing the direction of the correcting step.
bool RigCore::StepDown()
{
    WriteRead3(*this, "ZJ\r");
    lastStepUp = false;
    if (IsOneOf(operatingState, {STATE_VFO, STATE_MEMORY, STATE_SCAN, STATE_SSCAN})) {
        PollStatus();
        // The main side never rests below the band split.
        if (dualBand && mainSideSelected && TunedMainMhz(*this) < kMainBandLowerMhz) {
            StepUp();
        }
        ShiftSpectrum();
    } else if (operatingState == STATE_SEARCH) {
        busyMain = false;
    }
    if (operatingState == STATE_MEMORY) {
        PollStatus();
    }
    return true;
}

bool RigCore::SetStep(const std::string& text)
{
    if (!IsPlainDecimal(text)) {
        return RefuseTuning(*this);
    }
    const double khz = NumberText::LeadingDecimal(text);
    // Written as a negated range so that a value which compares false with everything, such as
    // NaN, is refused too. Zero is refused as well: "0" is plain decimal text, but no step.
    if (!(khz > 0.0 && khz < kMaxStepKhz)) {
        return RefuseTuning(*this);
    }
    if (!SendCommand("ST" + text + "\r")) {
        return false;
    }
    PollStatus();
    WriteRead3(*this, "SH0\r");
    return true;
}

// Asks whether a mode may be chosen now, from the active frequency and the offset band.
// IsModeValid answers the same question for any given frequency and ignores the current state.
bool RigCore::IsModeAllowed(int code) const
{
    const ModeInfo* mode = ModeOf(*this, code);
    if (!mode) {
        return false;
    }
    if (offsetBand && (mode->ifText == "100k" || mode->ifText == "200k" || mode->name == "FMST")) {
        return false;
    }
    // Below the split these codes are refused. The list holds 7 and 34 beside those in
    // IsModeValid, because there 7 is refused at every frequency and 34 is left to
    // IsModeNameValid.
    if (GetActiveFrequency() < kMainBandLowerMhz &&
        IsOneOf(code, {0, 1, 7, 21, 22, 23, 24, 25, 33, 34})) {
        return false;
    }
    return true;
}

bool RigCore::IsModeValid(int code, double mhz) const
{
    // What remains after this test is 0 to 6, 8 and 21 to 35.
    if (code < 0 || code == 7 || (code >= 9 && code <= 20) || code > 35) {
        return false;
    }
    return !(mhz < kMainBandLowerMhz && IsOneOf(code, {0, 1, 21, 22, 23, 24, 25, 33}));
}

bool RigCore::IsModeNameValid(const std::string& name, double mhz) const
{
    // A name the table does not hold has an empty code text, which reads as 0 (FM): such a
    // channel passes above 25 MHz and takes the band plan's mode when it is written.
    const auto found = modeCodeTextByName.find(name);
    const int code = found == modeCodeTextByName.end() ? 0 : NumberText::LeadingInt(found->second);
    return code != 34 && IsModeValid(code, mhz);
}

// Sends the mode first and looks at the IF afterwards, because IsIfBandAllowed depends on the
// mode. For instance, code 3 goes out as "MD03".
bool RigCore::SetMode(int code)
{
    if (!IsModeAllowed(code)) {
        return RefuseTuning(*this);
    }
    PurgeInput();
    WriteRead3(*this, IntText("MD%02d\r", code));
    PollStatus();
    const int ifIndex = SelectedSide().ifIndex;
    // Only codes 0 to 8 have a fallback: code 2, for example, asks for index 4. SetIfBand makes
    // its own checks of state and range, so the fallback is sent only if it passes them. Higher
    // codes keep the IF they have.
    if (!IsIfBandAllowed(ifIndex) && code >= 0 && code < static_cast<int>(kDefaultIfIndex.size())) {
        SetIfBand(kDefaultIfIndex[static_cast<std::size_t>(code)]);
    }
    GetIfBand();
    return true;
}

bool RigCore::SetAutoMode()
{
    WriteRead3(*this, "AU1\r");
    Flush("AutoMode");
    PollStatus();
    GetIfBand();
    return true;
}

// Derived from the stored name, not from ifIndex. A name the map does not hold gives 0, so 0 can
// mean either the first index or an unknown name.
int RigCore::GetIfBandIndex() const
{
    const std::string& text = SelectedSide().ifText;
    const auto found = ifBandIndexByName.find(text);
    return found == ifBandIndexByName.end() ? 0 : found->second;
}

// Decides from frequency, mode and offset band. Below the split codes 6, 32 and 33 take only index
// 1, all others 3 to 6. Above it the mode's family decides, and a code outside the table has an
// empty family and falls through to the last tests.
bool RigCore::IsIfBandAllowed(int index) const
{
    if (index < 0 || index >= kIfBandCount) {
        return false;
    }
    const int code = SelectedModeCode(*this);
    const ModeInfo* mode = ModeOf(*this, code);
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
        // Codes 1 and 23 need index 7 or more, which the offset band forbids. With both in force
        // no index passes: 5 fails the first test and 8 the second.
        const bool stereo = code == 1 || code == 23;
        if (stereo && !wide) {
            return false;
        }
        return index >= 2 && !(offsetBand && wide);
    }
    if (family == "AM") {
        return index >= 2 && index <= 6;
    }
    if (IsOneOf(code, {4, 5, 7, 30, 31, 34})) {
        return index >= 3 && index <= 6;
    }
    return !(offsetBand && wide);
}

bool RigCore::SetIfBand(int index)
{
    if (!IsIfBandAllowed(index)) {
        return RefuseTuning(*this);
    }
    // The IF can be changed only in the VFO and search states. Without a user at the controls the
    // refusal is silent, and the false result is the only sign.
    if (operatingState != STATE_VFO && operatingState != STATE_SEARCH) {
        if (interactive) {
            Host().MessageBox("Please change VFO");
        }
        return false;
    }
    PurgeInput();
    WriteRead3(*this, IntText("IF%02d\r", index));
    // Stored whatever the receiver answered, since WriteRead3 does not judge the reply. GetIfBand
    // is the call that finds out what is really set.
    StoreIfBand(*this, index);
    PollStatus();
    return true;
}

bool RigCore::GetIfBand()
{
    PurgeInput();
    WriteCommand("IF\r");
    const std::string reply = ReadReply(7);
    const std::string::size_type at = reply.find("IF");
    if (at == std::string::npos) {
        return false;
    }
    // The units digit sits three bytes after the start of the key: in " IF05" the key is at 1 and
    // the "5" at 4. True only says that the key came; without a digit there, the stored band stays
    // as it was.
    if (at + 3 < reply.size()) {
        const char digit = reply[at + 3];
        if (digit >= '0' && digit <= '9') {
            StoreIfBand(*this, digit - '0');
        }
    }
    return true;
}

// FM modes have no IF shift here and are refused without a beep. The sign is always sent and the
// number padded to three digits: 12 goes out as "IS+012", -5 as "IS-005".
bool RigCore::SetIfShift(int shift)
{
    const ModeInfo* mode = ModeOf(*this, SelectedSide().modeCode);
    if (mode && mode->family == "FM") {
        return false;
    }
    if (!SendCommand(IntText("IS%+04d\r", shift))) {
        return false;
    }
    StoreIfShift(*this, shift);
    PollStatus();
    return true;
}

int RigCore::GetIfShift()
{
    PurgeInput();
    std::string text = "IS";
    if (!Query(text, 9, "IS\r")) {
        return ifShiftMain;
    }
    const int shift = NumberText::LeadingInt(text);
    StoreIfShift(*this, shift);
    return shift;
}

// Switching on saves the VFO settings, lifts the main side to the split if needed and then moves
// to the HF side. Switching off returns to the main side and undoes the lift. The spectrum edges
// are read again in both directions, even after a refusal.
void RigCore::SetDualBand(bool on)
{
    if (!connected) {
        return;
    }
    const WatchedOperation watch(*this);
    if (on) {
        // Must come before the retune below, or the saved row would hold the replacement frequency
        // instead of the user's.
        dualBandSavedRow = SaveVfoSettings();
        if (TunedMainMhz(*this) < kMainBandLowerMhz) {
            // dualBand is not yet set for this switch, so SetFrequency does not apply the per-side
            // limits to this value.
            SetFrequency("0025.000000");
            dualBandRetuned = true;
        } else {
            dualBandRetuned = false;
        }
        if (IsVfoLetter(vfoLetter) && SendCommand(std::string("VW") + vfoLetter + "1\r")) {
            SetOffsetFrequency(NumberText::LeadingDecimal(offsetFrequencyText));
            SetOffsetBand(offsetBand);
            // Set before SelectDualBandSide, which returns at once while dualBand is false.
            dualBand = true;
            SelectDualBandSide(0);
            PollStatus();
            GetVoiceSquelch();
            GetVoiceSquelchLevel();
            GetVoiceSquelchDelay();
            if (HfMhz(*this) > kMainBandLowerMhz) {
                // By now dual band is on, so SetFrequency holds the HF side to values below the
                // split; 24 passes where 25 would be refused.
                SetFrequency("0024.000000");
            }
        }
    } else {
        // Has to run while dualBand is still true, for the same reason as on the way in.
        SelectDualBandSide(1);
        if (SendCommand("VW@0\r")) {
            dualBand = false;
            if (dualBandRetuned) {
                RestoreVfoSettings(dualBandSavedRow);
            }
            dualBandRetuned = false;
        }
    }
    GetFftBounds();
}

// Side 1 is the main side; any other number means the HF side. mainSideSelected follows only an
// accepted command, while the CW pitch is read again in either case.
void RigCore::SelectDualBandSide(int side)
{
    if (!connected || !dualBand) {
        return;
    }
    const WatchedOperation watch(*this);
    const bool main = side == 1;
    if (IsVfoLetter(vfoLetter) &&
        SendCommand(std::string("VW") + vfoLetter + (main ? "0\r" : "1\r"))) {
        mainSideSelected = main;
    }
    PollStatus();
    GetCwPitch();
}

// Returns 0 when the switch was made or there is no connection, 1 outside the VFO state, 3 when
// the main IF is 100k, 200k or 300k, and 4 in mode FMST. A request to switch on below the split
// ends in the switch-off branch and also returns 0.
int RigCore::SetOffsetBand(bool on)
{
    if (!connected) {
        return 0;
    }
    if (on && TunedMainMhz(*this) >= kMainBandLowerMhz) {
        if (operatingState != STATE_VFO) {
            RefuseTuning(*this);
            return 1;
        }
        if (ifTextMain == "100k" || ifTextMain == "200k" || ifTextMain == "300k") {
            if (interactive) {
                Host().MessageBox("IF band < 100k");
                Host().Beep();
            }
            return 3;
        }
        const ModeInfo* mode = ModeOf(*this, modeCodeMain);
        if (mode && mode->name == "FMST") {
            RefuseTuning(*this);
            return 4;
        }
        // Does nothing outside dual band; in dual band it makes sure the main side is selected
        // before the offset band comes on.
        SelectDualBandSide(1);
        WriteRead3(*this, "WR1\r");
        offsetBand = true;
        return 0;
    }
    WriteRead3(*this, "WR0\r");
    offsetBand = false;
    return 0;
}

// Three results look alike to the caller: false can mean off, or a query that failed. After a
// failed query the stored flag is left alone, so offsetBand then still holds the last known state.
bool RigCore::GetOffsetBand()
{
    if (!connected) {
        return offsetBand;
    }
    std::string text = "WR";
    if (!Query(text, 6, "WR\r")) {
        return false;
    }
    offsetBand = !text.empty() && text[0] == '1';
    return offsetBand;
}

bool RigCore::SetOffsetFrequency(double mhz)
{
    // The limit is tested as a negated "<=", so a NaN, for which every comparison is false, is
    // refused too.
    if (!connected || TunedMainMhz(*this) < kMainBandLowerMhz ||
        !(std::fabs(mhz) <= kMaxOffsetMhz)) {
        return RefuseTuning(*this);
    }
    const std::string text = NumberText::SignedFixed(mhz, 12, 6);
    PurgeInput();
    WriteRead3(*this, "WF" + text + "\r");
    offsetFrequencyText = text;
    return true;
}

// Returns 0.0 both for a zero offset and when nothing could be read; only in the second case does
// offsetFrequencyText keep its old value. A value that was read is written back in the same format
// SetOffsetFrequency uses.
double RigCore::GetOffsetFrequency()
{
    if (!connected) {
        return 0.0;
    }
    WriteCommand("WF\r");
    const std::string reply = ReadReply(17);
    const std::string::size_type at = reply.find("WF");
    if (at == std::string::npos) {
        return 0.0;
    }
    const double mhz = NumberText::LeadingDecimal(Bytes(reply, at + 2, std::string::npos));
    offsetFrequencyText = NumberText::SignedFixed(mhz, 12, 6);
    return mhz;
}

double RigCore::GetActiveFrequency() const
{
    return NumberText::LeadingDecimal(ActiveSide().frequencyText);
}

// Moves on to the next VFO, search bank, memory bank, scan bank or RAPIX bank, depending on the
// operating state. Each branch returns for itself, and whatever no branch catches ends in the
// RAPIX search at the bottom.
bool RigCore::SelectNext()
{
    const WatchedOperation watch(*this);
    if (operatingState == STATE_VFO && mainSideSelected) {
        if (dualBand) {
            SetDualBand(false);
        }
        static constexpr std::array<std::pair<char, const char*>, 4> kNextVfo{
            {{'A', "VFB\r"}, {'B', "VFC\r"}, {'C', "VFD\r"}, {'D', "VFA\r"}}};
        // Dual band has been switched off by now. A letter outside A to D matches no entry, so
        // nothing is sent, but the state is still read again.
        for (const auto& [letter, command] : kNextVfo) {
            if (vfoLetter == letter) {
                WriteRead3(*this, command);
                break;
            }
        }
        PollStatus();
        GetFftBounds();
        GetOffsetFrequency();
        GetOffsetBand();
        return true;
    }
    if (operatingState == STATE_SEARCH) {
        // Counts up to and including kBankCount, so the last try is the current bank itself. True
        // is returned even when no bank would start.
        for (int k = 1; k <= kBankCount; ++k) {
            try {
                if (StartSearchBank(((searchBank + k) % kBankCount + kBankCount) % kBankCount)) {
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
    if (operatingState == STATE_MEMORY) {
        int bank = NextBankWith(memoryChannel, bankChannelCount);
        // With no other bank holding channels the current number is used again, folded into the
        // valid range, so RecallMemoryBank never gets a number outside it.
        if (bank == kNoBank) {
            bank = (memoryChannel % kBankCount + kBankCount) % kBankCount;
        }
        RecallMemoryBank(bank);
        if (memoryChannel != bank) {
            if (operatingState != STATE_MEMORY) {
                SetOperatingState(STATE_MEMORY);
            }
            WriteRead3(*this, "MR0000\r");
            PollStatus();
        }
        PollStatus();
        return true;
    }
    if (operatingState == STATE_SCAN || operatingState == STATE_SSCAN) {
        const int bank = NextBankWith(memoryChannel, scanBankEnabled);
        if (bank == kNoBank) {
            // No flagged bank: nothing to select (there is no bank 40).
            PollStatus();
            return false;
        }
        SelectScanBank(bank);
        PollStatus();
        return true;
    }
    // The state is already changed when the banks are tried, and it stays RAPIX_SCAN if none of
    // them yields any fields and the result is false.
    if (operatingState != STATE_RAPIX) {
        operatingState = STATE_RAPIX_SCAN;
    }
    // Folding the start once is enough: from here on only positive numbers are added, so a single
    // modulo suffices inside the loop.
    const int from = (rapixBank % kBankCount + kBankCount) % kBankCount;
    for (int k = 1; k <= kBankCount; ++k) {
        const int bank = (from + k) % kBankCount;
        std::vector<std::string> fields;
        try {
            fields = ReadSearchBank(bank);
        } catch (const RigError& error) {
            if (error.code == RIGERR_LINK_LOST) {
                throw;
            }
            continue; // a bank whose reply lacks a field is passed over
        }
        if (fields.empty()) {
            continue;
        }
        rapixBank = bank;
        // The step is the fourth field; a shorter list gives 0. Bank and step are stored ahead of
        // the state change, so that whatever SetOperatingState does runs with the new values.
        rapixStepKhz = fields.size() > 3 ? NumberText::LeadingDecimal(fields[3]) : 0.0;
        SetOperatingState(STATE_RAPIX);
        return true;
    }
    return false;
}

// =============================================================================================
// Gains and squelch
// =============================================================================================

bool RigCore::SquelchBandIsMain() const
{
    // Both conditions are needed: a main side tuned below the split counts as the HF band. The
    // squelch level, its threshold and the attenuator are filed by this rule.
    return mainSideSelected && TunedMainMhz(*this) >= kMainBandLowerMhz;
}

int RigCore::GetCurrentSquelch() const
{
    return Side(SquelchBandIsMain()).squelch;
}

bool RigCore::SetAfGain(int gain)
{
    return ApplySetting(*this, Setting::AfGain, gain);
}

bool RigCore::SetRfGain(unsigned gain)
{
    // The bound is tested while the value is still unsigned. A huge number such as 4294967295
    // would otherwise turn into -1 in the cast.
    return gain <= static_cast<unsigned>(SettingCommand::Of(Setting::RfGain).high) &&
           ApplySetting(*this, Setting::RfGain, static_cast<int>(gain));
}

namespace {

constexpr int kSquelchMax = 255;

// Keeps the level for the squelch band, then sends both bands' levels; the level poll that
// follows shows what the receiver took.
void SendSquelchLevels(RigCore& rig, int level)
{
    // The level has to be stored first, because the command is built from both stored fields: main
    // 12 and HF 100 give "HQ012 100". The band that was not changed is sent again with its old
    // value.
    rig.Side(rig.SquelchBandIsMain()).squelch = level;
    char command[32];
    std::snprintf(command, sizeof command, "HQ%03d %03d\r", rig.squelchMain, rig.squelchHf);
    rig.SendCommand(command);
    rig.PollLevel();
}

} // namespace

bool RigCore::SetSquelch(unsigned level)
{
    if (level > static_cast<unsigned>(kSquelchMax)) {
        return false;
    }
    SendSquelchLevels(*this, static_cast<int>(level));
    return true;
}

bool RigCore::AdjustSquelch(int delta)
{
    // Widened so that a very large delta cannot overflow before the range test. A result out of
    // range is refused, not clamped: 250 plus 10 changes nothing.
    const long long level = static_cast<long long>(GetCurrentSquelch()) + delta;
    if (level < 0 || level > kSquelchMax) {
        return false;
    }
    SendSquelchLevels(*this, static_cast<int>(level));
    return true;
}

bool RigCore::SquelchUp()
{
    return SetSquelch(static_cast<unsigned>(static_cast<long long>(GetCurrentSquelch()) + 1));
}

bool RigCore::SquelchDown()
{
    // At level 0 the sum is -1, which becomes the largest unsigned number, so the upper limit in
    // SetSquelch refuses it. In the same way SquelchUp is stopped at 255 by the value 256.
    return SetSquelch(static_cast<unsigned>(static_cast<long long>(GetCurrentSquelch()) - 1));
}

// Clamps instead of refusing, so 12 is kept and sent as 9. The result is what SendAndReadUntil
// returns, not a success flag.
int RigCore::SetSquelchHysteresis(int value)
{
    squelchHysteresis = std::clamp(value, 0, 9);
    lineBuffer = IntText("QH%d\r", squelchHysteresis);
    return SendAndReadUntil(lineBuffer, replyBuffer, "\r\n");
}

bool RigCore::SetCtcss(int code)
{
    // Codes past the tone list mean all tones, which the receiver knows as 99.
    constexpr int kAllTones = 53;
    constexpr int kAllTonesOnLine = 99;
    const SettingCommand& row = SettingCommand::Of(Setting::Ctcss);
    // Codes from 53 on go out as 99, while ctcssOn keeps the code as given. GetCtcss maps 99 back
    // to 53.
    if (code < 0 || !SendSetting(*this, row, code >= kAllTones ? kAllTonesOnLine : code)) {
        return false;
    }
    ctcssOn = code;
    return true;
}

// Takes a position in dcsCodes, but keeps the code number itself: an entry "023" is sent as
// "DS023" and stored as 23. "ALL" becomes 999 and "OFF" becomes 0, since the receiver is sent
// digits only.
bool RigCore::SetDcs(int index)
{
    if (index < 0 || index >= static_cast<int>(dcsCodes.size())) {
        return false;
    }
    std::string text = dcsCodes[static_cast<std::size_t>(index)];
    if (text == "ALL") {
        text = "999";
    } else if (text == "OFF") {
        text = "000";
    }
    PurgeInput();
    if (!SendRefusable(*this, "DS" + text + "\r", EmptyReply::ResendOnce, "SetDCS")) {
        return false;
    }
    dcsOn = NumberText::LeadingInt(text);
    return true;
}

bool RigCore::SetVoiceSquelch(bool on)
{
    if (!ApplySetting(*this, Setting::VoiceSquelch, on ? 1 : 0)) {
        return false;
    }
    voiceSquelchOn = on;
    return true;
}

bool RigCore::SetVoiceSquelchLevel(int level)
{
    return ApplySetting(*this, Setting::VoiceSquelchLevel, level);
}

bool RigCore::SetVoiceSquelchDelay(int delay)
{
    return ApplySetting(*this, Setting::VoiceSquelchDelay, delay);
}

bool RigCore::SetCwPitch(int pitch)
{
    return ApplySetting(*this, Setting::CwPitch, pitch);
}

// Returns the stored gain, so a failed read gives the last known value. The getters that end in
// value_or(0) report 0 in that case.
int RigCore::GetAfGain()
{
    FetchSetting(*this, Setting::AfGain);
    return afGain;
}

int RigCore::GetRfGain()
{
    FetchSetting(*this, Setting::RfGain);
    return rfGain;
}

int RigCore::GetSquelch()
{
    std::string text = "HQ";
    // After the key come two three-digit levels with one byte between them: "012 100" gives main
    // 12 and HF 100. A point marks an answer of the threshold kind, which must not overwrite the
    // levels.
    if (Query(text, 12, "HQ\r") && text.find('.') == std::string::npos) {
        squelchMain = NumberText::LeadingInt(Bytes(text, 0, 3));
        squelchHf = NumberText::LeadingInt(Bytes(text, 4, 3));
    }
    return GetCurrentSquelch();
}

int RigCore::GetSquelchThreshold()
{
    // Without a full answer the stored squelch level stands in for the threshold.
    if (SendAndReadUntil("HQ.\r", replyBuffer, "\r\n") <= 0) {
        return GetCurrentSquelch();
    }
    // The main threshold stands at bytes 2 to 4 of the reply, the HF one at 8 to 10. A field cut
    // short has fewer than three characters and is rejected below, not read as a smaller number.
    const std::string field =
        SquelchBandIsMain() ? Bytes(replyBuffer, 2, 3) : Bytes(replyBuffer, 8, 3);
    if (field.size() < 3) {
        return GetCurrentSquelch();
    }
    return NumberText::LeadingInt(field);
}

int RigCore::GetSquelchHysteresis()
{
    // More than two bytes must have come before index 2 may be read. One digit covers the whole
    // range, as the setter clamps to 0 to 9.
    if (SendAndReadUntil("QH\r", replyBuffer, "\r\n") > 2 && replyBuffer[2] >= '0' &&
        replyBuffer[2] <= '9') {
        squelchHysteresis = replyBuffer[2] - '0';
    }
    return squelchHysteresis;
}

namespace {

// CN and DS: a short form ends with its line end at a fixed byte; a long form carries a text
// after the value.
struct ToneReply
{
    const char* key;
    std::size_t shortLength; // bytes read first
    std::size_t lineEndAt;   // "\r" here: the short form
    std::size_t moreBytes;   // the rest of the long form
    std::size_t textFrom;
    std::size_t textTo; // last byte of the text; a line feed expected here
};

// The numbers of a row depend on each other. For CN the short form is 7 bytes with "\r" at 5 and
// "\n" at 6; the long form is 7 + 6 = 13 bytes, so its last byte is at 12, which is textTo. For
// DS, 8 + 4 = 12 ends at 11.
constexpr ToneReply kCtcssReply{"CN", 7, 5, 6, 5, 12};
constexpr ToneReply kDcsReply{"DS", 8, 6, 4, 6, 11};

// The value after the key, and the long form's text (empty for the short form); nothing when
// the key did not come.
std::optional<std::pair<int, std::string>> ReadToneReply(RigCore& rig, const ToneReply& form)
{
    rig.PurgeInput();
    rig.WriteCommand(std::string(form.key) + "\r");
    std::string reply = rig.ReadReply(form.shortLength);
    const std::string::size_type at = reply.find(form.key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const int value = NumberText::LeadingInt(Bytes(reply, at + 2, std::string::npos));
    // The short form is complete at this point; asking for more bytes would wait for something the
    // receiver does not send.
    if (reply.size() > form.lineEndAt && reply[form.lineEndAt] == '\r') {
        return std::make_pair(value, std::string());
    }
    reply += rig.ReadReply(form.moreBytes);
    const std::string text =
        TrimLineEnd(Bytes(reply, form.textFrom, form.textTo - form.textFrom + 1));
    // If the line feed is not where the long form should end, one more byte is read, so that a
    // line end arriving one place later does not stay behind for the next command.
    if (reply.size() <= form.textTo || reply[form.textTo] != '\n') {
        rig.ReadReply(1);
    }
    return std::make_pair(value, text);
}

} // namespace

void RigCore::GetCtcss()
{
    constexpr int kAllTonesOnLine = 99;
    constexpr int kAllTones = 53;
    if (const auto reply = ReadToneReply(*this, kCtcssReply)) {
        ctcssOn = reply->first == kAllTonesOnLine ? kAllTones : reply->first;
        ctcssCodeText = reply->second;
    }
}

void RigCore::GetDcs()
{
    if (const auto reply = ReadToneReply(*this, kDcsReply)) {
        dcsOn = reply->first;
        dcsCodeText = reply->second;
    }
}

// Goes by the first character alone, and anything but a digit reads as 0 and switches the flag
// off. When the key did not come, 0 is returned too, but voiceSquelchOn is left unchanged.
int RigCore::GetVoiceSquelch()
{
    const SettingCommand& row = SettingCommand::Of(Setting::VoiceSquelch);
    const std::optional<std::string> text = ReadSettingText(*this, row, row.letters);
    if (!text) {
        return 0;
    }
    const int value =
        !text->empty() && (*text)[0] >= '0' && (*text)[0] <= '9' ? (*text)[0] - '0' : 0;
    voiceSquelchOn = value != 0;
    return value;
}

int RigCore::GetVoiceSquelchLevel()
{
    return FetchSetting(*this, Setting::VoiceSquelchLevel).value_or(0);
}

int RigCore::GetVoiceSquelchDelay()
{
    return FetchSetting(*this, Setting::VoiceSquelchDelay).value_or(0);
}

int RigCore::GetCwPitch()
{
    return FetchSetting(*this, Setting::CwPitch).value_or(0);
}

// =============================================================================================
// Options
// =============================================================================================

bool RigCore::SetNoiseBlanker(int value)
{
    return ApplySetting(*this, Setting::NoiseBlanker, value);
}

int RigCore::GetNoiseBlanker()
{
    return FetchSetting(*this, Setting::NoiseBlanker).value_or(0);
}

bool RigCore::SetNoiseReduction(int value)
{
    return ApplySetting(*this, Setting::NoiseReduction, value);
}

int RigCore::GetNoiseReduction()
{
    return FetchSetting(*this, Setting::NoiseReduction).value_or(0);
}

bool RigCore::SetAutoNotch(int value)
{
    return ApplySetting(*this, Setting::AutoNotch, value);
}

bool RigCore::SetAfc(int value)
{
    return ApplySetting(*this, Setting::Afc, value);
}

int RigCore::GetAfc()
{
    return FetchSetting(*this, Setting::Afc).value_or(0);
}

bool RigCore::SetPreselector(int value)
{
    return ApplySetting(*this, Setting::Preselector, value);
}

int RigCore::GetPreselector()
{
    return FetchSetting(*this, Setting::Preselector).value_or(0);
}

bool RigCore::SetVideo(int value)
{
    if (!ApplySetting(*this, Setting::Video, value)) {
        return false;
    }
    // Folds every accepted value other than 1 to 0, over whatever ApplySetting has stored. The
    // spectrum edges are read again afterwards.
    video = value == 1 ? 1 : 0;
    GetFftBounds();
    return true;
}

int RigCore::GetVideo()
{
    const SettingCommand& row = SettingCommand::Of(Setting::Video);
    // The query key comes from the model, not from the row's letters, which is why FetchSetting
    // cannot be used here.
    const std::optional<std::string> text = ReadSettingText(*this, row, Model().videoQueryKey);
    if (!text) {
        return 0;
    }
    video = NumberText::LeadingInt(*text);
    return video;
}

bool RigCore::SetVideoIfDirection(int value)
{
    if (!ApplySetting(*this, Setting::VideoIfDirection, value)) {
        return false;
    }
    videoIfDirection = value == 1 ? 1 : 0;
    return true;
}

int RigCore::GetVideoIfDirection()
{
    return FetchSetting(*this, Setting::VideoIfDirection).value_or(0);
}

// False only means a value out of range. In any mode but wide FM nothing is sent and the result is
// still true; a beep is the only hint, and only for a user at the controls.
bool RigCore::SetDeemphasis(int value)
{
    if (!SettingCommand::Of(Setting::Deemphasis).Accepts(value)) {
        return false;
    }
    // De-emphasis only means something on the wide FM modes.
    const ModeInfo* mode = ModeOf(*this, modeCodeMain);
    if (mode && mode->family == "FM" && (mode->ifText == "100k" || mode->ifText == "200k")) {
        ApplySetting(*this, Setting::Deemphasis, value);
    } else if (interactive) {
        Host().Beep();
    }
    return true;
}

// Returns the new state, not success, so switching off gives false. Switching off also drops the
// digits collected so far.
bool RigCore::SetDtmf(bool on)
{
    if (!on) {
        dxText.clear();
    }
    ApplySetting(*this, Setting::Dtmf, on ? 1 : 0);
    dtmfOn = on;
    return on;
}

bool RigCore::GetDtmf()
{
    const std::optional<int> value = FetchSetting(*this, Setting::Dtmf);
    if (!value) {
        return false;
    }
    dtmfOn = *value == 1;
    return dtmfOn;
}

// Takes the first 16 positions and leaves out the blanks, so "12 4" becomes "124". The reference
// is to the member itself, whose content changes with the next successful read; a failed query
// keeps the earlier digits.
const std::string& RigCore::GetDx()
{
    constexpr std::size_t kDigitPositions = 16;
    std::string text = "DX";
    if (Query(text, 21, "DX\r")) {
        std::string digits;
        for (const char c : Bytes(text, 0, kDigitPositions)) {
            if (c != ' ') {
                digits.push_back(c);
            }
        }
        dxText = digits;
    }
    return dxText;
}

bool RigCore::ClearDx()
{
    return SendCommand("DX%%\r");
}

namespace {

constexpr int kScrambleLowHz = 2000;
constexpr int kScrambleHighHz = 7000;

// The scramble frequency goes out in tens of Hz; while scramble is off it is only kept.
bool SetScrambleWith(RigCore& rig, const std::string& letters, int hz)
{
    // The limits keep the number on the line at three digits, 200 to 700. With scramble off, 3457
    // is kept as 3450; with scramble on it goes out as 345.
    if (hz < kScrambleLowHz || hz > kScrambleHighHz) {
        return false;
    }
    if (!rig.scrambleOn) {
        rig.scrambleHz = hz / 10 * 10;
        return true;
    }
    if (!rig.SendCommand(letters + IntText("%03d\r", hz / 10))) {
        return false;
    }
    rig.scrambleHz = hz;
    return true;
}

} // namespace

bool RigCore::SetScrambleFrequency(int hz)
{
    return SetScrambleWith(*this, "SC", hz);
}

// "SC000" is the off command, so scrambleHz is not touched by switching off and the same frequency
// is sent again at the next switch-on.
bool RigCore::SetScrambleOn(bool on)
{
    if (!SendCommand(on ? IntText("SC%03d\r", scrambleHz / 10) : std::string("SC000\r"))) {
        return false;
    }
    scrambleOn = on;
    return true;
}

bool RigCore::SetChannelScramble(int hz)
{
    return SetScrambleWith(*this, Model().channelScrambleCommand, hz);
}

bool RigCore::EnableChannelScramble()
{
    if (!SendCommand(Model().channelScrambleCommand + IntText("%03d\r", scrambleHz / 10))) {
        return false;
    }
    scrambleOn = true;
    return true;
}

int RigCore::GetScramble()
{
    std::string text = "SC";
    if (Query(text, 8, "SC\r")) {
        const int hz = NumberText::LeadingInt(text) * 10;
        // Zero stands for off and is not a frequency; the last real one is kept and returned, so
        // the caller has to look at scrambleOn to tell the two states apart.
        if (hz == 0) {
            scrambleOn = false;
        } else {
            scrambleOn = true;
            scrambleHz = hz;
        }
    }
    return scrambleHz;
}

void RigCore::SetDualBandBalance(int balance)
{
    // The balance belongs to dual band; outside it the call is dropped without a sign, and the
    // getter returns 0 without asking.
    if (connected && dualBand) {
        ApplySetting(*this, Setting::DualBandBalance, balance);
    }
}

int RigCore::GetDualBandBalance()
{
    if (!connected || !dualBand) {
        return 0;
    }
    return FetchSetting(*this, Setting::DualBandBalance).value_or(0);
}

void RigCore::SetOffsetBandBalance(int balance)
{
    if (connected) {
        ApplySetting(*this, Setting::OffsetBandBalance, balance);
    }
}

int RigCore::GetOffsetBandBalance()
{
    if (!connected) {
        return 0;
    }
    return FetchSetting(*this, Setting::OffsetBandBalance).value_or(0);
}

// =============================================================================================
// Spectrum span
// =============================================================================================

namespace {

constexpr std::size_t kBoundReplyLength = 16; // letters, 11 characters, line end
constexpr std::size_t kBoundValueLength = 11;

std::string AskBound(RigCore& rig, const char* command)
{
    rig.WriteCommand(command);
    return rig.ReadReply(kBoundReplyLength);
}

// A span as the receiver reports it: a plain decimal number above 0. Anything else ("1e999",
// "inf", 0) would leave the spectrum without a width.
bool IsSpanText(const std::string& text)
{
    if (text.find_first_not_of("0123456789. ") != std::string::npos) {
        return false;
    }
    const double span = NumberText::LeadingDecimal(text);
    return std::isfinite(span) && span > 0.0;
}

} // namespace

// Reads the span (FP), the upper edge (EF) and the centre (CF), and derives the lower edge as end
// minus span: 145.5 minus 1 gives 144.5. Outside the VFO state it asks nothing and returns true,
// so true does not prove that the stored texts are new.
bool RigCore::GetFftBounds()
{
    if (operatingState != STATE_VFO) {
        return true;
    }
    PurgeInput();
    std::string reply = AskBound(*this, "FP\r");
    if (reply.size() != kBoundReplyLength) {
        Flush("GetFFTBound TF");
        return false;
    }
    // An answer of the right length but without the key belongs to something else. The line is
    // flushed and the question put once more; the second answer need only hold the key, as the
    // span text is checked below.
    if (reply.find("FP") == std::string::npos) {
        Flush("GetFFTBound FP");
        reply = AskBound(*this, "FP\r");
        if (reply.empty()) {
            Flush("GetFFTBound FP");
            return false;
        }
        if (reply.find("FP") == std::string::npos) {
            return false;
        }
    }
    const std::string spanText = Bytes(reply, reply.find("FP") + 2, kBoundValueLength);
    if (!IsSpanText(spanText)) {
        Flush("GetFFTBound FP");
        return false;
    }
    // Stored only after IsSpanText has passed it, so a bad answer leaves the last good span in
    // place.
    spectrumSpanText = spanText;
    const double span = NumberText::LeadingDecimal(spectrumSpanText);

    PurgeInput();
    reply = AskBound(*this, "EF\r");
    if (reply.size() != kBoundReplyLength) {
        Flush("GetFFTBound EF");
        reply = AskBound(*this, "EF\r");
        if (reply.empty()) {
            Flush("GetFFTBound EF");
            return false;
        }
    }
    spectrumEndText = Bytes(reply, 2, kBoundValueLength);
    const double end = NumberText::LeadingDecimal(spectrumEndText);
    double start = end - span;
    spectrumStartText = NumberText::Frequency(start);

    // The centre reply is not checked: what it does not cover keeps the upper edge's bytes.
    PurgeInput();
    const std::string centre = AskBound(*this, "CF\r");
    std::copy(centre.begin(), centre.begin() + std::min(centre.size(), reply.size()),
              reply.begin());
    // Possible only when the second EF answer was shorter than the full length; the copy above
    // would then have cut the centre's text off.
    if (centre.size() > reply.size()) {
        reply = centre;
    }
    spectrumCentreText = Bytes(reply, 2, kBoundValueLength);

    if (start > end) {
        start = end - span / 2;
        spectrumStartText = NumberText::Frequency(start);
    }
    return true;
}

// The three bytes of the acknowledgement are read before GetFftBounds asks its own questions. In
// the VFO state that call then replaces the requested span with the one the receiver reports.
bool RigCore::SetFftSpan(double mhz)
{
    PurgeInput();
    const std::string text = NumberText::Frequency(mhz);
    WriteCommand("FP" + text + "\r");
    spectrumSpanText = text;
    ReadReply(3);
    GetFftBounds();
    return true;
}

// The result is always parsed from the stored text, so an answer that is short or not a usable
// number gives the last good span.
double RigCore::GetFftSpan()
{
    PurgeInput();
    const std::string reply = AskBound(*this, "FP\r");
    if (reply.size() > 2 && IsSpanText(Bytes(reply, 2, kBoundValueLength))) {
        spectrumSpanText = Bytes(reply, 2, kBoundValueLength);
    }
    return NumberText::LeadingDecimal(spectrumSpanText);
}

// =============================================================================================
// Antenna, attenuator, service
// =============================================================================================

namespace {

constexpr int kAttenuatorMax = 4;

// AGC follows the band in use: the HF band on the HF side of dual band or below the split.
bool AgcBandIsHf(const RigCore& rig)
{
    // Without dual band the selected side plays no part and the frequency alone decides; this
    // differs from SquelchBandIsMain.
    return (rig.dualBand && !rig.mainSideSelected) || TunedMainMhz(rig) < kMainBandLowerMhz;
}

} // namespace

// A negative setting means "leave it" and counts as success without a command; anything above 4 is
// sent as 4. The value is filed under the same band as the squelch.
bool RigCore::SetAttenuator(int setting)
{
    if (setting < 0) {
        return true;
    }
    const int value = std::min(setting, kAttenuatorMax);
    SendAndReadUntil(IntText("AT%d\r", value), replyBuffer, "\r\n");
    Side(SquelchBandIsMain()).attenuator = value;
    return true;
}

std::string RigCore::GetAttenuatorName() const
{
    const int setting = SelectedSide().attenuator;
    if (setting < 0 || setting >= kAttenuatorCount) {
        return std::string();
    }
    return attenuatorNames[static_cast<std::size_t>(setting)];
}

bool RigCore::SetAntenna(int antenna)
{
    if (antenna < 0 || (dualBand && !mainSideSelected) ||
        (dualBand && mainSideSelected && antenna == 2)) {
        return false;
    }
    // Comes before the frequency limit on purpose: a number above the model's highest turns into
    // 0, which passes at any frequency, while a real antenna such as 3 is refused above the limit.
    if (antenna > Model().highestAntenna) {
        antenna = 0; // the antenna program
    }
    if (TunedMainMhz(*this) > kWideAntennaLimitMhz && antenna != 0 && antenna != 1) {
        return false;
    }
    PurgeInput();
    if (!SendCommand(IntText("AN%d\r", antenna))) {
        return false;
    }
    GetAntenna();
    return true;
}

int RigCore::GetAntenna()
{
    PurgeInput();
    WriteCommand("AN\r");
    const std::string reply = ReadReply(7);
    const std::string::size_type at = reply.find("AN");
    if (at == std::string::npos || at + 3 >= reply.size()) {
        return 0;
    }
    const char d2 = reply[at + 2];
    const char d3 = reply[at + 3];
    // The first digit picks the pair, the second one the antenna in it: "01" gives 3, "02" gives
    // 4, "11" gives 1 and "12" gives 2.
    const int antenna = d2 == '0' ? (d3 == '1' ? 3 : 4) : (d3 == '1' ? 1 : 2);
    SelectedSide().antenna = antenna;
    return antennaMain;
}

// Judges an antenna for any given frequency, not for the one now tuned. Above the wide limit 0 and
// 1 pass, below the split 0 and 2; between them only the model restricts the choice.
bool RigCore::IsAntennaValid(int antenna, double mhz) const
{
    if (antenna < 0 || (model == QX7150 && (antenna == 3 || antenna == 4))) {
        return false;
    }
    if (mhz > kWideAntennaLimitMhz && antenna != 0 && antenna != 1) {
        return false;
    }
    return !(mhz < kMainBandLowerMhz && antenna != 0 && antenna != 2);
}

bool RigCore::SetAgc(int mode)
{
    if (!SettingCommand::Of(Setting::Agc).Accepts(mode)) {
        return false;
    }
    ApplySetting(*this, Setting::Agc, mode);
    // AGC is kept per band, so beside the row's own field the mode is filed for the band in use,
    // whatever the receiver answered.
    Side(!AgcBandIsHf(*this)).agc = mode;
    return true;
}

int RigCore::GetAgc()
{
    // Outside the VFO state the receiver is not asked and the stored main value is returned.
    if (operatingState != STATE_VFO) {
        return agcMain;
    }
    const std::optional<int> mode = FetchSetting(*this, Setting::Agc);
    if (!mode) {
        return 0;
    }
    Side(!AgcBandIsHf(*this)).agc = *mode;
    return *mode;
}

bool RigCore::SetArea(int area)
{
    return ApplySetting(*this, Setting::Area, area);
}

int RigCore::GetArea()
{
    const SettingCommand& row = SettingCommand::Of(Setting::Area);
    if (const auto text = ReadSettingText(*this, row, row.letters)) {
        // Only a known area is kept: the band plan is indexed by it.
        const int area = NumberText::LeadingInt(*text);
        if (row.Accepts(area)) {
            bandPlanArea = area;
        }
    }
    return bandPlanArea;
}

bool RigCore::SetPriorityChannel()
{
    constexpr int kPriorityBank = 39;
    constexpr int kPriorityChannel = 0;
    if (!Flush("SetPriBankChannel")) {
        Ping();
    }
    char command[32];
    std::snprintf(command, sizeof command, "PP%02d%02d\r", kPriorityBank, kPriorityChannel);
    // Bank 39 and channel 0 go out as "PP3900". Silence counts as failure here, so the two fields
    // change only after the receiver has really answered.
    if (!SendRefusable(*this, command, EmptyReply::Failed, "SetPriBankChannel")) {
        return false;
    }
    priorityBank = kPriorityBank;
    priorityChannel = kPriorityChannel;
    return true;
}

bool RigCore::SetPriorityInterval(unsigned seconds)
{
    // Tested as unsigned before the cast, for the same reason as in SetRfGain.
    return seconds <= static_cast<unsigned>(SettingCommand::Of(Setting::PriorityInterval).high) &&
           ApplySetting(*this, Setting::PriorityInterval, static_cast<int>(seconds));
}

int RigCore::GetPriorityInterval()
{
    FetchSetting(*this, Setting::PriorityInterval);
    return priorityIntervalSec;
}

// Returns the new state, so false comes back both after a successful switch-off and after a
// failure; priorityOn alone does not settle which it was if it was already off.
bool RigCore::SetPriority(int on)
{
    if (!ApplySetting(*this, Setting::Priority, on)) {
        return false;
    }
    priorityOn = on == 1;
    return priorityOn;
}

bool RigCore::GetPriority()
{
    const std::optional<int> value = FetchSetting(*this, Setting::Priority, "GetPriSw");
    if (!value) {
        return false;
    }
    priorityOn = *value == 1;
    return priorityOn;
}

// What is sent depends on the state. Search has a command only for `on` equal to 1, memory and
// scan have one for each direction, and RAPIX_SCAN ignores `on` and sends bank and frequency,
// starting "PW05 " for bank 5. Other states send nothing, and the result is true throughout.
bool RigCore::PassCurrent(int on)
{
    switch (operatingState) {
    case STATE_SEARCH:
        PurgeInput();
        if (on == 1) {
            WriteRead3(*this, "PW\r");
        }
        break;
    case STATE_MEMORY:
    case STATE_SCAN:
    case STATE_SSCAN:
        PurgeInput();
        WriteRead3(*this, on == 1 ? "MP1\r" : "MP0\r");
        break;
    case STATE_RAPIX_SCAN:
        SendAndReadUntil(IntText("PW%02d ", rapixBank) +
                             NumberText::Fixed(GetActiveFrequency(), 11, 6, false) + "\r",
                         replyBuffer, "\r\n");
        break;
    default:
        break;
    }
    return true;
}

std::string RigCore::GetReferenceStatus()
{
    std::string text = "RC";
    if (!Query(text, 6, "RC\r") || text.empty()) {
        return "NG";
    }
    // Only the first character counts. No answer, an empty one and an unknown letter all end in
    // "NG".
    switch (text[0]) {
    case 'N':
        return "1GHz PLL Normal";
    case 'U':
        return "1GHz PLL Unlock";
    case 'E':
        return "10MHz REF External";
    case '0':
    case '1':
    case '2':
        return "GPS Lock Mode";
    case '3':
    case '4':
    case '5':
        return "GPS Lock Mode. < 0.1ppm";
    case '6':
    case '7':
        return "GPS Lock Mode. < 0.001ppm";
    default:
        return "NG"; // a state this program does not know
    }
}

void RigCore::ResetReceiver()
{
    constexpr int kMaxDrains = 64; // a line that never falls quiet must not hold the reset
    // Stops at the first Flush that returns true, or after 64 tries; the reset is sent in both
    // cases.
    for (int drain = 0; drain < kMaxDrains && !Flush("Reset"); ++drain) {
    }
    WriteCommand("RS!"); // the receiver acts on the "!"; no "\r" follows
}

// A failed query leaves the version read earlier, and the reference shows later changes to that
// member.
const std::string& RigCore::GetVersion()
{
    std::string text = "VR";
    if (Query(text, 38, "VR\r")) {
        versionText = text;
    }
    return versionText;
}
