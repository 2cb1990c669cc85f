#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include <filesystem>
#include <string>

#include "controllers/CommandIds.h"
#include "data/ListColumns.h"
#include "panes/MainPanel.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "tests/common/ConnectedViewFixture.h"

namespace {

const QString kLost = QStringLiteral("The receiver on COM1 does not answer. Disconnected.");

// The view in its window, connected to the stand-in receiver on a pseudo-terminal as COM1.
class LostReceiverViewTest : public ConnectedViewFixture
{
protected:
    void SetUp() override
    {
        ConnectedViewFixture::SetUp();
        ASSERT_TRUE(Connect());
    }

    const QLabel* Status() const { return frame->LinkStatusLabel(); }
    int Told() const { return BoxLog().count(kLost); }
};

// Dual band switched on just as the receiver's line hangs up: the operation ends at once, the
// view drops the connection through its lost-receiver path, and the user reads why, in one box
// and in the status bar, which keeps saying it until the next connect.
TEST_F(LostReceiverViewTest, AnOperationThatLosesTheReceiverEndsTheConnectionAndSaysWhy)
{
    sim->DropLine();
    view->OnCommand(ID_DUAL_BAND);

    ASSERT_TRUE(Until([&] { return view->Desk().State().runMode == RUN_OFF; }))
        << BoxLog().toStdString();
    EXPECT_FALSE(view->Desk().Rig().State().link.connected);
    EXPECT_FALSE(view->Desk().Rig().Link().Port().IsOpen(1));
    EXPECT_EQ(Told(), 1) << BoxLog().toStdString();
    EXPECT_FALSE(view->Panes().Pane<MainPanel>()->isVisible());
    EXPECT_TRUE(std::filesystem::exists(home.Path() + "/untitle.qxc"));
    EXPECT_TRUE(Status()->isVisible());
    EXPECT_EQ(Status()->text(), kLost);
    EXPECT_EQ(frame->windowTitle(), "untitle.qxc - Rxdesk");

    // Still there while nothing connects; a new connect clears it.
    QCoreApplication::processEvents();
    EXPECT_EQ(Status()->text(), kLost);
    StartSim();
    view->OnCommand(ID_POWER_ON);
    EXPECT_TRUE(view->Desk().Rig().State().link.connected);
    EXPECT_FALSE(Status()->isVisible());
    EXPECT_EQ(Told(), 1);
}

// Idle, the program notices the loss by its own polls, reopens the port in vain and drops the
// connection as before, without a box; the status bar says the same.
TEST_F(LostReceiverViewTest, AReceiverLostWhileIdleIsNamedInTheStatusBarOnly)
{
    sim->DropLine();
    ASSERT_TRUE(Until([&] { return view->Desk().State().runMode == RUN_OFF; }))
        << BoxLog().toStdString();
    EXPECT_EQ(Told(), 0) << BoxLog().toStdString();
    EXPECT_EQ(Status()->text(), kLost);
    EXPECT_TRUE(Status()->isVisible());
}

// After the loss the lists were saved; what the user changes afterwards is asked about at File >
// Exit as at the window's close box, and Cancel keeps the program running.
TEST_F(LostReceiverViewTest, ExitAfterTheLossAsksAboutWhatChangedSince)
{
    sim->DropLine();
    ASSERT_TRUE(Until([&] { return view->Desk().State().runMode == RUN_OFF; }))
        << BoxLog().toStdString();
    view->Desk().Lists().Table(LIST_BANK_TITLE).SetCell(2, BANKTITLE_TITLE, "Air");
    const auto asked = [&] { return BoxLog().count(QStringLiteral("Save changes to")); };
    const int before = asked();

    boxes->Rules("Save changes -> CANCEL\n");
    frame->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_EQ(asked(), before + 1);
    EXPECT_TRUE(frame->isVisible());

    boxes->Rules("Save changes -> NO\n");
    frame->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_EQ(asked(), before + 2);
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
