// Bringing a receiver into use (open, wake, identify, read back) and taking it out again.

#include <algorithm>

#include "platform/text/NumberText.h"
#include "receiver/RigCore.h"
#include "receiver/RigCoreShared.h"

using namespace rigcore;

namespace {

constexpr int kWakePauseMs = 1000;
constexpr std::size_t kWakeReplyLength = 21;
constexpr std::size_t kIdentificationChars = 127;
constexpr const char* kHfRetuneText = "0024.900000"; // just below the main band
constexpr int kPowerOffPauseMs = 100;
constexpr std::size_t kPowerOffAckBytes = 3;
constexpr std::size_t kPowerOffByeBytes = 20;
constexpr int kPendingPollMs = 10;
constexpr int kDrainReads = 64; // bounds a drain against a line that never stops talking
constexpr std::size_t kProbeWakeReplyBytes = 21;
constexpr std::size_t kProbeVersionReplyBytes = 38;
constexpr std::size_t kProbeVersionKept = 33;
constexpr std::size_t kProbeSwitchOffReplyBytes = 10;
constexpr std::size_t kProbeSwitchOffReplyBytesAnswered = 24;

// Sets connected back when a connect that had set it fails or throws.
class ConnectedGuard
{
public:
    explicit ConnectedGuard(RigCore& rig) : rig_(rig) {}
    ~ConnectedGuard()
    {
        if (!done_) {
            rig_.connected = false;
        }
    }
    ConnectedGuard(const ConnectedGuard&) = delete;
    ConnectedGuard& operator=(const ConnectedGuard&) = delete;
    void Done() { done_ = true; }

private:
    RigCore& rig_;
    bool done_ = false;
};

} // namespace

bool RigCore::OpenPort(int port)
{
    if (port == -1) {
        return false;
    }
    port_.CloseAll();
    // A new line: whatever was lost on the old one does not hold for it.
    linkLost_ = false;
    if (port_.Open(port, kPortQueueBytes, kPortQueueBytes) != 0) {
        return false;
    }
    port_.SetConfig(port, kConfigReceiver);
    comPort = port;
    port_.SetReadTimeouts(port, readTimeoutMs);
    return true;
}

bool RigCore::Identify()
{
    std::string reply;
    if (!SendAndWaitFor(reply, {kAck}, "VR\r")) {
        return false;
    }
    const ModelInfo* row = ModelTable::FindByIdentification(reply.substr(0, kIdentificationChars));
    if (row != nullptr) {
        model = row->model;
        lowerLimitMhz = row->lowerLimitMhz;
        upperLimitMhz = row->upperLimitMhz;
        fftSearchEndMhz = row->upperLimitMhz;
        if (*row->extraCommand != '\0') {
            std::string ignored;
            SendAndWaitFor(ignored, {kAck}, row->extraCommand);
        }
    }
    for (int i = 0; i < kDrainReads && !Flush("Identify"); ++i) {
    }
    return row != nullptr;
}

bool RigCore::Connect()
{
    interactive = false;
    WriteCommand("\r");
    if (ReadReply(3).empty()) {
        // Silent: the receiver is off. Wake it.
        WriteCommand("ZP00\r");
        Host().Sleep(kWakePauseMs);
        if (ReadReply(kWakeReplyLength).find("Start") == std::string::npos) {
            port_.CloseAll();
            connected = false;
            interactive = true;
            return false;
        }
        Host().Sleep(kWakePauseMs);
        WriteCommand("VFA\r");
        ReadReply(3);
        SetOperatingState(STATE_VFO);
    }
    if (!Identify()) {
        return false;
    }
    // The receiver is on and answered: from here, silence means it is gone.
    const WatchedOperation watch(*this);
    if (Model().settleMs > 0) {
        Host().Sleep(Model().settleMs);
    }

    // From here the offset-band commands of the read-back need connected set; a failure on
    // the way must not leave it set.
    ConnectedGuard guard(*this);
    connected = true;
    SetOperatingState(STATE_VFO);
    WriteCommand("SF0\r");
    ReadReply(3);
    GetVersion();

    // HF side.
    dualBand = true;
    mainSideSelected = false;
    if (!SendCommand("VFE\r", kAck)) {
        return false;
    }
    PollStatus();
    if (Mhz(hfFrequencyText) >= kMainBandLowerMhz) {
        SetFrequency(kHfRetuneText);
    }
    PollStatus();
    GetSquelch();
    GetIfBand();
    GetIfShift();
    GetAgc();

    // Main side.
    mainSideSelected = true;
    dualBand = false;
    if (!SendCommand("VFA\r", kAck)) {
        return false;
    }

    // Offset band back to nothing.
    Flush("Connect");
    SetOffsetBand(true);
    Ping();
    SetOffsetFrequency(0.0);
    SetOffsetBand(false);
    Flush("Connect");
    Flush("Connect");
    Ping();
    Flush("Connect");

    // Read back the main side.
    PollStatus();
    Flush("Connect");
    GetFftBounds();
    GetFftSpan();
    PollStatus();
    GetAfGain();
    GetSquelch();
    GetIfBand();
    GetIfShift();
    GetVoiceSquelch();
    GetVoiceSquelchLevel();
    GetVoiceSquelchDelay();
    GetAgc();
    GetPreselector();
    GetNoiseBlanker();
    GetAfc();
    GetNoiseReduction();
    GetRfGain();
    GetVideo();
    GetVideoIfDirection();
    Flush("Connect");

    // Tone squelch off, the DTMF list cleared.
    SetCtcss(0);
    SetDcs(0);
    ClearDx();
    GetDtmf();
    GetCwPitch();
    GetPriority();
    GetPriorityInterval();
    GetScramble();

    connected = true;
    failureCount = 0;
    operatingState = STATE_VFO;
    interactive = true;
    dxText.clear();

    PollStatus();
    GetSquelchHysteresis();
    guard.Done();
    return true;
}

bool RigCore::Reopen()
{
    if (!connected) {
        return true;
    }
    if (linkLost_) {
        return false; // the view is ending the connection; the line stays untouched
    }
    port_.CloseAll();
    if (port_.Open(comPort, kPortQueueBytes, kPortQueueBytes) != 0) {
        return false;
    }
    port_.SetConfig(comPort, kConfigReceiver);
    port_.SetReadTimeouts(comPort, readTimeoutMs);
    failureCount = 0;
    return Ping();
}

bool RigCore::PowerOff()
{
    if (!connected) {
        return true;
    }
    if (linkLost_) {
        // Nobody is there to switch off.
        connected = false;
        port_.CloseAll();
        return true;
    }
    // A receiver that never answers must not hold the program: each wait has a bound, and
    // whatever came (perhaps more than expected) is read away.
    const auto awaitAndDrain = [this](std::size_t bytes, int boundMs) {
        const std::int64_t start = Host().NowMs();
        while (PendingBytes() < static_cast<int>(bytes) && Host().NowMs() - start < boundMs) {
            Host().Sleep(kPendingPollMs);
        }
        for (int i = 0; i < kDrainReads; ++i) {
            const int pending = PendingBytes();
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
    connected = false;
    Host().Sleep(kPowerOffPauseMs);
    port_.CloseAll();
    return true;
}

void RigCore::ClosePorts()
{
    port_.CloseAll();
}

bool RigCore::CanOpenPort(int port)
{
    port_.CloseAll();
    const bool opened = port_.Open(port, kPortQueueBytes, kPortQueueBytes) == 0;
    port_.CloseAll();
    return opened;
}

bool RigCore::ProbePort(int port, std::string& report)
{
    const std::string portText = "com" + std::to_string(port);
    report.clear();
    port_.CloseAll();
    const auto fail = [&](const std::string& reply) {
        report = portText + ":Error" + reply;
        port_.CloseAll();
        return false;
    };
    if (port_.Open(port, kProbeQueueBytes, kProbeQueueBytes) != 0) {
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
