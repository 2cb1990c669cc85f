/*
 * Tests the IQ recording pane first by itself on a fake context, then inside the main window with
 * its view. Alone, a click on the start button opens a wave file in the temporary program folder,
 * and posted commands are merely recorded. In the main window the menu command and the pane's
 * cancel really show and hide it, and its folder travels through the desk's environment, from load
 * to pane and from pane to save.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <memory>
#include <optional>

#include "controllers/CommandIds.h"
#include "panes/IqHeader.h"
#include "panes/IqRecordingPane.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/common/ViewFixture.h"
#include "tests/gui/FileBytes.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"
#include "tests/gui/ShownServices.h"

namespace {

// Makes the timer handler callable from a test, so that no test has to wait for the timer.
class TestIqPane : public IqRecordingPane
{
public:
    using IqRecordingPane::IqRecordingPane;
    using IqRecordingPane::OnTimer;
};

class IqPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        boxes.emplace(QString::fromStdString(home.Path()));
        shown.emplace();
        context.services = &shown->services;
        // The names are reached through the class and not through a recorder object, so an earlier
        // test's values would still be there.
        IqRecorder::Names() = {};
        // The recording's file name comes from this text without its point, followed by a number:
        // 0145000000_000.wav.
        RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
        pane = std::make_unique<TestIqPane>(nullptr);
        pane->SetContext(&context, SLOT_IQ);
    }
    template <typename Control> Control* Find(int id) const
    {
        // The pane's controls carry their numeric id as object name. The result is null if the id
        // is missing or belongs to another type of control.
        return pane->findChild<Control*>(QString::number(id));
    }
    QByteArray File(const QString& name) const { return FileBytes(home.File(name.toStdString())); }

    // Members are destroyed in reverse order: the pane goes first, while its context, the receiver
    // and the folder still exist.
    TempProgramFolder home;
    std::optional<ScriptedBoxes> boxes;
    FakeRigHost rigHost;
    RigCore rig{&rigHost};
    std::array<DataTable*, 12> tables{};
    FakePaneContext context{rig, tables.data()};
    std::optional<ShownServices> shown;
    std::unique_ptr<TestIqPane> pane;
};

TEST_F(IqPaneTest, ControlsFollowTheRecorderAndTheReceiverHearsNothing)
{
    EXPECT_EQ(pane->windowTitle(), "IQ Recording");
    EXPECT_EQ(pane->size(), FloatingPane::TemplatePixels(221, 113));
    EXPECT_EQ(pane->minimumSize(), pane->maximumSize()); // not resizable
    EXPECT_EQ(pane->Folder(), home.Path() + "/");
    auto* start = Find<QPushButton>(IqRecordingPane::kStartId);
    auto* autoBox = Find<QCheckBox>(IqRecordingPane::kAutoId);
    auto* status = Find<QPlainTextEdit>(IqRecordingPane::kStatusId);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(autoBox, nullptr);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(Find<QPushButton>(IqRecordingPane::kChangeFolderId), nullptr);
    ASSERT_NE(Find<QProgressBar>(IqRecordingPane::kDiskBarId), nullptr);
    EXPECT_TRUE(status->isReadOnly());
    EXPECT_EQ(start->text(), "Start");

    autoBox->click();
    EXPECT_TRUE(pane->AutoRecording());
    // Starting by hand also ends automatic recording, which the two checks on the auto box and
    // AutoRecording() confirm.
    start->click();
    EXPECT_EQ(start->text(), "Stop");
    EXPECT_FALSE(autoBox->isChecked());
    EXPECT_FALSE(pane->AutoRecording());
    // Without any samples the file holds the header alone.
    EXPECT_EQ(File("0145000000_000.wav").size(), static_cast<int>(IqHeader::kSize));

    // The view's squelch message is ignored while no capture runs.
    PostedMessage::Post(pane.get(), UM_IQ_AUTO_REC, 0);
    // Post() only queues the message, so the loop has to run before the button's text proves
    // anything.
    QCoreApplication::processEvents();
    EXPECT_EQ(start->text(), "Stop");

    pane->OnTimer(IqRecorder::kStatusTimerId);
    const QString lines = status->toPlainText();
    EXPECT_TRUE(lines.startsWith(QStringLiteral("FOLDER: ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\nFILE: 0145000000_000.wav\nSIZE:     0MB\n")));
    EXPECT_FALSE(lines.contains(QLatin1Char('\r')));

    start->click();
    EXPECT_EQ(start->text(), "Start");
    EXPECT_TRUE(boxes->Log().isEmpty());
    EXPECT_EQ(rigHost.messages.size(), 0u);

    // Cancel does not hide the pane itself but posts the command of its window menu entry, here
    // only recorded.
    pane->OnCancel();
    EXPECT_EQ(context.posts,
              (std::vector<FakePaneContext::Post>{{-1, WM_COMMAND, ID_WINDOW_IQ_PANE}}));
}

using IqPaneViewTest = ViewFixture<IdleView>;

TEST_F(IqPaneViewTest, WindowMenuEntryAndTheSavedFolder)
{
    StartUp();
    ASSERT_TRUE(view->Initialised());
    IqRecordingPane* pane = view->Panes().Pane<IqRecordingPane>();

    QAction* entry = frame->Action(ID_WINDOW_IQ_PANE);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "IQ Recording");
    // The entry's enabled and checked states are brought up to date by this call, so it comes
    // before each check of them.
    frame->UpdateCommandUi();
    EXPECT_TRUE(entry->isEnabled());
    RigStatePreset::Of(view->Desk().Rig()).link.connected = true;
    entry->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->isVisible());
    frame->UpdateCommandUi();
    EXPECT_TRUE(entry->isChecked());
    // The view carries out the posted command here, so the pane is hidden once the loop has run.
    pane->OnCancel();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane->isVisible());
    RigStatePreset::Of(view->Desk().Rig()).link.connected = false;

    // No environment file: an empty folder line keeps the program folder; a saved one is taken
    // with its "/", and written back.
    const std::string programFolder = home.Path() + "/";
    view->Desk().Env().iqFolder.clear();
    view->Desk().LoadEnvironment();
    EXPECT_EQ(pane->Folder(), programFolder);
    view->Desk().Env().iqFolder = home.Path();
    view->Desk().LoadEnvironment();
    EXPECT_EQ(pane->Folder(), programFolder);
    // The folder is taken as text with "/" added: "/elsewhere" becomes "/elsewhere/".
    view->Desk().Env().iqFolder = "/elsewhere";
    view->Desk().LoadEnvironment();
    EXPECT_EQ(pane->Folder(), "/elsewhere/");
    // Cleared so that the value found after saving can only have come from the pane.
    view->Desk().Env().iqFolder.clear();
    view->Desk().SaveEnvironment();
    EXPECT_EQ(view->Desk().Env().iqFolder, "/elsewhere/");
    QFile saved(Home() + QStringLiteral("/rcvenv.qxe"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The line breaks on both sides make sure that the folder fills a line of its own.
    EXPECT_TRUE(saved.readAll().contains("\n/elsewhere/\n"));
}

} // namespace
