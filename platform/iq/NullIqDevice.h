#pragma once

#include "platform/iq/IqDevice.h"

// The program's capture device: none is attached, so it is never valid and refuses every
// request.
class NullIqDevice : public IqDevice
{
public:
    bool Valid() const override { return false; }
    bool Close() override { return false; }

protected:
    int Control(std::uint32_t code, std::span<const std::uint8_t> input,
                std::span<const std::uint8_t> buffer) override;
};
