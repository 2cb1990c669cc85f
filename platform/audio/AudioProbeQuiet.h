#pragma once

// While an object of this class lives, the messages the audio libraries print as PortAudio
// probes them (ALSA's configuration errors for every card name it tries, JACK's "cannot connect
// to server") are dropped: on a machine without that sound hardware or server they are normal,
// and PortAudio reports what failed through its results. Outside that time both libraries print
// as usual.
class AudioProbeQuiet
{
public:
    AudioProbeQuiet();
    ~AudioProbeQuiet();
    AudioProbeQuiet(const AudioProbeQuiet&) = delete;
    AudioProbeQuiet& operator=(const AudioProbeQuiet&) = delete;
};
