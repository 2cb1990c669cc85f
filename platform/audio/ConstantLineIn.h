#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/audio/LineInSource.h"

// A stand-in for the sound card: every period it delivers one second of a constant byte. Device
// 0 (and the default) opens, device 1 always refuses, so both outcomes can be tried.
class ConstantLineIn : public LineInSource
{
public:
    static constexpr int kRefusingDevice = 1;

    explicit ConstantLineIn(unsigned char value = 0x80,
                            std::chrono::milliseconds period = std::chrono::seconds(1));
    ~ConstantLineIn() override;
    ConstantLineIn(const ConstantLineIn&) = delete;
    ConstantLineIn& operator=(const ConstantLineIn&) = delete;

    // Reads "<byte value>[,<ms per second>]"; false when the text is not of that form.
    static bool ParseSetting(const char* text, unsigned char& value,
                             std::chrono::milliseconds& period);

    bool Open(int device, Sink sink) override;
    void Close() override;
    bool IsOpen() const override { return worker_.joinable(); }
    std::vector<LineInDevice> ListDevices() override;

private:
    void Run();

    unsigned char value_;
    std::chrono::milliseconds period_;
    Sink sink_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
};
