#include "receiver/RigStatePreset.h"
#include "tests/receiver/SettingsFixture.h"

namespace settings_test {
namespace {

// The antenna, attenuator, area, priority and service commands on the stand-in receiver, and
// what the receiver models do differently.
class ServiceCommandsTest : public SettingsFixture
{
};

TEST_F(ServiceCommandsTest, AntennaAttenuatorAndServiceCommands)
{
    // The lambdas capture by reference and look up rig_ only when they run. RunCases replaces the
    // rig before each row, so a pointer or reference taken while the table is built would dangle.
    const std::vector<SettingCase> cases = {
        {"attenuator above 4 goes out as 4",
         {},
         [&] { return rig_->Service().SetAttenuator(7); },
         {"AT4\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.attenuator, 4); }},
        {"attenuator below 25 MHz is the HF band's",
         [&] { Tune(10.0, 2); },
         [&] { return rig_->Service().SetAttenuator(2); },
         {"AT2\r"},
         [&] {
             // Tune moved the main VFO itself to 10 MHz, so it is the frequency and not another
             // VFO that sends the value to the HF field. The main band's value must stay as it
             // was.
             EXPECT_EQ(rig_->State().hfBand.attenuator, 2);
             EXPECT_EQ(rig_->State().mainBand.attenuator, 0);
         }},
        {"negative attenuator",
         {},
         [&] { return rig_->Service().SetAttenuator(-1); },
         {},
         [&] { EXPECT_EQ(rig_->State().mainBand.attenuator, 0); }},
        {"antenna",
         {},
         [&] { return rig_->Service().SetAntenna(2); },
         {"AN2\r", "AN\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.antenna, 2); }},
        {"antenna above the model's highest is the program",
         {},
         [&] { return rig_->Service().SetAntenna(3); },
         {"AN0\r", "AN\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(rx.State().status.Main().antenna, "01"); }); }},
        {"antenna read back",
         [&] { Sim([](SimReceiver& rx) { rx.State().status.Main().antenna = "12"; }); },
         [&] { return rig_->Service().GetAntenna() == 2; },
         {"AN\r"},
         {}},
        {"AGC",
         {},
         [&] { return rig_->Gains().SetAgc(2); },
         {"AC2\r"},
         [&] {
             // The rig's copy and the receiver's are checked apart: the first shows what was
             // stored, the second that the command was understood.
             EXPECT_EQ(rig_->State().mainBand.agc, 2);
             Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).vfos[0].agc, 2); });
         }},
        {"AGC below 25 MHz is the HF band's",
         [&] { Tune(10.0, 2); },
         [&] { return rig_->Gains().SetAgc(1); },
         {"AC1\r"},
         [&] { EXPECT_EQ(rig_->State().hfBand.agc, 1); }},
        {"AGC read in VFO",
         [&] { Sim([](SimReceiver& rx) { Of(rx).vfos[0].agc = 3; }); },
         [&] { return rig_->Gains().GetAgc() == 3; },
         {"AC\r"},
         [&] { EXPECT_EQ(rig_->State().mainBand.agc, 3); }},
        {"AGC outside VFO is the stored one",
         [&] {
             // Outside VFO state the getter sends nothing, so the 2 can come only from the preset
             // on the next line.
             SetState(STATE_MEMORY);
             RigStatePreset::Of(*rig_).mainBand.agc = 2;
         },
         [&] { return rig_->Gains().GetAgc() == 2; },
         {},
         {}},
        {"area",
         {},
         [&] { return rig_->Service().SetArea(2); },
         {"AZ2\r"},
         [&] { EXPECT_EQ(rig_->State().settings.bandPlanArea, 2); }},
        {"area read",
         [&] { Sim([](SimReceiver& rx) { Of(rx).area = 0; }); },
         [&] { return rig_->Service().GetArea() == 0; },
         {"AZ\r"},
         {}},
        {"priority channel",
         {},
         [&] { return rig_->Service().SetPriorityChannel(); },
         {"PP3900\r"},
         [&] {
             EXPECT_EQ(rig_->State().settings.priorityBank, 39);
             EXPECT_EQ(rig_->State().settings.priorityChannel, 0);
         }},
        {"priority channel refused",
         [&] {
             // The 5 differs from the 39 the command carries, so a bank stored in spite of the
             // refusal would show.
             RigStatePreset::Of(*rig_).settings.priorityBank = 5;
             // Faults belong in the setup: Fresh has already run and would drop them, while the
             // ClearLog before the call leaves them in place.
             Fault(SimFaultKind::Refuse, "PP");
         },
         [&] { return !rig_->Service().SetPriorityChannel(); },
         {"PP3900\r"},
         [&] { EXPECT_EQ(rig_->State().settings.priorityBank, 5); }},
        {"priority interval",
         {},
         [&] { return rig_->Service().SetPriorityInterval(99); },
         {"TI99\r"},
         [&] { EXPECT_EQ(rig_->State().settings.priorityIntervalSec, 99); }},
        {"priority interval read",
         [&] { Sim([](SimReceiver& rx) { Of(rx).priorityIntervalSec = 30; }); },
         [&] { return rig_->Service().GetPriorityInterval() == 30; },
         {"TI\r"},
         {}},
        {"priority on",
         {},
         [&] { return rig_->Service().SetPriority(1); },
         {"PO1\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.priorityOn); }},
        {"priority off accepted is false",
         [&] { RigStatePreset::Of(*rig_).settings.priorityOn = true; },
         [&] { return !rig_->Service().SetPriority(0); },
         {"PO0\r"},
         [&] { EXPECT_FALSE(rig_->State().settings.priorityOn); }},
        {"priority refused keeps the switch",
         [&] {
             // SetPriority returns the switch, so switching off gives false both when accepted and
             // when refused. Only the stored flag tells the two apart, and it has to start as true
             // for that.
             RigStatePreset::Of(*rig_).settings.priorityOn = true;
             Fault(SimFaultKind::Refuse, "PO");
         },
         [&] { return !rig_->Service().SetPriority(0); },
         {"PO0\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.priorityOn); }},
        {"priority read",
         [&] { Sim([](SimReceiver& rx) { Of(rx).priorityOn = true; }); },
         [&] { return rig_->Service().GetPriority(); },
         {"PO\r"},
         [&] { EXPECT_TRUE(rig_->State().settings.priorityOn); }},
        {"pass nothing in search",
         [&] { SetState(STATE_SEARCH); },
         [&] { return rig_->Service().PassCurrent(0); },
         {},
         {}},
        {"pass in search",
         [&] { SetState(STATE_SEARCH); },
         [&] { return rig_->Service().PassCurrent(1); },
         {"PW\r"},
         {}},
        {"pass off in memory",
         [&] { SetState(STATE_MEMORY); },
         [&] { return rig_->Service().PassCurrent(0); },
         {"MP0\r"},
         {}},
        {"pass a fast-search channel",
         [&] {
             // Argument 0 sends nothing in search, but in this state it still passes the channel.
             // Bank 5 goes out as the two digits 05, and the frequency after it is padded with
             // blanks instead of zeros.
             SetState(STATE_RAPIX_SCAN);
             RigStatePreset::Of(*rig_).rapix.bank = 5;
         },
         [&] { return rig_->Service().PassCurrent(0); },
         {"PW05  145.000000\r"},
         [&] { Sim([](SimReceiver& rx) { EXPECT_EQ(Of(rx).passes, 1); }); }},
        {"reference",
         [&] { Sim([](SimReceiver& rx) { Of(rx).reference = '4'; }); },
         [&] { return rig_->Service().GetReferenceStatus() == "GPS Lock Mode. < 0.1ppm"; },
         {"RC\r"},
         {}},
        {"reference unanswered",
         [&] { Fault(SimFaultKind::Silent, "RC"); },
         [&] { return rig_->Service().GetReferenceStatus() == "NG"; },
         {"RC\r", "\r", "RC\r", "\r"},
         {}},
        {"version",
         {},
         [&] { return rig_->Service().GetVersion().find("C7150") != std::string::npos; },
         {"VR\r"},
         {}},
        {"reset",
         {},
         [&] {
             rig_->Service().ResetReceiver();
             // The reset gets no answer, so the call can return before the receiver has logged it.
             // Without the wait the comparison of the bytes could run too early. The lambda's true
             // says nothing; the bytes decide the row.
             WaitReceived(1);
             return true;
         },
         {"RS!"},
         {}},
    };
    // No model is passed, so the rows run on QX7150. The antenna row depends on it: 3 goes out as
    // AN0 here but as AN3 on the other two models.
    RunCases(cases);
}

TEST_F(ServiceCommandsTest, ReferenceTexts)
{
    // Several letters share one text, such as 0 and 2, or 6 and 7. The 9 gives "NG", the same text
    // as a query that gets no answer.
    const std::pair<char, const char*> texts[] = {
        {'N', "1GHz PLL Normal"},
        {'U', "1GHz PLL Unlock"},
        {'E', "10MHz REF External"},
        {'0', "GPS Lock Mode"},
        {'2', "GPS Lock Mode"},
        {'3', "GPS Lock Mode. < 0.1ppm"},
        {'6', "GPS Lock Mode. < 0.001ppm"},
        {'7', "GPS Lock Mode. < 0.001ppm"},
        {'9', "NG"},
    };
    for (const auto& [letter, text] : texts) {
        SCOPED_TRACE(letter);
        // One rig serves all letters, because each query reads the receiver again and no earlier
        // text can stand in for it.
        Sim([&](SimReceiver& rx) { Of(rx).reference = letter; });
        EXPECT_EQ(rig_->Service().GetReferenceStatus(), text);
    }
}

TEST_F(ServiceCommandsTest, AntennaRules)
{
    // Dual band: the HF side takes no antenna, the main side not antenna 2.
    DualBand(true);
    EXPECT_FALSE(rig_->Service().SetAntenna(1));
    DualBand(false);
    EXPECT_FALSE(rig_->Service().SetAntenna(2));
    // Checked before the accepted call below, which does send. DualBand writes both states
    // directly and adds no traffic of its own.
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(rig_->Service().SetAntenna(1));

    // Above 3150 MHz only the program and antenna 1.
    Fresh(QX9350);
    Tune(4000.0, 2);
    Clear();
    EXPECT_FALSE(rig_->Service().SetAntenna(2));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(rig_->Service().SetAntenna(1));
    // An accepted antenna is followed by a query that reads it back, so one call costs two
    // commands.
    EXPECT_EQ(Received(), Escaped({"AN1\r", "AN\r"}));
    EXPECT_EQ(host_.beeps, 0);

    struct Reply
    {
        const char* field;
        int antenna;
    };
    // The second digit of the field is the antenna when the first is 1: "13" reads as 3. The
    // program antenna, by contrast, showed up as "01" in the table above.
    const Reply replies[] = {{"11", 1}, {"12", 2}, {"13", 3}, {"14", 4}};
    for (const Reply& r : replies) {
        SCOPED_TRACE(r.field);
        Fresh(QX8250E);
        Sim([&](SimReceiver& rx) { rx.State().status.Main().antenna = r.field; });
        EXPECT_EQ(rig_->Service().GetAntenna(), r.antenna);
    }
    // With the HF side selected the antenna read is the HF band's; the result stays the main's.
    Fresh(QX8250E);
    // The 1 differs from the 4 the receiver will report, which shows where each number comes from:
    // "14" ends up as 4 in the HF band, while the call returns the main band's 1.
    RigStatePreset::Of(*rig_).mainBand.antenna = 1;
    RigStatePreset::Of(*rig_).status.mainSideSelected = false;
    Sim([](SimReceiver& rx) { rx.State().status.Main().antenna = "14"; });
    EXPECT_EQ(rig_->Service().GetAntenna(), 1);
    EXPECT_EQ(rig_->State().hfBand.antenna, 4);

    struct Validity
    {
        int model;
        int antenna;
        double mhz;
        bool valid;
    };
    // The frequency is an argument here, not the tuned one. At 10 MHz QX7150 takes antenna 2 and
    // the program but not 1, and at 4000 MHz QX9350 takes 1 but not 2.
    const Validity cases[] = {
        {QX7150, 1, 10.0, false},  {QX7150, 2, 10.0, true},     {QX7150, 0, 10.0, true},
        {QX7150, 3, 145.0, false}, {QX8250E, 3, 145.0, true},   {QX9350, 2, 4000.0, false},
        {QX9350, 1, 4000.0, true}, {QX8250E, -1, 145.0, false}, {QX7150, 4, 145.0, false},
    };
    for (const Validity& v : cases) {
        SCOPED_TRACE(std::to_string(v.model) + "/" + std::to_string(v.antenna) + "@" +
                     std::to_string(v.mhz));
        RigStatePreset::Of(*rig_).link.model = v.model;
        EXPECT_EQ(rig_->Service().IsAntennaValid(v.antenna, v.mhz), v.valid);
    }
}

TEST_F(ServiceCommandsTest, AreaFromTheReceiverOutsideTheBandPlanIsNotKept)
{
    Sim([](SimReceiver& rx) {
        rx.Commands().Add(
            "AZ", [](SimReceiver&, const SimCommand&) { return SimReply::Fixed("AZ", "7 ", 6); });
    });
    EXPECT_EQ(rig_->Service().GetArea(), 1);
    EXPECT_EQ(rig_->State().settings.bandPlanArea, 1);
}

TEST_F(ServiceCommandsTest, ShortRepliesAreReadOnlyAsFarAsTheyGo)
{
    struct ShortReply
    {
        const char* letters;
        int cut;
        std::function<void()> act;
    };
    const std::vector<ShortReply> replies = {
        {"IF", 4, [&] { EXPECT_TRUE(rig_->Tuning().GetIfBand()); }},
        {"AN", 4, [&] { EXPECT_EQ(rig_->Service().GetAntenna(), 0); }},
        {"CN", 4, [&] { rig_->Gains().GetCtcss(); }},
        {"DS", 5, [&] { rig_->Gains().GetDcs(); }},
        {"VQ", 4, [&] { EXPECT_EQ(rig_->Gains().GetVoiceSquelch(), 0); }},
        {"WF", 15, [&] { EXPECT_EQ(rig_->Tuning().GetOffsetFrequency(), 0.0); }},
        {"FP", 14, [&] { EXPECT_EQ(rig_->BandScope().GetSpan(), 0.0); }},
    };
    for (const ShortReply& r : replies) {
        SCOPED_TRACE(r.letters);
        Fresh();
        Fault(SimFaultKind::Short, r.letters, r.cut);
        r.act();
        // Fresh mirrored this index from the receiver, and a cut reply, even the one to IF, must
        // not overwrite it.
        EXPECT_EQ(rig_->State().mainBand.ifIndex, 5);
        EXPECT_EQ(rig_->State().mainBand.antenna, 0);
    }
}

// What differs by model, side by side.
TEST_F(ServiceCommandsTest, ModelDifferences)
{
    struct Row
    {
        int model;
        const char* videoQuery;
        const char* channelScramble;
        const char* antenna3;
    };
    const Row rows[] = {
        {QX7150, "VS\r", "SC300\r", "AN0\r"},
        {QX8250E, "TV\r", "SCW300\r", "AN3\r"},
        {QX9350, "TV\r", "SCW300\r", "AN3\r"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        Fresh(r.model);
        Sim([](SimReceiver& rx) { Of(rx).video = 1; });
        EXPECT_EQ(rig_->Options().GetVideo(), 1);
        EXPECT_EQ(Received(), Escaped({r.videoQuery}));

        Clear();
        RigStatePreset::Of(*rig_).settings.scrambleOn = true;
        // The line carries the frequency in tens of hertz, 3000 as 300, while the rig keeps the
        // full 3000.
        EXPECT_TRUE(rig_->Options().SetChannelScramble(3000));
        EXPECT_EQ(Received(), Escaped({r.channelScramble}));
        EXPECT_EQ(rig_->State().settings.scrambleHz, 3000);

        Clear();
        // Differs from the 3000 set above, so the bytes that follow must come from the stored
        // frequency.
        RigStatePreset::Of(*rig_).settings.scrambleHz = 4560;
        EXPECT_TRUE(rig_->Options().EnableChannelScramble());
        // The first two characters, SC, are common to the rows, which gives SC456 on QX7150 and
        // SCW456 on the others. Only the first command is compared, and at() throws if nothing was
        // sent.
        EXPECT_EQ(Received().at(0),
                  SimTrafficLog::Escape(std::string(r.channelScramble, 2) +
                                        (r.model == QX7150 ? "456\r" : "W456\r")));

        Clear();
        // The setter returns true on QX7150 too, although IsAntennaValid rejects 3 there: the
        // request becomes the program antenna, AN0.
        EXPECT_TRUE(rig_->Service().SetAntenna(3));
        EXPECT_EQ(Received(), Escaped({r.antenna3, "AN\r"}));
    }
}

} // namespace
} // namespace settings_test
