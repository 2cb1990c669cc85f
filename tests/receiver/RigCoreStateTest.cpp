/*
 * Pins the starting values of a rig object that is built on a fake host and not opened. Tests that
 * expect a field to be left alone lean on some of them, such as level 120, mode 24 and 145 MHz, so
 * changing a default here affects those too.
 */
#include <gtest/gtest.h>

#include "receiver/RigCore.h"
#include "receiver/RigTables.h"
#include "tests/common/FakeRigHost.h"

namespace {

TEST(RigCoreStateTest, FreshObjectDefaults)
{
    // Declared before the rig, which is given its address, so that it is destroyed after the rig.
    FakeRigHost host;
    RigCore rig(&host);
    EXPECT_EQ(rig.State().status.operatingState, STATE_VFO);
    EXPECT_EQ(rig.State().status.vfoLetter, 'A');
    EXPECT_TRUE(rig.State().status.mainSideSelected);
    EXPECT_EQ(rig.State().mainBand.modeCode, 24);
    EXPECT_EQ(rig.State().mainBand.modeName, "NFM(IF15k)");
    // The name is kept beside the code, so the two defaults must agree with the table; renaming
    // entry 24 means changing the default name as well.
    EXPECT_EQ(rig.Tables().modeTable[rig.State().mainBand.modeCode].name,
              rig.State().mainBand.modeName);
    EXPECT_EQ(rig.State().mainBand.stepText, "009.000");
    EXPECT_EQ(rig.State().mainBand.frequencyText, "0145.000000");
    EXPECT_EQ(rig.State().hfBand.frequencyText, "0145.000000");
    EXPECT_EQ(rig.State().status.offsetFrequencyText, "+0000.000000");
    EXPECT_EQ(rig.State().level.sLevel, 120);
    EXPECT_EQ(rig.State().settings.afGain, 10);
    EXPECT_EQ(rig.State().settings.rfGain, 110);
    EXPECT_EQ(rig.State().settings.scrambleHz, 2000);
    EXPECT_EQ(rig.State().settings.priorityBank, 39);
    EXPECT_EQ(rig.State().settings.priorityIntervalSec, 10);
    EXPECT_EQ(rig.State().settings.squelchHysteresis, 6);
    EXPECT_EQ(rig.State().settings.bandPlanArea, 1);
    EXPECT_EQ(rig.State().bandScope.peakMarkerPixel, 320);
    for (int pixel : rig.State().bandScope.peakPixels) {
        EXPECT_EQ(pixel, -1);
    }
    EXPECT_DOUBLE_EQ(rig.Model().lowerLimitMhz, 0.04);
    EXPECT_DOUBLE_EQ(rig.Model().upperLimitMhz, 3150.0);
    EXPECT_EQ(rig.State().link.readTimeoutMs, 80);
    EXPECT_FALSE(rig.State().link.interactive);
    EXPECT_FALSE(rig.State().link.connected);
    EXPECT_EQ(rig.State().link.failureCount, 0);
    EXPECT_EQ(rig.State().banks.channelCount[0], 50);
    EXPECT_EQ(rig.State().banks.channelCount[39], 50);
    EXPECT_EQ(rig.State().banks.scanEnabled[39], 0);
    EXPECT_EQ(rig.State().rapix.chain[0], -1);
    EXPECT_TRUE(rig.State().sd.listStale);
    EXPECT_DOUBLE_EQ(rig.State().fftSearch.stepMhz, 4.921875);
    // The offset of an entry is its index times the step: 2 * 4.921875 = 9.84375 MHz.
    EXPECT_DOUBLE_EQ(rig.State().fftSearch.table[2].offsetMhz, 2 * 4.921875);
    EXPECT_EQ(rig.State().fftSearch.table[639].level, -115);
    // The stamp comes from the host's clock, so this holds as long as the fake time has not moved
    // since construction.
    EXPECT_EQ(rig.State().fftSearch.table[0].timeStamp, host.calendarTime);
    // Compares addresses, not contents: the rig must refer to the shared tables and not hold a
    // copy.
    EXPECT_EQ(&rig.Tables().modeNames, &RigTables::Instance().modeNames);
    // Nothing was opened, so going away costs no pause.
    EXPECT_TRUE(host.sleeps.empty());
}

} // namespace
