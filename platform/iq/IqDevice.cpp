/*
 * Packs the two device requests into bytes and sends them through the derived class's Control,
 * whose result is returned unchanged.
 */
#include "platform/iq/IqDevice.h"

#include <array>
#include <cerrno>
#include <limits>

int IqDevice::BulkWrite(std::uint8_t pipe, std::span<const std::uint8_t> data)
{
    // The request's length field has 32 bits; the cast below would cut a larger size.
    if (data.size() > std::numeric_limits<std::uint32_t>::max()) {
        return EINVAL;
    }
    const auto length = static_cast<std::uint32_t>(data.size());
    // A length of 0x1234 is sent as the bytes 34 12 00 00.
    const std::array<std::uint8_t, kBulkRequestBytes> request = {
        pipe,
        0,
        0,
        0,
        static_cast<std::uint8_t>(length),
        static_cast<std::uint8_t>(length >> 8),
        static_cast<std::uint8_t>(length >> 16),
        static_cast<std::uint8_t>(length >> 24)};
    return Control(kBulkWriteCode, request, data);
}

int IqDevice::StopCapture(std::uint8_t endpoint)
{
    const std::array<std::uint8_t, 1> input = {endpoint};
    return Control(kStopCaptureCode, input, {});
}
