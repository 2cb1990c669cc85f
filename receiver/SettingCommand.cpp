/*
 * Turns a setting and its value into a serial command and reads the value back, driven by a table
 * with one row per setting. Of finds the row; Apply then checks the range, builds the text with
 * Command, prepares the line, sends in the row's style and stores the value once it counts as
 * taken. Fetch goes the other way: ReadText prepares the line, asks and cuts off the key, and the
 * number in front of the remaining text is stored. Rows without a field leave the storing to the
 * caller. The table must stay in the order of the Setting enum, because the enum value is the
 * index.
 */
#include "receiver/SettingCommand.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "platform/text/NumberText.h"
#include "receiver/RigLink.h"
#include "receiver/RigState.h"

namespace {

using S = Setting;
using Send = SendStyle;
using Prep = LinePrep;
using Empty = EmptyReply;
using Read = ReadStyle;

// Rows with kNone and kAll as their limits accept any int, so Apply does not stop a value for them
// by range; the caller answers for what it passes.
constexpr int kNone = kNoLimitLow;
constexpr int kAll = kNoLimitHigh;

// One row per setting. A single-digit value is written as exactly four bytes, so its range
// stops at 9: anything wider would push the "\r" out of the command.
const std::array<SettingCommand, static_cast<std::size_t>(Setting::Count)> kSettings{{
    {.setting = S::AfGain,
     .letters = "AG",
     .valueFormat = "%03d",
     .low = 0,
     .high = 255,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::afGain,
     .readStyle = Read::Query,
     .readPrep = Prep::Purge,
     .replyLength = 8},
    {.setting = S::RfGain,
     .letters = "RG",
     .valueFormat = "%03d",
     .low = 0,
     .high = 110,
     .sendStyle = Send::Acknowledged,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::rfGain,
     .readStyle = Read::Query,
     .readPrep = Prep::Purge,
     .replyLength = 8},
    // Codes of 53 and above go out as 99 (all tones); the entry point keeps the code given.
    {.setting = S::Ctcss,
     .letters = "CN",
     .valueFormat = "%02d",
     .low = 0,
     .high = 99,
     .sendStyle = Send::Refusable,
     .sendPrep = Prep::Purge,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 7},
    {.setting = S::VoiceSquelch,
     .letters = "VQ",
     .valueFormat = "%d",
     .low = 0,
     .high = 1,
     .sendStyle = Send::Refusable,
     .sendPrep = Prep::Purge,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::VoiceSquelchLevel,
     .letters = "VL",
     .valueFormat = "%02d",
     .low = kNone,
     .high = kAll,
     .sendStyle = Send::Refusable,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::voiceSquelchLevel,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::VoiceSquelchDelay,
     .letters = "VT",
     .valueFormat = "%03d",
     .low = kNone,
     .high = kAll,
     .sendStyle = Send::Refusable,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::voiceSquelchDelay,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 8},
    {.setting = S::CwPitch,
     .letters = "CP",
     .valueFormat = "%02d",
     .low = kNone,
     .high = kAll,
     .sendStyle = Send::Refusable,
     .sendPrep = Prep::Purge,
     .emptyReply = Empty::Failed,
     .field = &ReceiverSettings::cwPitch,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 7},
    {.setting = S::NoiseBlanker,
     .letters = "NB",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::noiseBlanker,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::NoiseReduction,
     .letters = "NR",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::noiseReduction,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::AutoNotch,
     .letters = "LS",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::autoNotch,
     .readStyle = Read::None,
     .readPrep = Prep::None,
     .replyLength = 0},
    {.setting = S::Afc,
     .letters = "AF",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::afc,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::Preselector,
     .letters = "HN",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::preselector,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    // The video query's letters depend on the model (ModelInfo::videoQueryKey).
    {.setting = S::Video,
     .letters = "VS",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::video,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::VideoIfDirection,
     .letters = "VD",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::videoIfDirection,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::Deemphasis,
     .letters = "EN",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .field = &ReceiverSettings::deemphasis,
     .readStyle = Read::None,
     .readPrep = Prep::None,
     .replyLength = 0},
    {.setting = S::Dtmf,
     .letters = "DT",
     .valueFormat = "%d",
     .low = 0,
     .high = 1,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    // AGC is kept per band; the entry points choose the field.
    {.setting = S::Agc,
     .letters = "AC",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Unchecked,
     .sendPrep = Prep::Purge,
     .readStyle = Read::Direct,
     .readPrep = Prep::Purge,
     .replyLength = 6},
    {.setting = S::Area,
     .letters = "AZ",
     .valueFormat = "%d",
     .low = 0,
     .high = 2,
     .sendStyle = Send::Acknowledged,
     .sendPrep = Prep::None,
     .field = &ReceiverSettings::bandPlanArea,
     .readStyle = Read::Query,
     .readPrep = Prep::None,
     .replyLength = 6},
    {.setting = S::PriorityInterval,
     .letters = "TI",
     .valueFormat = "%02d",
     .low = 0,
     .high = 99,
     .sendStyle = Send::Acknowledged,
     .sendPrep = Prep::None,
     .field = &ReceiverSettings::priorityIntervalSec,
     .readStyle = Read::Query,
     .readPrep = Prep::None,
     .replyLength = 7},
    {.setting = S::Priority,
     .letters = "PO",
     .valueFormat = "%d",
     .low = 0,
     .high = 9,
     .sendStyle = Send::Refusable,
     .sendPrep = Prep::FlushPing,
     .emptyReply = Empty::Failed,
     .flushLabel = "SetPriSw",
     .readStyle = Read::Direct,
     .readPrep = Prep::FlushPing,
     .replyLength = 6},
    {.setting = S::DualBandBalance,
     .letters = "VH",
     .valueFormat = "%03d",
     .low = kNone,
     .high = kAll,
     .sendStyle = Send::Acknowledged,
     .sendPrep = Prep::None,
     .readStyle = Read::Query,
     .readPrep = Prep::None,
     .replyLength = 8},
    {.setting = S::OffsetBandBalance,
     .letters = "WV",
     .valueFormat = "%03d",
     .low = kNone,
     .high = kAll,
     .sendStyle = Send::Acknowledged,
     .sendPrep = Prep::None,
     .readStyle = Read::Query,
     .readPrep = Prep::None,
     .replyLength = 8},
}};

} // namespace

// Looks the row up by position, so a new setting needs its enum entry and its row at the same
// place. Setting::Count is not a row: at() throws std::out_of_range for it.
const SettingCommand& SettingCommand::Of(Setting setting)
{
    const SettingCommand& row = kSettings.at(static_cast<std::size_t>(setting));
    // Catches rows that were swapped or left out. A table shorter than the enum is padded with
    // rows whose setting is the zero value, AfGain, and these fail the test at any other index.
    if (row.setting != setting) {
        throw std::logic_error("setting table out of order");
    }
    return row;
}

// For example, AfGain with 5 gives "AG005\r", and NoiseBlanker with 1 gives the four bytes
// "NB1\r". The width in the format is a minimum, so a larger number makes the command longer
// instead of being cut; the row's range is what prevents that.
std::string SettingCommand::Command(int value) const
{
    char text[32];
    // valueFormat is used as a printf format and must take exactly one int. With the widths in the
    // table even INT_MIN, 11 characters, fits the buffer.
    std::snprintf(text, sizeof text, valueFormat, value);
    return std::string(letters) + text + "\r";
}

// Meant to run right before a command is written, so that bytes left from an earlier exchange are
// not taken for its answer. The label matters to FlushPing alone; the other two ignore it.
void SettingCommand::PrepareLine(RigLink& link, LinePrep prep, const char* label)
{
    switch (prep) {
    case LinePrep::None:
        break;
    case LinePrep::Purge:
        link.PurgeInput();
        break;
    case LinePrep::FlushPing:
        // Flush returns false when it found pending input, and then a ping follows before the real
        // command goes out.
        if (!link.Flush(label)) {
            link.Ping();
        }
        break;
    }
}

// Three outcomes are told apart: a "?" within the three bytes is a refusal, other bytes are an
// acceptance, and silence is judged by the empty argument. The line is not prepared here, so the
// caller does that first, as Send does through PrepareLine.
bool SettingCommand::SendRefusable(RigLink& link, const std::string& command, EmptyReply empty,
                                   const char* label)
{
    link.WriteCommand(command);
    std::string reply = link.ReadReply(3);
    if (reply.empty()) {
        switch (empty) {
        case EmptyReply::Accepted:
            return true;
        case EmptyReply::Failed:
            return false;
        // Silence gets one more try on a flushed line. The second answer goes through the same "?"
        // test below, so a refusal on the resend is still noticed; a second silence is a failure.
        case EmptyReply::ResendOnce:
            if (!link.Flush(label)) {
                link.Ping();
            }
            link.WriteCommand(command);
            reply = link.ReadReply(3);
            if (reply.empty()) {
                return false;
            }
            break;
        }
    }
    return reply.find('?') == std::string::npos;
}

// Does not test the range, so a caller that bypasses Apply must check Accepts first. What true
// means depends on the style: for Acknowledged the receiver confirmed, for Refusable it did not
// refuse, for Unchecked merely that the command was written.
bool SettingCommand::Send(RigLink& link, int value) const
{
    const std::string command = Command(value);
    // The preparation comes once, before the first write; retries inside SendCommand or
    // SendRefusable do not come back here.
    PrepareLine(link, sendPrep, flushLabel);
    switch (sendStyle) {
    case SendStyle::Acknowledged:
        return link.SendCommand(command);
    case SendStyle::Unchecked:
        link.SendUnchecked(command);
        return true;
    case SendStyle::Refusable:
        return SendRefusable(link, command, emptyReply, flushLabel);
    }
    return false;
}

bool SettingCommand::Apply(RigLink& link, ReceiverSettings& settings, int value) const
{
    // The order matters: a value out of range stops before any byte is sent, and a failed send
    // stops before the field is written, so the field keeps its earlier value in both cases.
    if (!Accepts(value) || !Send(link, value)) {
        return false;
    }
    // Rows such as Ctcss, Agc and Priority have no field, and their callers store the value after
    // a true result.
    if (field) {
        settings.*field = value;
    }
    return true;
}

// The text returned starts right after the key and can still hold the line end. For AfGain, 8
// bytes are expected: two letters, three digits and three bytes of line end.
std::optional<std::string> SettingCommand::ReadText(RigLink& link, const std::string& key,
                                                    const char* label) const
{
    PrepareLine(link, readPrep, label);
    if (readStyle == ReadStyle::Query) {
        // Query reads the expected start of the reply from this string and replaces it with the
        // rest of the reply.
        std::string text = key;
        if (!link.Query(text, replyLength, key + "\r")) {
            return std::nullopt;
        }
        return text;
    }
    link.WriteCommand(key + "\r");
    const std::string reply = link.ReadReply(replyLength);
    // The key may stand anywhere, so stray bytes in front of it do no harm by themselves, but they
    // count towards replyLength and can push the end of the value out of the part that is read.
    const std::string::size_type at = reply.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return reply.substr(at + key.size());
}

// The number is stored as it was read, without the range test that Apply makes. A caller that must
// not keep an unknown value uses ReadText and Accepts itself, as ServiceCommands::GetArea does.
// When the key does not come, the field stays as it was.
std::optional<int> SettingCommand::Fetch(RigLink& link, ReceiverSettings& settings,
                                         const char* label) const
{
    const std::optional<std::string> text = ReadText(link, letters, label);
    if (!text) {
        return std::nullopt;
    }
    const int value = NumberText::LeadingInt(*text);
    if (field) {
        settings.*field = value;
    }
    // The value is returned for rows without a field too; that is how their callers get it.
    return value;
}
