#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class RigLink;
struct ReceiverSettings;

// How a setting command goes out, and what its answer means.
enum class SendStyle
{
    Acknowledged, // RigLink::SendCommand: retried until " \r\n" comes back
    Unchecked,    // one write, three bytes read and not looked at
    Refusable,    // one write, three bytes read; a "?" among them is a refusal
};

// What is done to the line before the command is written.
enum class LinePrep
{
    None,
    Purge,     // pending input dropped
    FlushPing, // pending input read away, then a ping when there was some
};

// What an empty answer to a Refusable command means.
enum class EmptyReply
{
    Accepted,
    Failed,
    ResendOnce, // flush (and ping), write again; empty again fails
};

// How the value of a setting is read back.
enum class ReadStyle
{
    None,
    Direct, // write the letters and "\r", read a fixed count, look for the key anywhere
    Query,  // RigLink::Query: the reply must have its exact length and start with the letters
};

// The receiver settings whose commands differ only in data.
enum class Setting
{
    AfGain,
    RfGain,
    Ctcss,
    VoiceSquelch,
    VoiceSquelchLevel,
    VoiceSquelchDelay,
    CwPitch,
    NoiseBlanker,
    NoiseReduction,
    AutoNotch,
    Afc,
    Preselector,
    Video,
    VideoIfDirection,
    Deemphasis,
    Dtmf,
    Agc,
    Area,
    PriorityInterval,
    Priority,
    DualBandBalance,
    OffsetBandBalance,
    Count
};

// One setting: its letters, how its value is written, which values it takes, how it is sent and
// acknowledged, where the value is kept, and how it is read back; and the exchanges that do so
// over the link.
struct SettingCommand
{
    Setting setting;
    const char* letters;
    const char* valueFormat; // printf form of the value after the letters
    int low;                 // values outside low..high are refused with nothing sent
    int high;
    SendStyle sendStyle;
    LinePrep sendPrep;
    EmptyReply emptyReply = EmptyReply::Accepted; // Refusable only
    const char* flushLabel = "";                  // LinePrep::FlushPing and resends
    // Where the value is kept; nullptr when the entry point keeps it.
    int ReceiverSettings::*field = nullptr;
    ReadStyle readStyle;
    LinePrep readPrep;
    std::size_t replyLength; // bytes of the read-back reply, line end included

    bool Accepts(int value) const { return value >= low && value <= high; }
    // letters + value + "\r"; the value must be accepted.
    std::string Command(int value) const;

    static const SettingCommand& Of(Setting setting);

    // Sends an accepted value in the row's style; true when it counts as taken.
    bool Send(RigLink& link, int value) const;
    // Range check, send, keep: the whole of most setters.
    bool Apply(RigLink& link, ReceiverSettings& settings, int value) const;
    // The reply text after the key (the letters, or the model's own query key), or nothing when
    // the key did not come.
    std::optional<std::string> ReadText(RigLink& link, const std::string& key,
                                        const char* label = "") const;
    // Reads the value back and keeps it in the row's field when it came.
    std::optional<int> Fetch(RigLink& link, ReceiverSettings& settings,
                             const char* label = "") const;

    // What is done to the line before a command.
    static void PrepareLine(RigLink& link, LinePrep prep, const char* label);
    // One write and three bytes read; a "?" among them is a refusal, and empty says what an
    // empty answer means.
    static bool SendRefusable(RigLink& link, const std::string& command, EmptyReply empty,
                              const char* label);
};

inline constexpr int kNoLimitLow = INT_MIN;
inline constexpr int kNoLimitHigh = INT_MAX;
