// The receiver's SD card: recording, playback, files, memory data and the card's state.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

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

bool RigCore::IsSdFileNameSafe(const std::string& name)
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
bool MemoryFileExchange(RigCore& rig, const std::string& command)
{
    const RigCore::WatchedOperation watch(rig);
    rig.lineBuffer = command;
    rig.SendAndReadUntil(rig.lineBuffer, rig.replyBuffer, kLineEnd);
    if (!Contains(rig.replyBuffer, "start")) {
        return false;
    }
    {
        // The card works in silence; only a line that hangs up ends the wait early.
        const RigCore::PatientWait card(rig);
        rig.SendAndReadUntil("", rig.replyBuffer, kLineEnd, kMemoryFileSilenceMs);
    }
    if (Contains(rig.replyBuffer, "Completed")) {
        return true;
    }
    // The card has finished; the line that closes its failure follows at once.
    rig.SendAndReadUntil("", rig.replyBuffer, kLineEnd);
    return false;
}

// One SD command answered with " \r\n"; false when the receiver did not answer.
bool SdExchange(RigCore& rig, const std::string& command, std::string& reply,
                int maxPolls = RigCore::kWaitMaxPolls)
{
    reply.clear();
    return rig.SendAndWaitFor(reply, {RigCore::kAck}, command, maxPolls);
}

} // namespace

bool RigCore::SdReadMemoryFile(const std::string& name)
{
    if (!IsSdFileNameSafe(name)) {
        return false;
    }
    return MemoryFileExchange(*this, "SD MMR \"" + name + "\"\r");
}

bool RigCore::SdWriteMemoryFile(const std::string& name)
{
    if (!IsSdFileNameSafe(name)) {
        return false;
    }
    return MemoryFileExchange(*this, "SD MMW \"" + name + "\"\r");
}

bool RigCore::SdStartRecording(const std::string& name)
{
    const WatchedOperation watch(*this);
    std::string reply;
    if (!IsSdFileNameSafe(name) || !SdExchange(*this, "SD REC " + name + "\r", reply) ||
        !Contains(reply, "start")) {
        return false;
    }
    sdStatusText = "REC";
    sdPlayState = 1;
    return true;
}

bool RigCore::SdStopRecording()
{
    const WatchedOperation watch(*this);
    std::string reply;
    if (!SdExchange(*this, "SD REC /\r", reply) || !Contains(reply, "stop")) {
        return false;
    }
    sdListStale = true;
    return true;
}

bool RigCore::SdStartPlayback(const std::string& name)
{
    const WatchedOperation watch(*this);
    std::string reply;
    if (!IsSdFileNameSafe(name) || !SdExchange(*this, "SD PLY " + name + "\r", reply) ||
        Contains(reply, "?")) {
        return false;
    }
    sdStatusText = "PLAY";
    sdPlayState = 2;
    return true;
}

bool RigCore::SdStopPlayback()
{
    const WatchedOperation watch(*this);
    std::string reply;
    return SdExchange(*this, "SD PLY /\r", reply) && Contains(reply, "stop");
}

bool RigCore::SdDeleteFile(const std::string& name)
{
    const WatchedOperation watch(*this);
    std::string reply;
    if (!IsSdFileNameSafe(name) || !SdExchange(*this, "SD DEL " + name + "\r", reply) ||
        Contains(reply, "?")) {
        return false;
    }
    sdListStale = true;
    return true;
}

bool RigCore::SdSetSquelchSkip(bool on)
{
    const WatchedOperation watch(*this);
    std::string reply;
    return SdExchange(*this, on ? "SD RSQ 1\r" : "SD RSQ 0\r", reply) && !Contains(reply, "?");
}

int RigCore::SdGetStatus(int maxPolls)
{
    sdStatusText.clear();
    std::string reply;
    // A reply too short to hold the state digit tells no more than silence.
    if (!SdExchange(*this, "SD PST\r", reply, maxPolls) ||
        (!Contains(reply, "?") && reply.size() <= kStateDigitAt)) {
        sdListStale = true;
        sdStatusText = "SD Reading..";
        return SD_NO_ANSWER;
    }
    if (Contains(reply, "?")) {
        sdStatusText = "BUSY";
        if (Contains(reply, "SD PST error")) {
            sdListStale = true;
            return SD_REFUSED_ERROR;
        }
        sdStatusText.clear();
        return SD_REFUSED;
    }
    const char digit = reply[kStateDigitAt];
    switch (digit) {
    case '0':
        sdStatusText = "SD";
        break;
    case '1':
    case '3':
        sdStatusText = "REC";
        break;
    case '2':
        sdStatusText = "PLAY";
        break;
    default:
        sdStatusText = "SD NG";
        break;
    }
    sdPlayState = digit - '0';
    return sdPlayState;
}

bool RigCore::SdListFiles()
{
    const WatchedOperation watch(*this);
    sdListStale = false;
    sdInfoText.clear();
    sdFiles.clear();

    std::string reply;
    if (!SdExchange(*this, "SD INF\r", reply)) {
        sdListStale = true;
        return false;
    }
    if (reply.size() > kReplyTextStart + kAckLength) {
        sdInfoText = reply.substr(kReplyTextStart, reply.size() - kReplyTextStart - kAckLength);
    }
    if (Contains(reply, "?")) {
        sdListStale = true;
        return false;
    }

    // An unanswered or refused listing must not pass for an empty card: the next recording
    // name would then overwrite the first file.
    reply.clear();
    if (!SendAndWaitFor(reply, {kListTerminator}, "SD DIR\r") || Contains(reply, "?")) {
        sdListStale = true;
        return false;
    }
    const std::vector<std::string> lines = SplitTokens(reply, "\r\n");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        sdFiles.emplace_back(Substring(lines[i], kListNameAt, kListFieldWidth),
                             Substring(lines[i], kListInfoAt, kListFieldWidth));
    }
    return true;
}

std::string RigCore::SdNextWavName()
{
    if (sdListStale && !SdListFiles()) {
        return kFirstWavName;
    }
    std::int64_t highest = 0;
    for (const auto& file : sdFiles) {
        highest = std::max(highest, NumberText::LeadingDigits(file.first));
    }
    if (highest == INT64_MAX) {
        return kFirstWavName; // no number is left above it
    }
    char name[32];
    std::snprintf(name, sizeof name, "%08lld.WAV", static_cast<long long>(highest + 1));
    return name;
}
