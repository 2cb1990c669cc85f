/*
 * Checks what the signal meter draws: the pixel positions of needle, scale marks and labels, and
 * the texts of the readout. The static helpers each compute one element from a level or an
 * attenuator code, and Compose combines them for the rig's current state. Levels are passed as
 * positive numbers of dB below zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "panes/SMeterPicture.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

TEST(SMeterPicture, GeometryOfNeedleMarksAndLabels)
{
    struct Case
    {
        const char* name;
        MeterPoint actual, expected;
    };
    const auto mark20 = SMeterPicture::Mark(20);
    // Stronger signals lie further right. Labels 100, 60 and 20 sit at x 5, 78 and 151, evenly 73
    // apart, with 60 at the top of the arc.
    const Case cases[] = {
        {"level 120 rests at the left stop", SMeterPicture::NeedleEnd(120.0), {21, 61}},
        {"beyond 120 stays at the stop", SMeterPicture::NeedleEnd(200.0), {21, 61}},
        {"13 reaches the right stop", SMeterPicture::NeedleEnd(13.0),
         SMeterPicture::NeedleEnd(0.0)},
        {"mark 20 outer end", mark20.first, {157, 51}},
        {"mark 20 inner end", mark20.second, {139, 64}},
        {"label 20", SMeterPicture::LabelAt(20), {151, 44}},
        {"label 100", SMeterPicture::LabelAt(100), {5, 44}},
        {"label 60", SMeterPicture::LabelAt(60), {78, 18}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected)
            << c.name << ": (" << c.actual.x << ", " << c.actual.y << ")";
    }
    // 13 is where the right stop begins; 14 must still give a different position, or the clamp has
    // moved.
    EXPECT_NE(SMeterPicture::NeedleEnd(14.0), SMeterPicture::NeedleEnd(13.0));
}

TEST(SMeterPicture, ReadoutTexts)
{
    struct Case
    {
        const char* name;
        std::string actual, expected;
    };
    // A dBu reading is 113 minus the level: 120 gives -7, 50 gives 63 and 100 gives 13. Level
    // texts are always four characters here, with the blanks after the minus sign in dBm.
    // Attenuator codes 0, 4 and 5 read plain dB whichever unit is chosen.
    const Case cases[] = {
        {"dBm level", SMeterPicture::LevelText(5, false), "-  5"},
        {"dBm at rest", SMeterPicture::LevelText(120, false), "-120"},
        {"dBu of 120 is -7", SMeterPicture::LevelText(120, true), "  -7"},
        {"dBu of 50", SMeterPicture::LevelText(50, true), "  63"},
        {"scale label dBm", SMeterPicture::Label(20, false), "-20"},
        {"scale label dBu", SMeterPicture::Label(100, true), "  13"},
        {"RF amp on reads dB", SMeterPicture::ReadoutUnit(false, 0), "dB"},
        {"auto reads dB", SMeterPicture::ReadoutUnit(true, 4), "dB"},
        {"amp on auto reads dB", SMeterPicture::ReadoutUnit(true, 5), "dB"},
        {"attenuator 1 in dBm", SMeterPicture::ReadoutUnit(false, 1), "dBm"},
        {"attenuator 2 in dBu", SMeterPicture::ReadoutUnit(true, 2), "dBu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }

    RigCore rig;
    RigStatePreset::Of(rig).mainBand.attenuator = 0; // RF amp on for the main band
    RigStatePreset::Of(rig).hfBand.attenuator = 1;
    RigStatePreset::Of(rig).level.sLevel = 87;
    const SMeterPicture main = SMeterPicture::Compose(rig, 87.0, false);
    EXPECT_EQ(main.readoutUnit, "dB");
    EXPECT_EQ(main.levelText, "- 87");
    // The unit now follows the HF band's attenuator, 1, so the chosen dBu appears instead of the
    // main band's dB.
    RigStatePreset::Of(rig).status.mainSideSelected = false;
    EXPECT_EQ(SMeterPicture::Compose(rig, 87.0, true).readoutUnit, "dBu");
}

} // namespace
