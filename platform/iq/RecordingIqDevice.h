#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/iq/IqDevice.h"

// A stand-in capture device for tests: valid until closed, it records every request and answers
// with the error set for its control code (0 when none is set).
class RecordingIqDevice : public IqDevice
{
public:
    struct Request
    {
        std::uint32_t code;
        std::vector<std::uint8_t> input;
        std::vector<std::uint8_t> buffer;
        bool operator==(const Request&) const = default;
    };

    bool Valid() const override { return valid; }
    bool Close() override
    {
        ++closes;
        valid = false;
        return closeSucceeds;
    }

    bool valid = true;
    bool closeSucceeds = true;
    int closes = 0;
    std::map<std::uint32_t, int> errors;
    std::vector<Request> requests;
    // Runs inside each request, before it answers.
    std::function<void()> duringRequest;

protected:
    int Control(std::uint32_t code, std::span<const std::uint8_t> input,
                std::span<const std::uint8_t> buffer) override;
};
