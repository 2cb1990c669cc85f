#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/serial/SerialDevice.h"

// The line settings the program uses (SetConfig); a field left at Keep or 0 is not changed.

// How Open leaves a port: 9600 baud 8N1, DTR and RTS on, no flow control.
inline constexpr SerialDevice::Settings kConfigOnOpen{.baud = 9600,
                                                      .stopBits = SerialDevice::StopBits::One,
                                                      .parity = SerialDevice::Parity::None,
                                                      .dataBits = 8,
                                                      .dtr = SerialDevice::LineControl::On,
                                                      .rts = SerialDevice::LineControl::On,
                                                      .ctsFlow = SerialDevice::Switch::Off,
                                                      .dsrFlow = SerialDevice::Switch::Off,
                                                      .xonXoff = SerialDevice::Switch::Off};
// The receiver's line: 115200 baud 8N1, DTR and RTS on, no XON/XOFF; CTS and DSR flow kept.
inline constexpr SerialDevice::Settings kConfigReceiver{.baud = 115200,
                                                        .stopBits = SerialDevice::StopBits::One,
                                                        .parity = SerialDevice::Parity::None,
                                                        .dataBits = 8,
                                                        .dtr = SerialDevice::LineControl::On,
                                                        .rts = SerialDevice::LineControl::On,
                                                        .xonXoff = SerialDevice::Switch::Off};
// The receiver's line with DTR and RTS off.
inline constexpr SerialDevice::Settings kConfigProbe{.baud = 115200,
                                                     .stopBits = SerialDevice::StopBits::One,
                                                     .parity = SerialDevice::Parity::None,
                                                     .dataBits = 8,
                                                     .dtr = SerialDevice::LineControl::Off,
                                                     .rts = SerialDevice::LineControl::Off,
                                                     .xonXoff = SerialDevice::Switch::Off};

// Byte transport to serial COM ports 1..256, with traffic histories and the serial error log.
class IOPort
{
public:
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 256;
    static constexpr std::size_t kSendHistoryMax = 2048;
    static constexpr std::size_t kReceiveHistoryMax = 1024;
    static constexpr int kWriteTimeoutMs = 1000;

    IOPort();
    virtual ~IOPort();
    IOPort(const IOPort&) = delete;
    IOPort& operator=(const IOPort&) = delete;

    // 0 opened (with nothing pending to read); 1 number outside 1-256; 2 already open; 3 the
    // device cannot be opened.
    int Open(int port);
    // 0 applied; 1 bad number or not open; 2 the platform refused the settings.
    int SetConfig(int port, const SerialDevice::Settings& settings);
    // Inter-byte interval and total read time-out both ms; 0, 1 or 2 as SetConfig.
    int SetReadTimeouts(int port, int ms);
    // Total write time-out kWriteTimeoutMs.
    int SetWriteTimeouts(int port);
    // 0 closed; 1 bad number or not open; 2 the platform failed to close it.
    int Close(int port);
    void CloseAll();
    bool IsOpen(int port) const;

    int BytesAvailable(int port);
    // Bytes read (0..n), within the read time-outs; a short read rewrites the log. The buffer
    // is not terminated.
    std::size_t Read(int port, char* buffer, std::size_t n);
    // Bytes the device took within the write time-out. The histories record exactly the n
    // bytes, also when the port is not open: pass n without a terminating NUL.
    std::size_t Write(int port, const char* buffer, std::size_t n);
    // 0 input discarded; 1 bad number or not open; 2 the platform failed.
    int PurgeRx(int port);
    // The open port's line has hung up (the device or the far end is gone).
    bool HungUp(int port) const;

    const std::string& SendHistory() const { return sendHistory_; }
    const std::string& ReceiveHistory() const { return receiveHistory_; }
    const std::string& LastSent() const { return lastSent_; }
    const std::string& LastReceived() const { return lastReceived_; }

    // Why the last Open of a port failed at the device (Step::None after an open that
    // succeeded, or before any).
    SerialOpenError OpenError(int port) const;

    // The open device of a port, or nullptr; lets tests see settings Linux cannot read back.
    const SerialDevice* Device(int port) const;

    // Where Open gets its devices: by default the port's tty. Tests and the fuzz targets give a
    // line inside the process (nullptr from the opener: the port cannot be opened).
    using LineOpener = std::function<std::unique_ptr<SerialDevice>(int port)>;
    void SetLineOpener(LineOpener opener) { lineOpener_ = std::move(opener); }

    // Name of the serial error log, rewritten in the working folder on every short read.
    static constexpr const char* kLogFileName = "QX7150Log.txt";

protected:
    void WriteLog(const std::string& message, const std::string& sendHistory,
                  const std::string& receiveHistory);

private:
    static bool ValidNumber(int port) { return port >= kMinPort && port <= kMaxPort; }
    SerialDevice* OpenDevice(int port) const;
    void RecordSent(const char* buffer, std::size_t n);
    void RecordReceived(const char* buffer, std::size_t n);

    std::unique_ptr<SerialDevice> ports_[kMaxPort + 1];
    SerialOpenError openErrors_[kMaxPort + 1];
    LineOpener lineOpener_;
    std::string sendHistory_;
    std::string receiveHistory_;
    std::string lastSent_;
    std::string lastReceived_;
};
