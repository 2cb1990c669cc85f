#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controllers/ViewMessages.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "tests/common/ConnectedViewFixture.h"
#include "tests/gui/FileBytes.h"

namespace {

// The view's own polls against the stand-in on a line in memory: a reply that does not come is
// missed on the stand-in's clock, never because the machine was too busy to answer in time.
class PollingViewTest : public ConnectedViewFixture
{
protected:
    void SetUp() override
    {
        ConnectedViewFixture::SetUp();
        StartInMemory();
    }

    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    bool Polled(int frames)
    {
        return Until([&] { return SimCount("FD\\r") >= frames; });
    }
};

TEST_F(PollingViewTest, LostReceiverIsReopenedAfterAShortSilenceAndDroppedAfterALongOne)
{
    const std::string channels = home.File("untitle.qxc");
    const std::string database = home.File("database.qxd");
    Write(channels, "<MEMORY>\n.\n<LOG>\n0145.125000,FM,,,-100,Tue Mar 12 10:30:00 2024,    3,,\n"
                    ".\n<SCHEDULE>\n.\n<REC>\n.\n<BANKTITLE>\n.\n<MGROUP>\n.\n<SEARCHPASS>\n.\n"
                    "<SEARCHBANK>\n.\n<SEARCHGROUP>\n.\n<ANTPRG>\n.\n");
    Write(database, "0433.920000,FM,Gate,\n");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(Polled(20));
    // The connect loaded the files; their second appearance is the save of a lost receiver.
    std::filesystem::remove(channels);
    std::filesystem::remove(database);

    // A short silence: two frames are lost, the port is reopened and polling goes on.
    memory->Receiver().Control("next 4 silent FD");
    const int pingsBefore = SimCount("\\r");
    ASSERT_TRUE(Until([&] { return SimCount("\\r") > pingsBefore; }));
    EXPECT_TRUE(Polled(SimCount("FD\\r") + 20));
    EXPECT_TRUE(view->Desk().Rig().State().link.connected);
    EXPECT_FALSE(std::filesystem::exists(channels));

    // For good: the reopens fail, the lists are saved and the connection is dropped without a
    // word to the receiver.
    memory->Receiver().Control("silent");
    ASSERT_TRUE(Until([&] { return std::filesystem::exists(channels); }));
    EXPECT_TRUE(FileBytes(channels).contains("0145.125000,FM,"));
    // The database too: no edit of it is lost.
    ASSERT_TRUE(Until([&] { return FileBytes(database) == "0433.920000,FM,Gate,\n"; }));
    EXPECT_FALSE(view->Desk().Rig().State().link.connected);
    EXPECT_FALSE(view->Timers().IsActive(IDT_POLL)) << "no more polling";
    EXPECT_EQ(SimCount("QP\\r"), 0);
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
