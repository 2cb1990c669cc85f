#include "receiver/SettingCommand.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "receiver/RigCore.h"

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
     &RigCore::afGain, Read::Query, Prep::Purge, 8},
    {S::RfGain, "RG", "%03d", 0, 110, Send::Acknowledged, Prep::Purge, Empty::Accepted, "",
     &RigCore::rfGain, Read::Query, Prep::Purge, 8},
    // Codes of 53 and above go out as 99 (all tones); the entry point keeps the code given.
    {S::Ctcss, "CN", "%02d", 0, 99, Send::Refusable, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 7},
    {S::VoiceSquelch, "VQ", "%d", 0, 1, Send::Refusable, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 6},
    {S::VoiceSquelchLevel, "VL", "%02d", kNone, kAll, Send::Refusable, Prep::Purge, Empty::Accepted,
     "", &RigCore::voiceSquelchLevel, Read::Direct, Prep::Purge, 6},
    {S::VoiceSquelchDelay, "VT", "%03d", kNone, kAll, Send::Refusable, Prep::Purge, Empty::Accepted,
     "", &RigCore::voiceSquelchDelay, Read::Direct, Prep::Purge, 8},
    {S::CwPitch, "CP", "%02d", kNone, kAll, Send::Refusable, Prep::Purge, Empty::Failed, "",
     &RigCore::cwPitch, Read::Direct, Prep::Purge, 7},
    {S::NoiseBlanker, "NB", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &RigCore::noiseBlanker, Read::Direct, Prep::Purge, 6},
    {S::NoiseReduction, "NR", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &RigCore::noiseReduction, Read::Direct, Prep::Purge, 6},
    {S::AutoNotch, "LS", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &RigCore::autoNotch, Read::None, Prep::None, 0},
    {S::Afc, "AF", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "", &RigCore::afc,
     Read::Direct, Prep::Purge, 6},
    {S::Preselector, "HN", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &RigCore::preselector, Read::Direct, Prep::Purge, 6},
    // The video query's letters depend on the model (ModelInfo::videoQueryKey).
    {S::Video, "VS", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "", &RigCore::video,
     Read::Direct, Prep::Purge, 6},
    {S::VideoIfDirection, "VD", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &RigCore::videoIfDirection, Read::Direct, Prep::Purge, 6},
    {S::Deemphasis, "EN", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "",
     &RigCore::deemphasis, Read::None, Prep::None, 0},
    {S::Dtmf, "DT", "%d", 0, 1, Send::Unchecked, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 6},
    // AGC is kept per band; the entry points choose the field.
    {S::Agc, "AC", "%d", 0, 9, Send::Unchecked, Prep::Purge, Empty::Accepted, "", nullptr,
     Read::Direct, Prep::Purge, 6},
    {S::Area, "AZ", "%d", 0, 2, Send::Acknowledged, Prep::None, Empty::Accepted, "",
     &RigCore::bandPlanArea, Read::Query, Prep::None, 6},
    {S::PriorityInterval, "TI", "%02d", 0, 99, Send::Acknowledged, Prep::None, Empty::Accepted, "",
     &RigCore::priorityIntervalSec, Read::Query, Prep::None, 7},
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
