/*
 * Drives the option setters and getters of the rig against a simulated receiver, then compares the
 * commands that arrived with the values kept on the rig side. Options with a plain number run as
 * rows through RunRows: a row gives the call, its argument or wanted result, the expected commands
 * and the field to look at afterwards. Switches, text and calls without a result run through
 * RunCases with lambdas for setup, call and check. The last two tests have no table, because they
 * change the state between calls.
 */
#include "tests/receiver/SettingRows.h"

namespace settings_test {
namespace {

// The option commands on the stand-in receiver: filters, switches, balances, DTMF.
class OptionCommandsTest : public SettingRowsFixture
{
};

// What is kept may differ from what is sent. SetVideo sends 2 as VS2 but keeps 0. A scramble
// frequency of 3456 is kept as 3450 and not sent while the switch is off; while it is on, SC345
// goes out (3456 / 10) and the full 3456 is kept. Rounding in both branches would break the last
// row.
TEST_F(OptionCommandsTest, OptionSettersWriteFourBytesAndKeepTheValue)
{
    // Designated initializers must follow the declaration order of the members, so a new row has
    // to keep the order seen here. The first row has NB refused and still wants the field at 1:
    // the setter keeps its value whatever the answer. The de-emphasis row tunes to 80 MHz in mode
    // 21 first, because in NFM the setter sends nothing.
    RunRows({
        {.name = "noise blanker, even when refused",
         .fault = "NB",
         .set = Options(&OptionCommands::SetNoiseBlanker),
         .argument = 1,
         .sent = {"NB1\r"},
         .field = &K::noiseBlanker,
         .expected = 1},
        {.name = "noise reduction",
         .set = Options(&OptionCommands::SetNoiseReduction),
         .argument = 2,
         .sent = {"NR2\r"},
         .field = &K::noiseReduction,
         .expected = 2},
        {.name = "auto notch",
         .set = Options(&OptionCommands::SetAutoNotch),
         .argument = 1,
         .sent = {"LS1\r"},
         .field = &K::autoNotch,
         .expected = 1},
        {.name = "AFC",
         .set = Options(&OptionCommands::SetAfc),
         .argument = 1,
         .sent = {"AF1\r"},
         .field = &K::afc,
         .expected = 1},
        {.name = "preselector",
         .set = Options(&OptionCommands::SetPreselector),
         .argument = 1,
         .sent = {"HN1\r"},
         .field = &K::preselector,
         .expected = 1},
        {.name = "video, then the band scope bounds",
         .set = Options(&OptionCommands::SetVideo),
         .argument = 1,
         .sent = Then({"VS1\r"}, kBounds),
         .field = &K::video,
         .expected = 1},
        {.name = "video values other than 1 keep 0",
         .set = Options(&OptionCommands::SetVideo),
         .argument = 2,
         .sent = Then({"VS2\r"}, kBounds),
         .field = &K::video,
         .expected = 0},
        {.name = "video IF direction",
         .set = Options(&OptionCommands::SetVideoIfDirection),
         .argument = 1,
         .sent = {"VD1\r"},
         .field = &K::videoIfDirection,
         .expected = 1},
        {.name = "de-emphasis on wide FM",
         .tuneMhz = 80.0,
         .tuneMode = 21,
         .set = Options(&OptionCommands::SetDeemphasis),
         .argument = 1,
         .sent = {"EN1\r"},
         .field = &K::deemphasis,
         .expected = 1,
         .simField = &S::deemphasis},
        {.name = "scramble frequency kept while off",
         .set = Options(&OptionCommands::SetScrambleFrequency),
         .argument = 3456,
         .sent = {},
         .field = &K::scrambleHz,
         .expected = 3450},
        {.name = "scramble frequency sent while on",
         .rigFlag = &K::scrambleOn,
         .set = Options(&OptionCommands::SetScrambleFrequency),
         .argument = 3456,
         .sent = {"SC345\r"},
         .field = &K::scrambleHz,
         .expected = 3456},
    });
}

// Switches and the balances, which return nothing, go through the calls themselves.
TEST_F(OptionCommandsTest, SwitchAndBalanceSettersWriteTheirBytes)
{
    // The parts of a case are name, setup, call, expected commands and check; an empty {} means
    // there is nothing to set up or check. The call is written so that true is the wanted outcome,
    // which is why SetDtmf(false) is negated: it returns false here, whereas SetScrambleOn(false)
    // returns true. Scramble on sends the kept frequency in tens, 7000 as SC700, and off sends
    // 000.
    const std::vector<SettingCase> cases = {
        {"DTMF on",
         {},
         [&] { return rig_->Options().SetDtmf(true); },
         {"DT1\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.dtmfOn); }},
        {"DTMF off empties the digits",
         [&] { RigStatePreset::Of(*rig_).settings.dxText = "123"; },
         [&] { return !rig_->Options().SetDtmf(false); },
         {"DT0\r"},
         [&] { EXPECT_EQ(rig_->State().settings.dxText, ""); }},
        {"DTMF digits cleared", {}, [&] { return rig_->Options().ClearDx(); }, {"DX%%\r"}, {}},
        {"scramble on",
         [&] { RigStatePreset::Of(*rig_).settings.scrambleHz = 7000; },
         [&] { return rig_->Options().SetScrambleOn(true); },
         {"SC700\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.scrambleOn); }},
        {"scramble off",
         [&] { RigStatePreset::Of(*rig_).settings.scrambleOn = true; },
         [&] { return rig_->Options().SetScrambleOn(false); },
         {"SC000\r"},
         [&] { EXPECT_FALSE(rig_->State().settings.scrambleOn); }},
        {"offset band balance",
         {},
         [&] {
             // The setter gives no result, so the lambda supplies the true that the case needs.
             // The value travels as three digits, 60 as 060, and is checked on the simulator,
             // where it must arrive as 60 again.
             rig_->Options().SetOffsetBandBalance(60);
             return true;
         },
         {"WV060\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).offsetBandBalance, 60); }); }},
        {"dual band balance",
         [&] { DualBand(false); },
         [&] {
             // Dual band is set up before this call, as it is for the matching query further down;
             // without it that query sends nothing and gives 0.
             rig_->Options().SetDualBandBalance(30);
             return true;
         },
         {"VH030\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).dualBandBalance, 30); }); }},
    };
    RunCases(cases);
}

// A query is the two letters without digits. When it is refused the result is 0 but the kept field
// stays, here at 3, so a caller cannot tell a refusal from a real 0 by the result alone.
TEST_F(OptionCommandsTest, OptionQueriesReadTheReceiver)
{
    // Values are put on the simulator, not on the rig, so a right result must have come over the
    // link. The offset band balance row has no preset and reads the simulator's starting value,
    // 50.
    RunRows({
        {.name = "noise blanker",
         .simPreset = &S::noiseBlanker,
         .simValue = 2,
         .get = Options(&OptionCommands::GetNoiseBlanker),
         .result = 2,
         .sent = {"NB\r"},
         .field = &K::noiseBlanker,
         .expected = 2},
        {.name = "noise blanker refused gives 0 and keeps the value",
         .rigPreset = &K::noiseBlanker,
         .rigValue = 3,
         .fault = "NB",
         .get = Options(&OptionCommands::GetNoiseBlanker),
         .result = 0,
         .sent = {"NB\r"},
         .field = &K::noiseBlanker,
         .expected = 3},
        {.name = "noise reduction",
         .simPreset = &S::noiseReduction,
         .simValue = 3,
         .get = Options(&OptionCommands::GetNoiseReduction),
         .result = 3,
         .sent = {"NR\r"}},
        {.name = "AFC",
         .simPreset = &S::afc,
         .simValue = 1,
         .get = Options(&OptionCommands::GetAfc),
         .result = 1,
         .sent = {"AF\r"}},
        {.name = "preselector",
         .simPreset = &S::preselector,
         .simValue = 1,
         .get = Options(&OptionCommands::GetPreselector),
         .result = 1,
         .sent = {"HN\r"}},
        {.name = "video",
         .simPreset = &S::video,
         .simValue = 1,
         .get = Options(&OptionCommands::GetVideo),
         .result = 1,
         .sent = {"VS\r"},
         .field = &K::video,
         .expected = 1},
        {.name = "video IF direction",
         .simPreset = &S::videoIfDirection,
         .simValue = 1,
         .get = Options(&OptionCommands::GetVideoIfDirection),
         .result = 1,
         .sent = {"VD\r"}},
        {.name = "dual band balance without dual band",
         .get = Options(&OptionCommands::GetDualBandBalance),
         .result = 0,
         .sent = {}},
        {.name = "offset band balance",
         .get = Options(&OptionCommands::GetOffsetBandBalance),
         .result = 50,
         .sent = {"WV\r"}},
    });
}

// Replies that set a switch or carry text, and the dual band balance.
TEST_F(OptionCommandsTest, SwitchTextAndBalanceQueriesReadTheReceiver)
{
    const std::vector<SettingCase> cases = {
        {"voice squelch",
         [&] { Sim([](SimReceiver& rx) { Of(rx).voiceSquelch = 1; }); },
         [&] { return rig_->Gains().GetVoiceSquelch() == 1; },
         {"VQ\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.voiceSquelchOn); }},
        {"DTMF",
         [&] { Sim([](SimReceiver& rx) { Of(rx).dtmf = true; }); },
         [&] { return rig_->Options().GetDtmf(); },
         {"DT\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.dtmfOn); }},
        {"DTMF digits without the blanks",
         [&] { Sim([](SimReceiver& rx) { Of(rx).dtmfDigits = "1234"; }); },
         [&] { return rig_->Options().GetDx() == "1234"; },
         {"DX\r"},
         {}},
        {"scramble",
         [&] {
             // The simulator holds the frequency in tens, so 345 must come back as 345 * 10 =
             // 3450, and the same reply turns the kept switch on. The last digit of a frequency
             // such as 3456 cannot survive this round trip.
             Sim([](SimReceiver& rx) {
                 Of(rx).scrambleOn = true;
                 Of(rx).scrambleTens = 345;
             });
         },
         [&] { return rig_->Options().GetScramble() == 3450; },
         {"SC\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.scrambleOn); }},
        {"scramble 000 clears the switch and keeps the frequency",
         [&] {
             // Both fields start away from what a wrong reading would leave: the switch has to
             // fall from true to false while 4000 survives. A reply of 000 means off and carries
             // no frequency; storing it as 0 would lose the value that SetScrambleOn(true) sends
             // later.
             RigStatePreset::Of(*rig_).settings.scrambleOn = true;
             RigStatePreset::Of(*rig_).settings.scrambleHz = 4000;
         },
         [&] { return rig_->Options().GetScramble() == 4000; },
         {"SC\r"},
         [&] { EXPECT_FALSE(rig_->State().settings.scrambleOn); }},
        {"dual band balance",
         [&] { DualBand(false); },
         [&] { return rig_->Options().GetDualBandBalance() == 50; },
         {"VH\r"},
         {}},
    };
    RunCases(cases);
}

// The call returns true although nothing is sent, so the result does not tell the caller that the
// option was left alone.
TEST_F(OptionCommandsTest, DeemphasisOutsideWideFmBeepsOnlyWhenInteractive)
{
    // The pass without interaction comes first, so beeps is expected at 0 and then 1, which holds
    // whether or not Clear resets that counter. Clear is needed so that Received shows this pass
    // alone.
    for (const bool interactive : {false, true}) {
        Clear();
        RigStatePreset::Of(*rig_).link.interactive = interactive;
        EXPECT_TRUE(rig_->Options().SetDeemphasis(1)); // NFM
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(host_.beeps, interactive ? 1 : 0);
    }
}

TEST_F(OptionCommandsTest, DtmfDigitsOfAFullReply)
{
    // Sixteen characters leave no blanks to strip, unlike the 1234 case above, so this shows that
    // the last digit is not cut off.
    Sim([](SimReceiver& rx) { Of(rx).dtmfDigits = "0123456789ABCD*#"; });
    EXPECT_EQ(rig_->Options().GetDx(), "0123456789ABCD*#");
    // The refusal must come after a good query: the second call can only return the digits that
    // the first one stored. GetNoiseBlanker, by contrast, answers a refusal with 0.
    Fault(SimFaultKind::Refuse, "DX");
    EXPECT_EQ(rig_->Options().GetDx(), "0123456789ABCD*#"); // kept when unanswered
}

} // namespace
} // namespace settings_test
