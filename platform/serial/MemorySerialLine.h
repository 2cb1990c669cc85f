#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/serial/SerialDevice.h"

// A serial line inside the process: what the program writes reaches the peer at once, and a read
// takes what the peer has sent. A read that finds too little lets its time-out pass on the peer's
// clock instead of waiting in real time, so an exchange never depends on another thread being
// scheduled in time. Tests and the fuzz targets put the stand-in receiver or canned replies on
// the other end.
class MemorySerialLine : public SerialDevice
{
public:
    // The far end of the line. It must outlive the line.
    class Peer
    {
    public:
        virtual ~Peer() = default;
        // Bytes the program wrote; false when the line is dead (nothing was taken).
        virtual bool Receive(std::string_view bytes) = 0;
        // Bytes the peer has sent by now and not yet handed over.
        virtual std::string Send() = 0;
        // Milliseconds until the peer sends more; -1 when nothing more is on its way.
        virtual int MsUntilMore() { return -1; }
        // A read waited this long for more bytes.
        virtual void Wait(int ms) = 0;
        // The far end is gone for good, as a tty's hang-up tells.
        virtual bool Gone() const { return false; }
    };

    explicit MemorySerialLine(Peer& peer) : peer_(peer) {}

    bool Apply(const Settings&) override { return open_; }
    void SetReadTimeouts(int intervalMs, int totalMs) override;
    void SetWriteTimeout(int) override {}
    std::size_t Read(char* buffer, std::size_t n) override;
    std::size_t Write(const char* buffer, std::size_t n) override;
    int BytesPending() const override;
    bool PurgeInput() override;
    bool Close() override;
    bool IsOpen() const override { return open_; }
    bool HungUp() const override { return peer_.Gone(); }

private:
    void Pull() const;

    Peer& peer_;
    mutable std::string input_; // sent by the peer, not read yet
    int readTimeoutMs_ = 0;
    bool open_ = true;
};
