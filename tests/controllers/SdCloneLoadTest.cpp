/*
 * Drives the SD clone load against the simulated receiver and compares three records: the commands
 * the receiver got, the order of the host's events, and the messages shown. A load lists the card,
 * offers the clone files, sends the load command, and closes the program only after the load has
 * succeeded. The refusals and the failed load check that restoreSkip stays false and no close is
 * requested.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controllers/SdCloneLoad.h"
#include "controllers/ViewState.h"
#include "receiver/RigStatePreset.h"
#include "sim/SimReceiver.h"
#include "tests/common/ListTransferFixture.h"

namespace {

// The clone load on the stand-in receiver, connected, with a card in and idle.
class SdCloneLoadTest : public TransferFixture
{
protected:
    SdCloneLoadTest() : load_(Rig(), state_, host, host)
    {
        RigStatePreset::Of(Rig()).sd.statusText = "SD";
    }

    void SetCard(const std::string& control)
    {
        // A failing ASSERT_TRUE returns from the lambda only, so the test itself carries on after
        // a control line the simulator rejects.
        Link().Sim([&](SimReceiver& rx) { ASSERT_TRUE(rx.Control(control)); });
    }

    ViewState state_;
    SdCloneLoad load_;
};

TEST_F(SdCloneLoadTest, OffersOnlyCloneFilesAndLoadsTheChosenOneBeforeClosing)
{
    SetCard("sd files 00000001.WAV 00000002.MEM NOTE.TXT 12345678.MXX");
    host.chosenClone = "00000002.MEM";
    load_.OnFileSendSdCloneAfterExit();
    EXPECT_EQ(host.offeredClones, (std::vector<std::string>{"00000002.MEM", "12345678.MXX"}));
    // The link records commands as printable text: a carriage return shows as a backslash and r,
    // and \x22 is the double quote around the file name.
    EXPECT_EQ(
        Link().Received({"SD"}),
        (std::vector<std::string>{"SD INF\\r", "SD DIR\\r", "SD MMR \\x2200000002.MEM\\x22\\r"}));
    EXPECT_TRUE(state_.restoreSkip);
    // The first wait covers reading the directory and ends before the chooser opens; the second
    // covers the load.
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"wait", "end wait", "choose clone", "pump 100", "wait",
                                        "progress Please Wait... ", "end wait", "hide", "close"}));
}

TEST_F(SdCloneLoadTest, RefusesOrStopsWithoutLoading)
{
    const struct
    {
        const char* name;
        bool connected;
        std::string status;
        std::optional<std::string> choice;
        std::vector<std::string> messages;
        std::vector<std::string> sent;
    } cases[] = {
        {"disconnected", false, "SD", "00000003.MEM", {"Connect reciver."}, {}},
        {"the card records", true, "REC", "00000003.MEM", {"No SD Card"}, {}},
        {"no card status yet", true, "", "00000003.MEM", {"No SD Card"}, {}},
        {"cancelled", true, "SD", std::nullopt, {}, {"SD INF\\r", "SD DIR\\r"}},
    };
    // The host's events are not cleared between cases, so a close in an earlier case would also
    // fail the later ones.
    for (const auto& c : cases) {
        Link().Forget();
        host.messages.clear();
        RigStatePreset::Of(Rig()).link.connected = c.connected;
        RigStatePreset::Of(Rig()).sd.statusText = c.status;
        host.chosenClone = c.choice;
        load_.OnFileSendSdCloneAfterExit();
        EXPECT_EQ(host.messages, c.messages) << c.name;
        EXPECT_EQ(Link().Received({"SD"}), c.sent) << c.name;
        EXPECT_FALSE(state_.restoreSkip) << c.name;
        EXPECT_FALSE(host.Saw("close")) << c.name;
    }
}

TEST_F(SdCloneLoadTest, ALoadThatNeverCompletesReportsAndKeepsTheProgramRunning)
{
    SetCard("sd unloadable 00000003.MEM");
    host.chosenClone = "00000003.MEM";
    load_.OnFileSendSdCloneAfterExit();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"SD Card Error"}));
    EXPECT_FALSE(state_.restoreSkip);
    EXPECT_FALSE(host.Saw("close"));
    EXPECT_TRUE(host.Saw("hide"));
    EXPECT_TRUE(host.Saw("end wait"));
}

} // namespace
