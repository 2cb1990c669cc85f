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

constexpr int kNone = kNoLimitLow;
constexpr int kAll = kNoLimitHigh;

// One row per setting. A single-digit value is written as exactly four bytes, so its range
// stops at 9: anything wider would push the "\r" out of the command.
const std::array<SettingCommand, static_cast<std::size_t>(Setting::Count)> kSettings{{
    {S::AfGain, "AG", "%03d", 0, 255, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::afGain, Read::Query, Prep::Purge, 8},
    {S::RfGain, "RG", "%03d", 0, 110, Send::Acknowledged, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::rfGain, Read::Query, Prep::Purge, 8},
    // Codes of 53 and above go out as 99 (all tones); the entry point keeps the code given.
    {S::Ctcss, "CN", "%02d", 0, 99, Send::Refusable, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 7},
    {S::VoiceSquelch, "VQ", "%d", 0, 1, Send::Refusable, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 6},
    {S::VoiceSquelchLevel, "VL", "%02d", kNone, kAll, Send::Refusable, Prep::Purge, Empty::Accepted,
     "", &ReceiverSettings::voiceSquelchLevel, Read::Direct, Prep::Purge, 6},
    {S::VoiceSquelchDelay, "VT", "%03d", kNone, kAll, Send::Refusable, Prep::Purge, Empty::Accepted,
     "", &ReceiverSettings::voiceSquelchDelay, Read::Direct, Prep::Purge, 8},
    {S::CwPitch, "CP", "%02d", kNone, kAll, Send::Refusable, Prep::Purge, Empty::Failed, "",
     &ReceiverSettings::cwPitch, Read::Direct, Prep::Purge, 7},
    {S::NoiseBlanker, "NB", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::noiseBlanker, Read::Direct, Prep::Purge, 6},
    {S::NoiseReduction, "NR", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::noiseReduction, Read::Direct, Prep::Purge, 6},
    {S::AutoNotch, "LS", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::autoNotch, Read::None, Prep::None, 0},
    {S::Afc, "AF", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::afc, Read::Direct, Prep::Purge, 6},
    {S::Preselector, "HN", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::preselector, Read::Direct, Prep::Purge, 6},
    // The video query's letters depend on the model (ModelInfo::videoQueryKey).
    {S::Video, "VS", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::video, Read::Direct, Prep::Purge, 6},
    {S::VideoIfDirection, "VD", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::videoIfDirection, Read::Direct, Prep::Purge, 6},
    {S::Deemphasis, "EN", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &ReceiverSettings::deemphasis, Read::None, Prep::None, 0},
    {S::Dtmf, "DT", "%d", 0, 1, Send::Unchecked, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 6},
    // AGC is kept per band; the entry points choose the field.
    {S::Agc, "AC", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 6},
    {S::Area, "AZ", "%d", 0, 2, Send::Acknowledged, Prep::None, Empty::Accepted, "",
     &ReceiverSettings::bandPlanArea, Read::Query, Prep::None, 6},
    {S::PriorityInterval, "TI", "%02d", 0, 99, Send::Acknowledged, Prep::None, Empty::Accepted, "",
     &ReceiverSettings::priorityIntervalSec, Read::Query, Prep::None, 7},
    {S::Priority, "PO", "%d", 0, 9, Send::Refusable, Prep::FlushPing, Empty::Failed, "SetPriSw",
     nullptr, Read::Direct, Prep::FlushPing, 6},
    {S::DualBandBalance, "VH", "%03d", kNone, kAll, Send::Acknowledged, Prep::None, Empty::Accepted,
     "", nullptr, Read::Query, Prep::None, 8},
    {S::OffsetBandBalance, "WV", "%03d", kNone, kAll, Send::Acknowledged, Prep::None,
     Empty::Accepted, "", nullptr, Read::Query, Prep::None, 8},
}};

} // namespace

const SettingCommand& SettingCommand::Of(Setting setting)
{
    const SettingCommand& row = kSettings.at(static_cast<std::size_t>(setting));
    if (row.setting != setting) {
        throw std::logic_error("setting table out of order");
    }
    return row;
}

std::string SettingCommand::Command(int value) const
{
    char text[32];
    std::snprintf(text, sizeof text, valueFormat, value);
    return std::string(letters) + text + "\r";
}

void SettingCommand::PrepareLine(RigLink& link, LinePrep prep, const char* label)
{
    switch (prep) {
    case LinePrep::None:
        break;
    case LinePrep::Purge:
        link.PurgeInput();
        break;
    case LinePrep::FlushPing:
        if (!link.Flush(label)) {
            link.Ping();
        }
        break;
    }
}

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

bool SettingCommand::Send(RigLink& link, int value) const
{
    const std::string command = Command(value);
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
    if (!Accepts(value) || !Send(link, value)) {
        return false;
    }
    if (field) {
        settings.*field = value;
    }
    return true;
}

std::optional<std::string> SettingCommand::ReadText(RigLink& link, const std::string& key,
                                                    const char* label) const
{
    PrepareLine(link, readPrep, label);
    if (readStyle == ReadStyle::Query) {
        std::string text = key;
        if (!link.Query(text, replyLength, key + "\r")) {
            return std::nullopt;
        }
        return text;
    }
    link.WriteCommand(key + "\r");
    const std::string reply = link.ReadReply(replyLength);
    const std::string::size_type at = reply.find(key);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return reply.substr(at + key.size());
}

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
    return value;
}
