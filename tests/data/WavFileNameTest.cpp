/*
 * Checks which names count as a plain WAV file name: no folder part, no control character, and an
 * ending of ".wav" in whatever case. Empty and dot names fail, while a leading dash is allowed.
 */
#include "data/WavFileName.h"

#include <gtest/gtest.h>

TEST(WavFileName, OnlyAPlainWavNameOfTheFolderMayBeOpened)
{
    struct Case
    {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"20240101120000.wav", true},
        {"REC0001.WAV", true},
        {"Mixed.Wav", true},
        {"sub/rec.wav", false},
        {"..\\rec.wav", false},
        {"/etc/rec.wav", false},
        {".", false},
        {"..", false},
        {"", false},
        {"rec.wav.sh", false},
        {"rec.txt", false},
        {"rec\n.wav", false},
        {"-rf.wav", true}, // handed over as a path, never to a shell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WavFileName::IsPlain(c.name), c.plain) << c.name;
    }
}
