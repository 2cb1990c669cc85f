// Gains and squelch: AF and RF gain, the squelch levels and hysteresis, tone and voice squelch,
// and the AGC.
#include "receiver/GainCommands.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

constexpr int kSquelchMax = 255;

// AGC follows the band in use: the HF band on the HF side of dual band or below the split.
bool AgcBandIsHf(const RigState& state)
{
    // On the HF side of dual band the frequency is not consulted; otherwise it alone decides.
    return (state.status.dualBand && !state.status.mainSideSelected) ||
           MainMhz(state) < kMainBandLowerMhz;
}

} // namespace

GainCommands::GainCommands(RigCore& rig, RigLink& link, RigState& state)
    : rig_(rig), link_(link), state_(state), tables_(RigTables::Instance())
{
}

bool GainCommands::Apply(Setting setting, int value)
{
    return SettingCommand::Of(setting).Apply(link_, state_.settings, value);
}

std::optional<int> GainCommands::Fetch(Setting setting, const char* label)
{
    return SettingCommand::Of(setting).Fetch(link_, state_.settings, label);
}

bool GainCommands::SquelchBandIsMain() const
{
    // Unlike AgcBandIsHf this does not look at dualBand: the main side must be selected and its
    // frequency must be at or above the split, or the HF record is used.
    return state_.status.mainSideSelected && MainMhz(state_) >= kMainBandLowerMhz;
}

int GainCommands::GetCurrentSquelch() const
{
    return state_.Side(SquelchBandIsMain()).squelch;
}

bool GainCommands::SetAfGain(int gain)
{
    return Apply(Setting::AfGain, gain);
}

bool GainCommands::SetRfGain(unsigned gain)
{
    // The comparison is made on the unsigned value, before the cast, so a huge argument is refused
    // instead of turning into a negative int.
    return gain <= static_cast<unsigned>(SettingCommand::Of(Setting::RfGain).high) &&
           Apply(Setting::RfGain, static_cast<int>(gain));
}

void GainCommands::SendSquelchLevels(int level)
{
    // The level has to be stored before the command is built, because both numbers are read back
    // from the state. The main band comes first: main 20 and HF 5 give "HQ020 005\r".
    state_.Side(SquelchBandIsMain()).squelch = level;
    char command[32];
    std::snprintf(command, sizeof command, "HQ%03d %03d\r", state_.mainBand.squelch,
                  state_.hfBand.squelch);
    link_.SendCommand(command);
    rig_.PollLevel();
}

bool GainCommands::SetSquelch(unsigned level)
{
    if (level > static_cast<unsigned>(kSquelchMax)) {
        return false;
    }
    SendSquelchLevels(static_cast<int>(level));
    return true;
}

bool GainCommands::AdjustSquelch(int delta)
{
    // The sum is formed in long long so that an extreme delta cannot overflow. A result out of
    // range is refused, not clamped: 250 with a delta of 10 gives 260, so nothing is sent and the
    // stored level stays.
    const long long level = static_cast<long long>(GetCurrentSquelch()) + delta;
    if (level < 0 || level > kSquelchMax) {
        return false;
    }
    SendSquelchLevels(static_cast<int>(level));
    return true;
}

bool GainCommands::SquelchUp()
{
    // At 255 the sum is 256, which SetSquelch refuses, so the level stops at the top.
    return SetSquelch(static_cast<unsigned>(static_cast<long long>(GetCurrentSquelch()) + 1));
}

bool GainCommands::SquelchDown()
{
    // At 0 the difference is -1, which becomes the largest unsigned value; the upper limit in
    // SetSquelch then refuses it, so no separate test for the lower end is needed.
    return SetSquelch(static_cast<unsigned>(static_cast<long long>(GetCurrentSquelch()) - 1));
}

int GainCommands::SetSquelchHysteresis(int value)
{
    // The clamp keeps the value to one digit, which is all GetSquelchHysteresis reads back. It is
    // stored before sending, whatever the reply.
    state_.settings.squelchHysteresis = std::clamp(value, 0, 9);
    std::string reply;
    return link_.SendAndReadUntil(Format("QH%d\r", state_.settings.squelchHysteresis), reply,
                                  "\r\n");
}

bool GainCommands::SetCtcss(int code)
{
    // Codes past the tone list mean all tones, which the receiver knows as 99.
    constexpr int kAllTones = 53;
    constexpr int kAllTonesOnLine = 99;
    const SettingCommand& row = SettingCommand::Of(Setting::Ctcss);
    // A negative code fails before anything is sent. Code 53 goes out as 99, yet the setting below
    // keeps the caller's 53, the same number GetCtcss stores for a 99 from the receiver.
    if (code < 0 || !row.Send(link_, code >= kAllTones ? kAllTonesOnLine : code)) {
        return false;
    }
    state_.settings.ctcssOn = code;
    return true;
}

bool GainCommands::SetDcs(int index)
{
    if (index < 0 || index >= static_cast<int>(tables_.dcsCodes.size())) {
        return false;
    }
    // The table's two words have numeric forms on the line; other entries are sent as they stand.
    std::string text = tables_.dcsCodes[static_cast<std::size_t>(index)];
    if (text == "ALL") {
        text = "999";
    } else if (text == "OFF") {
        text = "000";
    }
    // Input left from before is dropped so that it cannot be read as the answer to this command.
    link_.PurgeInput();
    if (!SettingCommand::SendRefusable(link_, "DS" + text + "\r", EmptyReply::ResendOnce,
                                       "SetDCS")) {
        return false;
    }
    // What is kept is the number sent, not the table index, so "ALL" is stored as 999 and "OFF" as
    // 0. GetDcs stores the receiver's number in the same field.
    state_.settings.dcsOn = NumberText::LeadingInt(text);
    return true;
}

bool GainCommands::SetVoiceSquelch(bool on)
{
    if (!Apply(Setting::VoiceSquelch, on ? 1 : 0)) {
        return false;
    }
    state_.settings.voiceSquelchOn = on;
    return true;
}

bool GainCommands::SetVoiceSquelchLevel(int level)
{
    return Apply(Setting::VoiceSquelchLevel, level);
}

bool GainCommands::SetVoiceSquelchDelay(int delay)
{
    return Apply(Setting::VoiceSquelchDelay, delay);
}

int GainCommands::GetAfGain()
{
    // The fetched value is not used directly: the return is the stored gain, so a fetch that
    // stores nothing yields the previous one.
    Fetch(Setting::AfGain);
    return state_.settings.afGain;
}

int GainCommands::GetRfGain()
{
    Fetch(Setting::RfGain);
    return state_.settings.rfGain;
}

int GainCommands::GetSquelch()
{
    std::string text = "HQ";
    // A reply with a '.' is not taken as levels; "HQ." is the threshold query's form. The fields
    // sit at bytes 0 and 4, three digits and a space apart as in SendSquelchLevels. On failure
    // both stored levels stay and the return falls back to them.
    if (link_.Query(text, 12, "HQ\r") && text.find('.') == std::string::npos) {
        state_.mainBand.squelch = NumberText::LeadingInt(Bytes(text, 0, 3));
        state_.hfBand.squelch = NumberText::LeadingInt(Bytes(text, 4, 3));
    }
    return GetCurrentSquelch();
}

int GainCommands::GetSquelchThreshold()
{
    // Without a full answer the stored squelch level stands in for the threshold.
    std::string reply;
    if (link_.SendAndReadUntil("HQ.\r", reply, "\r\n") <= 0) {
        return GetCurrentSquelch();
    }
    // Offsets count from the start of the reply, key included: the main field is bytes 2 to 4, the
    // HF field bytes 8 to 10. A reply that ends inside the field is caught by the size test.
    const std::string field = SquelchBandIsMain() ? Bytes(reply, 2, 3) : Bytes(reply, 8, 3);
    if (field.size() < 3) {
        return GetCurrentSquelch();
    }
    return NumberText::LeadingInt(field);
}

int GainCommands::GetSquelchHysteresis()
{
    std::string reply;
    // The length test comes first so that reply[2], the digit after the key, exists: "QH5" gives
    // 5. With anything else there the stored value is returned.
    if (link_.SendAndReadUntil("QH\r", reply, "\r\n") > 2 && reply[2] >= '0' && reply[2] <= '9') {
        state_.settings.squelchHysteresis = reply[2] - '0';
    }
    return state_.settings.squelchHysteresis;
}

namespace {

std::string TrimLineEnd(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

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

// The short CN reply is the key, three bytes of value and a two-byte line end: 2 + 3 + 2 = 7, with
// "\r" at 5. The long form totals 7 + 6 = 13 bytes, so textTo is its last index, 12. For DS the
// sums are 8 + 4 = 12 and index 11.
constexpr ToneReply kCtcssReply{"CN", 7, 5, 6, 5, 12};
constexpr ToneReply kDcsReply{"DS", 8, 6, 4, 6, 11};

// The value after the key, and the long form's text (empty for the short form); nothing when
// the key did not come.
std::optional<std::pair<int, std::string>> ReadToneReply(RigLink& link, const ToneReply& form)
{
    // Purging before the write leaves only bytes that arrive afterwards to be read as the reply.
    link.PurgeInput();
    link.WriteCommand(std::string(form.key) + "\r");
    std::string reply = link.ReadReply(form.shortLength);
    const std::string::size_type at = reply.find(form.key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const int value = NumberText::LeadingInt(Bytes(reply, at + 2, std::string::npos));
    // The short form is complete at this point; reading on would wait for bytes that belong to no
    // reply.
    if (reply.size() > form.lineEndAt && reply[form.lineEndAt] == '\r') {
        return std::make_pair(value, std::string());
    }
    reply += link.ReadReply(form.moreBytes);
    const std::string text =
        TrimLineEnd(Bytes(reply, form.textFrom, form.textTo - form.textFrom + 1));
    // When the line feed is not the last byte of the long form, one more byte is read and dropped,
    // so that a late line end does not remain for the next reader.
    if (reply.size() <= form.textTo || reply[form.textTo] != '\n') {
        link.ReadReply(1);
    }
    return std::make_pair(value, text);
}

} // namespace

void GainCommands::GetCtcss()
{
    constexpr int kAllTonesOnLine = 99;
    constexpr int kAllTones = 53;
    if (const auto reply = ReadToneReply(link_, kCtcssReply)) {
        // Reverses the mapping in SetCtcss. Without a reply both settings stay as they were; a
        // short reply empties the code text.
        state_.settings.ctcssOn = reply->first == kAllTonesOnLine ? kAllTones : reply->first;
        state_.settings.ctcssCodeText = reply->second;
    }
}

void GainCommands::GetDcs()
{
    if (const auto reply = ReadToneReply(link_, kDcsReply)) {
        state_.settings.dcsOn = reply->first;
        state_.settings.dcsCodeText = reply->second;
    }
}

int GainCommands::GetVoiceSquelch()
{
    const SettingCommand& row = SettingCommand::Of(Setting::VoiceSquelch);
    const std::optional<std::string> text = row.ReadText(link_, row.letters);
    // No answer returns 0 but leaves the stored flag alone, whereas an answer that does not start
    // with a digit counts as 0 and clears it.
    if (!text) {
        return 0;
    }
    const int value =
        !text->empty() && (*text)[0] >= '0' && (*text)[0] <= '9' ? (*text)[0] - '0' : 0;
    state_.settings.voiceSquelchOn = value != 0;
    return value;
}

int GainCommands::GetVoiceSquelchLevel()
{
    // A failed fetch also gives 0, so callers cannot tell it from a level of 0.
    return Fetch(Setting::VoiceSquelchLevel).value_or(0);
}

int GainCommands::GetVoiceSquelchDelay()
{
    return Fetch(Setting::VoiceSquelchDelay).value_or(0);
}

bool GainCommands::SetAgc(int mode)
{
    // An unacceptable mode is turned away before anything is sent or stored.
    if (!SettingCommand::Of(Setting::Agc).Accepts(mode)) {
        return false;
    }
    Apply(Setting::Agc, mode);
    // Side takes true for the main band, hence the negation.
    state_.Side(!AgcBandIsHf(state_)).agc = mode;
    return true;
}

int GainCommands::GetAgc()
{
    // Outside the VFO state the receiver is not asked, and the main band's stored mode is the
    // answer.
    if (state_.status.operatingState != STATE_VFO) {
        return state_.mainBand.agc;
    }
    const std::optional<int> mode = Fetch(Setting::Agc);
    if (!mode) {
        return 0;
    }
    state_.Side(!AgcBandIsHf(state_)).agc = *mode;
    return *mode;
}
