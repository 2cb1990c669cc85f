#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include <filesystem>
#include <string>

#include "controllers/CommandIds.h"
#include "controllers/ViewMessages.h"
#include "data/ListColumns.h"
#include "panes/AfBalanceDialog.h"
#include "panes/MainPanel.h"
#include "receiver/RigError.h"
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

// A loss under the AF,Balance dialog was shown only once the dialog had closed. Now the status
// bar, the title and the box for the slider that met it come while the dialog stays open; its
// slider then sends nothing, and the connection ends once it has closed.
TEST_F(LostReceiverViewTest, ALossUnderAnOpenDialogIsShownWhileItStaysOpen)
{
    bool shown = false;
    QTimer::singleShot(0, view, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<AfBalanceDialog*>(modal);
        if (dialog == nullptr) {
            ADD_FAILURE() << "the AF,Balance dialog is not open";
            if (modal != nullptr) {
                modal->close();
            }
            return;
        }
        QSlider* af = dialog->Slider(AfBalanceDialog::IDC_AF);
        sim->DropLine();
        af->triggerAction(QSlider::SliderSingleStepAdd);
        shown = Until([&] { return Status()->text() == kLost && Told() == 1; });
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(frame->windowTitle(), "untitle.qxc - Rxdesk");
        EXPECT_FALSE(view->Panes().Pane<MainPanel>()->isVisible());
        const std::size_t sent = Sent().size();
        af->triggerAction(QSlider::SliderSingleStepSub);
        EXPECT_EQ(Sent().size(), sent);
        dialog->accept();
    });
    // As a click on the main panel's AF digits opens it.
    AfBalanceDialog dialog(&view->Desk().Rig(), view->Desk().Lists().listTables.data());
    dialog.exec();

    EXPECT_TRUE(shown) << BoxLog().toStdString();
    ASSERT_TRUE(Until([&] { return !view->Desk().RunModes().LostConnectionPending(); }));
    EXPECT_EQ(view->Desk().State().runMode, RUN_OFF);
    EXPECT_TRUE(std::filesystem::exists(home.Path() + "/untitle.qxc"));
    EXPECT_EQ(Told(), 1) << BoxLog().toStdString();
}

// A click made while a poll was meeting the loss waited behind the poll and was handled after
// the drop: it sent nothing and got no box, though the user had clicked.
TEST_F(LostReceiverViewTest, AClickQueuedBehindThePollThatMetTheLossGetsTheBox)
{
    sim->DropLine();
    try {
        view->Desk().Polling().PollTick();
    } catch (const RigError&) {
    }
    // SCAN pressed again, as the mode pane posts it.
    view->Panes().PostToView(UM_SET_RUN_MODE, RUN_SCAN);

    ASSERT_TRUE(Until([&] { return view->Desk().State().runMode == RUN_OFF && Told() > 0; }))
        << BoxLog().toStdString();
    EXPECT_EQ(Told(), 1);
    EXPECT_EQ(Status()->text(), kLost);
}

} // namespace
