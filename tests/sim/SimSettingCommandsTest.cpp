// The stand-in receiver's own answers to the setting commands: exact reply lengths per model,
// and the refusals it makes of its own, so a test can tell the program's checks from the
// receiver's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sim/SimReceiver.h"
#include "sim/SimTrafficLog.h"

namespace {

// One row of the table: a single command sent to a new receiver of the given model, and the exact
// reply it must give.
struct Exchange
{
    const char* name;
    int model;
    // Puts the receiver into the needed state before the command. It writes the state directly, so
    // no other setting command and none of its checks take part. Left empty, the defaults stand.
    std::function<void(SimState&)> preset;
    const char* command;
    const char* reply;
};

TEST(SimSettingCommandsTest, AnswersAndRefusals)
{
    // Dual band with the HF side active; E is the letter of the HF VFO.
    const auto dualHf = [](SimState& s) {
        s.settings.dualBand = true;
        s.status.vfo = 'E';
    };
    // Dual band with the VFO left at its default, so the main side is the active one.
    const auto dualMain = [](SimState& s) { s.settings.dualBand = true; };
    // 10 MHz, below the 25 MHz split, without dual band.
    const auto below = [](SimState& s) { s.status.Main().frequencyHz = 10000000; };
    // The byte counts in the names include CR and LF: "IF05 \r\n" is 2 + 2 + 1 + 2 = 7. Where a
    // text is set, the reply grows: "CN00 " is followed by the six characters of "T 88.5", making
    // 13 with the line end. Many refusals are paired with the nearest value that is still
    // accepted, such as an offset of 5.000001 MHz against 5.000000, so a limit that moves by a
    // single hertz shows up.
    const Exchange exchanges[] = {
        // Queries: letters, value, " \r\n", each of its fixed length.
        {"IF, 7 bytes", 0, {}, "IF\r", "IF05 \r\n"},
        {"IS, 9 bytes", 0, {}, "IS\r", "IS+000 \r\n"},
        {"WR, 6 bytes", 0, {}, "WR\r", "WR0 \r\n"},
        {"WF, 17 bytes", 0, {}, "WF\r", "WF+0000.000000 \r\n"},
        {"AG, 8 bytes", 0, {}, "AG\r", "AG010 \r\n"},
        {"RG, 8 bytes", 1, {}, "RG\r", "RG110 \r\n"},
        {"HQ, 12 bytes", 0, {}, "HQ\r", "HQ000 000 \r\n"},
        {"HQ. as a line", 0, {}, "HQ.\r", "HQ080 . 080\r\n"},
        {"QH as a line", 0, {}, "QH\r", "QH6 \r\n"},
        {"CN short form, 7 bytes", 0, {}, "CN\r", "CN00 \r\n"},
        {"CN long form, 13 bytes", 0, [](SimState& s) { s.settings.ctcssText = "T 88.5"; }, "CN\r",
         "CN00 T 88.5\r\n"},
        {"DS short form, 8 bytes", 0, {}, "DS\r", "DS000 \r\n"},
        {"DS long form, 12 bytes", 0, [](SimState& s) { s.settings.dcsText = "023N"; }, "DS\r",
         "DS000 023N\r\n"},
        {"VQ, 6 bytes", 0, {}, "VQ\r", "VQ0 \r\n"},
        {"VL, 6 bytes", 0, {}, "VL\r", "VL00\r\n"},
        {"VT, 8 bytes", 0, {}, "VT\r", "VT000 \r\n"},
        {"CP, 7 bytes", 0, {}, "CP\r", "CP00 \r\n"},
        {"NB, 6 bytes", 2, {}, "NB\r", "NB0 \r\n"},
        {"DX, 21 bytes", 0, [](SimState& s) { s.settings.dtmfDigits = "42"; }, "DX\r",
         "DX              42 \r\n"},
        {"SC, 8 bytes", 0, {}, "SC\r", "SC000 \r\n"},
        {"AN, 7 bytes", 0, {}, "AN\r", "AN11 \r\n"},
        {"AC, 6 bytes", 0, {}, "AC\r", "AC0 \r\n"},
        {"AZ, 6 bytes", 0, {}, "AZ\r", "AZ1 \r\n"},
        {"TI, 7 bytes", 0, {}, "TI\r", "TI10 \r\n"},
        {"PO, 6 bytes", 0, {}, "PO\r", "PO0 \r\n"},
        {"RC, 6 bytes", 0, {}, "RC\r", "RCN \r\n"},
        // Model rules.
        {"video query on model 0", 0, {}, "VS\r", "VS0 \r\n"},
        {"no TV query on model 0", 0, {}, "TV\r", "?\r\n"},
        {"TV query on model 1", 1, {}, "TV\r", "TV0 \r\n"},
        {"no VS query on model 2", 2, {}, "VS\r", "?\r\n"},
        {"VS set on model 2", 2, {}, "VS1\r", " \r\n"},
        {"no antenna 3 on model 0", 0, {}, "AN3\r", "?\r\n"},
        {"antenna 3 on model 1", 1, {}, "AN3\r", " \r\n"},
        {"no per-channel scramble on model 0", 0, {}, "SCW300\r", "?\r\n"},
        {"per-channel scramble on model 2", 2, {}, "SCW300\r", " \r\n"},
        {"3150 MHz on model 0", 0, {}, "RF3150.000000\r", " \r\n"},
        {"above 3150 MHz on model 1", 1, {}, "RF3150.000001\r", "?\r\n"},
        {"6000 MHz on model 2", 2, {}, "RF6000.000000\r", " \r\n"},
        {"9 kHz on model 2", 2, {}, "RF0000.009000\r", " \r\n"},
        {"9 kHz on model 0", 0, {}, "RF0000.009000\r", "?\r\n"},
        {"only antennas 0 and 1 above 3150 MHz", 2,
         [](SimState& s) { s.status.Main().frequencyHz = 4000000000; }, "AN2\r", "?\r\n"},
        // The 25 MHz rules.
        {"HF side refuses 25 MHz", 0, dualHf, "RF0025.000000\r", "?\r\n"},
        {"HF side takes 24.999999 MHz", 0, dualHf, "RF0024.999999\r", " \r\n"},
        {"main side refuses 24.999999 MHz", 0, dualMain, "RF0024.999999\r", "?\r\n"},
        {"no dual band below the split", 0, below, "VWA1\r", "?\r\n"},
        {"no dual band on another VFO's letter", 0, {}, "VWB1\r", "?\r\n"},
        {"no FM below the split", 0, below, "MD00\r", "?\r\n"},
        {"AM below the split", 0, below, "MD02\r", " \r\n"},
        {"no offset band below the split", 0, below, "WR1\r", "?\r\n"},
        {"no offset above 5 MHz", 0, {}, "WF+0005.000001\r", "?\r\n"},
        {"offset of 5 MHz", 0, {}, "WF-0005.000000\r", " \r\n"},
        {"no HF side antenna", 0, dualHf, "AN1\r", "?\r\n"},
        {"no antenna 2 in dual band", 0, dualMain, "AN2\r", "?\r\n"},
        {"no IF shift in FM", 0, {}, "IS+010\r", "?\r\n"},
        {"no de-emphasis in NFM", 0, {}, "EN1\r", "?\r\n"},
        {"no dual band balance without dual band", 0, {}, "VH050\r", "?\r\n"},
        {"CTCSS all tones", 0, {}, "CN99\r", " \r\n"},
        {"no CTCSS code 53", 0, {}, "CN53\r", "?\r\n"},
        {"no DCS code with an 8", 0, {}, "DS028\r", "?\r\n"},
        {"no AF gain 256", 0, {}, "AG256\r", "?\r\n"},
        {"no priority channel 50", 0, {}, "PP3950\r", "?\r\n"},
    };
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(e.name);
        // A new receiver for each row, so no setting carries over and the rows can stand in any
        // order.
        SimReceiver rx(e.model);
        if (e.preset) {
            e.preset(rx.State());
        }
        // Both sides are escaped so that a failure shows CR and LF as text instead of breaking the
        // message.
        EXPECT_EQ(SimTrafficLog::Escape(rx.Exchange(e.command)), SimTrafficLog::Escape(e.reply));
    }
}

// Walks one receiver through a sequence in which each step builds on the state left by the earlier
// ones, so the order matters. It shows which settings belong to a VFO and which side of dual band
// a command reaches.
TEST(SimSettingCommandsTest, SettingsFollowTheVfoAndTheBand)
{
    SimReceiver rx(1);
    EXPECT_EQ(rx.Exchange("IF03\r"), " \r\n");
    EXPECT_EQ(rx.Exchange("AC2\r"), " \r\n");
    EXPECT_EQ(rx.Exchange("VFB\r"), " \r\n");
    EXPECT_EQ(rx.Exchange("IF\r"), "IF05 \r\n"); // VFO B keeps its own
    EXPECT_EQ(rx.Exchange("AC\r"), "AC0 \r\n");
    EXPECT_EQ(rx.Exchange("VFA\r"), " \r\n");
    EXPECT_EQ(rx.Exchange("IF\r"), "IF03 \r\n");

    // Dual band: the HF side tunes the HF VFO, the main side its own.
    EXPECT_EQ(rx.Exchange("VWA1\r"), " \r\n");
    // VWA1 has made the HF side active, so 7.1 MHz is accepted here and goes to VFO E. The main
    // side would refuse it, being below 25 MHz.
    EXPECT_EQ(rx.Exchange("RF0007.100000\r"), " \r\n");
    EXPECT_EQ(rx.Exchange("AC1\r"), " \r\n");
    EXPECT_EQ(rx.State().status.Vfo('E').frequencyHz, 7100000);
    // VFOs are stored in letter order from A at 0, which puts E at index 4.
    EXPECT_EQ(rx.State().settings.vfos[4].agc, 1);
    EXPECT_EQ(rx.Exchange("VWA0\r"), " \r\n");
    // Back on the main side, VFO A still has the 2 set before dual band; the 1 went to the HF VFO.
    EXPECT_EQ(rx.Exchange("AC\r"), "AC2 \r\n");
    // One command sets both squelches, the main side's first and the HF side's second.
    EXPECT_EQ(rx.Exchange("HQ040 010\r"), " \r\n");
    EXPECT_EQ(rx.State().settings.squelchMain.level, 40);
    EXPECT_EQ(rx.State().settings.squelchHf.level, 10);
    // With @ in place of a VFO letter, dual band ends and VFO A is left selected.
    EXPECT_EQ(rx.Exchange("VW@0\r"), " \r\n");
    EXPECT_FALSE(rx.State().settings.dualBand);
    EXPECT_EQ(rx.State().status.vfo, 'A');
}

} // namespace
