#include "tests/receiver/SettingsFixture.h"

namespace settings_test {
namespace {

SimSettings& Of(SimReceiver& rx)
{
    return rx.State().settings;
}

TEST_F(SettingsTest, GainAndSquelchSettersSendTheirBytesAndKeepTheValue)
{
    const int allDcs = static_cast<int>(RigTables::Instance().dcsCodes.size()) - 1;
    const std::vector<SettingCase> cases = {
        {"AF gain",
         {},
         [&] { return rig_->SetAfGain(255); },
         {"AG255\r"},
         [&] {
             EXPECT_EQ(rig_->afGain, 255);
             Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).afGain, 255); });
         }},
        {"RF gain",
         {},
         [&] { return rig_->SetRfGain(110); },
         {"RG110\r"},
         [&] { EXPECT_EQ(rig_->rfGain, 110); }},
        {"squelch up on the main band",
         [&] {
             rig_->squelchMain = 40;
             rig_->squelchHf = 10;
         },
         [&] { return rig_->SquelchUp(); },
         {"HQ041 010\r"},
         [&] {
             EXPECT_EQ(rig_->squelchMain, 41);
             EXPECT_EQ(rig_->levelPolls, 1);
             Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).squelchMain.level, 41); });
         }},
        {"squelch up below 25 MHz moves the HF level",
         [&] {
             Tune(10.0, 2);
             rig_->squelchMain = 40;
             rig_->squelchHf = 10;
         },
         [&] { return rig_->SquelchUp(); },
         {"HQ040 011\r"},
         [&] { EXPECT_EQ(rig_->squelchHf, 11); }},
        {"squelch down",
         [&] { rig_->squelchMain = 1; },
         [&] { return rig_->SquelchDown(); },
         {"HQ000 000\r"},
         [&] { EXPECT_EQ(rig_->GetCurrentSquelch(), 0); }},
        {"squelch adjusted",
         [&] { rig_->squelchMain = 20; },
         [&] { return rig_->AdjustSquelch(15); },
         {"HQ035 000\r"},
         {}},
        {"squelch kept even when refused",
         [&] { Fault(SimFaultKind::Refuse, "HQ", 0, 1); },
         [&] { return rig_->SetSquelch(200); },
         {"HQ200 000\r", "\r", "HQ200 000\r"},
         [&] { EXPECT_EQ(rig_->squelchMain, 200); }},
        {"hysteresis clamped high",
         {},
         [&] { return rig_->SetSquelchHysteresis(12) == 3; },
         {"QH9\r"},
         [&] { EXPECT_EQ(rig_->squelchHysteresis, 9); }},
        {"hysteresis clamped low",
         {},
         [&] { return rig_->SetSquelchHysteresis(-3) == 3; },
         {"QH0\r"},
         [&] { EXPECT_EQ(rig_->lineBuffer, "QH0\r"); }},
        {"CTCSS all tones",
         {},
         [&] { return rig_->SetCtcss(53); },
         {"CN99\r"},
         [&] { EXPECT_EQ(rig_->ctcssOn, 53); }},
        {"CTCSS tone",
         {},
         [&] { return rig_->SetCtcss(12); },
         {"CN12\r"},
         [&] { EXPECT_EQ(rig_->ctcssOn, 12); }},
        {"DCS off",
         [&] { rig_->dcsOn = 23; },
         [&] { return rig_->SetDcs(0); },
         {"DS000\r"},
         [&] { EXPECT_EQ(rig_->dcsOn, 0); }},
        {"DCS all",
         {},
         [&] { return rig_->SetDcs(allDcs); },
         {"DS999\r"},
         [&] { EXPECT_EQ(rig_->dcsOn, 999); }},
        {"DCS code",
         {},
         [&] { return rig_->SetDcs(2); },
         {"DS023\r"},
         [&] {
             EXPECT_EQ(rig_->dcsOn, 23);
             Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).dcs, 23); });
         }},
        {"voice squelch",
         {},
         [&] { return rig_->SetVoiceSquelch(true); },
         {"VQ1\r"},
         [&] { EXPECT_TRUE(rig_->voiceSquelchOn); }},
        {"voice squelch level",
         {},
         [&] { return rig_->SetVoiceSquelchLevel(5); },
         {"VL05\r"},
         [&] { EXPECT_EQ(rig_->voiceSquelchLevel, 5); }},
        {"voice squelch delay",
         {},
         [&] { return rig_->SetVoiceSquelchDelay(20); },
         {"VT020\r"},
         [&] { EXPECT_EQ(rig_->voiceSquelchDelay, 20); }},
        {"CW pitch",
         {},
         [&] { return rig_->SetCwPitch(7); },
         {"CP07\r"},
         [&] { EXPECT_EQ(rig_->cwPitch, 7); }},
        {"voice squelch taken without an answer",
         [&] { Fault(SimFaultKind::Silent, "VQ"); },
         [&] { return rig_->SetVoiceSquelch(true); },
         {"VQ1\r"},
         {}},
    };
    RunCases(cases);
}

TEST_F(SettingsTest, GainAndSquelchQueriesReadTheReceiver)
{
    const std::vector<SettingCase> cases = {
        {"AF gain",
         [&] { Sim([](SimReceiver& rx) { Of(rx).afGain = 77; }); },
         [&] { return rig_->GetAfGain() == 77; },
         {"AG\r"},
         [&] { EXPECT_EQ(rig_->afGain, 77); }},
        {"RF gain",
         [&] { Sim([](SimReceiver& rx) { Of(rx).rfGain = 50; }); },
         [&] { return rig_->GetRfGain() == 50; },
         {"RG\r"},
         {}},
        {"RF gain unanswered keeps the stored value",
         [&] {
             rig_->rfGain = 90;
             Fault(SimFaultKind::Refuse, "RG");
         },
         [&] { return rig_->GetRfGain() == 90; },
         {"RG\r", "\r", "RG\r", "\r"},
         {}},
        {"squelch of both bands",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).squelchMain.level = 40;
                 Of(rx).squelchHf.level = 10;
             });
         },
         [&] { return rig_->GetSquelch() == 40; },
         {"HQ\r"},
         [&] { EXPECT_EQ(rig_->squelchHf, 10); }},
        {"squelch threshold of the squelch band",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).squelchMain.threshold = 80;
                 Of(rx).squelchHf.threshold = 30;
             });
         },
         [&] { return rig_->GetSquelchThreshold() == 80; },
         {"HQ.\r"},
         [&] { EXPECT_EQ(rig_->squelchMain, 0); }},
        {"hysteresis",
         [&] { Sim([](SimReceiver& rx) { Of(rx).squelchHysteresis = 4; }); },
         [&] { return rig_->GetSquelchHysteresis() == 4; },
         {"QH\r"},
         {}},
        {"CTCSS all tones, short form",
         [&] {
             rig_->ctcssCodeText = "old";
             Sim([](SimReceiver& rx) { Of(rx).ctcss = 99; });
         },
         [&] {
             rig_->GetCtcss();
             return rig_->ctcssOn == 53;
         },
         {"CN\r"},
         [&] { EXPECT_EQ(rig_->ctcssCodeText, ""); }},
        {"CTCSS long form",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).ctcss = 12;
                 Of(rx).ctcssText = "T 88.5";
             });
         },
         [&] {
             rig_->GetCtcss();
             return rig_->ctcssOn == 12;
         },
         {"CN\r"},
         [&] { EXPECT_EQ(rig_->ctcssCodeText, "T 88.5"); }},
        {"DCS short form",
         [&] { Sim([](SimReceiver& rx) { Of(rx).dcs = 754; }); },
         [&] {
             rig_->GetDcs();
             return rig_->dcsOn == 754;
         },
         {"DS\r"},
         [&] { EXPECT_EQ(rig_->dcsCodeText, ""); }},
        {"DCS long form",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).dcs = 23;
                 Of(rx).dcsText = "023N";
             });
         },
         [&] {
             rig_->GetDcs();
             return rig_->dcsOn == 23;
         },
         {"DS\r"},
         [&] { EXPECT_EQ(rig_->dcsCodeText, "023N"); }},
        {"voice squelch",
         [&] { Sim([](SimReceiver& rx) { Of(rx).voiceSquelch = 1; }); },
         [&] { return rig_->GetVoiceSquelch() == 1; },
         {"VQ\r"},
         [&] { EXPECT_TRUE(rig_->voiceSquelchOn); }},
        {"voice squelch level",
         [&] { Sim([](SimReceiver& rx) { Of(rx).voiceSquelchLevel = 7; }); },
         [&] { return rig_->GetVoiceSquelchLevel() == 7; },
         {"VL\r"},
         {}},
        {"voice squelch delay",
         [&] { Sim([](SimReceiver& rx) { Of(rx).voiceSquelchDelay = 150; }); },
         [&] { return rig_->GetVoiceSquelchDelay() == 150; },
         {"VT\r"},
         {}},
        {"CW pitch",
         [&] { Sim([](SimReceiver& rx) { Of(rx).cwPitch = 8; }); },
         [&] { return rig_->GetCwPitch() == 8; },
         {"CP\r"},
         [&] { EXPECT_EQ(rig_->cwPitch, 8); }},
        {"CW pitch refused gives 0 and keeps the value",
         [&] {
             rig_->cwPitch = 6;
             Fault(SimFaultKind::Refuse, "CP");
         },
         [&] { return rig_->GetCwPitch() == 0; },
         {"CP\r"},
         [&] { EXPECT_EQ(rig_->cwPitch, 6); }},
    };
    RunCases(cases);
}

// A "?" from the receiver fails the refusal family and keeps the stored value; an empty answer
// counts as taken except for the CW pitch, and the DCS command is sent once more.
TEST_F(SettingsTest, ToneAndVoiceSquelchRefusals)
{
    const std::vector<SettingCase> cases = {
        {"CTCSS refused",
         [&] { Fault(SimFaultKind::Refuse, "CN"); },
         [&] { return !rig_->SetCtcss(12); },
         {"CN12\r"},
         [&] { EXPECT_EQ(rig_->ctcssOn, 0); }},
        {"DCS refused",
         [&] { Fault(SimFaultKind::Refuse, "DS"); },
         [&] { return !rig_->SetDcs(2); },
         {"DS023\r"},
         [&] { EXPECT_EQ(rig_->dcsOn, 0); }},
        {"DCS unanswered twice",
         [&] { Fault(SimFaultKind::Silent, "DS"); },
         [&] { return !rig_->SetDcs(2); },
         {"DS023\r", "DS023\r"},
         [&] { EXPECT_EQ(rig_->dcsOn, 0); }},
        {"DCS answered the second time",
         [&] { Fault(SimFaultKind::Silent, "DS", 0, 1); },
         [&] { return rig_->SetDcs(2); },
         {"DS023\r", "DS023\r"},
         [&] { EXPECT_EQ(rig_->dcsOn, 23); }},
        {"voice squelch level refused",
         [&] { Fault(SimFaultKind::Refuse, "VL"); },
         [&] { return !rig_->SetVoiceSquelchLevel(5); },
         {"VL05\r"},
         [&] { EXPECT_EQ(rig_->voiceSquelchLevel, 0); }},
        {"voice squelch delay refused by the receiver's own range",
         {},
         [&] { return !rig_->SetVoiceSquelchDelay(1000); },
         {"VT1000\r"},
         [&] { EXPECT_EQ(rig_->voiceSquelchDelay, 0); }},
        {"CW pitch unanswered",
         [&] { Fault(SimFaultKind::Silent, "CP"); },
         [&] { return !rig_->SetCwPitch(7); },
         {"CP07\r"},
         [&] { EXPECT_EQ(rig_->cwPitch, 0); }},
    };
    RunCases(cases);
}

// Out-of-range arguments are refused without a sound and without a byte on the line.
TEST_F(SettingsTest, SilentRefusals)
{
    struct Refusal
    {
        const char* name;
        std::function<bool()> act; // true when refused
    };
    const std::vector<Refusal> refusals = {
        {"AF gain 256", [&] { return !rig_->SetAfGain(256); }},
        {"AF gain -1", [&] { return !rig_->SetAfGain(-1); }},
        {"RF gain 111", [&] { return !rig_->SetRfGain(111); }},
        {"squelch 256", [&] { return !rig_->SetSquelch(256); }},
        {"squelch -1", [&] { return !rig_->SetSquelch(static_cast<unsigned>(-1)); }},
        {"squelch adjusted below 0",
         [&] {
             rig_->squelchMain = 20;
             return !rig_->AdjustSquelch(-50);
         }},
        {"squelch up from 255",
         [&] {
             rig_->squelchMain = 255;
             return !rig_->SquelchUp();
         }},
        {"squelch down from 0", [&] { return !rig_->SquelchDown(); }},
        {"CTCSS -1", [&] { return !rig_->SetCtcss(-1); }},
        {"DCS index past the table", [&] { return !rig_->SetDcs(108); }},
        {"DCS index -1", [&] { return !rig_->SetDcs(-1); }},
        {"noise blanker 10", [&] { return !rig_->SetNoiseBlanker(10); }},
        {"noise reduction -1", [&] { return !rig_->SetNoiseReduction(-1); }},
        {"auto notch 10", [&] { return !rig_->SetAutoNotch(10); }},
        {"AFC 10", [&] { return !rig_->SetAfc(10); }},
        {"preselector 12", [&] { return !rig_->SetPreselector(12); }},
        {"video 10", [&] { return !rig_->SetVideo(10); }},
        {"video IF direction 10", [&] { return !rig_->SetVideoIfDirection(10); }},
        {"de-emphasis 10", [&] { return !rig_->SetDeemphasis(10); }},
        {"AGC 10", [&] { return !rig_->SetAgc(10); }},
        {"AGC -1", [&] { return !rig_->SetAgc(-1); }},
        {"priority switch 10", [&] { return !rig_->SetPriority(10); }},
        {"scramble 1999 Hz", [&] { return !rig_->SetScrambleFrequency(1999); }},
        {"scramble 7001 Hz", [&] { return !rig_->SetScrambleFrequency(7001); }},
        {"channel scramble 7001 Hz", [&] { return !rig_->SetChannelScramble(7001); }},
        {"antenna -1", [&] { return !rig_->SetAntenna(-1); }},
        {"area 3", [&] { return !rig_->SetArea(3); }},
        {"area -1", [&] { return !rig_->SetArea(-1); }},
        {"priority interval 100", [&] { return !rig_->SetPriorityInterval(100); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        Fresh();
        rig_->interactive = true;
        rig_->scrambleOn = true;
        const int area = rig_->bandPlanArea;
        EXPECT_TRUE(r.act());
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(host_.beeps, 0);
        EXPECT_EQ(rig_->bandPlanArea, area);
        EXPECT_EQ(rig_->afGain, 10);
        EXPECT_EQ(rig_->scrambleHz, 2000);
    }
}

TEST_F(SettingsTest, OptionSettersWriteFourBytesAndKeepTheValue)
{
    const std::vector<SettingCase> cases = {
        {"noise blanker, even when refused",
         [&] { Fault(SimFaultKind::Refuse, "NB"); },
         [&] { return rig_->SetNoiseBlanker(1); },
         {"NB1\r"},
         [&] { EXPECT_EQ(rig_->noiseBlanker, 1); }},
        {"noise reduction",
         {},
         [&] { return rig_->SetNoiseReduction(2); },
         {"NR2\r"},
         [&] { EXPECT_EQ(rig_->noiseReduction, 2); }},
        {"auto notch",
         {},
         [&] { return rig_->SetAutoNotch(1); },
         {"LS1\r"},
         [&] { EXPECT_EQ(rig_->autoNotch, 1); }},
        {"AFC", {}, [&] { return rig_->SetAfc(1); }, {"AF1\r"}, [&] { EXPECT_EQ(rig_->afc, 1); }},
        {"preselector",
         {},
         [&] { return rig_->SetPreselector(1); },
         {"HN1\r"},
         [&] { EXPECT_EQ(rig_->preselector, 1); }},
        {"video, then the spectrum bounds",
         {},
         [&] { return rig_->SetVideo(1); },
         Then({"VS1\r"}, kBounds),
         [&] { EXPECT_EQ(rig_->video, 1); }},
        {"video values other than 1 keep 0",
         {},
         [&] { return rig_->SetVideo(2); },
         Then({"VS2\r"}, kBounds),
         [&] { EXPECT_EQ(rig_->video, 0); }},
        {"video IF direction",
         {},
         [&] { return rig_->SetVideoIfDirection(1); },
         {"VD1\r"},
         [&] { EXPECT_EQ(rig_->videoIfDirection, 1); }},
        {"de-emphasis on wide FM",
         [&] { Tune(80.0, 21); },
         [&] { return rig_->SetDeemphasis(1); },
         {"EN1\r"},
         [&] {
             EXPECT_EQ(rig_->deemphasis, 1);
             Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).deemphasis, 1); });
         }},
        {"DTMF on",
         {},
         [&] { return rig_->SetDtmf(true); },
         {"DT1\r"},
         [&] { EXPECT_TRUE(rig_->dtmfOn); }},
        {"DTMF off empties the digits",
         [&] { rig_->dxText = "123"; },
         [&] { return !rig_->SetDtmf(false); },
         {"DT0\r"},
         [&] { EXPECT_EQ(rig_->dxText, ""); }},
        {"DTMF digits cleared", {}, [&] { return rig_->ClearDx(); }, {"DX%%\r"}, {}},
        {"scramble frequency kept while off",
         {},
         [&] { return rig_->SetScrambleFrequency(3456); },
         {},
         [&] { EXPECT_EQ(rig_->scrambleHz, 3450); }},
        {"scramble frequency sent while on",
         [&] { rig_->scrambleOn = true; },
         [&] { return rig_->SetScrambleFrequency(3456); },
         {"SC345\r"},
         [&] { EXPECT_EQ(rig_->scrambleHz, 3456); }},
        {"scramble on",
         [&] { rig_->scrambleHz = 7000; },
         [&] { return rig_->SetScrambleOn(true); },
         {"SC700\r"},
         [&] { EXPECT_TRUE(rig_->scrambleOn); }},
        {"scramble off",
         [&] { rig_->scrambleOn = true; },
         [&] { return rig_->SetScrambleOn(false); },
         {"SC000\r"},
         [&] { EXPECT_FALSE(rig_->scrambleOn); }},
        {"offset band balance",
         {},
         [&] {
             rig_->SetOffsetBandBalance(60);
             return true;
         },
         {"WV060\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).offsetBandBalance, 60); }); }},
        {"dual band balance",
         [&] { DualBand(false); },
         [&] {
             rig_->SetDualBandBalance(30);
             return true;
         },
         {"VH030\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).dualBandBalance, 30); }); }},
    };
    RunCases(cases);
}

TEST_F(SettingsTest, OptionQueriesReadTheReceiver)
{
    const std::vector<SettingCase> cases = {
        {"noise blanker",
         [&] { Sim([](SimReceiver& rx) { Of(rx).noiseBlanker = 2; }); },
         [&] { return rig_->GetNoiseBlanker() == 2; },
         {"NB\r"},
         [&] { EXPECT_EQ(rig_->noiseBlanker, 2); }},
        {"noise blanker refused gives 0 and keeps the value",
         [&] {
             rig_->noiseBlanker = 3;
             Fault(SimFaultKind::Refuse, "NB");
         },
         [&] { return rig_->GetNoiseBlanker() == 0; },
         {"NB\r"},
         [&] { EXPECT_EQ(rig_->noiseBlanker, 3); }},
        {"noise reduction",
         [&] { Sim([](SimReceiver& rx) { Of(rx).noiseReduction = 3; }); },
         [&] { return rig_->GetNoiseReduction() == 3; },
         {"NR\r"},
         {}},
        {"AFC",
         [&] { Sim([](SimReceiver& rx) { Of(rx).afc = 1; }); },
         [&] { return rig_->GetAfc() == 1; },
         {"AF\r"},
         {}},
        {"preselector",
         [&] { Sim([](SimReceiver& rx) { Of(rx).preselector = 1; }); },
         [&] { return rig_->GetPreselector() == 1; },
         {"HN\r"},
         {}},
        {"video",
         [&] { Sim([](SimReceiver& rx) { Of(rx).video = 1; }); },
         [&] { return rig_->GetVideo() == 1; },
         {"VS\r"},
         [&] { EXPECT_EQ(rig_->video, 1); }},
        {"video IF direction",
         [&] { Sim([](SimReceiver& rx) { Of(rx).videoIfDirection = 1; }); },
         [&] { return rig_->GetVideoIfDirection() == 1; },
         {"VD\r"},
         {}},
        {"DTMF",
         [&] { Sim([](SimReceiver& rx) { Of(rx).dtmf = true; }); },
         [&] { return rig_->GetDtmf(); },
         {"DT\r"},
         [&] { EXPECT_TRUE(rig_->dtmfOn); }},
        {"DTMF digits without the blanks",
         [&] { Sim([](SimReceiver& rx) { Of(rx).dtmfDigits = "1234"; }); },
         [&] { return rig_->GetDx() == "1234"; },
         {"DX\r"},
         {}},
        {"scramble",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).scrambleOn = true;
                 Of(rx).scrambleTens = 345;
             });
         },
         [&] { return rig_->GetScramble() == 3450; },
         {"SC\r"},
         [&] { EXPECT_TRUE(rig_->scrambleOn); }},
        {"scramble 000 clears the switch and keeps the frequency",
         [&] {
             rig_->scrambleOn = true;
             rig_->scrambleHz = 4000;
         },
         [&] { return rig_->GetScramble() == 4000; },
         {"SC\r"},
         [&] { EXPECT_FALSE(rig_->scrambleOn); }},
        {"dual band balance",
         [&] { DualBand(false); },
         [&] { return rig_->GetDualBandBalance() == 50; },
         {"VH\r"},
         {}},
        {"dual band balance without dual band",
         {},
         [&] { return rig_->GetDualBandBalance() == 0; },
         {},
         {}},
        {"offset band balance",
         {},
         [&] { return rig_->GetOffsetBandBalance() == 50; },
         {"WV\r"},
         {}},
    };
    RunCases(cases);
}

TEST_F(SettingsTest, DeemphasisOutsideWideFmBeepsOnlyWhenInteractive)
{
    for (const bool interactive : {false, true}) {
        Clear();
        rig_->interactive = interactive;
        EXPECT_TRUE(rig_->SetDeemphasis(1)); // NFM
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(host_.beeps, interactive ? 1 : 0);
    }
}

TEST_F(SettingsTest, DtmfDigitsOfAFullReply)
{
    Sim([](SimReceiver& rx) { Of(rx).dtmfDigits = "0123456789ABCD*#"; });
    EXPECT_EQ(rig_->GetDx(), "0123456789ABCD*#");
    Fault(SimFaultKind::Refuse, "DX");
    EXPECT_EQ(rig_->GetDx(), "0123456789ABCD*#"); // kept when unanswered
}

} // namespace
} // namespace settings_test
