#include "platform/audio/AudioProbeQuiet.h"

#include <alsa/asoundlib.h>
#include <atomic>
#include <cstdio>
#include <mutex>

#ifdef RXDESK_HAVE_JACK
#include <jack/jack.h>
#endif

namespace {

std::atomic<int> quietScopes{0};

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

#ifdef RXDESK_HAVE_JACK
// JACK has no way back to its own printer, so ours prints as it does whenever no probe runs.
void PrintJackMessage(const char* message)
{
    if (quietScopes.load() == 0) {
        std::fprintf(stderr, "%s\n", message);
    }
}
#endif

} // namespace

AudioProbeQuiet::AudioProbeQuiet()
{
#ifdef RXDESK_HAVE_JACK
    static std::once_flag installed;
    std::call_once(installed, [] {
        jack_set_error_function(PrintJackMessage);
        jack_set_info_function(PrintJackMessage);
    });
#endif
    if (quietScopes.fetch_add(1) == 0) {
        snd_lib_error_set_handler(DropAlsaMessage);
    }
}

AudioProbeQuiet::~AudioProbeQuiet()
{
    if (quietScopes.fetch_sub(1) == 1) {
        snd_lib_error_set_handler(nullptr); // ALSA's own printer again
    }
}
