/*
 * Captures from a PortAudio input stream and passes the bytes through a one-second buffer to the
 * sink. Open starts a library session, checks the device, then opens and starts the stream; if a
 * step fails, the session's destructor ends the library use again. On success that duty moves to
 * Close, which stops and closes the stream before it terminates. ListDevices holds a session of
 * its own, which can overlap an open stream because PortAudio counts its initialisations.
 */
#include "platform/audio/PortAudioLineIn.h"

#include <portaudio.h>

#include "platform/audio/AudioProbeQuiet.h"

namespace {

// Pa_Initialize and Pa_Terminate in pairs.
class PortAudioSession
{
public:
    PortAudioSession() : ok_(Initialize()) {}
    ~PortAudioSession()
    {
        // Only a successful Pa_Initialize may be matched by Pa_Terminate; Keep clears the flag to
        // hand that call to Close.
        if (ok_) {
            const AudioProbeQuiet quiet;
            Pa_Terminate();
        }
    }
    PortAudioSession(const PortAudioSession&) = delete;
    PortAudioSession& operator=(const PortAudioSession&) = delete;
    bool Ok() const { return ok_; }
    // Leaves the library initialised for a stream that stays open.
    void Keep() { ok_ = false; }

private:
    static bool Initialize()
    {
        // Initialising probes every sound system PortAudio knows.
        const AudioProbeQuiet quiet;
        return Pa_Initialize() == paNoError;
    }

    bool ok_;
};

} // namespace

// Gives PortAudio a plain function to call and, as a friend, reaches the private OnInput of the
// object passed as user data.
class PortAudioCallback
{
public:
    static int Run(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                   PaStreamCallbackFlags, void* self)
    {
        // One channel of 8-bit samples makes a frame one byte, so the frame count is passed on as
        // the byte count.
        if (input) {
            static_cast<PortAudioLineIn*>(self)->OnInput(static_cast<const unsigned char*>(input),
                                                         frames);
        }
        return paContinue;
    }
};

PortAudioLineIn::~PortAudioLineIn()
{
    Close();
}

bool PortAudioLineIn::Open(int device, Sink sink)
{
    Close();
    PortAudioSession session;
    if (!session.Ok()) {
        return false;
    }
    const PaDeviceIndex index = device == kDefaultDevice ? Pa_GetDefaultInputDevice() : device;
    // Without a default input device the index is paNoDevice. The range is checked before the
    // index is used to ask for device details.
    if (index == paNoDevice || index < 0 || index >= Pa_GetDeviceCount()) {
        return false;
    }
    const PaDeviceInfo* info = Pa_GetDeviceInfo(index);
    if (!info || info->maxInputChannels < 1) {
        return false;
    }
    PaStreamParameters input{};
    input.device = index;
    input.channelCount = 1;
    input.sampleFormat = paUInt8;
    input.suggestedLatency = info->defaultHighInputLatency;
    // The sink and the empty buffer must be ready before the stream starts, since the callback can
    // run before Pa_StartStream returns. Clearing drops a part second left by an earlier capture.
    sink_ = std::move(sink);
    buffer_.Clear();
    PaStream* stream = nullptr;
    if (Pa_OpenStream(&stream, &input, nullptr, kSampleRate, kBytesPerSecond, paNoFlag,
                      PortAudioCallback::Run, this) != paNoError) {
        sink_ = nullptr;
        return false;
    }
    if (Pa_StartStream(stream) != paNoError) {
        Pa_CloseStream(stream);
        sink_ = nullptr;
        return false;
    }
    stream_ = stream;
    session.Keep();
    return true;
}

void PortAudioLineIn::Close()
{
    if (!stream_) {
        return;
    }
    auto* stream = static_cast<PaStream*>(stream_);
    // Returns once the last callback has finished.
    Pa_StopStream(stream);
    Pa_CloseStream(stream);
    stream_ = nullptr;
    // Released only after the stream has stopped, because the callback reads it on PortAudio's
    // thread.
    sink_ = nullptr;
    const AudioProbeQuiet quiet;
    Pa_Terminate();
}

std::vector<LineInDevice> PortAudioLineIn::ListDevices()
{
    std::vector<LineInDevice> devices;
    PortAudioSession session;
    if (!session.Ok()) {
        return devices;
    }
    const PaDeviceIndex count = Pa_GetDeviceCount();
    for (PaDeviceIndex i = 0; i < count; ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        // Devices without inputs are skipped but the numbers are kept, so the list can have gaps
        // and its index still suits Open.
        if (info && info->maxInputChannels > 0 && info->name) {
            devices.push_back({i, info->name});
        }
    }
    return devices;
}
