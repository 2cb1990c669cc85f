#pragma once

#include "platform/audio/LineInSource.h"
#include "platform/audio/SecondBuffer.h"

// Line-in from the sound card through PortAudio: an input stream of unsigned 8-bit mono at
// 8000 Hz with one-second buffers, the device numbered as PortAudio numbers it.
class PortAudioLineIn : public LineInSource
{
public:
    PortAudioLineIn() = default;
    ~PortAudioLineIn() override;
    PortAudioLineIn(const PortAudioLineIn&) = delete;
    PortAudioLineIn& operator=(const PortAudioLineIn&) = delete;

    bool Open(int device, Sink sink) override;
    void Close() override;
    bool IsOpen() const override { return stream_ != nullptr; }
    std::vector<LineInDevice> ListDevices() override;

private:
    friend class PortAudioCallback;
    // On PortAudio's thread.
    void OnInput(const unsigned char* bytes, std::size_t n) { buffer_.Append(bytes, n, sink_); }

    void* stream_ = nullptr; // PaStream
    Sink sink_;
    SecondBuffer buffer_;
};
