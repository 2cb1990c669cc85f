/*
 * Opens numbered serial ports, moves bytes through them and keeps a bounded record of the traffic.
 * Open places a device in ports_, and the other calls find it there through OpenDevice, where a
 * null pointer means a bad number or a port that is not open. Write and Read feed histories shared
 * by all ports. A read that returns fewer bytes than asked writes those histories to the log file
 * and clears the last sent and received texts.
 */
#include "receiver/IOPort.h"

#include <cstdio>
#include <ctime>

#include "platform/ports/ComPorts.h"

namespace {

constexpr int kOpenReadTimeoutMs = 1000;

// Drops the oldest bytes from the front, so a history holds its most recent limit bytes.
void KeepTail(std::string& text, std::size_t limit)
{
    if (text.size() > limit) {
        text.erase(0, text.size() - limit);
    }
}

} // namespace

IOPort::IOPort() = default;

IOPort::~IOPort() = default;

SerialDevice* IOPort::OpenDevice(int port) const
{
    // The number is checked before it is used as an index. Ports index the array directly, which
    // is why it has one element more than kMaxPort and element 0 stays empty.
    return ValidNumber(port) ? ports_[port].get() : nullptr;
}

const SerialDevice* IOPort::Device(int port) const
{
    return OpenDevice(port);
}

SerialOpenError IOPort::OpenError(int port) const
{
    return ValidNumber(port) ? openErrors_[port] : SerialOpenError{};
}

bool IOPort::IsOpen(int port) const
{
    return OpenDevice(port) != nullptr;
}

int IOPort::Open(int port)
{
    if (!ValidNumber(port)) {
        return 1;
    }
    if (ports_[port]) {
        return 2;
    }
    // Bound only after the two early returns, so a bad number or a port already open leaves the
    // recorded error untouched.
    SerialOpenError& why = openErrors_[port];
    std::unique_ptr<SerialDevice> device;
    if (lineOpener_) {
        device = lineOpener_(port);
        // A supplied opener reports no reason, so a null device is recorded as a failure of the
        // open step with code 0.
        why = device ? SerialOpenError{} : SerialOpenError{SerialOpenError::Step::Open, 0};
    } else {
        device = SerialDevice::Open(ComPorts().DevicePath(port), &why);
    }
    if (!device) {
        return 3;
    }
    // What an earlier session left unread on the line (the rest of a switch-off reply, say) is
    // no answer to this one: the connect would take it for an awake receiver.
    device->PurgeInput();
    // The device must be in ports_ before the setters below run, since they look it up by number.
    ports_[port] = std::move(device);
    SetConfig(port, kConfigOnOpen);
    SetReadTimeouts(port, kOpenReadTimeoutMs);
    SetWriteTimeouts(port);
    // The send history is common to all ports, so opening one starts it afresh for the others too;
    // the receive history carries on.
    sendHistory_.clear();
    return 0;
}

int IOPort::SetConfig(int port, const SerialDevice::Settings& settings)
{
    SerialDevice* device = OpenDevice(port);
    if (!device) {
        return 1;
    }
    if (!device->Apply(settings)) {
        return 2;
    }
    return 0;
}

int IOPort::SetReadTimeouts(int port, int ms)
{
    SerialDevice* device = OpenDevice(port);
    if (!device) {
        return 1;
    }
    device->SetReadTimeouts(ms, ms);
    return 0;
}

int IOPort::SetWriteTimeouts(int port)
{
    SerialDevice* device = OpenDevice(port);
    if (!device) {
        return 1;
    }
    device->SetWriteTimeout(kWriteTimeoutMs);
    return 0;
}

int IOPort::Close(int port)
{
    SerialDevice* device = OpenDevice(port);
    if (!device) {
        return 1;
    }
    if (!device->Close()) {
        return 2; // stays marked open; a second Close clears it
    }
    ports_[port].reset();
    return 0;
}

void IOPort::CloseAll()
{
    for (int port = kMinPort; port <= kMaxPort; ++port) {
        if (ports_[port]) {
            Close(port);
        }
    }
}

int IOPort::BytesAvailable(int port)
{
    SerialDevice* device = OpenDevice(port);
    // A port that is not open reads the same as one with nothing pending.
    return device ? device->BytesPending() : 0;
}

int IOPort::PurgeRx(int port)
{
    SerialDevice* device = OpenDevice(port);
    if (!device) {
        return 1;
    }
    return device->PurgeInput() ? 0 : 2;
}

bool IOPort::HungUp(int port) const
{
    const SerialDevice* device = Device(port);
    return device != nullptr && device->HungUp();
}

void IOPort::RecordSent(const char* buffer, std::size_t n)
{
    lastSent_.assign(buffer, n);
    sendHistory_ += lastSent_;
    // Each write ends with a line feed in the history, which keeps commands apart; received bytes
    // are joined without a separator.
    sendHistory_ += '\n';
    KeepTail(sendHistory_, kSendHistoryMax);
}

void IOPort::RecordReceived(const char* buffer, std::size_t n)
{
    lastReceived_.assign(buffer, n);
    receiveHistory_ += lastReceived_;
    KeepTail(receiveHistory_, kReceiveHistoryMax);
}

std::size_t IOPort::Write(int port, const char* buffer, std::size_t n)
{
    // Recorded before the port is looked up, so the log also shows what was sent to a port that
    // was not open.
    RecordSent(buffer, n);
    SerialDevice* device = OpenDevice(port);
    return device ? device->Write(buffer, n) : 0;
}

std::size_t IOPort::Read(int port, char* buffer, std::size_t n)
{
    SerialDevice* device = OpenDevice(port);
    if (!device) {
        return 0;
    }
    const std::size_t got = device->Read(buffer, n);
    // Bytes of a short read are recorded as well, so the message below can quote them. Asking for
    // 12 and getting 5 puts "size12->5:" in it.
    RecordReceived(buffer, got);
    if (got < n) {
        const std::string message = "SERIAL ERROR !!!!  size" + std::to_string(n) + "->" +
                                    std::to_string(got) + ":" + lastReceived_ + "\nlastsend[" +
                                    lastSent_ + "],lastrcv[" + lastReceived_ + "]\n";
        std::fputs("Serial Error!!\n", stdout);
        std::fflush(stdout);
        // Marks the point of the short read in both histories. The marks add bytes, so the limits
        // are applied again before logging.
        sendHistory_ += "] \n";
        receiveHistory_ += "] \n";
        KeepTail(sendHistory_, kSendHistoryMax);
        KeepTail(receiveHistory_, kReceiveHistoryMax);
        WriteLog(message, sendHistory_, receiveHistory_);
        // Cleared only after the message has been built from them; after a short read LastSent and
        // LastReceived are empty.
        lastSent_.clear();
        lastReceived_.clear();
    }
    return got;
}

void IOPort::WriteLog(const std::string& message, const std::string& sendHistory,
                      const std::string& receiveHistory)
{
    // Mode "wb" empties the file, so it holds just the latest short read. If it cannot be opened,
    // a line goes to stderr and Read still returns its count.
    std::FILE* file = std::fopen(kLogFileName, "wb");
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", kLogFileName);
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[64] = "";
    // If the time cannot be converted, the stamp is left empty and the entry is written without
    // it.
    if (!::localtime_r(&now, &local) || !::asctime_r(&local, stamp)) {
        stamp[0] = '\0';
    }
    std::string text;
    text.reserve(message.size() + sendHistory.size() + receiveHistory.size() + 64);
    text += stamp; // asctime's own text ends in "\n"
    text += " , " + message + "\n";
    text += "send[\n" + sendHistory + "\n";
    text += "rcv[\n" + receiveHistory + "\n";
    // Written by length, so NUL bytes in the traffic do not cut the entry short.
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
