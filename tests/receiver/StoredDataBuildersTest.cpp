/*
 * Checks the builders that turn one row of stored data into a receiver command, along with the
 * band plan and mode mapping they draw on. Most tests hand a table of cases to a shared runner,
 * which presets the model on an unopened rig, calls one builder and compares both the returned
 * command and the error text. A rejected row yields an empty command plus a message, so both
 * halves are checked for each case. The later tests skip the runner and call the band plan lookups
 * directly, probing both sides of frequency edges and inputs outside the tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "receiver/BandPlan.h"
#include "receiver/ModelTable.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeRigHost.h"

namespace {

using Row = StoredRow;

// A builder case: the row in, the command or the message out.
struct BuildCase
{
    const char* name;
    int model;
    // Fields are positional, in the order the builder under test reads them, so adding or moving a
    // column means editing the rows of that test.
    Row row;
    // Expected command, empty when the builder must refuse the row.
    std::string text;
    // Only what this builder call adds; Run puts the earlier text in front before comparing.
    // Messages carry their own newline here, because not all of them end in one.
    std::string errors;
};

// Each test gets a new rig, but the cases inside one test share it. Nothing is opened or
// connected: the builders work from the row and from state written through RigStatePreset.
class StoredDataBuildersTest : public ::testing::Test
{
protected:
    // Returns the fixture's one rig, not a new one per model. Only the model is overwritten, so
    // other preset state, such as an antenna, carries over to later calls in the same test.
    RigCore& Rig(int model)
    {
        RigStatePreset::Of(rig_).link.model = model;
        return rig_;
    }

    // Build is a callable taking the rig, the row and the error string, which lets one loop serve
    // builders that are different member functions.
    template <class Build> void Run(const std::vector<BuildCase>& cases, Build build)
    {
        for (const BuildCase& c : cases) {
            // Puts the case name into a failure message; without it a mismatch in the table would
            // show only the shared line below.
            SCOPED_TRACE(c.name);
            // Starts with text already present to prove that builders append. One that assigned or
            // cleared the string would lose "earlier" and fail, and a successful build must leave
            // it exactly as it was.
            std::string errors = "earlier\n";
            // Rig(c.model) runs while the arguments are evaluated, so the model is in place before
            // the builder body starts. EXPECT rather than ASSERT lets the remaining cases run
            // after a mismatch.
            EXPECT_EQ(build(Rig(c.model), c.row, errors), c.text);
            EXPECT_EQ(errors, "earlier\n" + c.errors);
        }
    }

    // Must stay declared before rig_, which receives its address: members are built in declaration
    // order and destroyed in reverse, so the host outlives the rig.
    FakeRigHost host_;
    RigCore rig_{&host_};
};

// Memory row in list order: Frequency, Bank, Channel, Mode, Tone, Attenuator, Antenna, Priority,
// Select, Recording, Memo, Database, Bank Title, Pass, Voice SQL, Scramble Enable/Freq.
Row Memory(std::string frequency, std::string bank, std::string channel, std::string mode,
           std::string attenuator = "RF Amp:OFF Att:0dB", std::string antenna = "Ant 1",
           std::string memo = "Tower", std::string pass = "OFF")
{
    // Seventeen fields. The parameters land at positions 0 to 3, 5, 6, 10 and 13; the rest are
    // fixed values that the tests here do not vary.
    return {frequency, bank, channel, mode, "OFF", attenuator, antenna, "OFF", "OFF",
            "OFF",     memo, "",      "",   pass,  "OFF",      "OFF",   "2000"};
}

// The limit is twelve bytes, not characters. In "Flughafen Zürich" the Z is byte 11 and the UTF-8
// ü would take bytes 12 and 13, so the title stops at Z; as the single byte FC the ü is byte 12
// and stays. A row that ends before the title is handled like one with an empty title.
TEST_F(StoredDataBuildersTest, BankTitle)
{
    Run(
        {
            {"title cut to 12",
             0,
             {"05", "ABCDEFGHIJKLMNOPQRST", "50"},
             "MW05 MC50 TTABCDEFGHIJKL",
             ""},
            {"marine", 0, {"05", "Marine", "50"}, "MW05 MC50 TTMarine", ""},
            {"UTF-8 title cut before the character that would not fit whole",
             0,
             {"05", "Flughafen Z\xC3\xBCrich", "50"},
             "MW05 MC50 TTFlughafen Z",
             ""},
            {"UTF-8 character ending on the twelfth byte kept",
             0,
             {"05", "Z\xC3\xBCrich-Kloten", "50"},
             "MW05 MC50 TTZ\xC3\xBCrich-Klot",
             ""},
            {"8-bit title: one byte a character",
             0,
             {"05", "Flughafen Z\xFCrich", "50"},
             "MW05 MC50 TTFlughafen Z\xFC",
             ""},
            {"empty title", 0, {"05", "", "50"}, "", "Bank Title No05 ERROR:no title\n"},
            {"control character",
             0,
             {"07", "Ma\r\nDE26", "50"},
             "",
             "Bank Title No07 ERROR:control character\n"},
            {"short row", 0, {"03"}, "", "Bank Title No03 ERROR:no title\n"},
        },
        [](RigCore& rig, const Row& row, std::string& e) {
            return rig.Stored().BuildBankTitleCommand(row, e);
        });
}

// Only the exact text "OFF" disables a row; "off" and an empty field still build a command. A
// disabled row also reports a message, although it is not malformed. In messages a control
// character is shown as "?", so the text stays on one line.
TEST_F(StoredDataBuildersTest, SearchPass)
{
    Run(
        {
            {"enabled", 0, {"03", "1", "0145.000000", "", "ON"}, "PW03 0145.000000", ""},
            {"with band",
             0,
             {"03", "1", "0145.000000", "0145.100000", "ON"},
             "PW03 0145.000000 0145.100000",
             ""},
            {"lower-case off passes",
             0,
             {"03", "1", "0145.000000", "", "off"},
             "PW03 0145.000000",
             ""},
            {"empty enable passes", 0, {"03", "1", "0145.000000", "", ""}, "PW03 0145.000000", ""},
            {"disabled",
             0,
             {"03", "1", "0145.000000", "", "OFF"},
             "",
             "0145.000000 MHz disenable search pass\n"},
            {"control character",
             0,
             {"03", "1", "0145.000000\rDE27", "", "ON"},
             "",
             "0145.000000?DE27 MHz search pass ERROR:control character\n"},
        },
        [](RigCore& rig, const Row& row, std::string& e) {
            return rig.Stored().BuildSearchPassCommand(row, e);
        });
}

// Delay is sent in tenths of a second as two digits: 0.5 gives DL05, and 2.3 must give DL23, which
// truncating an inexact product could turn into 22. Free time accepts 60 and refuses 61 and -1.
// The arrows are dropped from the link, so "01->02->" becomes BK0102, and with a link model 2 also
// gets BQ1 before it.
TEST_F(StoredDataBuildersTest, SearchGroup)
{
    // No, Delay Time, Free Time, Auto Store, Enable, Link
    Run(
        {
            {"empty link, model 0",
             0,
             {"03", "2.0", "00", "OFF", "ON", ""},
             "SG03 DL20 FR00 BK",
             ""},
            {"empty link, model 1",
             1,
             {"03", "2.0", "00", "OFF", "ON", ""},
             "SG03 DL20 FR00 BK",
             ""},
            {"link, model 0",
             0,
             {"03", "2.0", "00", "OFF", "ON", "01->02->"},
             "SG03 DL20 FR00 BK0102",
             ""},
            {"link, model 2",
             2,
             {"03", "2.0", "00", "OFF", "ON", "01->02->"},
             "SG03 DL20 FR00 BQ1 BK0102",
             ""},
            {"half a second", 0, {"03", "0.5", "60", "", "", ""}, "SG03 DL05 FR60 BK", ""},
            {"tenths are exact", 0, {"03", "2.3", "0", "", "", ""}, "SG03 DL23 FR00 BK", ""},
            {"free time 61",
             0,
             {"03", "2.0", "61", "", "", ""},
             "",
             "Search Group No03 ERROR:FREE TIME ERROR(0~60)\n"},
            {"free time -1",
             0,
             {"03", "2.0", "-1", "", "", ""},
             "",
             "Search Group No03 ERROR:FREE TIME ERROR(0~60)\n"},
            {"control character in link",
             0,
             {"03", "2.0", "00", "", "", "01->\r"},
             "",
             "Search Group No03 ERROR:control character\n"},
        },
        [](RigCore& rig, const Row& row, std::string& e) {
            return rig.Stored().BuildSearchGroupCommand(row, e);
        });
}

// Models 1 and 2 get XMFF and an ML flag that model 0 does not: ML1 when the row has a link, ML0
// when it is empty. The messages say "Scan Group", and DEL (7F) counts as a control character.
TEST_F(StoredDataBuildersTest, MemoryGroup)
{
    // No, Delay Time, Free Time, Enable/Disable, Link
    Run(
        {
            {"model 0", 0, {"00", "2.0", "00", "ON", "01->02->"}, "MG00 DL20 FR00 BK0102", ""},
            {"model 1",
             1,
             {"00", "2.0", "00", "ON", "01->02->"},
             "MG00 DL20 FR00 XMFF ML1 BK0102",
             ""},
            {"model 2, empty link",
             2,
             {"00", "2.0", "00", "ON", ""},
             "MG00 DL20 FR00 XMFF ML0 BK",
             ""},
            {"free time 61, model 2",
             2,
             {"04", "2.0", "61", "ON", ""},
             "",
             "Scan Group No04 ERROR:FREE TIME ERROR(0~60)\n"},
            {"control character in No",
             0,
             {"0\x7f", "2.0", "00", "ON", ""},
             "",
             "Scan Group No0? ERROR:control character\n"},
        },
        [](RigCore& rig, const Row& row, std::string& e) {
            return rig.Stored().BuildScanGroupCommand(row, e);
        });
}

// Bank and channel shrink to two digits each, so bank 01 with channel 002 becomes MX0102. An
// unknown or empty mode falls back to the band plan, and an antenna the model does not accept
// becomes AN0. The memo is cut to twelve bytes before control characters are looked for, so a tab
// at byte 13 does no harm while a carriage return at byte 2 rejects the row. UTF-8 validity is
// judged on the whole memo: one overlong form after the cut makes it cut as plain bytes.
TEST_F(StoredDataBuildersTest, MemoryChannel)
{
    // Unlike the other messages in these tables, this one ends without a newline. Model 0 refuses
    // 3150.000001 MHz, one hertz above the upper limit, while model 2 takes it.
    const std::string range0 = "Freq range ERROR: 3150.000000MHz ~ 0.040000MHz";
    Run(
        {
            {"the example", 0, Memory("0145.000000", "00", "001", "FM"),
             "MX0001 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower", ""},
            {"pass on", 0, Memory("0145.000000", "00", "001", "FM", "", "", "", "ON"),
             "MX0001 GA0 MP1 MF0145.000000 MD24 AT0 AN0 MT", ""},
            {"bank 40", 0, Memory("0145.000000", "40", "001", "FM"), "",
             "Memory bk:40,ch:001 ERROR: 0 ~ bank ~ 39\n"},
            {"channel 50", 0, Memory("0145.000000", "00", "050", "FM"), "",
             "Memory bk:00,ch:050 ERROR: 0 ~ channle ~ 49\n"},
            {"above model 0", 0, Memory("3150.000001", "01", "002", "FM"), "",
             "Memory bk:01,ch:002 " + range0},
            {"accepted by model 2", 2, Memory("3150.000001", "01", "002", "FM"),
             "MX0102 GA0 MP0 MF3150.000001 MD24 AT1 AN1 MTTower", ""},
            {"FM below 25 MHz", 0, Memory("0010.000000", "00", "00", "FM"),
             "MX0000 GA0 MP0 MF0010.000000 MD27 AT1 AN1 MTTower", ""},
            {"WFM1 at 100 MHz", 0, Memory("0100.000000", "00", "00", "WFM1(IF100k)"),
             "MX0000 GA0 MP0 MF0100.000000 MD21 AT1 AN1 MTTower", ""},
            {"WFM1 at 10 MHz", 0, Memory("0010.000000", "00", "00", "WFM1(IF100k)"),
             "MX0000 GA0 MP0 MF0010.000000 MD27 AT1 AN1 MTTower", ""},
            {"unknown mode from the band plan", 0, Memory("0145.000000", "00", "00", "??"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT1 AN1 MTTower", ""},
            {"empty mode at 0.5 MHz", 0, Memory("0000.500000", "00", "00", ""),
             "MX0000 GA0 MP0 MF0000.500000 MD32 AT1 AN1 MTTower", ""},
            {"Ant 4 on model 1", 1, Memory("0145.000000", "00", "00", "FM", "", "Ant 4"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN4 MTTower", ""},
            {"Ant 4 on model 0", 0, Memory("0145.000000", "00", "00", "FM", "", "Ant 4"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTTower", ""},
            {"antenna program", 2, Memory("0145.000000", "00", "00", "FM", "", "Ant Prg(1)"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTTower", ""},
            {"memo cut to 12", 0,
             Memory("0145.000000", "00", "00", "FM", "", "", "ABCDEFGHIJKLMNOP"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTABCDEFGHIJKL", ""},
            {"UTF-8 memo cut at a character boundary", 0,
             Memory("0145.000000", "00", "00", "FM", "", "", "Flughafen Z\xC3\xBCrich"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTFlughafen Z", ""},
            {"memo with an overlong form is not UTF-8: cut as bytes", 0,
             Memory("0145.000000", "00", "00", "FM", "", "", "Flughafen Z\xC3\xBC\xC0\xAF"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTFlughafen Z\xC3", ""},
            {"control character in memo", 0,
             Memory("0145.000000", "02", "03", "FM", "", "", "a\rDE26\r"), "",
             "Memory bk:02,ch:03 ERROR:control character\n"},
            {"control character past the cut", 0,
             Memory("0145.000000", "00", "00", "FM", "", "", "ABCDEFGHIJKL\t"),
             "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTABCDEFGHIJKL", ""},
            {"control character in frequency", 0, Memory("0145.0\r", "00", "00", "FM"), "",
             "Memory bk:00,ch:00 ERROR:control character\n"},
        },
        [](RigCore& rig, const Row& row, std::string& e) {
            return rig.Stored().BuildMemoryCommand(row, e);
        });
}

// With an empty antenna field the builder uses the main band's current antenna. Antenna 2 is
// passed on as AN2, but 4 gives AN0 on this model.
TEST_F(StoredDataBuildersTest, MemoryChannelAntennaFromTheReceiver)
{
    std::string errors;
    // A reference to rig_ itself, so the presets written below are seen by the next build.
    RigCore& rig = Rig(QX8250E);
    RigStatePreset::Of(rig).mainBand.antenna = 4;
    EXPECT_EQ(
        rig.Stored().BuildMemoryCommand(Memory("0145.000000", "00", "00", "FM", "", ""), errors),
        "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN0 MTTower");
    RigStatePreset::Of(rig).mainBand.antenna = 2;
    EXPECT_EQ(
        rig.Stored().BuildMemoryCommand(Memory("0145.000000", "00", "00", "FM", "", ""), errors),
        "MX0000 GA0 MP0 MF0145.000000 MD24 AT0 AN2 MTTower");
    EXPECT_EQ(errors, "");
}

// Unlike the memory builder, this one leaves MD without a number for an unknown mode, sends the
// frequencies as written ("1" gives SL1) and does not cut the title at twelve bytes.
TEST_F(StoredDataBuildersTest, SearchBankAndAntennaProgram)
{
    Run(
        {
            {"full row",
             0,
             {"05", "0118.000000", "0137.000000", "025.000", "ON", "AM(IF6k)", "Auto", "Ant 2",
              "Air band text that is long", ""},
             "SE05 SL0118.000000 SU0137.000000 ST025.000 AU1 MD27 AT4 AN2 TTAir band text that is "
             "long",
             ""},
            {"unknown names",
             0,
             {"06", "1", "2", "010.000", "OFF", "nope", "nope", "nope", ""},
             "SE06 SL1 SU2 ST010.000 AU0 MD AT0 AN0 TT",
             ""},
            {"control character",
             0,
             {"07", "1", "2", "010.000", "OFF", "FM", "", "", "a\nb"},
             "",
             "Search Bank No07 ERROR:control character\n"},
        },
        [](RigCore& rig, const Row& row, std::string& e) {
            return rig.Stored().BuildSearchBankCommand(row, e);
        });
    // Called without an error string: the rejection must still show as an empty command when the
    // caller collects no messages.
    EXPECT_EQ(rig_.Stored().BuildSearchBankCommand({"07", "1", "2", "", "", "", "", "", "\x1b"}),
              "");
    // Here the frequencies are reformatted to four digits, a point and six decimals, so "25"
    // becomes 0025.000000. Text that is no number counts as zero, and an unknown antenna gives
    // AP0.
    EXPECT_EQ(rig_.Stored().BuildAntennaProgramCommand({"25", "100.5", "Ant 2"}),
              "AP2 0025.000000 0100.500000");
    EXPECT_EQ(rig_.Stored().BuildAntennaProgramCommand({"x", "", "nope"}),
              "AP0 0000.000000 0000.000000");
}

// The area is a setting of the rig, and the frequency alone then picks the mode. At 1 MHz, for
// example, area 0 gives 26 and area 2 gives 27, because their rows differ there.
TEST_F(StoredDataBuildersTest, BandPlanMode)
{
    struct Case
    {
        int area;
        double mhz;
        int mode;
    };
    const Case cases[] = {
        {0, 3600.0, 21},
        {1, 3600.0, 21},
        {2, 3600.0, 21},
        {0, 5000.0, 21},
        {1, 5000.0, 21},
        {2, 5000.0, 21},
        {0, 2000.0, 24},
        {2, 2000.0, 24},
        {1, 2000.0, 21},
        {1, 145.0, 24},
        {1, 0.5, 32},
        {1, 100.0, 21},
        {1, 0.005, 21},
        {1, 3.55, 31},
        {1, 2.0, 30},
        {0, 1.0, 26},
        {2, 1.0, 27},
        {0, 0.2, 32},
        {2, 0.2, 27},
        {1, 1920.0, 21},
        // An edge belongs to the row above it, also when MHz times a million is not exact.
        {1, 0.153, 27},
        {1, 0.152999, 32},
        {1, 0.41, 32},
        {1, 0.409999, 27},
        // An area the table does not hold, and frequencies off the scale.
        {3, 145.0, 21},
        {-1, 145.0, 21},
        {1, -5.0, 21},
        {1, 1e30, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + " " + std::to_string(c.mhz));
        // Set for every case, since the rig keeps the area of the case before. The areas 3 and -1
        // go in unchecked on purpose: the lookup itself has to answer 21 for them.
        RigStatePreset::Of(rig_).settings.bandPlanArea = c.area;
        EXPECT_EQ(rig_.Stored().GetBandPlanMode(c.mhz), c.mode);
    }
}

// The built-in plan as ClassAt reads it: a row's class holds from the edge below it up to just
// under its own edge; above an area's own rows its first filler row's class holds up to the
// filler edge, and none above that.
TEST_F(StoredDataBuildersTest, BandPlanShape)
{
    // Indexed by area, so it needs a new entry if kBandPlanAreaCount grows; a missing one would
    // silently be zero.
    const int firstFillerClass[kBandPlanAreaCount] = {3, 0, 3};
    for (int area = 0; area < kBandPlanAreaCount; ++area) {
        SCOPED_TRACE(area);
        EXPECT_EQ(BandPlan::ClassAt(area, kBandPlanFillerEdgeHz - 1), firstFillerClass[area]);
        EXPECT_EQ(BandPlan::ClassAt(area, kBandPlanFillerEdgeHz), 0);
        // Samples the whole scale below the filler edge for classes outside the valid range. The
        // step is not a round number, so the samples drift across the round row edges instead of
        // hitting the same spot each time.
        for (std::uint64_t hz = 0; hz < kBandPlanFillerEdgeHz; hz += 997000) {
            EXPECT_LT(BandPlan::ClassAt(area, hz), kBandPlanClassCount) << hz;
        }
    }

    struct Telling
    {
        // Upper edge of the run, exclusive: the class holds up to hz - 1, and hz itself belongs to
        // the next row.
        std::uint32_t hz;
        int modeClass;
    };
    // The first rows of an area, in order.
    const auto expectRun = [](int area, std::vector<Telling> run) {
        // Each run is checked at its first and last hertz, and its edge then becomes the start of
        // the next. For area 1 that means 0 and 9999 for class 0, then 10000 and 152999 for class
        // 13. Runs must therefore be listed upwards from zero without gaps.
        std::uint32_t from = 0;
        for (const Telling& t : run) {
            EXPECT_EQ(BandPlan::ClassAt(area, from), t.modeClass) << area << " " << from;
            EXPECT_EQ(BandPlan::ClassAt(area, t.hz - 1), t.modeClass) << area << " " << t.hz;
            from = t.hz;
        }
    };
    expectRun(0, {{10000, 0}, {530000, 13}, {1800000, 5}});
    expectRun(2, {{10000, 0}, {153000, 13}, {1800000, 6}});
    expectRun(1, {{10000, 0}, {153000, 13}, {410000, 6}, {522000, 13}, {1629000, 5}});

    // The other telling rows of area 1: the class just under each edge.
    const std::vector<Telling> later = {{3500000, 11},  {3575000, 12},  {90000000, 0},
                                        {108000000, 0}, {136050000, 6}, {138000000, 3},
                                        {146000000, 3}, {1920000000, 5}};
    // Only the upper end is checked, because these rows are not consecutive and the previous entry
    // does not say where a run starts.
    for (const Telling& t : later) {
        EXPECT_EQ(BandPlan::ClassAt(1, t.hz - 1), t.modeClass) << t.hz;
    }
}

// Codes 0, 9 and 20 give 24 above 25 MHz, and codes 1, 21 and 25 give 23, 21 and 25; all six fall
// to 27 at or below it. The other listed codes ignore the frequency. Codes just outside 0 to 35,
// here -1 and 36, give 27.
TEST_F(StoredDataBuildersTest, ModeForBand)
{
    struct Case
    {
        int code;
        int above; // at 145 MHz
        int below; // at 25 MHz, which counts as below
    };
    const Case cases[] = {{0, 24, 27},  {1, 23, 27},  {2, 27, 27},  {3, 29, 29},  {4, 30, 30},
                          {5, 31, 31},  {6, 32, 32},  {7, 34, 34},  {8, 35, 35},  {9, 24, 27},
                          {20, 24, 27}, {21, 21, 27}, {25, 25, 27}, {26, 26, 26}, {35, 35, 35},
                          {-1, 27, 27}, {36, 27, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(StoredDataCommands::MapModeForBand(c.code, 145.0), c.above);
        EXPECT_EQ(StoredDataCommands::MapModeForBand(c.code, 25.0), c.below);
    }
    // One hertz above the limit already counts as above, which together with the 25.0 cases pins
    // the comparison to the exact edge.
    EXPECT_EQ(StoredDataCommands::MapModeForBand(0, 25.000001), 24);
}

} // namespace
