/*
 * Checks how the option pane turns receiver settings into list entries, selected indexes and
 * enabled controls. The item functions build the lists, the index functions map a stored value to
 * its position or to -1, and Values applies such mappings to the whole settings block. Enables
 * works separately, from the selected side's frequency, mode and IF band. List order and index
 * mapping have to change together, or the pane would select the wrong entry.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "panes/OptionPaneRules.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"

namespace {

using Rules = OptionPaneRules;

TEST(OptionPaneRules, ListsAndTheirIndexes)
{
    RigCore rig;
    const auto ctcss = Rules::CtcssItems(rig);
    // OFF takes index 0 and ALL takes 53, which leaves 52 entries between them, starting at 60.0.
    ASSERT_EQ(ctcss.size(), 54U);
    EXPECT_EQ(ctcss[0], "OFF");
    EXPECT_EQ(ctcss[1], " 60.0");
    EXPECT_EQ(ctcss[53], "ALL") << "not the table's padded name";
    EXPECT_EQ(Rules::DcsItems(rig).size(), 108U);
    const auto pitch = Rules::CwPitchItems();
    // The pitch is stored in tens of Hz from 30 to 90 in steps of 5, while the list shows Hz:
    // entry 3 is 30 + 3 * 5 = 45, shown as 450.
    ASSERT_EQ(pitch.size(), 13U);
    EXPECT_EQ(pitch[3], "450");
    const auto scramble = Rules::ScrambleItems();
    // Entries run from 2000 to 7000 in steps of 10, both ends included, so there are (7000 - 2000)
    // / 10 + 1 = 501.
    ASSERT_EQ(scramble.size(), 501U);
    EXPECT_EQ(scramble[1], "2010");
    EXPECT_EQ(scramble[500], "7000");

    EXPECT_EQ(Rules::CwPitchOf(3), 45);
    struct Index
    {
        int (*of)(int);
        int value, index;
    };
    // The first and last value of each list are paired with values just past its ends. Those must
    // give -1 instead of being clamped to the nearest entry.
    const Index indexes[] = {
        {Rules::CwPitchIndex, 45, 3},     {Rules::CwPitchIndex, 30, 0},
        {Rules::CwPitchIndex, 90, 12},    {Rules::CwPitchIndex, 0, -1},
        {Rules::CwPitchIndex, 95, -1},    {Rules::ScrambleIndex, 2000, 0},
        {Rules::ScrambleIndex, 2010, 1},  {Rules::ScrambleIndex, 7000, 500},
        {Rules::ScrambleIndex, 7010, -1}, {Rules::ScrambleIndex, 1990, -1},
    };
    for (const Index& i : indexes) {
        EXPECT_EQ(i.of(i.value), i.index) << i.value;
    }
    struct Dcs
    {
        int code, index;
        const char* name;
    };
    const Dcs dcs[] = {{0, 0, "OFF"}, {999, 107, "ALL"}, {17, 1, "017"}, {754, 106, "754"}};
    for (const Dcs& d : dcs) {
        const int index = Rules::DcsIndex(rig, d.code);
        // This has to be an ASSERT: an index of -1 cast to size_t would read far outside dcsCodes
        // on the next line.
        ASSERT_EQ(index, d.index) << d.code;
        EXPECT_EQ(rig.Tables().dcsCodes[static_cast<std::size_t>(index)], d.name);
    }
    EXPECT_EQ(Rules::DcsIndex(rig, 18), -1) << "no such code";
}

TEST(OptionPaneRules, TheTimerEnablesBySelectedSideFamilyAndIfBand)
{
    struct Case
    {
        const char* name;
        bool mainSide;
        const char* main;
        const char* hf;
        int mode; // of the selected side: 0 FM, 2 AM, 6 CW, 24 NFM
        const char* ifText;
        OptionPaneEnables enables; // above 25 MHz, CW pitch, AFC, de-emphasis, scramble ON
    };
    // Within the FM family the IF band decides: 6k and 15k allow AFC and scramble, 30k keeps AFC
    // alone, and 200k drops both for de-emphasis. CW pitch needs mode 6 but no minimum frequency,
    // as the 10 MHz case shows.
    const Case cases[] = {
        {"NFM 15k at 145 MHz",
         true,
         "0145.000000",
         "0007.000000",
         24,
         "15k",
         {true, false, true, false, true}},
        {"FM 6k", true, "0145.000000", "0007.000000", 0, "6k", {true, false, true, false, true}},
        {"FM 30k: AFC only",
         true,
         "0145.000000",
         "0007.000000",
         0,
         "30k",
         {true, false, true, false, false}},
        {"FM 200k: de-emphasis only",
         true,
         "0080.000000",
         "0007.000000",
         0,
         "200k",
         {true, false, false, true, false}},
        {"AM: none of the FM ones",
         true,
         "0145.000000",
         "0007.000000",
         2,
         "15k",
         {true, false, false, false, false}},
        {"the main side at 10 MHz is below the split",
         true,
         "0010.000000",
         "0007.000000",
         6,
         "3k",
         {false, true, false, false, false}},
        {"25 MHz exactly is above",
         true,
         "0025.000000",
         "0007.000000",
         6,
         "3k",
         {true, true, false, false, false}},
        {"the HF side reads the HF band",
         false,
         "0145.000000",
         "0007.000000",
         6,
         "3k",
         {false, true, false, false, false}},
        {"a mode outside the table is no family",
         true,
         "0145.000000",
         "0007.000000",
         99,
         "15k",
         {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        RigCore rig;
        RigStatePreset::Of(rig).status.mainSideSelected = c.mainSide;
        RigStatePreset::Of(rig).mainBand.frequencyText = c.main;
        RigStatePreset::Of(rig).hfBand.frequencyText = c.hf;
        // Side hands out a reference, so these writes land in the rig's own state before Enables
        // reads it.
        BandSide& side = RigStatePreset::Of(rig).Side(c.mainSide);
        side.modeCode = c.mode;
        side.ifText = c.ifText;
        BandSide& other = RigStatePreset::Of(rig).Side(!c.mainSide);
        other.modeCode = 0; // the other side's FM must not count
        other.ifText = "15k";
        EXPECT_EQ(Rules::Enables(rig), c.enables) << c.name;
    }
}

TEST(OptionPaneRules, ValuesOutsideTheListsLeaveThemUnselected)
{
    RigCore rig;
    RigStatePreset::Of(rig).settings.ctcssOn = 53;
    RigStatePreset::Of(rig).settings.dcsOn = 999;
    RigStatePreset::Of(rig).settings.cwPitch = 45;
    RigStatePreset::Of(rig).settings.autoNotch = 2;
    RigStatePreset::Of(rig).settings.scrambleHz = 7000;
    RigStatePreset::Of(rig).settings.deemphasis = 2;
    RigStatePreset::Of(rig).settings.noiseReduction = 3;
    OptionPaneValues values = Rules::Values(rig);
    EXPECT_EQ(values.ctcss, 53);
    EXPECT_EQ(values.dcs, 107);
    EXPECT_EQ(values.cwPitch, 3);
    EXPECT_EQ(values.autoNotch, 2);
    EXPECT_EQ(values.scramble, 500);
    // De-emphasis is not passed through as auto notch is: the stored 2 selects entry 1, while an
    // auto notch of 2 stays 2.
    EXPECT_EQ(values.deemphasis, 1);
    EXPECT_EQ(values.noiseReduction, 3);

    // Each value set here misses its list: CTCSS 60 lies past the last index 53, DCS 18 is no
    // code, and scramble 0 would compute to -200. De-emphasis keeps its earlier value and is left
    // out of the loop below.
    RigStatePreset::Of(rig).settings.ctcssOn = 60;
    RigStatePreset::Of(rig).settings.dcsOn = 18;
    RigStatePreset::Of(rig).settings.cwPitch = 0; // -6 as an index
    RigStatePreset::Of(rig).settings.autoNotch = 4;
    RigStatePreset::Of(rig).settings.scrambleHz = 0;
    RigStatePreset::Of(rig).settings.noiseReduction = -1;
    values = Rules::Values(rig);
    for (const int index : {values.ctcss, values.dcs, values.cwPitch, values.autoNotch,
                            values.scramble, values.noiseReduction}) {
        EXPECT_EQ(index, -1);
    }
}

} // namespace
