/*
 * Checks that AudioProbeQuiet silences ALSA's error output for as long as an object of it lives,
 * and that nested objects work. A failing device open, with stderr captured, serves as the probe
 * before, during and after.
 */
#include "platform/audio/AudioProbeQuiet.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

namespace {

// Opening a capture device that does not exist: ALSA prints why on stderr.
std::string AlsaComplaint()
{
    testing::internal::CaptureStderr();
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "rxdesk_no_such_device", SND_PCM_STREAM_CAPTURE, 0) == 0) {
        snd_pcm_close(pcm);
    }
    return testing::internal::GetCapturedStderr();
}

TEST(AudioProbeQuiet, TheProbesMessagesAreDroppedAndLaterErrorsStillPrinted)
{
    EXPECT_NE(AlsaComplaint().find("rxdesk_no_such_device"), std::string::npos)
        << "ALSA prints its errors by default";
    {
        const AudioProbeQuiet outer;
        {
            const AudioProbeQuiet inner;
            EXPECT_EQ(AlsaComplaint(), "");
        }
        // The inner object has ended by now. Restoring the output there would let this message
        // through too early.
        EXPECT_EQ(AlsaComplaint(), "") << "quiet until the outermost probe ends";
    }
    EXPECT_NE(AlsaComplaint().find("rxdesk_no_such_device"), std::string::npos)
        << "an error after the probe is shown";
}

} // namespace
