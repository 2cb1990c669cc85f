/*
 * Stores a copy of each request, runs the optional hook, then answers by control code.
 */
#include "platform/iq/RecordingIqDevice.h"

int RecordingIqDevice::Control(std::uint32_t code, std::span<const std::uint8_t> input,
                               std::span<const std::uint8_t> buffer)
{
    requests.push_back(Request{code, {input.begin(), input.end()}, {buffer.begin(), buffer.end()}});
    if (duringRequest) {
        duringRequest();
    }
    // Looked up after the hook, which can therefore still change this answer.
    const auto error = errors.find(code);
    return error == errors.end() ? 0 : error->second;
}
