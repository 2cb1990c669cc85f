#include "receiver/RigStatePreset.h"
#include "tests/receiver/SettingsFixture.h"

namespace settings_test {
namespace {

// One setting command as data: what is set up before, the one call (a setter with an int, or a
// getter), the exact bytes on the line and the values kept after. Rows name only what they use.
struct Row
{
    const char* name;
    // Before: a tuning, a value in the rig, one in the stand-in, a fault on a command.
    double tuneMhz = 0.0;
    int tuneMode = 0;
    int ReceiverSettings::*rigPreset = nullptr;
    int rigValue = 0;
    bool ReceiverSettings::*rigFlag = nullptr; // set before the call
    int SimSettings::*simPreset = nullptr;
    int simValue = 0;
    const char* fault = nullptr;
    SimFaultKind faultKind = SimFaultKind::Refuse;
    int faultTimes = -1;
    // The call: set(argument) returns `taken`, get() returns `result`.
    std::function<bool(RigCore&, int)> set = nullptr;
    int argument = 0;
    bool taken = true;
    std::function<int(RigCore&)> get = nullptr;
    int result = 0;
    std::vector<std::string> sent;
    // After: the rig's field and, where named, the stand-in's hold `expected`.
    int ReceiverSettings::*field = nullptr;
    int expected = 0;
    int SimSettings::*simField = nullptr;
};

class SettingsLevelsTest : public SettingsTest
{
protected:
    void RunRows(const std::vector<Row>& rows)
    {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            Fresh();
            if (r.tuneMhz > 0.0) {
                Tune(r.tuneMhz, r.tuneMode);
            }
            RigCore& rig = *rig_;
            if (r.rigPreset) {
                RigStatePreset::Of(rig).settings.*r.rigPreset = r.rigValue;
            }
            if (r.rigFlag) {
                RigStatePreset::Of(rig).settings.*r.rigFlag = true;
            }
            if (r.simPreset) {
                Sim([&](SimReceiver& rx) { Of(rx).*r.simPreset = r.simValue; });
            }
            if (r.fault) {
                Fault(r.faultKind, r.fault, 0, r.faultTimes);
            }
            ClearLog();
            if (r.set) {
                EXPECT_EQ(r.set(rig, r.argument), r.taken);
            } else {
                EXPECT_EQ(r.get(rig), r.result);
            }
            EXPECT_EQ(Received(), Escaped(r.sent));
            if (r.field) {
                EXPECT_EQ(rig.State().settings.*r.field, r.expected);
            }
            if (r.simField) {
                Sim([&](SimReceiver& rx) { EXPECT_EQ(Of(rx).*r.simField, r.expected); });
            }
            EXPECT_EQ(host_.beeps, 0);
        }
    }
};

using K = ReceiverSettings;
using S = SimSettings;

// A setter or getter of one command group, called on the rig as a row names it.
template <class Group> struct GroupOf
{
    Group& (*of)(RigCore&);

    std::function<bool(RigCore&, int)> operator()(bool (Group::*set)(int)) const
    {
        return [of = of, set](RigCore& rig, int value) { return (of(rig).*set)(value); };
    }
    std::function<int(RigCore&)> operator()(int (Group::*get)()) const
    {
        return [of = of, get](RigCore& rig) { return (of(rig).*get)(); };
    }
};

const GroupOf<GainCommands> Gains{[](RigCore& rig) -> GainCommands& { return rig.Gains(); }};
const GroupOf<OptionCommands> Options{
    [](RigCore& rig) -> OptionCommands& { return rig.Options(); }};
const GroupOf<ServiceCommands> Service{
    [](RigCore& rig) -> ServiceCommands& { return rig.Service(); }};

TEST_F(SettingsLevelsTest, GainAndSquelchSettersSendTheirBytesAndKeepTheValue)
{
    const int allDcs = static_cast<int>(RigTables::Instance().dcsCodes.size()) - 1;
    RunRows({
        {.name = "AF gain",
         .set = Gains(&GainCommands::SetAfGain),
         .argument = 255,
         .sent = {"AG255\r"},
         .field = &K::afGain,
         .expected = 255,
         .simField = &S::afGain},
        {.name = "CTCSS all tones",
         .set = Gains(&GainCommands::SetCtcss),
         .argument = 53,
         .sent = {"CN99\r"},
         .field = &K::ctcssOn,
         .expected = 53},
        {.name = "CTCSS tone",
         .set = Gains(&GainCommands::SetCtcss),
         .argument = 12,
         .sent = {"CN12\r"},
         .field = &K::ctcssOn,
         .expected = 12},
        {.name = "DCS off",
         .rigPreset = &K::dcsOn,
         .rigValue = 23,
         .set = Gains(&GainCommands::SetDcs),
         .argument = 0,
         .sent = {"DS000\r"},
         .field = &K::dcsOn,
         .expected = 0},
        {.name = "DCS all",
         .set = Gains(&GainCommands::SetDcs),
         .argument = allDcs,
         .sent = {"DS999\r"},
         .field = &K::dcsOn,
         .expected = 999},
        {.name = "DCS code",
         .set = Gains(&GainCommands::SetDcs),
         .argument = 2,
         .sent = {"DS023\r"},
         .field = &K::dcsOn,
         .expected = 23,
         .simField = &S::dcs},
        {.name = "voice squelch level",
         .set = Gains(&GainCommands::SetVoiceSquelchLevel),
         .argument = 5,
         .sent = {"VL05\r"},
         .field = &K::voiceSquelchLevel,
         .expected = 5},
        {.name = "voice squelch delay",
         .set = Gains(&GainCommands::SetVoiceSquelchDelay),
         .argument = 20,
         .sent = {"VT020\r"},
         .field = &K::voiceSquelchDelay,
         .expected = 20},
        {.name = "CW pitch",
         .set = Options(&OptionCommands::SetCwPitch),
         .argument = 7,
         .sent = {"CP07\r"},
         .field = &K::cwPitch,
         .expected = 7},
    });
}

// The squelch lives per band, the RF gain and the squelch take unsigned values, the hysteresis
// returns its length and the voice squelch a switch: these go through the calls themselves.
TEST_F(SettingsLevelsTest, SquelchGainAndSwitchSettersSendTheirBytesAndKeepTheValue)
{
    const std::vector<SettingCase> cases = {
        {"RF gain",
         {},
         [&] { return rig_->Gains().SetRfGain(110); },
         {"RG110\r"},
         [&] { EXPECT_EQ(rig_->State().settings.rfGain, 110); }},
        {"squelch up on the main band",
         [&] {
             RigStatePreset::Of(*rig_).mainBand.squelch = 40;
             RigStatePreset::Of(*rig_).hfBand.squelch = 10;
         },
         [&] { return rig_->Gains().SquelchUp(); },
         {"HQ041 010\r"},
         [&] {
             EXPECT_EQ(rig_->State().mainBand.squelch, 41);
             EXPECT_EQ(rig_->levelPolls, 1);
             Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).squelchMain.level, 41); });
         }},
        {"squelch up below 25 MHz moves the HF level",
         [&] {
             Tune(10.0, 2);
             RigStatePreset::Of(*rig_).mainBand.squelch = 40;
             RigStatePreset::Of(*rig_).hfBand.squelch = 10;
         },
         [&] { return rig_->Gains().SquelchUp(); },
         {"HQ040 011\r"},
         [&] { EXPECT_EQ(rig_->State().hfBand.squelch, 11); }},
        {"squelch down",
         [&] { RigStatePreset::Of(*rig_).mainBand.squelch = 1; },
         [&] { return rig_->Gains().SquelchDown(); },
         {"HQ000 000\r"},
         [&] { EXPECT_EQ(rig_->Gains().GetCurrentSquelch(), 0); }},
        {"squelch adjusted",
         [&] { RigStatePreset::Of(*rig_).mainBand.squelch = 20; },
         [&] { return rig_->Gains().AdjustSquelch(15); },
         {"HQ035 000\r"},
         {}},
        {"squelch kept even when refused",
         [&] { Fault(SimFaultKind::Refuse, "HQ", 0, 1); },
         [&] { return rig_->Gains().SetSquelch(200); },
         {"HQ200 000\r", "\r", "HQ200 000\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.squelch, 200); }},
        {"hysteresis clamped high",
         {},
         [&] { return rig_->Gains().SetSquelchHysteresis(12) == 3; },
         {"QH9\r"},
         [&] { EXPECT_EQ(rig_->State().settings.squelchHysteresis, 9); }},
        {"hysteresis clamped low",
         {},
         [&] { return rig_->Gains().SetSquelchHysteresis(-3) == 3; },
         {"QH0\r"},
         [&] { EXPECT_EQ(rig_->State().settings.squelchHysteresis, 0); }},
        {"voice squelch",
         {},
         [&] { return rig_->Gains().SetVoiceSquelch(true); },
         {"VQ1\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.voiceSquelchOn); }},
        {"voice squelch taken without an answer",
         [&] { Fault(SimFaultKind::Silent, "VQ"); },
         [&] { return rig_->Gains().SetVoiceSquelch(true); },
         {"VQ1\r"},
         {}},
    };
    RunCases(cases);
}

TEST_F(SettingsLevelsTest, GainAndSquelchQueriesReadTheReceiver)
{
    RunRows({
        {.name = "AF gain",
         .simPreset = &S::afGain,
         .simValue = 77,
         .get = Gains(&GainCommands::GetAfGain),
         .result = 77,
         .sent = {"AG\r"},
         .field = &K::afGain,
         .expected = 77},
        {.name = "RF gain",
         .simPreset = &S::rfGain,
         .simValue = 50,
         .get = Gains(&GainCommands::GetRfGain),
         .result = 50,
         .sent = {"RG\r"}},
        {.name = "RF gain unanswered keeps the stored value",
         .rigPreset = &K::rfGain,
         .rigValue = 90,
         .fault = "RG",
         .get = Gains(&GainCommands::GetRfGain),
         .result = 90,
         .sent = {"RG\r", "\r", "RG\r", "\r"}},
        {.name = "hysteresis",
         .simPreset = &S::squelchHysteresis,
         .simValue = 4,
         .get = Gains(&GainCommands::GetSquelchHysteresis),
         .result = 4,
         .sent = {"QH\r"}},
        {.name = "voice squelch level",
         .simPreset = &S::voiceSquelchLevel,
         .simValue = 7,
         .get = Gains(&GainCommands::GetVoiceSquelchLevel),
         .result = 7,
         .sent = {"VL\r"}},
        {.name = "voice squelch delay",
         .simPreset = &S::voiceSquelchDelay,
         .simValue = 150,
         .get = Gains(&GainCommands::GetVoiceSquelchDelay),
         .result = 150,
         .sent = {"VT\r"}},
        {.name = "CW pitch",
         .simPreset = &S::cwPitch,
         .simValue = 8,
         .get = Options(&OptionCommands::GetCwPitch),
         .result = 8,
         .sent = {"CP\r"},
         .field = &K::cwPitch,
         .expected = 8},
        {.name = "CW pitch refused gives 0 and keeps the value",
         .rigPreset = &K::cwPitch,
         .rigValue = 6,
         .fault = "CP",
         .get = Options(&OptionCommands::GetCwPitch),
         .result = 0,
         .sent = {"CP\r"},
         .field = &K::cwPitch,
         .expected = 6},
    });
}

// Both squelch bands come in one reply; the tone squelches have a short and a long form.
TEST_F(SettingsLevelsTest, SquelchAndToneQueriesReadBothForms)
{
    const std::vector<SettingCase> cases = {
        {"squelch of both bands",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).squelchMain.level = 40;
                 Of(rx).squelchHf.level = 10;
             });
         },
         [&] { return rig_->Gains().GetSquelch() == 40; },
         {"HQ\r"},
         [&] { EXPECT_EQ(rig_->State().hfBand.squelch, 10); }},
        {"squelch threshold of the squelch band",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).squelchMain.threshold = 80;
                 Of(rx).squelchHf.threshold = 30;
             });
         },
         [&] { return rig_->Gains().GetSquelchThreshold() == 80; },
         {"HQ.\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.squelch, 0); }},
        {"CTCSS all tones, short form",
         [&] {
             RigStatePreset::Of(*rig_).settings.ctcssCodeText = "old";
             Sim([](SimReceiver& rx) { Of(rx).ctcss = 99; });
         },
         [&] {
             rig_->Gains().GetCtcss();
             return rig_->State().settings.ctcssOn == 53;
         },
         {"CN\r"},
         [&] { EXPECT_EQ(rig_->State().settings.ctcssCodeText, ""); }},
        {"CTCSS long form",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).ctcss = 12;
                 Of(rx).ctcssText = "T 88.5";
             });
         },
         [&] {
             rig_->Gains().GetCtcss();
             return rig_->State().settings.ctcssOn == 12;
         },
         {"CN\r"},
         [&] { EXPECT_EQ(rig_->State().settings.ctcssCodeText, "T 88.5"); }},
        {"DCS short form",
         [&] { Sim([](SimReceiver& rx) { Of(rx).dcs = 754; }); },
         [&] {
             rig_->Gains().GetDcs();
             return rig_->State().settings.dcsOn == 754;
         },
         {"DS\r"},
         [&] { EXPECT_EQ(rig_->State().settings.dcsCodeText, ""); }},
        {"DCS long form",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).dcs = 23;
                 Of(rx).dcsText = "023N";
             });
         },
         [&] {
             rig_->Gains().GetDcs();
             return rig_->State().settings.dcsOn == 23;
         },
         {"DS\r"},
         [&] { EXPECT_EQ(rig_->State().settings.dcsCodeText, "023N"); }},
    };
    RunCases(cases);
}

// A "?" from the receiver fails the refusal family and keeps the stored value; an empty answer
// counts as taken except for the CW pitch, and the DCS command is sent once more.
TEST_F(SettingsLevelsTest, ToneAndVoiceSquelchRefusals)
{
    RunRows({
        {.name = "CTCSS refused",
         .fault = "CN",
         .set = Gains(&GainCommands::SetCtcss),
         .argument = 12,
         .taken = false,
         .sent = {"CN12\r"},
         .field = &K::ctcssOn,
         .expected = 0},
        {.name = "DCS refused",
         .fault = "DS",
         .set = Gains(&GainCommands::SetDcs),
         .argument = 2,
         .taken = false,
         .sent = {"DS023\r"},
         .field = &K::dcsOn,
         .expected = 0},
        {.name = "DCS unanswered twice",
         .fault = "DS",
         .faultKind = SimFaultKind::Silent,
         .set = Gains(&GainCommands::SetDcs),
         .argument = 2,
         .taken = false,
         .sent = {"DS023\r", "DS023\r"},
         .field = &K::dcsOn,
         .expected = 0},
        {.name = "DCS answered the second time",
         .fault = "DS",
         .faultKind = SimFaultKind::Silent,
         .faultTimes = 1,
         .set = Gains(&GainCommands::SetDcs),
         .argument = 2,
         .sent = {"DS023\r", "DS023\r"},
         .field = &K::dcsOn,
         .expected = 23},
        {.name = "voice squelch level refused",
         .fault = "VL",
         .set = Gains(&GainCommands::SetVoiceSquelchLevel),
         .argument = 5,
         .taken = false,
         .sent = {"VL05\r"},
         .field = &K::voiceSquelchLevel,
         .expected = 0},
        {.name = "voice squelch delay refused by the receiver's own range",
         .set = Gains(&GainCommands::SetVoiceSquelchDelay),
         .argument = 1000,
         .taken = false,
         .sent = {"VT1000\r"},
         .field = &K::voiceSquelchDelay,
         .expected = 0},
        {.name = "CW pitch unanswered",
         .fault = "CP",
         .faultKind = SimFaultKind::Silent,
         .set = Options(&OptionCommands::SetCwPitch),
         .argument = 7,
         .taken = false,
         .sent = {"CP07\r"},
         .field = &K::cwPitch,
         .expected = 0},
    });
}

// Out-of-range arguments are refused without a sound and without a byte on the line.
TEST_F(SettingsLevelsTest, SilentRefusals)
{
    const auto refused = [&](const char* name, const std::function<bool()>& set) {
        SCOPED_TRACE(name);
        Fresh();
        RigStatePreset::Of(*rig_).link.interactive = true;
        RigStatePreset::Of(*rig_).settings.scrambleOn = true;
        const int area = rig_->State().settings.bandPlanArea;
        EXPECT_FALSE(set());
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(host_.beeps, 0);
        EXPECT_EQ(rig_->State().settings.bandPlanArea, area);
        EXPECT_EQ(rig_->State().settings.afGain, 10);
        EXPECT_EQ(rig_->State().settings.scrambleHz, 2000);
    };
    struct Refusal
    {
        const char* name;
        std::function<bool(RigCore&, int)> set;
        int argument;
    };
    for (const Refusal& r : std::vector<Refusal>{
             {"AF gain 256", Gains(&GainCommands::SetAfGain), 256},
             {"AF gain -1", Gains(&GainCommands::SetAfGain), -1},
             {"CTCSS -1", Gains(&GainCommands::SetCtcss), -1},
             {"DCS index past the table", Gains(&GainCommands::SetDcs), 108},
             {"DCS index -1", Gains(&GainCommands::SetDcs), -1},
             {"noise blanker 10", Options(&OptionCommands::SetNoiseBlanker), 10},
             {"noise reduction -1", Options(&OptionCommands::SetNoiseReduction), -1},
             {"auto notch 10", Options(&OptionCommands::SetAutoNotch), 10},
             {"AFC 10", Options(&OptionCommands::SetAfc), 10},
             {"preselector 12", Options(&OptionCommands::SetPreselector), 12},
             {"video 10", Options(&OptionCommands::SetVideo), 10},
             {"video IF direction 10", Options(&OptionCommands::SetVideoIfDirection), 10},
             {"de-emphasis 10", Options(&OptionCommands::SetDeemphasis), 10},
             {"AGC 10", Gains(&GainCommands::SetAgc), 10},
             {"AGC -1", Gains(&GainCommands::SetAgc), -1},
             {"priority switch 10", Service(&ServiceCommands::SetPriority), 10},
             {"scramble 1999 Hz", Options(&OptionCommands::SetScrambleFrequency), 1999},
             {"scramble 7001 Hz", Options(&OptionCommands::SetScrambleFrequency), 7001},
             {"channel scramble 7001 Hz", Options(&OptionCommands::SetChannelScramble), 7001},
             {"antenna -1", Service(&ServiceCommands::SetAntenna), -1},
             {"area 3", Service(&ServiceCommands::SetArea), 3},
             {"area -1", Service(&ServiceCommands::SetArea), -1},
         }) {
        refused(r.name, [&] { return r.set(*rig_, r.argument); });
    }
    refused("RF gain 111", [&] { return rig_->Gains().SetRfGain(111); });
    refused("squelch 256", [&] { return rig_->Gains().SetSquelch(256); });
    refused("squelch -1", [&] { return rig_->Gains().SetSquelch(static_cast<unsigned>(-1)); });
    refused("squelch adjusted below 0", [&] {
        RigStatePreset::Of(*rig_).mainBand.squelch = 20;
        return rig_->Gains().AdjustSquelch(-50);
    });
    refused("squelch up from 255", [&] {
        RigStatePreset::Of(*rig_).mainBand.squelch = 255;
        return rig_->Gains().SquelchUp();
    });
    refused("squelch down from 0", [&] { return rig_->Gains().SquelchDown(); });
    refused("priority interval 100", [&] { return rig_->Service().SetPriorityInterval(100); });
}

TEST_F(SettingsLevelsTest, OptionSettersWriteFourBytesAndKeepTheValue)
{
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
        {.name = "video, then the spectrum bounds",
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
TEST_F(SettingsLevelsTest, SwitchAndBalanceSettersWriteTheirBytes)
{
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
             rig_->Options().SetOffsetBandBalance(60);
             return true;
         },
         {"WV060\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).offsetBandBalance, 60); }); }},
        {"dual band balance",
         [&] { DualBand(false); },
         [&] {
             rig_->Options().SetDualBandBalance(30);
             return true;
         },
         {"VH030\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).dualBandBalance, 30); }); }},
    };
    RunCases(cases);
}

TEST_F(SettingsLevelsTest, OptionQueriesReadTheReceiver)
{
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
TEST_F(SettingsLevelsTest, SwitchTextAndBalanceQueriesReadTheReceiver)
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

TEST_F(SettingsLevelsTest, DeemphasisOutsideWideFmBeepsOnlyWhenInteractive)
{
    for (const bool interactive : {false, true}) {
        Clear();
        RigStatePreset::Of(*rig_).link.interactive = interactive;
        EXPECT_TRUE(rig_->Options().SetDeemphasis(1)); // NFM
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(host_.beeps, interactive ? 1 : 0);
    }
}

TEST_F(SettingsLevelsTest, DtmfDigitsOfAFullReply)
{
    Sim([](SimReceiver& rx) { Of(rx).dtmfDigits = "0123456789ABCD*#"; });
    EXPECT_EQ(rig_->Options().GetDx(), "0123456789ABCD*#");
    Fault(SimFaultKind::Refuse, "DX");
    EXPECT_EQ(rig_->Options().GetDx(), "0123456789ABCD*#"); // kept when unanswered
}

} // namespace
} // namespace settings_test
