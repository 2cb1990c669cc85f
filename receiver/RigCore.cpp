#include "receiver/RigCore.h"

#include <algorithm>

#include "receiver/RigCoreShared.h"
#include "receiver/SystemRigHost.h"

using namespace rigcore;

namespace {

} // namespace

RigCore::RigCore(RigHost* host)
    : tables(RigTables::Instance()), modeTable(tables.modeTable), modeNames(tables.modeNames),
      modeCodeTextByName(tables.modeCodeTextByName), modeIndexByName(tables.modeIndexByName),
      modeIndexByCode(tables.modeIndexByCode), ifBandNames(tables.ifBandNames),
      ifBandIndexByName(tables.ifBandIndexByName), ctcssToneByCode(tables.ctcssToneByCode),
      ctcssCodeByTone(tables.ctcssCodeByTone), dcsCodes(tables.dcsCodes),
      attenuatorNames(tables.attenuatorNames), attenuatorIndexByName(tables.attenuatorIndexByName),
      antennaNameByCode(tables.antennaNameByCode), antennaNameByIndex(tables.antennaNameByIndex),
      antennaIndexByName(tables.antennaIndexByName), agcNames(tables.agcNames),
      operatingStateNames(tables.operatingStateNames), stepTableKhz(tables.stepTableKhz),
      stepMenuKhz(tables.stepMenuKhz), host_(host ? host : &SystemRigHost::Instance())
{
    bankChannelCount.fill(50);
    scanBankEnabled.fill(0);
    peakPixels.fill(-1);
    rapixBanks.fill(-1);
    const std::int64_t now = host_->CalendarTime();
    for (int k = 0; k < kFftSearchEntries; ++k) {
        fftSearchTable[k] = FftSearchEntry{k * fftSearchStepMhz, -115, now};
    }
    fftSearchCursorMhz = fftSearchStartMhz;
}

RigCore::~RigCore()
{
    bool anyOpen = false;
    for (int port = IOPort::kMinPort; port <= IOPort::kMaxPort && !anyOpen; ++port) {
        anyOpen = port_.IsOpen(port);
    }
    if (anyOpen) {
        // Let the last command leave the line before the port goes.
        host_->Sleep(100);
        port_.CloseAll();
    }
}

BandSide RigCore::MainSideDefaults()
{
    BandSide side;
    side.stepText = "009.000";
    side.modeName = "NFM(IF15k)";
    side.ifText = "-";
    return side;
}

void RigCore::SetHost(RigHost* host)
{
    host_ = host ? host : &SystemRigHost::Instance();
}

void RigCore::CheckLink()
{
    if (linkLost_) {
        throw RigError{RIGERR_LINK_LOST};
    }
    if (watch_.Lost(port_.HungUp(comPort))) {
        linkLost_ = true;
        host_->LinkLost();
        throw RigError{RIGERR_LINK_LOST};
    }
}

std::size_t RigCore::WriteCommand(const std::string& command)
{
    watch_.CommandSent();
    CheckLink();
    return port_.Write(comPort, command.data(), command.size());
}

std::size_t RigCore::WriteRetry(const std::string& bytes)
{
    CheckLink();
    return port_.Write(comPort, bytes.data(), bytes.size());
}

std::string RigCore::ReadReply(std::size_t n)
{
    CheckLink();
    std::string reply(n, '\0');
    const std::int64_t before = host_->NowMs();
    const std::size_t got = n == 0 ? 0 : port_.Read(comPort, reply.data(), n);
    reply.resize(got);
    if (got > 0) {
        watch_.Answered();
    } else if (n > 0) {
        watch_.Waited(host_->NowMs() - before);
        CheckLink();
    }
    return reply;
}

int RigCore::PendingBytes()
{
    CheckLink();
    return port_.BytesAvailable(comPort);
}

void RigCore::PurgeInput()
{
    CheckLink();
    port_.PurgeRx(comPort);
}

void RigCore::PauseInExchange(int ms)
{
    const std::int64_t before = host_->NowMs();
    host_->Sleep(ms);
    watch_.Waited(host_->NowMs() - before);
    CheckLink();
}

void RigCore::EndExchange(bool answered)
{
    if (!answered) {
        watch_.ExchangeEnded();
        CheckLink();
    }
}

bool RigCore::Flush(const std::string&)
{
    const int pending = PendingBytes();
    if (pending <= 0) {
        return true;
    }
    ReadReply(pending > kFlushLargePending ? kFlushChunk : static_cast<std::size_t>(pending));
    return false;
}

bool RigCore::Ping()
{
    WriteCommand("\r");
    const std::string reply = ReadReply(3);
    return !reply.empty() && reply.find('?') != std::string::npos;
}

bool RigCore::RetryPing()
{
    WriteRetry("\r");
    const std::string reply = ReadReply(3);
    return !reply.empty() && reply.find('?') != std::string::npos;
}

bool RigCore::SendCommand(const std::string& command, const std::string& expected)
{
    // Twenty tries at a receiver that is gone would hold the user for five seconds per setting.
    const WatchedOperation watch(*this);
    for (int attempt = 0; attempt < kCommandAttempts; ++attempt) {
        if (attempt == 0) {
            WriteCommand(command);
        } else {
            WriteRetry(command);
        }
        const std::string reply = ReadReply(expected.size());
        if (reply.empty()) {
            if (!Flush("Command")) {
                RetryPing();
            }
        } else if (reply == expected) {
            return true;
        }
        PauseInExchange(kRetryPauseMs);
        Flush("Command");
        RetryPing();
    }
    EndExchange(false);
    return false;
}

bool RigCore::Query(std::string& text, std::size_t length, const std::string& command,
                    const std::string& ending)
{
    const std::string prefix = text;
    for (int attempt = 0; attempt < kQueryAttempts; ++attempt) {
        if (attempt == 0) {
            WriteCommand(command);
        } else {
            WriteRetry(command);
        }
        const std::string reply = ReadReply(length);
        if (reply.empty()) {
            if (!Flush("Command")) {
                RetryPing();
            }
        } else if (reply.size() == length && reply.compare(0, prefix.size(), prefix) == 0 &&
                   EndsWith(reply, ending)) {
            // Bytes that follow the reply stay pending: the status poll reads its adjust
            // mark from them.
            text = reply.substr(std::min(prefix.size(), reply.size()));
            return true;
        }
        Flush("Command");
        RetryPing();
    }
    EndExchange(false);
    return false;
}

bool RigCore::SendAndWaitFor(std::string& reply, const std::vector<std::string>& terminators,
                             const std::string& command, int maxPolls)
{
    WriteCommand(command);
    std::string collected;
    int polls = 0;
    int quietPolls = 0; // since the last byte came
    for (;;) {
        const int pending = PendingBytes();
        if (pending > 0) {
            collected += ReadReply(static_cast<std::size_t>(pending));
            quietPolls = 0;
        }
        for (const std::string& terminator : terminators) {
            if (collected.find(terminator) != std::string::npos) {
                reply = collected;
                return true;
            }
        }
        PauseInExchange(kWaitPollMs);
        // Silence ends the wait alike before and after a partial reply, so a reply that stops
        // short of its terminator costs a second, not the whole poll limit.
        if (quietPolls > kWaitQuietPolls ||
            (polls > kWaitQuietPolls && collected.size() < kWaitMinChars)) {
            EndExchange(!collected.empty());
            return false;
        }
        ++quietPolls;
        if (++polls >= maxPolls) {
            EndExchange(!collected.empty());
            return false;
        }
    }
}

int RigCore::SendAndReadLine(const std::string& command, std::string& reply,
                             const std::string& terminator, int silenceMs)
{
    return ReadUntil(command, reply, terminator, kLineLimit, silenceMs);
}

int RigCore::SendAndReadUntil(const std::string& command, std::string& reply,
                              const std::string& terminator, int silenceMs)
{
    return ReadUntil(command, reply, terminator, kUntilLimit, silenceMs);
}

int RigCore::ReadUntil(const std::string& command, std::string& reply,
                       const std::string& terminator, std::size_t limit, int silenceMs)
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
        const std::int64_t before = host_->NowMs();
        char byte = 0;
        if (port_.Read(comPort, &byte, 1) == 0) {
            const std::int64_t waited = host_->NowMs() - before;
            watch_.Waited(waited);
            CheckLink();
            silentMs += std::max<std::int64_t>({waited, readTimeoutMs, 1});
            if (silentMs >= silenceMs) {
                break;
            }
            continue;
        }
        watch_.Answered();
        silentMs = 0;
        collected.push_back(byte);
        if (collected.size() >= terminator.size() &&
            collected.compare(collected.size() - terminator.size(), terminator.size(),
                              terminator) == 0) {
            break;
        }
    }
    if (!command.empty()) {
        EndExchange(!collected.empty());
    }
    reply = collected;
    return static_cast<int>(collected.size());
}

std::string RigCore::ExtractField(const std::string& reply, const std::string& key, int width)
{
    const std::string::size_type at = reply.find(key);
    if (at == std::string::npos) {
        throw RigError{RIGERR_SPLITSTR};
    }
    const std::size_t w = static_cast<std::size_t>(std::clamp<int>(width, 0, kFieldWidthMax));
    return reply.substr(at + key.size(), w);
}
