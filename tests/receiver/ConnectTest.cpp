#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "receiver/RigStatePreset.h"
#include "tests/receiver/LinkTestRig.h"

namespace {

bool Slept(const FakeRigHost& host, int ms)
{
    return std::find(host.sleeps.begin(), host.sleeps.end(), ms) != host.sleeps.end();
}

struct SequenceCase
{
    const char* name;
    int model;
    bool powered;
    std::int64_t hfHz;
    const char* file;
    const char* modelName;
    double lowerMhz;
    double upperMhz;
};

class ConnectSequence : public testing::TestWithParam<SequenceCase>
{
};

TEST_P(ConnectSequence, SendsTheExpectedCommandsAndLeavesTheLinkReady)
{
    const SequenceCase& c = GetParam();
    LinkTestRig t(c.model, c.powered);
    t.Sim([&](SimReceiver& rx) { rx.State().status.Vfo('E').frequencyHz = c.hfHz; });
    t.Open();

    ASSERT_TRUE(t.Rig().Connect());
    EXPECT_EQ(t.Received(), ReadDataLines(c.file));

    const RigCore& rig = t.Rig();
    EXPECT_STREQ(rig.Model().name, c.modelName);
    EXPECT_EQ(rig.Model().lowerLimitMhz, c.lowerMhz);
    EXPECT_EQ(rig.Model().upperLimitMhz, c.upperMhz);
    EXPECT_EQ(rig.State().fftSearch.endMhz, c.upperMhz);
    EXPECT_TRUE(rig.State().link.connected);
    EXPECT_TRUE(rig.State().link.interactive);
    EXPECT_EQ(rig.State().mainBand.frequencyText, "0145.000000");

    // The later models settle for 3 s after identification; a sleeping receiver costs two
    // 1 s pauses; an awake model 0 neither.
    EXPECT_EQ(Slept(t.host, 3000), c.model != 0);
    EXPECT_EQ(Slept(t.host, 1000), !c.powered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectSequence,
    testing::Values(
        SequenceCase{"Model0", 0, true, 7050000, "connect_model0.txt", "QX7150", 0.04, 3150.0},
        SequenceCase{"Model1", 1, true, 7050000, "connect_model1_2.txt", "QX8250E", 0.04, 3150.0},
        SequenceCase{"Model2", 2, true, 7050000, "connect_model1_2.txt", "QX9350", 0.009, 6000.0},
        SequenceCase{"Off", 0, false, 7050000, "connect_wake.txt", "QX7150", 0.04, 3150.0},
        SequenceCase{"HfAt25Mhz", 0, true, 25000000, "connect_hf_25mhz.txt", "QX7150", 0.04,
                     3150.0},
        // Just below the boundary the HF frequency stays where it is.
        SequenceCase{"HfBelow25Mhz", 0, true, 24999999, "connect_model0.txt", "QX7150", 0.04,
                     3150.0}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST(Connect, LeavesTheStateItSetsWhateverItHeldBefore)
{
    LinkTestRig t;
    t.Open();
    RigCore& rig = t.Rig();
    RigStatePreset::Of(rig).status.operatingState = STATE_MEMORY;
    RigStatePreset::Of(rig).status.dualBand = true;
    RigStatePreset::Of(rig).status.mainSideSelected = false;
    RigStatePreset::Of(rig).link.failureCount = 5;
    RigStatePreset::Of(rig).settings.dxText = "123";
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.State().status.operatingState, STATE_VFO);
    EXPECT_FALSE(rig.State().status.dualBand);
    EXPECT_TRUE(rig.State().status.mainSideSelected);
    EXPECT_EQ(rig.State().link.failureCount, 0);
    EXPECT_EQ(rig.State().settings.dxText, "");
    EXPECT_TRUE(rig.State().link.connected);
    EXPECT_TRUE(rig.State().link.interactive);
}

TEST(Connect, HfFrequencyAtTheBoundaryIsRetunedBelowIt)
{
    LinkTestRig t;
    t.Sim([](SimReceiver& rx) { rx.State().status.Vfo('E').frequencyHz = 25000000; });
    t.Open();
    ASSERT_TRUE(t.Rig().Connect());
    EXPECT_EQ(t.Rig().State().hfBand.frequencyText, "0024.900000");
    t.Sim([](SimReceiver& rx) { EXPECT_EQ(rx.State().status.Vfo('E').frequencyHz, 24900000); });
}

TEST(Connect, ASleepingReceiverThatDoesNotWakeClosesThePort)
{
    LinkTestRig t(0, false);
    t.Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Silent, "ZP00"); });
    t.Open();
    EXPECT_FALSE(t.Rig().Connect());
    EXPECT_FALSE(t.Rig().Link().Port().IsOpen(LinkTestRig::kPort));
    EXPECT_FALSE(t.Rig().State().link.connected);
    EXPECT_TRUE(t.Rig().State().link.interactive);
    EXPECT_EQ(t.Received(), (std::vector<std::string>{"\\r", "ZP00\\r"}));
}

TEST(Connect, AnUnknownModelLeavesThePortOpenAndTheFieldsAsTheyWere)
{
    LinkTestRig t;
    t.Sim([](SimReceiver& rx) {
        rx.Commands().Add("VR", [](SimReceiver&, const SimCommand&) {
            return SimReply::Bytes("VRC5555 CPU 1.00 \r\n");
        });
    });
    t.Open();
    RigStatePreset::Of(t.Rig()).link.model = QX9350;
    EXPECT_FALSE(t.Rig().Connect());
    EXPECT_TRUE(t.Rig().Link().Port().IsOpen(LinkTestRig::kPort));
    EXPECT_FALSE(t.Rig().State().link.interactive);
    EXPECT_FALSE(t.Rig().State().link.connected);
    EXPECT_EQ(t.Rig().State().link.model, QX9350);
    EXPECT_EQ(t.Rig().Model().upperLimitMhz, 6000.0);
}

TEST(Connect, ARefusedBandSelectionLeavesItDisconnected)
{
    // "VFA" is also written while entering the VFO state, where its answer is not checked.
    for (const char* refused : {"VFE", "VFA"}) {
        LinkTestRig t;
        t.Open();
        t.Sim([&](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Refuse, refused); });
        EXPECT_FALSE(t.Rig().Connect()) << refused;
        EXPECT_FALSE(t.Rig().State().link.connected) << refused;
        EXPECT_FALSE(t.Rig().State().link.interactive) << refused;
    }
}

TEST(OpenPort, MinusOneIsNoPortAndClosesNothing)
{
    LinkTestRig t;
    t.Open();
    EXPECT_FALSE(t.Rig().Link().OpenPort(-1));
    EXPECT_TRUE(t.Rig().Link().Port().IsOpen(LinkTestRig::kPort));
    // Opening a port closes the open one first, so the same port opens again.
    EXPECT_TRUE(t.Rig().Link().OpenPort(LinkTestRig::kPort));
    EXPECT_EQ(t.Rig().State().link.comPort, LinkTestRig::kPort);
    EXPECT_FALSE(t.Rig().Link().OpenPort(LinkTestRig::kPort + 1)); // no such device
    EXPECT_FALSE(t.Rig().Link().Port().IsOpen(LinkTestRig::kPort));
    EXPECT_TRUE(t.Received().empty());
}

TEST(Reopen, OnlyWhileConnected)
{
    LinkTestRig t;
    t.Open();
    RigStatePreset::Of(t.Rig()).link.failureCount = 3;
    EXPECT_TRUE(t.Rig().Link().Reopen());
    EXPECT_TRUE(t.Received().empty());
    EXPECT_EQ(t.Rig().State().link.failureCount, 3);

    RigStatePreset::Of(t.Rig()).link.connected = true;
    EXPECT_TRUE(t.Rig().Link().Reopen());
    EXPECT_EQ(t.Received(), std::vector<std::string>{"\\r"});
    EXPECT_EQ(t.Rig().State().link.failureCount, 0);
    EXPECT_TRUE(t.Rig().State().link.connected);

    t.Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Silent, "\r"); });
    EXPECT_FALSE(t.Rig().Link().Reopen());
}

TEST(PowerOff, SwitchesTheReceiverOffAndClosesThePort)
{
    LinkTestRig t;
    t.Open();
    EXPECT_TRUE(t.Rig().Link().PowerOff()); // not connected: nothing happens
    EXPECT_TRUE(t.Received().empty());

    RigStatePreset::Of(t.Rig()).link.connected = true;
    EXPECT_TRUE(t.Rig().Link().PowerOff());
    EXPECT_EQ(t.Received(), (std::vector<std::string>{"\\r", "QP\\r"}));
    EXPECT_FALSE(t.Rig().State().link.connected);
    EXPECT_FALSE(t.Rig().Link().Port().IsOpen(LinkTestRig::kPort));
    t.Sim([](SimReceiver& rx) { EXPECT_FALSE(rx.State().powered); });
}

TEST(PowerOff, ASilentReceiverHoldsItOnlyForTheBoundedWaits)
{
    LinkTestRig t;
    t.host.realPauseCapMs = 0;
    t.Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Silent); });
    t.Open();
    RigStatePreset::Of(t.Rig()).link.connected = true;
    EXPECT_TRUE(t.Rig().Link().PowerOff());
    EXPECT_FALSE(t.Rig().State().link.connected);
    EXPECT_FALSE(t.Rig().Link().Port().IsOpen(LinkTestRig::kPort));
    const std::int64_t waited = t.host.nowMs;
    EXPECT_GE(waited, RigLink::kPowerOffAckWaitMs + RigLink::kPowerOffByeWaitMs);
    EXPECT_LT(waited, RigLink::kPowerOffAckWaitMs + RigLink::kPowerOffByeWaitMs + 200);
}

} // namespace
