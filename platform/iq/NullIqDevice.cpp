/*
 * Answers each control request with ENODEV, whatever its contents.
 */
#include "platform/iq/NullIqDevice.h"

#include <cerrno>

int NullIqDevice::Control(std::uint32_t, std::span<const std::uint8_t>,
                          std::span<const std::uint8_t>)
{
    return ENODEV;
}
