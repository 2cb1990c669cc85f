// Options: CW pitch, noise blanker and reduction, auto notch, AFC, preselector, video, de-emphasis,
// DTMF, scramble and the balance of the two bands.
#include "receiver/OptionCommands.h"

#include <cstdio>
#include <optional>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

// Both limits are in Hz and both ends are accepted. The range also keeps every transmitted
// frequency at three digits, 200 to 700 in tens of Hz, so it can never read as the 000 that
// SetScrambleOn sends to switch off.
constexpr int kScrambleLowHz = 2000;
constexpr int kScrambleHighHz = 7000;

} // namespace

OptionCommands::OptionCommands(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state)
{
}

bool OptionCommands::Apply(Setting setting, int value)
{
    return SettingCommand::Of(setting).Apply(link_, state_.settings, value);
}

// Empty means no value was obtained. The plain getters turn that into 0, so their callers see the
// same 0 for a failed read and for a setting that reads 0.
std::optional<int> OptionCommands::Fetch(Setting setting, const char* label)
{
    return SettingCommand::Of(setting).Fetch(link_, state_.settings, label);
}

bool OptionCommands::SetCwPitch(int pitch)
{
    return Apply(Setting::CwPitch, pitch);
}

int OptionCommands::GetCwPitch()
{
    return Fetch(Setting::CwPitch).value_or(0);
}

bool OptionCommands::SetNoiseBlanker(int value)
{
    return Apply(Setting::NoiseBlanker, value);
}

int OptionCommands::GetNoiseBlanker()
{
    return Fetch(Setting::NoiseBlanker).value_or(0);
}

bool OptionCommands::SetNoiseReduction(int value)
{
    return Apply(Setting::NoiseReduction, value);
}

int OptionCommands::GetNoiseReduction()
{
    return Fetch(Setting::NoiseReduction).value_or(0);
}

bool OptionCommands::SetAutoNotch(int value)
{
    return Apply(Setting::AutoNotch, value);
}

bool OptionCommands::SetAfc(int value)
{
    return Apply(Setting::Afc, value);
}

int OptionCommands::GetAfc()
{
    return Fetch(Setting::Afc).value_or(0);
}

bool OptionCommands::SetPreselector(int value)
{
    return Apply(Setting::Preselector, value);
}

int OptionCommands::GetPreselector()
{
    return Fetch(Setting::Preselector).value_or(0);
}

bool OptionCommands::SetVideo(int value)
{
    if (!Apply(Setting::Video, value)) {
        return false;
    }
    // Kept as a flag: 1 is on, and any other accepted value is stored as 0.
    state_.settings.video = value == 1 ? 1 : 0;
    // The band scope bounds are asked for again after the switch. Their outcome is not looked at,
    // so the return value speaks for the video command alone.
    rig_.BandScope().GetBounds();
    return true;
}

int OptionCommands::GetVideo()
{
    // The query key depends on the model, so this getter reads the text through the row itself
    // instead of using Fetch. A failed read returns 0 but leaves settings.video as it was.
    const SettingCommand& row = SettingCommand::Of(Setting::Video);
    const std::optional<std::string> text = row.ReadText(link_, rig_.Model().videoQueryKey);
    if (!text) {
        return 0;
    }
    state_.settings.video = NumberText::LeadingInt(*text);
    return state_.settings.video;
}

bool OptionCommands::SetVideoIfDirection(int value)
{
    if (!Apply(Setting::VideoIfDirection, value)) {
        return false;
    }
    state_.settings.videoIfDirection = value == 1 ? 1 : 0;
    return true;
}

int OptionCommands::GetVideoIfDirection()
{
    return Fetch(Setting::VideoIfDirection).value_or(0);
}

// False means the value itself was refused. In a mode where de-emphasis does not apply nothing is
// sent and the result is still true; the beep sounds only while the link is interactive, which
// Connect turns off during its read-back.
bool OptionCommands::SetDeemphasis(int value)
{
    if (!SettingCommand::Of(Setting::Deemphasis).Accepts(value)) {
        return false;
    }
    // De-emphasis only means something on the wide FM modes.
    const ModeInfo* mode = ModeOf(RigTables::Instance(), state_.mainBand.modeCode);
    // A mode code without a table row takes the same path as a mode outside FM. An FM mode with
    // "200k" gets the command, one with any narrower IF text does not.
    if (mode && mode->family == "FM" && (mode->ifText == "100k" || mode->ifText == "200k")) {
        Apply(Setting::Deemphasis, value);
    } else if (state_.link.interactive) {
        rig_.Host().Beep();
    }
    return true;
}

bool OptionCommands::SetDtmf(bool on)
{
    // Switching off also drops the digits collected so far, so the next GetDx cannot fall back on
    // them.
    if (!on) {
        state_.settings.dxText.clear();
    }
    Apply(Setting::Dtmf, on ? 1 : 0);
    state_.settings.dtmfOn = on;
    // This is the state asked for, not the outcome of the command: false here means DTMF was
    // switched off.
    return on;
}

bool OptionCommands::GetDtmf()
{
    const std::optional<int> value = Fetch(Setting::Dtmf);
    if (!value) {
        return false;
    }
    state_.settings.dtmfOn = *value == 1;
    return state_.settings.dtmfOn;
}

// The reference points into the shared settings, so its text changes with the next successful
// GetDx and is emptied by SetDtmf(false). When the query fails, the digits of the last good read
// are returned.
const std::string& OptionCommands::GetDx()
{
    constexpr std::size_t kDigitPositions = 16;
    std::string text = "DX";
    if (link_.Query(text, 21, "DX\r")) {
        std::string digits;
        // Only the first 16 positions hold digits, and blank positions are skipped: "12 4" is kept
        // as "124".
        for (const char c : Bytes(text, 0, kDigitPositions)) {
            if (c != ' ') {
                digits.push_back(c);
            }
        }
        state_.settings.dxText = digits;
    }
    return state_.settings.dxText;
}

bool OptionCommands::ClearDx()
{
    // This clears the list in the receiver only; settings.dxText stays, which is why Connect
    // empties it separately.
    return link_.SendCommand("DX%%\r");
}

bool OptionCommands::SetScrambleWith(const std::string& letters, int hz)
{
    if (hz < kScrambleLowHz || hz > kScrambleHighHz) {
        return false;
    }
    if (!state_.settings.scrambleOn) {
        // Cut down to the 10 Hz step the command can carry, so 3456 is kept as 3450. Nothing is
        // sent until one of the enabling calls transmits the kept value.
        state_.settings.scrambleHz = hz / 10 * 10;
        return true;
    }
    if (!link_.SendCommand(letters + Format("%03d\r", hz / 10))) {
        return false;
    }
    state_.settings.scrambleHz = hz;
    return true;
}

bool OptionCommands::SetScrambleFrequency(int hz)
{
    return SetScrambleWith("SC", hz);
}

bool OptionCommands::SetScrambleOn(bool on)
{
    // Zero is the off command. The kept frequency is not touched by it, so switching on again
    // sends the earlier one: 3450 goes out as "SC345".
    if (!link_.SendCommand(on ? Format("SC%03d\r", state_.settings.scrambleHz / 10)
                              : std::string("SC000\r"))) {
        return false;
    }
    state_.settings.scrambleOn = on;
    return true;
}

bool OptionCommands::SetChannelScramble(int hz)
{
    return SetScrambleWith(rig_.Model().channelScrambleCommand, hz);
}

// Switches on with the kept frequency, so SetChannelScramble has to come first. While scramble is
// off that call only stores its value, and this one sends it.
bool OptionCommands::EnableChannelScramble()
{
    if (!link_.SendCommand(rig_.Model().channelScrambleCommand +
                           Format("%03d\r", state_.settings.scrambleHz / 10))) {
        return false;
    }
    state_.settings.scrambleOn = true;
    return true;
}

int OptionCommands::GetScramble()
{
    std::string text = "SC";
    if (link_.Query(text, 8, "SC\r")) {
        // The reply is in tens of Hz: 345 becomes 3450. Zero means off and leaves scrambleHz
        // alone, so the returned frequency does not tell whether scramble is on; scrambleOn does.
        const int hz = NumberText::LeadingInt(text) * 10;
        if (hz == 0) {
            state_.settings.scrambleOn = false;
        } else {
            state_.settings.scrambleOn = true;
            state_.settings.scrambleHz = hz;
        }
    }
    return state_.settings.scrambleHz;
}

void OptionCommands::SetDualBandBalance(int balance)
{
    // Outside dual band the value is dropped without a message, and the getter answers 0 without
    // asking the receiver. The offset band's pair needs only the connection.
    if (state_.link.connected && state_.status.dualBand) {
        Apply(Setting::DualBandBalance, balance);
    }
}

int OptionCommands::GetDualBandBalance()
{
    if (!state_.link.connected || !state_.status.dualBand) {
        return 0;
    }
    return Fetch(Setting::DualBandBalance).value_or(0);
}

void OptionCommands::SetOffsetBandBalance(int balance)
{
    if (state_.link.connected) {
        Apply(Setting::OffsetBandBalance, balance);
    }
}

int OptionCommands::GetOffsetBandBalance()
{
    if (!state_.link.connected) {
        return 0;
    }
    return Fetch(Setting::OffsetBandBalance).value_or(0);
}
