#include "tests/receiver/SettingsFixture.h"

namespace settings_test {
namespace {

// One setting command as data: what is set up before, the one call (a setter with an int, or a
// getter), the exact bytes on the line and the values kept after. Rows name only what they use.
struct Row
{
    // The tables use designated initializers, which must follow the declaration order, so moving a
    // member here breaks the rows that name it. The name itself goes into the trace of a failing
    // row.
    const char* name;
    // Before: a tuning, a value in the rig, one in the stand-in, a fault on a command.
    double tuneMhz = 0.0;
    // Used only when tuneMhz is above 0; otherwise the row stays at the tuning Fresh left.
    int tuneMode = 0;
    // A null member pointer means there is nothing to preset. The value goes straight into the rig
    // and not to the receiver, so the two can differ on purpose.
    int RigCore::*rigPreset = nullptr;
    int rigValue = 0;
    bool RigCore::*rigFlag = nullptr; // set before the call
    // The opposite of rigPreset: only the receiver gets the value, so a getter that returns it
    // must have asked.
    int SimSettings::*simPreset = nullptr;
    int simValue = 0;
    // The letters of the command that is to fail, such as "DS"; null leaves the receiver answering
    // normally.
    const char* fault = nullptr;
    SimFaultKind faultKind = SimFaultKind::Refuse;
    // With -1 the fault outlasts a repeated command, with 1 only the first attempt fails. The two
    // silent DCS rows show it: the first gives up after two sends, the second succeeds on its
    // second.
    int faultTimes = -1;
    // The call: set(argument) returns `taken`, get() returns `result`.
    bool (RigCore::*set)(int) = nullptr;
    int argument = 0;
    // Rows that expect a refusal must say false. An option setter that ignores the refusal keeps
    // the default.
    bool taken = true;
    // Called only when set is null, so a row has to name one of the two; if both are named, the
    // getter is ignored.
    int (RigCore::*get)() = nullptr;
    int result = 0;
    // Compared as a whole and in order. An empty list therefore claims that nothing at all was
    // sent.
    std::vector<std::string> sent;
    // After: the rig's field and, where named, the stand-in's hold `expected`.
    int RigCore::*field = nullptr;
    // One number serves both field and simField, so a row can name both only if the rig and the
    // receiver store the value in the same form, as for DCS code 23.
    int expected = 0;
    int SimSettings::*simField = nullptr;
};

class SettingsLevelsTest : public SettingsTest
{
protected:
    // The order of the steps matters: Fresh replaces the rig and drops faults, presets follow the
    // tuning, and the log is emptied last, so that only the bytes of the one call are compared.
    void RunRows(const std::vector<Row>& rows)
    {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            Fresh();
            if (r.tuneMhz > 0.0) {
                Tune(r.tuneMhz, r.tuneMode);
            }
            // Taken after Fresh, which destroys the rig of the row before; a reference kept from
            // outside the loop would dangle.
            RigCore& rig = *rig_;
            if (r.rigPreset) {
                rig.*r.rigPreset = r.rigValue;
            }
            if (r.rigFlag) {
                // A flag can only be switched on this way. A row that needs it off relies on the
                // state of a fresh rig.
                rig.*r.rigFlag = true;
            }
            if (r.simPreset) {
                Sim([&](SimReceiver& rx) { Of(rx).*r.simPreset = r.simValue; });
            }
            if (r.fault) {
                Fault(r.faultKind, r.fault, 0, r.faultTimes);
            }
            // ClearLog and not Clear, because Clear would also remove the fault that was just set.
            ClearLog();
            if (r.set) {
                EXPECT_EQ((rig.*r.set)(r.argument), r.taken);
            } else {
                // Compares only the returned number. Whether it was also stored is a separate
                // question, asked through field, since some getters return 0 and keep the old
                // value.
                EXPECT_EQ((rig.*r.get)(), r.result);
            }
            EXPECT_EQ(Received(), Escaped(r.sent));
            if (r.field) {
                EXPECT_EQ(rig.*r.field, r.expected);
            }
            if (r.simField) {
                // Runs on the receiver's own settings, which shows that the bytes were understood
                // and not merely sent.
                Sim([&](SimReceiver& rx) { EXPECT_EQ(Of(rx).*r.simField, r.expected); });
            }
            EXPECT_EQ(host_.beeps, 0);
        }
    }
};

using R = RigCore;
using S = SimSettings;

TEST_F(SettingsLevelsTest, GainAndSquelchSettersSendTheirBytesAndKeepTheValue)
{
    // The last index of the code table selects all codes. It is computed so that the row follows
    // the table if its length changes.
    const int allDcs = static_cast<int>(RigTables::Instance().dcsCodes.size()) - 1;
    // What is kept differs between the two tone squelches. DCS takes an index and keeps the code:
    // 2 is sent as DS023 and kept as 23, the last index as 999. CTCSS keeps its argument: 53 is
    // sent as CN99 but stays 53.
    RunRows({
        {.name = "AF gain",
         .set = &R::SetAfGain,
         .argument = 255,
         .sent = {"AG255\r"},
         .field = &R::afGain,
         .expected = 255,
         .simField = &S::afGain},
        {.name = "CTCSS all tones",
         .set = &R::SetCtcss,
         .argument = 53,
         .sent = {"CN99\r"},
         .field = &R::ctcssOn,
         .expected = 53},
        {.name = "CTCSS tone",
         .set = &R::SetCtcss,
         .argument = 12,
         .sent = {"CN12\r"},
         .field = &R::ctcssOn,
         .expected = 12},
        {.name = "DCS off",
         .rigPreset = &R::dcsOn,
         .rigValue = 23,
         .set = &R::SetDcs,
         .argument = 0,
         .sent = {"DS000\r"},
         .field = &R::dcsOn,
         .expected = 0},
        {.name = "DCS all",
         .set = &R::SetDcs,
         .argument = allDcs,
         .sent = {"DS999\r"},
         .field = &R::dcsOn,
         .expected = 999},
        {.name = "DCS code",
         .set = &R::SetDcs,
         .argument = 2,
         .sent = {"DS023\r"},
         .field = &R::dcsOn,
         .expected = 23,
         .simField = &S::dcs},
        {.name = "voice squelch level",
         .set = &R::SetVoiceSquelchLevel,
         .argument = 5,
         .sent = {"VL05\r"},
         .field = &R::voiceSquelchLevel,
         .expected = 5},
        {.name = "voice squelch delay",
         .set = &R::SetVoiceSquelchDelay,
         .argument = 20,
         .sent = {"VT020\r"},
         .field = &R::voiceSquelchDelay,
         .expected = 20},
        {.name = "CW pitch",
         .set = &R::SetCwPitch,
         .argument = 7,
         .sent = {"CP07\r"},
         .field = &R::cwPitch,
         .expected = 7},
    });
}

// The squelch lives per band, the RF gain and the squelch take unsigned values, the hysteresis
// returns its length and the voice squelch a switch: these go through the calls themselves.
TEST_F(SettingsLevelsTest, SquelchGainAndSwitchSettersSendTheirBytesAndKeepTheValue)
{
    // One HQ command carries both bands, main first, so a change to one band also sends the
    // other's stored level: 20 adjusted by 15 gives "HQ035 000". A refused squelch is sent again
    // after a bare "\r", and its value is kept regardless. The hysteresis is clamped to 0 to 9
    // instead of refused, and returns 3, the length of its command without the "\r".
    const std::vector<SettingCase> cases = {
        {"RF gain",
         {},
         [&] { return rig_->SetRfGain(110); },
         {"RG110\r"},
         [&] { EXPECT_EQ(rig_->rfGain, 110); }},
        {"squelch up on the main band",
         [&] {
             // Two different levels, so that the bytes show which band moved: 40 becomes 041 while
             // the 10 goes out unchanged as 010.
             rig_->squelchMain = 40;
             rig_->squelchHf = 10;
         },
         [&] { return rig_->SquelchUp(); },
         {"HQ041 010\r"},
         [&] {
             EXPECT_EQ(rig_->squelchMain, 41);
             // A step also polls the level once. The count starts at 0 because ClearLog resets it
             // just before the call.
             EXPECT_EQ(rig_->levelPolls, 1);
             Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).squelchMain.level, 41); });
         }},
        {"squelch up below 25 MHz moves the HF level",
         [&] {
             // Below 25 MHz the same call steps the HF level, 10 to 11, and the main band's 40 is
             // sent as it stands.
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
        {"voice squelch",
         {},
         [&] { return rig_->SetVoiceSquelch(true); },
         {"VQ1\r"},
         [&] { EXPECT_TRUE(rig_->voiceSquelchOn); }},
        {"voice squelch taken without an answer",
         [&] { Fault(SimFaultKind::Silent, "VQ"); },
         [&] { return rig_->SetVoiceSquelch(true); },
         {"VQ1\r"},
         {}},
    };
    RunCases(cases);
}

TEST_F(SettingsLevelsTest, GainAndSquelchQueriesReadTheReceiver)
{
    // The failing rows differ by command. RG is sent twice, each time followed by a bare "\r", and
    // then the stored 90 is returned. CP is sent once and returns 0, although the stored 6 stays,
    // so a 0 from GetCwPitch need not be the pitch the rig holds.
    RunRows({
        {.name = "AF gain",
         .simPreset = &S::afGain,
         .simValue = 77,
         .get = &R::GetAfGain,
         .result = 77,
         .sent = {"AG\r"},
         .field = &R::afGain,
         .expected = 77},
        {.name = "RF gain",
         .simPreset = &S::rfGain,
         .simValue = 50,
         .get = &R::GetRfGain,
         .result = 50,
         .sent = {"RG\r"}},
        {.name = "RF gain unanswered keeps the stored value",
         .rigPreset = &R::rfGain,
         .rigValue = 90,
         .fault = "RG",
         .get = &R::GetRfGain,
         .result = 90,
         .sent = {"RG\r", "\r", "RG\r", "\r"}},
        {.name = "hysteresis",
         .simPreset = &S::squelchHysteresis,
         .simValue = 4,
         .get = &R::GetSquelchHysteresis,
         .result = 4,
         .sent = {"QH\r"}},
        {.name = "voice squelch level",
         .simPreset = &S::voiceSquelchLevel,
         .simValue = 7,
         .get = &R::GetVoiceSquelchLevel,
         .result = 7,
         .sent = {"VL\r"}},
        {.name = "voice squelch delay",
         .simPreset = &S::voiceSquelchDelay,
         .simValue = 150,
         .get = &R::GetVoiceSquelchDelay,
         .result = 150,
         .sent = {"VT\r"}},
        {.name = "CW pitch",
         .simPreset = &S::cwPitch,
         .simValue = 8,
         .get = &R::GetCwPitch,
         .result = 8,
         .sent = {"CP\r"},
         .field = &R::cwPitch,
         .expected = 8},
        {.name = "CW pitch refused gives 0 and keeps the value",
         .rigPreset = &R::cwPitch,
         .rigValue = 6,
         .fault = "CP",
         .get = &R::GetCwPitch,
         .result = 0,
         .sent = {"CP\r"},
         .field = &R::cwPitch,
         .expected = 6},
    });
}

// Both squelch bands come in one reply; the tone squelches have a short and a long form.
TEST_F(SettingsLevelsTest, SquelchAndToneQueriesReadBothForms)
{
    const std::vector<SettingCase> cases = {
        {"squelch of both bands",
         [&] {
             // Only the receiver is given levels. The call returns the main band's 40, and the HF
             // band's 10 must have come from the same single reply.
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
             // The threshold query differs from the level query only by the dot. Its 80 is
             // returned but must not land in the stored level, which stays 0.
             Sim([](SimReceiver& rx) {
                 Of(rx).squelchMain.threshold = 80;
                 Of(rx).squelchHf.threshold = 30;
             });
         },
         [&] { return rig_->GetSquelchThreshold() == 80; },
         {"HQ.\r"},
         [&] { EXPECT_EQ(rig_->squelchMain, 0); }},
        {"CTCSS all tones, short form",
         [&] {
             // A leftover text makes the check meaningful: the short reply has to empty it, not
             // just leave it alone.
             rig_->ctcssCodeText = "old";
             // The receiver's 99 comes back as 53, the reverse of what the setter does with 53.
             Sim([](SimReceiver& rx) { Of(rx).ctcss = 99; });
         },
         [&] {
             // The tone is judged by the field the call fills, not by what the call returns.
             rig_->GetCtcss();
             return rig_->ctcssOn == 53;
         },
         {"CN\r"},
         [&] { EXPECT_EQ(rig_->ctcssCodeText, ""); }},
        {"CTCSS long form",
         [&] {
             Sim([](SimReceiver& rx) {
                 Of(rx).ctcss = 12;
                 // With a text set the reply takes the long form, and the tone number and the text
                 // are stored from the same answer.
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
    };
    RunCases(cases);
}

// A "?" from the receiver fails the refusal family and keeps the stored value; an empty answer
// counts as taken except for the CW pitch, and the DCS command is sent once more.
TEST_F(SettingsLevelsTest, ToneAndVoiceSquelchRefusals)
{
    // The expected 0 is what a fresh rig holds, so it means that nothing was stored. No fault is
    // set for the delay of 1000: the rig passes it on as VT1000 and relies on the receiver to
    // refuse it. A silent DS is sent a second time, a silent CP is not.
    RunRows({
        {.name = "CTCSS refused",
         .fault = "CN",
         .set = &R::SetCtcss,
         .argument = 12,
         .taken = false,
         .sent = {"CN12\r"},
         .field = &R::ctcssOn,
         .expected = 0},
        {.name = "DCS refused",
         .fault = "DS",
         .set = &R::SetDcs,
         .argument = 2,
         .taken = false,
         .sent = {"DS023\r"},
         .field = &R::dcsOn,
         .expected = 0},
        {.name = "DCS unanswered twice",
         .fault = "DS",
         .faultKind = SimFaultKind::Silent,
         .set = &R::SetDcs,
         .argument = 2,
         .taken = false,
         .sent = {"DS023\r", "DS023\r"},
         .field = &R::dcsOn,
         .expected = 0},
        {.name = "DCS answered the second time",
         .fault = "DS",
         .faultKind = SimFaultKind::Silent,
         .faultTimes = 1,
         .set = &R::SetDcs,
         .argument = 2,
         .sent = {"DS023\r", "DS023\r"},
         .field = &R::dcsOn,
         .expected = 23},
        {.name = "voice squelch level refused",
         .fault = "VL",
         .set = &R::SetVoiceSquelchLevel,
         .argument = 5,
         .taken = false,
         .sent = {"VL05\r"},
         .field = &R::voiceSquelchLevel,
         .expected = 0},
        {.name = "voice squelch delay refused by the receiver's own range",
         .set = &R::SetVoiceSquelchDelay,
         .argument = 1000,
         .taken = false,
         .sent = {"VT1000\r"},
         .field = &R::voiceSquelchDelay,
         .expected = 0},
        {.name = "CW pitch unanswered",
         .fault = "CP",
         .faultKind = SimFaultKind::Silent,
         .set = &R::SetCwPitch,
         .argument = 7,
         .taken = false,
         .sent = {"CP07\r"},
         .field = &R::cwPitch,
         .expected = 0},
    });
}

// Out-of-range arguments are refused without a sound and without a byte on the line.
TEST_F(SettingsLevelsTest, SilentRefusals)
{
    // Runs one setter that must be refused. Fresh comes first, so any preset a case needs has to
    // be made inside set, where it reaches the new rig.
    const auto refused = [&](const char* name, const std::function<bool()>& set) {
        SCOPED_TRACE(name);
        Fresh();
        // A beep can depend on this switch, as the de-emphasis test below shows, so silence proves
        // something only with it on.
        rig_->interactive = true;
        // With scrambling off, even an accepted frequency sends nothing, and the empty line would
        // not show a refusal.
        rig_->scrambleOn = true;
        const int area = rig_->bandPlanArea;
        EXPECT_FALSE(set());
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(host_.beeps, 0);
        EXPECT_EQ(rig_->bandPlanArea, area);
        // This and the scramble frequency below are the values of a fresh rig. They catch a setter
        // that refuses the argument but has already stored it.
        EXPECT_EQ(rig_->afGain, 10);
        EXPECT_EQ(rig_->scrambleHz, 2000);
    };
    struct Refusal
    {
        const char* name;
        bool (RigCore::*set)(int);
        int argument;
    };
    // Many arguments lie just past an end of their range: 255 is accepted as AF gain and 256 is
    // not, and 7000 Hz is a usable scramble frequency while 7001 is refused.
    for (const Refusal& r : std::vector<Refusal>{
             {"AF gain 256", &R::SetAfGain, 256},
             {"AF gain -1", &R::SetAfGain, -1},
             {"CTCSS -1", &R::SetCtcss, -1},
             {"DCS index past the table", &R::SetDcs, 108},
             {"DCS index -1", &R::SetDcs, -1},
             {"noise blanker 10", &R::SetNoiseBlanker, 10},
             {"noise reduction -1", &R::SetNoiseReduction, -1},
             {"auto notch 10", &R::SetAutoNotch, 10},
             {"AFC 10", &R::SetAfc, 10},
             {"preselector 12", &R::SetPreselector, 12},
             {"video 10", &R::SetVideo, 10},
             {"video IF direction 10", &R::SetVideoIfDirection, 10},
             {"de-emphasis 10", &R::SetDeemphasis, 10},
             {"AGC 10", &R::SetAgc, 10},
             {"AGC -1", &R::SetAgc, -1},
             {"priority switch 10", &R::SetPriority, 10},
             {"scramble 1999 Hz", &R::SetScrambleFrequency, 1999},
             {"scramble 7001 Hz", &R::SetScrambleFrequency, 7001},
             {"channel scramble 7001 Hz", &R::SetChannelScramble, 7001},
             {"antenna -1", &R::SetAntenna, -1},
             {"area 3", &R::SetArea, 3},
             {"area -1", &R::SetArea, -1},
         }) {
        // unique_ptr has no ->* operator, hence get(). The pointer is fetched inside the lambda
        // because refused replaces the rig before calling it.
        refused(r.name, [&] { return (rig_.get()->*r.set)(r.argument); });
    }
    refused("RF gain 111", [&] { return rig_->SetRfGain(111); });
    refused("squelch 256", [&] { return rig_->SetSquelch(256); });
    // As an unsigned value -1 becomes the largest one, so it is the upper limit that has to catch
    // it.
    refused("squelch -1", [&] { return rig_->SetSquelch(static_cast<unsigned>(-1)); });
    refused("squelch adjusted below 0", [&] {
        // 20 less 50 would be -30: the adjustment is refused as a whole and not cut off at 0.
        rig_->squelchMain = 20;
        return rig_->AdjustSquelch(-50);
    });
    refused("squelch up from 255", [&] {
        // 255 is the highest level, so one step more would be the 256 refused above.
        rig_->squelchMain = 255;
        return rig_->SquelchUp();
    });
    // Needs no preset, since a fresh rig starts with its squelch at 0.
    refused("squelch down from 0", [&] { return rig_->SquelchDown(); });
    refused("priority interval 100", [&] { return rig_->SetPriorityInterval(100); });
}

TEST_F(SettingsLevelsTest, OptionSettersWriteFourBytesAndKeepTheValue)
{
    // The noise blanker ignores a refusal: it returns true and keeps 1. Video sends the 2 it is
    // given but keeps 0, and either way the band scope bounds are asked for again. The scramble
    // frequency depends on its switch: while off, 3456 is cut to 3450 and not sent; while on, it
    // goes out as SC345 and is kept as 3456.
    RunRows({
        {.name = "noise blanker, even when refused",
         .fault = "NB",
         .set = &R::SetNoiseBlanker,
         .argument = 1,
         .sent = {"NB1\r"},
         .field = &R::noiseBlanker,
         .expected = 1},
        {.name = "noise reduction",
         .set = &R::SetNoiseReduction,
         .argument = 2,
         .sent = {"NR2\r"},
         .field = &R::noiseReduction,
         .expected = 2},
        {.name = "auto notch",
         .set = &R::SetAutoNotch,
         .argument = 1,
         .sent = {"LS1\r"},
         .field = &R::autoNotch,
         .expected = 1},
        {.name = "AFC",
         .set = &R::SetAfc,
         .argument = 1,
         .sent = {"AF1\r"},
         .field = &R::afc,
         .expected = 1},
        {.name = "preselector",
         .set = &R::SetPreselector,
         .argument = 1,
         .sent = {"HN1\r"},
         .field = &R::preselector,
         .expected = 1},
        {.name = "video, then the spectrum bounds",
         .set = &R::SetVideo,
         .argument = 1,
         .sent = Then({"VS1\r"}, kBounds),
         .field = &R::video,
         .expected = 1},
        {.name = "video values other than 1 keep 0",
         .set = &R::SetVideo,
         .argument = 2,
         .sent = Then({"VS2\r"}, kBounds),
         .field = &R::video,
         .expected = 0},
        {.name = "video IF direction",
         .set = &R::SetVideoIfDirection,
         .argument = 1,
         .sent = {"VD1\r"},
         .field = &R::videoIfDirection,
         .expected = 1},
        {.name = "de-emphasis on wide FM",
         .tuneMhz = 80.0,
         .tuneMode = 21,
         .set = &R::SetDeemphasis,
         .argument = 1,
         .sent = {"EN1\r"},
         .field = &R::deemphasis,
         .expected = 1,
         .simField = &S::deemphasis},
        {.name = "scramble frequency kept while off",
         .set = &R::SetScrambleFrequency,
         .argument = 3456,
         .sent = {},
         .field = &R::scrambleHz,
         .expected = 3450},
        {.name = "scramble frequency sent while on",
         .rigFlag = &R::scrambleOn,
         .set = &R::SetScrambleFrequency,
         .argument = 3456,
         .sent = {"SC345\r"},
         .field = &R::scrambleHz,
         .expected = 3456},
    });
}

// Switches and the balances, which return nothing, go through the calls themselves.
TEST_F(SettingsLevelsTest, SwitchAndBalanceSettersWriteTheirBytes)
{
    // SetDtmf returns the new switch, so an accepted off is false and the row negates it.
    // SetScrambleOn returns true for both directions. Switching scrambling on sends the stored
    // frequency in tens, 7000 as SC700, and switching it off sends SC000.
    const std::vector<SettingCase> cases = {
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
             // There is no result to test, so the lambda returns true and the row rests on the
             // bytes and the receiver's value.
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

TEST_F(SettingsLevelsTest, OptionQueriesReadTheReceiver)
{
    // A refused noise blanker query returns 0 but leaves the stored 3. The dual band balance
    // returns 0 without asking when dual band is off. The offset band balance row has no preset
    // and reads the 50 the receiver starts with.
    RunRows({
        {.name = "noise blanker",
         .simPreset = &S::noiseBlanker,
         .simValue = 2,
         .get = &R::GetNoiseBlanker,
         .result = 2,
         .sent = {"NB\r"},
         .field = &R::noiseBlanker,
         .expected = 2},
        {.name = "noise blanker refused gives 0 and keeps the value",
         .rigPreset = &R::noiseBlanker,
         .rigValue = 3,
         .fault = "NB",
         .get = &R::GetNoiseBlanker,
         .result = 0,
         .sent = {"NB\r"},
         .field = &R::noiseBlanker,
         .expected = 3},
        {.name = "noise reduction",
         .simPreset = &S::noiseReduction,
         .simValue = 3,
         .get = &R::GetNoiseReduction,
         .result = 3,
         .sent = {"NR\r"}},
        {.name = "AFC",
         .simPreset = &S::afc,
         .simValue = 1,
         .get = &R::GetAfc,
         .result = 1,
         .sent = {"AF\r"}},
        {.name = "preselector",
         .simPreset = &S::preselector,
         .simValue = 1,
         .get = &R::GetPreselector,
         .result = 1,
         .sent = {"HN\r"}},
        {.name = "video",
         .simPreset = &S::video,
         .simValue = 1,
         .get = &R::GetVideo,
         .result = 1,
         .sent = {"VS\r"},
         .field = &R::video,
         .expected = 1},
        {.name = "video IF direction",
         .simPreset = &S::videoIfDirection,
         .simValue = 1,
         .get = &R::GetVideoIfDirection,
         .result = 1,
         .sent = {"VD\r"}},
        {.name = "dual band balance without dual band",
         .get = &R::GetDualBandBalance,
         .result = 0,
         .sent = {}},
        {.name = "offset band balance",
         .get = &R::GetOffsetBandBalance,
         .result = 50,
         .sent = {"WV\r"}},
    });
}

// Replies that set a switch or carry text, and the dual band balance.
TEST_F(SettingsLevelsTest, SwitchTextAndBalanceQueriesReadTheReceiver)
{
    // Checks both halves of a query where there are two: the returned value and the switch it
    // leaves in the rig.
    const std::vector<SettingCase> cases = {
        {"voice squelch",
         [&] { Sim([](SimReceiver& rx) { Of(rx).voiceSquelch = 1; }); },
         [&] { return rig_->GetVoiceSquelch() == 1; },
         {"VQ\r"},
         [&] { EXPECT_TRUE(rig_->voiceSquelchOn); }},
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
                 // The receiver counts in tens of hertz, so 345 comes back as 3450.
                 Of(rx).scrambleTens = 345;
             });
         },
         [&] { return rig_->GetScramble() == 3450; },
         {"SC\r"},
         [&] { EXPECT_TRUE(rig_->scrambleOn); }},
        {"scramble 000 clears the switch and keeps the frequency",
         [&] {
             // Both values are preset because the reply treats them differently: 000 turns the
             // switch off, while the 4000 stays and is returned, not 0.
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
    };
    RunCases(cases);
}

TEST_F(SettingsLevelsTest, DeemphasisOutsideWideFmBeepsOnlyWhenInteractive)
{
    for (const bool interactive : {false, true}) {
        // The same rig serves both rounds, so the beeps and the traffic of the first have to be
        // dropped before the second is counted.
        Clear();
        rig_->interactive = interactive;
        // The call returns true although nothing was sent, so its result does not show whether the
        // receiver was set.
        EXPECT_TRUE(rig_->SetDeemphasis(1)); // NFM
        EXPECT_TRUE(Received().empty());
        EXPECT_EQ(host_.beeps, interactive ? 1 : 0);
    }
}

TEST_F(SettingsLevelsTest, DtmfDigitsOfAFullReply)
{
    // Sixteen digits leave no blanks to strip, unlike the four-digit row above.
    Sim([](SimReceiver& rx) { Of(rx).dtmfDigits = "0123456789ABCD*#"; });
    EXPECT_EQ(rig_->GetDx(), "0123456789ABCD*#");
    // Set only after the first read has stored the digits; the second read then has something to
    // fall back on.
    Fault(SimFaultKind::Refuse, "DX");
    EXPECT_EQ(rig_->GetDx(), "0123456789ABCD*#"); // kept when unanswered
}

} // namespace
} // namespace settings_test
