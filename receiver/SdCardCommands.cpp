// The receiver's SD card: recording, playback, files, memory data and the card's state.
#include "receiver/SdCardCommands.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/text/NumberText.h"
#include "receiver/RigCoreShared.h"
#include "receiver/RigText.h"

using namespace rigcore;

namespace {

constexpr const char* kListTerminator = "File(s) \r\n";
constexpr std::size_t kReplyTextStart = 7; // after the echoed "SD XXX "
constexpr std::size_t kStateDigitAt = 7;
constexpr std::size_t kAckLength = 3;
constexpr std::size_t kListNameAt = 7;
constexpr std::size_t kListInfoAt = 19;
constexpr std::size_t kListFieldWidth = 12;
constexpr const char* kFirstWavName = "00000000.WAV";
// A real card takes many seconds to save or load the memory data; the line that says so must
// not be left behind for the next command.
constexpr int kMemoryFileSilenceMs = 60000;

std::string Substring(const std::string& text, std::size_t from, std::size_t count)
{
    return from < text.size() ? text.substr(from, count) : std::string();
}

} // namespace

SdCardCommands::SdCardCommands(RigLink& link, RigState& state) : link_(link), state_(state) {}

bool SdCardCommands::IsFileNameSafe(const std::string& name)
{
    // The name is inserted into a command: a control character could end it early or start
    // another one, and '"' would end the quoted form.
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '"';
    });
}

namespace {

// "start", then a line that says whether the card finished the memory data.
bool MemoryFileExchange(RigLink& link, const std::string& command)
{
    std::string reply;
    link.SendAndReadUntil(command, reply, kLineEnd);
    if (!Contains(reply, "start")) {
        return false;
    }
    {
        // The card works in silence; only a line that hangs up ends the wait early.
        const RigLink::PatientWait card(link);
        link.SendAndReadUntil("", reply, kLineEnd, kMemoryFileSilenceMs);
    }
    if (Contains(reply, "Completed")) {
        return true;
    }
    // The card has finished; the line that closes its failure follows at once.
    link.SendAndReadUntil("", reply, kLineEnd);
    return false;
}

// One SD command answered with " \r\n"; false when the receiver did not answer.
bool SdExchange(RigLink& link, const std::string& command, std::string& reply,
                int maxPolls = RigLink::kWaitMaxPolls)
{
    reply.clear();
    return link.SendAndWaitFor(reply, {RigLink::kAck}, command, maxPolls);
}

} // namespace

bool SdCardCommands::ReadMemoryFile(const std::string& name)
{
    if (!IsFileNameSafe(name)) {
        return false;
    }
    return MemoryFileExchange(link_, "SD MMR \"" + name + "\"\r");
}

bool SdCardCommands::WriteMemoryFile(const std::string& name)
{
    if (!IsFileNameSafe(name)) {
        return false;
    }
    return MemoryFileExchange(link_, "SD MMW \"" + name + "\"\r");
}

bool SdCardCommands::StartRecording(const std::string& name)
{
    std::string reply;
    if (!IsFileNameSafe(name) || !SdExchange(link_, "SD REC " + name + "\r", reply) ||
        !Contains(reply, "start")) {
        return false;
    }
    state_.sd.statusText = "REC";
    state_.sd.playState = 1;
    return true;
}

bool SdCardCommands::StopRecording()
{
    std::string reply;
    if (!SdExchange(link_, "SD REC /\r", reply) || !Contains(reply, "stop")) {
        return false;
    }
    state_.sd.listStale = true;
    return true;
}

bool SdCardCommands::StartPlayback(const std::string& name)
{
    std::string reply;
    if (!IsFileNameSafe(name) || !SdExchange(link_, "SD PLY " + name + "\r", reply) ||
        Contains(reply, "?")) {
        return false;
    }
    state_.sd.statusText = "PLAY";
    state_.sd.playState = 2;
    return true;
}

bool SdCardCommands::StopPlayback()
{
    std::string reply;
    return SdExchange(link_, "SD PLY /\r", reply) && Contains(reply, "stop");
}

bool SdCardCommands::DeleteFile(const std::string& name)
{
    std::string reply;
    if (!IsFileNameSafe(name) || !SdExchange(link_, "SD DEL " + name + "\r", reply) ||
        Contains(reply, "?")) {
        return false;
    }
    state_.sd.listStale = true;
    return true;
}

bool SdCardCommands::SetSquelchSkip(bool on)
{
    std::string reply;
    return SdExchange(link_, on ? "SD RSQ 1\r" : "SD RSQ 0\r", reply) && !Contains(reply, "?");
}

int SdCardCommands::GetStatus(int maxPolls)
{
    state_.sd.statusText.clear();
    std::string reply;
    // A reply too short to hold the state digit tells no more than silence.
    if (!SdExchange(link_, "SD PST\r", reply, maxPolls) ||
        (!Contains(reply, "?") && reply.size() <= kStateDigitAt)) {
        state_.sd.listStale = true;
        state_.sd.statusText = "SD Reading..";
        return SD_NO_ANSWER;
    }
    if (Contains(reply, "?")) {
        state_.sd.statusText = "BUSY";
        if (Contains(reply, "SD PST error")) {
            state_.sd.listStale = true;
            return SD_REFUSED_ERROR;
        }
        state_.sd.statusText.clear();
        return SD_REFUSED;
    }
    const char digit = reply[kStateDigitAt];
    switch (digit) {
    case '0':
        state_.sd.statusText = "SD";
        break;
    case '1':
    case '3':
        state_.sd.statusText = "REC";
        break;
    case '2':
        state_.sd.statusText = "PLAY";
        break;
    default:
        state_.sd.statusText = "SD NG";
        break;
    }
    state_.sd.playState = digit - '0';
    return state_.sd.playState;
}

bool SdCardCommands::ListFiles()
{
    state_.sd.listStale = false;
    state_.sd.infoText.clear();
    state_.sd.files.clear();

    std::string reply;
    if (!SdExchange(link_, "SD INF\r", reply)) {
        state_.sd.listStale = true;
        return false;
    }
    if (reply.size() > kReplyTextStart + kAckLength) {
        state_.sd.infoText =
            reply.substr(kReplyTextStart, reply.size() - kReplyTextStart - kAckLength);
    }
    if (Contains(reply, "?")) {
        state_.sd.listStale = true;
        return false;
    }

    // An unanswered or refused listing must not pass for an empty card: the next recording
    // name would then overwrite the first file.
    reply.clear();
    if (!link_.SendAndWaitFor(reply, {kListTerminator}, "SD DIR\r") || Contains(reply, "?")) {
        state_.sd.listStale = true;
        return false;
    }
    const std::vector<std::string> lines = SplitTokens(reply, "\r\n");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        state_.sd.files.emplace_back(Substring(lines[i], kListNameAt, kListFieldWidth),
                                     Substring(lines[i], kListInfoAt, kListFieldWidth));
    }
    return true;
}

std::string SdCardCommands::NextWavName()
{
    if (state_.sd.listStale && !ListFiles()) {
        return kFirstWavName;
    }
    std::int64_t highest = 0;
    for (const auto& file : state_.sd.files) {
        highest = std::max(highest, NumberText::LeadingDigits(file.first));
    }
    if (highest == INT64_MAX) {
        return kFirstWavName; // no number is left above it
    }
    char name[32];
    std::snprintf(name, sizeof name, "%08lld.WAV", static_cast<long long>(highest + 1));
    return name;
}
