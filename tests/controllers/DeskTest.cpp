#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controllers/Desk.h"
#include "controllers/ViewMessages.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/FakeDeskWindows.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/RemoteTuningClient.h"
#include "tests/common/SimLink.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace {

// The desk with its receiver object on the stand-in over a line in memory, connected in VFO.
class DeskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(link_.OpenOn(desk_.Rig(), 60));
        RigStatePreset::Of(desk_.Rig()).link.connected = true;
        RigStatePreset::Of(desk_.Rig()).status.operatingState = STATE_VFO;
        link_.ClearLog();
    }

    SimLink link_{3};
    FakeRigHost host_;
    FakeDeskServices services_;
    FakeDeskWindows windows_;
    Desk desk_{host_, services_, windows_};
    TempFolder runtime_{"rxdesk-run"};
};

} // namespace

TEST_F(DeskTest, RemoteTuningRequestsTuneOrStepInTheOrderTheyCame)
{
    desk_.PollRemoteTuning();
    EXPECT_TRUE(windows_.posts.empty()) << "a closed remote tuning link asks for nothing";

    ASSERT_TRUE(desk_.RemoteTuning().Open(std::filesystem::path(runtime_.Path()) / "rxdesk"));
    RemoteTuningClient client(desk_.RemoteTuning().SocketPath());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send("02\n010433.920000\n00\n"));
    ASSERT_TRUE(WaitFor([&] { return desk_.RemoteTuning().Pending() == 20; }));
    desk_.PollRemoteTuning();

    // A step is left to the view, which steps and redraws; a frequency is tuned here and the
    // view only redraws.
    EXPECT_EQ(windows_.posts, (std::vector<unsigned>{UM_STEP_DOWN, UM_REDRAW_NOW, UM_STEP_DOWN}));
    const std::vector<std::string> sent = link_.Received();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "RF0433.920000\\r");
    EXPECT_EQ(desk_.Rig().State().mainBand.frequencyText, "0433.920000");
    // Each step is answered as it is read.
    EXPECT_EQ(client.Receive(6), std::string(6, '\x03'));

    windows_.posts.clear();
    desk_.PollRemoteTuning();
    EXPECT_TRUE(windows_.posts.empty()) << "what was read is not acted on twice";
}
