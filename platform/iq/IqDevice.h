#pragma once

#include <cstdint>
#include <span>

// The IQ capture device as the program controls it: two device control requests. Opening the
// device and capturing its samples belong to the capture side, which the program does not hold.
class IqDevice
{
public:
    static constexpr std::uint32_t kBulkWriteCode = 0x228001;
    static constexpr std::uint32_t kStopCaptureCode = 0x228014;
    static constexpr std::size_t kBulkRequestBytes = 8;

    virtual ~IqDevice() = default;

    // Opened and not closed since.
    virtual bool Valid() const = 0;
    // Closes the device, which is invalid afterwards; false when closing failed.
    virtual bool Close() = 0;

    // Writes data to a bulk pipe: the request {pipe, three zero bytes, length as u32
    // little-endian} goes in, the data rides as the request's buffer. 0 or the error code.
    int BulkWrite(std::uint8_t pipe, std::span<const std::uint8_t> data);
    // Stops the capture on an endpoint. 0 or the error code.
    int StopCapture(std::uint8_t endpoint);

protected:
    // One control request, waited for until it completes. 0, or the system's error code (a
    // request that does not complete counts as failed).
    virtual int Control(std::uint32_t code, std::span<const std::uint8_t> input,
                        std::span<const std::uint8_t> buffer) = 0;
};
