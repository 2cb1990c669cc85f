#include "tests/receiver/SettingRows.h"

namespace settings_test {
namespace {

// The gain, squelch and tone squelch commands on the stand-in receiver.
class GainCommandsTest : public SettingRowsFixture
{
};

TEST_F(GainCommandsTest, GainAndSquelchSettersSendTheirBytesAndKeepTheValue)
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
TEST_F(GainCommandsTest, SquelchGainAndSwitchSettersSendTheirBytesAndKeepTheValue)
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

TEST_F(GainCommandsTest, GainAndSquelchQueriesReadTheReceiver)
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
TEST_F(GainCommandsTest, SquelchAndToneQueriesReadBothForms)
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
TEST_F(GainCommandsTest, ToneAndVoiceSquelchRefusals)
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
TEST_F(GainCommandsTest, SilentRefusals)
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

} // namespace
} // namespace settings_test
