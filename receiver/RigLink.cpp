// The serial link: exchanges with their retries and time-outs, the rule that takes a receiver
// for lost or its line for unusable, and bringing a receiver onto the line and off it.
#include "receiver/RigLink.h"

#include <algorithm>

#include "receiver/ModelTable.h"
#include "receiver/RigCoreShared.h"
#include "receiver/RigError.h"

using namespace rigcore;

namespace {

constexpr int kWakePauseMs = 1000;
constexpr std::size_t kWakeReplyLength = 21;
constexpr std::size_t kIdentificationChars = 127;
constexpr int kPowerOffPauseMs = 100;
constexpr std::size_t kPowerOffAckBytes = 3;
constexpr std::size_t kPowerOffByeBytes = 20;
constexpr int kPendingPollMs = 10;
constexpr int kDrainReads = 64; // bounds a drain against a line that never stops talking
constexpr int kClosePauseMs = 100;
constexpr std::size_t kProbeWakeReplyBytes = 21;
constexpr std::size_t kProbeVersionReplyBytes = 38;
constexpr std::size_t kProbeVersionKept = 33;
constexpr std::size_t kProbeSwitchOffReplyBytes = 10;
constexpr std::size_t kProbeSwitchOffReplyBytesAnswered = 24;
constexpr std::size_t kPingReplyBytes = 3;
// A long operation's exchanges let the window's messages through this often, a few at a time.
constexpr int kBreatheEveryMs = 50;
constexpr int kBreatheMessages = 10;

// "?" and the line end: the receiver understood and will not do it, a reply like any other.
bool IsRefusal(const std::string& reply)
{
    return !reply.empty() && reply[0] == '?' && EndsWith(reply, "\r\n");
}

} // namespace

RigLink::RigLink(RigState& state, RigHost& host)
    : state_(state), host_(host), watch_([&host] { return host.NowMs(); })
{
}

RigLink::~RigLink()
{
    bool anyOpen = false;
    for (int port = IOPort::kMinPort; port <= IOPort::kMaxPort && !anyOpen; ++port) {
        anyOpen = port_.IsOpen(port);
    }
    if (anyOpen) {
        // Let the last command leave the line before the port goes.
        Host().Sleep(kClosePauseMs);
        port_.CloseAll();
    }
}

void RigLink::CheckLink()
{
    if (loss_ != Loss::None) {
        lossMetByUser_ = lossMetByUser_ || !watch_.Polling();
        throw RigError{RIGERR_LINK_LOST};
    }
    const Loss verdict = watch_.Judge(port_.HungUp(state_.link.comPort));
    if (verdict != Loss::None) {
        loss_ = verdict;
        lossMetByUser_ = watch_.MetByUser(verdict);
        Host().LinkLost();
        throw RigError{RIGERR_LINK_LOST};
    }
}

void RigLink::Breathe()
{
    if (responsiveDepth_ == 0 || Host().NowMs() - lastPumpMs_ < kBreatheEveryMs) {
        return;
    }
    Host().PumpMessages(kBreatheMessages);
    lastPumpMs_ = Host().NowMs();
}

std::size_t RigLink::WriteCommand(const std::string& command)
{
    Breathe();
    CheckLink();
    watch_.CommandSent(command == "\r");
    return port_.Write(state_.link.comPort, command.data(), command.size());
}

std::string RigLink::ReadToJudge(std::size_t n)
{
    CheckLink();
    std::string reply(n, '\0');
    const std::int64_t before = Host().NowMs();
    const std::size_t got = n == 0 ? 0 : port_.Read(state_.link.comPort, reply.data(), n);
    reply.resize(got);
    if (got > 0) {
        watch_.BytesRead();
    } else if (n > 0) {
        watch_.Waited(Host().NowMs() - before);
        watch_.NothingRead();
        CheckLink();
    }
    return reply;
}

std::string RigLink::ReadReply(std::size_t n)
{
    std::string reply = ReadToJudge(n);
    if (!reply.empty()) {
        watch_.ReplyTaken();
    }
    return reply;
}

void RigLink::Judge(const std::string& reply, bool usable, bool whole)
{
    Judge(reply, usable ? Shape::Usable : whole ? Shape::Misplaced : Shape::Broken);
}

void RigLink::Judge(const std::string& reply, Shape shape)
{
    if (reply.empty()) {
        return;
    }
    switch (shape) {
    case Shape::Usable:
        watch_.ReplyUsable();
        break;
    case Shape::Misplaced:
        watch_.ReplyMisplaced();
        break;
    case Shape::Stray:
        watch_.ReplyStray();
        break;
    case Shape::Broken:
        watch_.ReplyBroken();
        break;
    }
    CheckLink();
}

int RigLink::PendingBytes()
{
    CheckLink();
    const int pending = port_.BytesAvailable(state_.link.comPort);
    if (pending > 0) {
        watch_.BytesFound();
        CheckLink();
    }
    return pending;
}

int RigLink::AnswerBytes()
{
    CheckLink();
    const int pending = port_.BytesAvailable(state_.link.comPort);
    if (pending > 0) {
        watch_.BytesRead();
    }
    return pending;
}

void RigLink::PurgeInput()
{
    // What is dropped unread still shows that the receiver is there.
    PendingBytes();
    port_.PurgeRx(state_.link.comPort);
}

void RigLink::Pause(int ms)
{
    const bool awaiting = watch_.Awaiting();
    const std::int64_t before = Host().NowMs();
    Host().Sleep(ms);
    if (awaiting) {
        watch_.Waited(Host().NowMs() - before);
        CheckLink();
    }
}

bool RigLink::Flush(const std::string&)
{
    const int pending = PendingBytes();
    if (pending <= 0) {
        return true;
    }
    ReadReply(pending > kFlushLargePending ? kFlushChunk : static_cast<std::size_t>(pending));
    return false;
}

bool RigLink::Ping()
{
    WriteCommand("\r");
    const std::string reply = ReadToJudge(kPingReplyBytes);
    Judge(reply, IsRefusal(reply), reply.size() == kPingReplyBytes);
    return !reply.empty() && reply.find('?') != std::string::npos;
}

bool RigLink::SendCommand(const std::string& command, const std::string& expected)
{
    for (int attempt = 0; attempt < kCommandAttempts; ++attempt) {
        WriteCommand(command);
        const std::string reply = ReadToJudge(expected.size());
        Judge(reply, reply == expected || IsRefusal(reply), reply.size() == expected.size());
        if (reply.empty()) {
            if (!Flush("Command")) {
                Ping();
            }
        } else if (reply == expected) {
            return true;
        }
        Pause(kRetryPauseMs);
        Flush("Command");
        Ping();
    }
    return false;
}

void RigLink::SendUnchecked(const std::string& command)
{
    WriteCommand(command);
    ReadReply(3);
}

bool RigLink::Query(std::string& text, std::size_t length, const std::string& command,
                    const std::string& ending)
{
    const std::string prefix = text;
    for (int attempt = 0; attempt < kQueryAttempts; ++attempt) {
        WriteCommand(command);
        const std::string reply = ReadToJudge(length);
        const bool accepted = reply.size() == length &&
                              reply.compare(0, prefix.size(), prefix) == 0 &&
                              EndsWith(reply, ending);
        // A reply that ends in the line end came whole, whatever its length: another operating
        // state's status line (its letters and length differ) is no reply the line cut.
        const bool whole = reply.size() == length || EndsWith(reply, kLineEnd);
        Judge(reply, accepted || IsRefusal(reply), whole);
        if (reply.empty()) {
            if (!Flush("Command")) {
                Ping();
            }
        } else if (accepted) {
            // Bytes that follow the reply stay pending: the status poll reads its adjust
            // mark from them.
            text = reply.substr(std::min(prefix.size(), reply.size()));
            return true;
        }
        Flush("Command");
        Ping();
    }
    return false;
}

bool RigLink::SendAndWaitFor(std::string& reply, const std::vector<std::string>& terminators,
                             const std::string& command, int maxPolls)
{
    WriteCommand(command);
    std::string collected;
    int polls = 0;
    int quietPolls = 0; // since the last byte came
    // A line that went quiet before the terminator cut the reply; one that kept talking to the
    // poll limit may be anything.
    const auto giveUp = [&](bool stillTalking) {
        if (collected.empty()) {
            watch_.NothingRead();
        }
        Judge(collected, IsRefusal(collected), stillTalking);
        return false;
    };
    for (;;) {
        const int pending = AnswerBytes();
        if (pending > 0) {
            collected += ReadToJudge(static_cast<std::size_t>(pending));
            quietPolls = 0;
        }
        for (const std::string& terminator : terminators) {
            if (collected.find(terminator) != std::string::npos) {
                Judge(collected, Shape::Usable);
                reply = collected;
                return true;
            }
        }
        Pause(kWaitPollMs);
        // Silence ends the wait alike before and after a partial reply, so a reply that stops
        // short of its terminator costs a second, not the whole poll limit.
        if (quietPolls > kWaitQuietPolls ||
            (polls > kWaitQuietPolls && collected.size() < kWaitMinChars)) {
            return giveUp(false);
        }
        ++quietPolls;
        if (++polls >= maxPolls) {
            return giveUp(quietPolls <= 1);
        }
    }
}

int RigLink::SendAndReadLine(const std::string& command, std::string& reply,
                             const std::string& terminator, int silenceMs)
{
    return ReadUntil(command, reply, terminator, kLineLimit, silenceMs);
}

int RigLink::SendAndReadUntil(const std::string& command, std::string& reply,
                              const std::string& terminator, int silenceMs)
{
    return ReadUntil(command, reply, terminator, kUntilLimit, silenceMs);
}

int RigLink::SendAndReadHeaded(const std::string& command, const std::string& head,
                               std::string& reply, const std::string& terminator)
{
    return ReadUntil(command, reply, terminator, kUntilLimit, kLineSilenceMs, head);
}

std::string RigLink::ReadAcknowledgement()
{
    const std::size_t length = std::string(kAck).size();
    const std::string reply = ReadToJudge(length);
    // Three bytes that are neither came whole, but answer something else.
    Judge(reply, reply == kAck || IsRefusal(reply) ? Shape::Usable
                 : reply.size() == length          ? Shape::Stray
                                                   : Shape::Broken);
    return reply;
}

void RigLink::RejectReply()
{
    watch_.ReplyStray();
    CheckLink();
}

int RigLink::ReadUntil(const std::string& command, std::string& reply,
                       const std::string& terminator, std::size_t limit, int silenceMs,
                       const std::string& head)
{
    if (!command.empty()) {
        WriteCommand(command);
    }
    if (terminator.empty()) {
        return 0;
    }
    CheckLink();
    std::string collected;
    // Silence is counted in read time-outs (each empty read has waited one), or in host time
    // when that ran longer, so a fake clock cannot stall the bound.
    std::int64_t silentMs = 0;
    while (collected.size() < limit) {
        const std::int64_t before = Host().NowMs();
        char byte = 0;
        if (port_.Read(state_.link.comPort, &byte, 1) == 0) {
            const std::int64_t waited = Host().NowMs() - before;
            watch_.Waited(waited);
            CheckLink();
            silentMs += std::max<std::int64_t>({waited, state_.link.readTimeoutMs, 1});
            if (silentMs >= silenceMs) {
                break;
            }
            continue;
        }
        watch_.BytesRead();
        silentMs = 0;
        collected.push_back(byte);
        if (EndsWith(collected, terminator)) {
            break;
        }
    }
    if (collected.empty()) {
        watch_.NothingRead();
    }
    // Stopped by silence before the terminator: cut. Stopped by the byte limit: still talking.
    if (IsRefusal(collected)) {
        Judge(collected, Shape::Usable);
    } else if (EndsWith(collected, terminator)) {
        Judge(collected,
              collected.compare(0, head.size(), head) == 0 ? Shape::Usable : Shape::Stray);
    } else {
        Judge(collected, collected.size() >= limit ? Shape::Misplaced : Shape::Broken);
    }
    reply = collected;
    return static_cast<int>(collected.size());
}

RigLink::LongerReadTimeout::LongerReadTimeout(RigLink& link, int ms) : link_(link)
{
    link_.port_.SetReadTimeouts(link_.state_.link.comPort, ms);
}

RigLink::LongerReadTimeout::~LongerReadTimeout()
{
    link_.port_.SetReadTimeouts(link_.state_.link.comPort, link_.state_.link.readTimeoutMs);
}

std::string RigLink::ExtractField(const std::string& reply, const std::string& key, int width)
{
    const std::string::size_type at = reply.find(key);
    if (at == std::string::npos) {
        throw RigError{RIGERR_SPLITSTR};
    }
    const std::size_t w = static_cast<std::size_t>(std::clamp<int>(width, 0, kFieldWidthMax));
    return reply.substr(at + key.size(), w);
}

bool RigLink::OpenPort(int port)
{
    if (port == -1) {
        return false;
    }
    port_.CloseAll();
    // A new line: whatever was lost on the old one does not hold for it.
    loss_ = Loss::None;
    lossMetByUser_ = false;
    watch_.Reset();
    if (port_.Open(port) != 0) {
        return false;
    }
    port_.SetConfig(port, kConfigReceiver);
    state_.link.comPort = port;
    port_.SetReadTimeouts(port, state_.link.readTimeoutMs);
    return true;
}

bool RigLink::WakeIfOff(bool& woken)
{
    woken = false;
    WriteCommand("\r");
    if (!ReadReply(3).empty()) {
        return true;
    }
    // Silent: the receiver is off. Wake it.
    WriteCommand("ZP00\r");
    Host().Sleep(kWakePauseMs);
    if (ReadReply(kWakeReplyLength).find("Start") == std::string::npos) {
        port_.CloseAll();
        state_.link.connected = false;
        state_.link.interactive = true;
        return false;
    }
    Host().Sleep(kWakePauseMs);
    WriteCommand("VFA\r");
    ReadReply(3);
    woken = true;
    return true;
}

bool RigLink::Identify()
{
    std::string reply;
    if (!SendAndWaitFor(reply, {kAck}, "VR\r")) {
        return false;
    }
    const ModelInfo* row = ModelTable::FindByIdentification(reply.substr(0, kIdentificationChars));
    if (row != nullptr) {
        state_.link.model = row->model;
        state_.fftSearch.endMhz = row->upperLimitMhz; // the FFT search spans the model's range
        if (*row->extraCommand != '\0') {
            std::string ignored;
            SendAndWaitFor(ignored, {kAck}, row->extraCommand);
        }
    }
    for (int i = 0; i < kDrainReads && !Flush("Identify"); ++i) {
    }
    return row != nullptr;
}

bool RigLink::Reopen()
{
    if (!state_.link.connected) {
        return true;
    }
    if (LinkLost()) {
        return false; // the view is ending the connection; the line stays untouched
    }
    port_.CloseAll();
    if (port_.Open(state_.link.comPort) != 0) {
        return false;
    }
    port_.SetConfig(state_.link.comPort, kConfigReceiver);
    port_.SetReadTimeouts(state_.link.comPort, state_.link.readTimeoutMs);
    state_.link.failureCount = 0;
    return Ping();
}

bool RigLink::PowerOff()
{
    if (!state_.link.connected) {
        return true;
    }
    if (LinkLost()) {
        // Nobody is there to switch off.
        state_.link.connected = false;
        port_.CloseAll();
        return true;
    }
    // A receiver that never answers must not hold the program: each wait has a bound, and
    // whatever came (perhaps more than expected) is read away.
    const auto awaitAndDrain = [this](std::size_t bytes, int boundMs) {
        const std::int64_t start = Host().NowMs();
        while (AnswerBytes() < static_cast<int>(bytes) && Host().NowMs() - start < boundMs) {
            Host().Sleep(kPendingPollMs);
        }
        for (int i = 0; i < kDrainReads; ++i) {
            const int pending = AnswerBytes();
            if (pending <= 0) {
                break;
            }
            ReadReply(static_cast<std::size_t>(pending));
        }
    };
    WriteCommand("\r");
    awaitAndDrain(kPowerOffAckBytes, kPowerOffAckWaitMs);
    WriteCommand("QP\r");
    awaitAndDrain(kPowerOffByeBytes, kPowerOffByeWaitMs);
    state_.link.connected = false;
    Host().Sleep(kPowerOffPauseMs);
    port_.CloseAll();
    return true;
}

void RigLink::ClosePorts()
{
    port_.CloseAll();
}

bool RigLink::CanOpenPort(int port)
{
    port_.CloseAll();
    const bool opened = port_.Open(port) == 0;
    port_.CloseAll();
    return opened;
}

bool RigLink::ProbePort(int port, std::string& report)
{
    const std::string portText = "com" + std::to_string(port);
    report.clear();
    port_.CloseAll();
    const auto fail = [&](const std::string& reply) {
        report = portText + ":Error" + reply;
        port_.CloseAll();
        return false;
    };
    if (port_.Open(port) != 0) {
        return fail({});
    }
    port_.SetConfig(port, kConfigProbe);

    const auto exchange = [&](const std::string& command, std::size_t bytes, bool waitFirst) {
        port_.Write(port, command.data(), command.size());
        std::string reply(bytes, '\0');
        if (waitFirst) {
            Host().Sleep(kProbeAnswerWaitMs);
        }
        reply.resize(port_.Read(port, reply.data(), bytes));
        if (!waitFirst) {
            Host().Sleep(kProbeAnswerWaitMs);
        }
        return reply;
    };

    const std::string reply = exchange("ZP00\r", kProbeWakeReplyBytes, false);
    if (reply.empty()) {
        return fail({});
    }
    // A receiver that was off names itself in its start-up text; one that was on refuses the
    // wake command.
    const bool woken = Contains(reply, ModelTable::Row(QX7150).name);
    if (!woken && !Contains(reply, "?")) {
        return fail(reply);
    }
    std::string version = exchange("VR\r", kProbeVersionReplyBytes, true);
    version.resize(std::min(version.size(), kProbeVersionKept));
    if (!Contains(version, "C") || !Contains(version, "D")) {
        return fail(version);
    }
    Host().ShowBusy(true);
    const std::string bye = exchange(
        "QP\r", woken ? kProbeSwitchOffReplyBytes : kProbeSwitchOffReplyBytesAnswered, false);
    Host().Sleep(kProbeSwitchOffWaitMs - kProbeAnswerWaitMs);
    port_.CloseAll();
    report = portText + (woken ? ":Success\r\n" : ":Success") + version + bye;
    Host().ShowBusy(false);
    return true;
}
