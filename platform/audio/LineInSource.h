#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A capture device as the line-in dialog lists it.
struct LineInDevice
{
    int index = -1; // the number Open takes
    std::string name;
};

// Line-in capture: 8000 Hz, unsigned 8-bit, mono, delivered one whole second at a time on the
// source's own thread.
class LineInSource
{
public:
    static constexpr int kSampleRate = 8000;
    static constexpr std::size_t kBytesPerSecond = 8000;
    static constexpr int kDefaultDevice = -1;
    // Names the test source instead of the sound card: "<byte value>[,<ms per second>]".
    static constexpr const char* kTestSourceVariable = "RXDESK_TEST_LINE_IN";

    // Called with exactly kBytesPerSecond bytes.
    using Sink = std::function<void(const unsigned char* second, std::size_t size)>;

    virtual ~LineInSource() = default;
    // Starts capture on a device (kDefaultDevice for the system's default); false when the
    // device cannot be opened.
    virtual bool Open(int device, Sink sink) = 0;
    // Stops capture; once it returns the sink is not called again.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Capture devices in device-number order.
    virtual std::vector<LineInDevice> ListDevices() = 0;

    // The sound card, or the test source when kTestSourceVariable is set.
    static std::unique_ptr<LineInSource> Create();
};
