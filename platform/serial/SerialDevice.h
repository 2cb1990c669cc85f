#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <termios.h>

#include "platform/serial/SerialOpenError.h"

// A tty opened exclusively in raw mode. Reads and writes are bounded by poll(2) deadlines, so the
// caller's time-outs hold whatever the line does. Its I/O is virtual so that a line inside the
// process (MemorySerialLine) can stand in for it.
class SerialDevice
{
public:
    enum class StopBits
    {
        Keep,
        One,
        OneAndHalf,
        Two
    };
    enum class Parity
    {
        Keep,
        None,
        Odd,
        Even,
        Mark,
        Space
    };
    enum class LineControl
    {
        Keep,
        Off,
        On,
        Handshake,
        Toggle
    };
    enum class Switch
    {
        Keep,
        On,
        Off
    };

    // A change to the line settings; every field left at Keep (or 0) keeps the device's value.
    struct Settings
    {
        int baud = 0; // bits per second
        StopBits stopBits = StopBits::Keep;
        Parity parity = Parity::Keep;
        int dataBits = 0;
        LineControl dtr = LineControl::Keep;
        LineControl rts = LineControl::Keep;
        Switch ctsFlow = Switch::Keep;
        Switch dsrFlow = Switch::Keep;
        Switch xonXoff = Switch::Keep;
    };

    // nullptr when the path cannot be opened, is not a tty or is in use; why, when given, gets
    // the failed step and its errno (Step::None on success).
    static std::unique_ptr<SerialDevice> Open(const std::string& path,
                                              SerialOpenError* why = nullptr);
    virtual ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // False when a setting has no Linux equivalent (nothing is changed then) or the device fails.
    virtual bool Apply(const Settings& settings);

    // 0 turns a limit off; with both read limits off a read waits until it has all its bytes.
    virtual void SetReadTimeouts(int intervalMs, int totalMs);
    virtual void SetWriteTimeout(int totalMs);

    // Returns as soon as n bytes came, the total time-out passed, or the interval passed without
    // a further byte once the first one came.
    virtual std::size_t Read(char* buffer, std::size_t n);
    virtual std::size_t Write(const char* buffer, std::size_t n);
    virtual int BytesPending() const; // 0 when the query fails
    virtual bool PurgeInput();
    virtual bool Close();
    virtual bool IsOpen() const { return fd_ >= 0; }
    // A read or write found the line hung up (the device unplugged, the far end of a pty
    // closed); it stays so.
    virtual bool HungUp() const { return hungUp_; }

    // Modem lines as last set through Apply: Linux cannot read them back from every device.
    bool Dtr() const { return dtr_; }
    bool Rts() const { return rts_; }
    // The line settings as last written; a pty keeps only part of them (always 8 bits, no parity).
    const termios& WrittenSettings() const { return written_; }

    // Undoes the kernel's parity-error marking in place and returns the bytes kept; state
    // carries a mark split across reads (0 between marks).
    static std::size_t UnmarkParityErrors(char* data, std::size_t count, int& state);

protected:
    SerialDevice() = default;

private:
    explicit SerialDevice(int fd) : fd_(fd) {}
    bool SetModemLine(int line, bool on);

    int fd_ = -1;
    termios written_{};
    int intervalMs_ = 0;
    int totalMs_ = 0;
    int writeTotalMs_ = 0;
    bool dtr_ = true; // Linux raises both lines when a tty opens
    bool rts_ = true;
    bool replaceParityErrors_ = false;
    int markState_ = 0; // progress through a "\377 \0 x" parity-error mark split across reads
    bool hungUp_ = false;
};
