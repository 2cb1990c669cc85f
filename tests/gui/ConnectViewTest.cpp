#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controllers/CommandIds.h"
#include "data/ListColumns.h"
#include "data/ScheduleWords.h"
#include "data/ViewLists.h"
#include "panes/HfPanel.h"
#include "panes/MainPanel.h"
#include "panes/SMeterPane.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ReportListCtrl.h"
#include "platform/ui/WildcardFileDialog.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "shell/SelectDeviceDialog.h"
#include "sim/SimPtyServer.h"
#include "tests/common/ConnectedViewFixture.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/ListSelection.h"
#include "tests/gui/FileBytes.h"

namespace {

// The view and its main window against the stand-in receiver on a pseudo-terminal linked as
// COM1 of a fresh program folder, or on a line in memory where a test must not depend on its
// reads being answered in time.
class ConnectViewTest : public ConnectedViewFixture
{
protected:
    // The save question's answer from here on.
    void Answer(const char* button)
    {
        boxes->Rules(QByteArray("Save changes -> ") + button + "\n");
    }

    // Opens the in-place editor on the Memo cell of a Memory row, as a second click does.
    QLineEdit* EditMemo(int row)
    {
        ReportListCtrl* list = view->Area().List();
        view->Area().SelectList(LIST_MEMORY);
        ListSelection::Only(*list, row);
        const std::vector<int>& shown = view->Desk().Lists().display[LIST_MEMORY].displayColumns;
        const int memo =
            static_cast<int>(std::find(shown.begin(), shown.end(), MEMORY_MEMO) - shown.begin());
        const QPoint at = list->viewport()->mapToGlobal(list->GetSubItemRect(row, memo).center());
        view->Desk().State().clickScreenPos = {at.x(), at.y()};
        EXPECT_TRUE(list->EditLabel(row));
        return list->GetEditControl();
    }

    void AddChannels(int count)
    {
        DataTable& memory = view->Desk().Lists().Table(LIST_MEMORY);
        for (int i = 0; i < count; ++i) {
            memory.RawAppendRow({"014" + std::to_string(i) + ".000000", "01",
                                 "00" + std::to_string(i), "FM", "OFF", "RF Amp:OFF Att:0dB",
                                 "Ant 1", "OFF", "OFF", "OFF", "Old", "", "", "OFF", "OFF", "OFF",
                                 "2000"},
                                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        }
    }

    // Answers the Save As dialog whenever it opens: the path, or Cancel when it is empty.
    void ChooseInSaveAs(const QString& path)
    {
        chooser_.disconnect();
        QObject::connect(&chooser_, &QTimer::timeout, [path] {
            auto* dialog = qobject_cast<WildcardFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(path);
                dialog->accept();
            }
        });
        chooser_.start(20);
    }

    // An imported Memory row and Database entry, as the CSV imports leave them.
    void Import()
    {
        ViewLists& lists = view->Desk().Lists();
        lists.Table(LIST_MEMORY)
            .AppendRow({"0433.920000", "05", "007", "FM", "Gate"},
                       {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE, MEMORY_MEMO});
        lists.Table(LIST_DATABASE).AppendRow({"0433.920000", "FM", "Garage"}, {0, 1, 2});
    }
    bool HasImport()
    {
        const ViewLists& lists = view->Desk().Lists();
        return !lists.Table(LIST_MEMORY).FindRows(MEMORY_MEMO, "Gate").empty() &&
               !lists.Table(LIST_DATABASE).FindRows(DATABASE_MEMO, "Garage").empty();
    }

private:
    QTimer chooser_;
};

TEST_F(ConnectViewTest, StartUpConnectsAndNamesTheReceiverInTheTitle)
{
    ASSERT_TRUE(Connect());

    EXPECT_EQ(view->Desk().State().runMode, RUN_VFO);
    EXPECT_EQ(frame->windowTitle(), "QX7150 Rxdesk COM:1 [untitle.qxc]");
    EXPECT_TRUE(frame->Action(ID_POWER_ON)->isChecked());
    EXPECT_TRUE(view->Area().List()->isEnabled());
    EXPECT_TRUE(view->Panes().Pane<MainPanel>()->isVisible());
    EXPECT_TRUE(view->Panes().Pane<SMeterPane>()->isVisible()); // flagged on a first start
    EXPECT_FALSE(view->Panes().Pane<HfPanel>()->isVisible());
    EXPECT_EQ(view->Desk().RemoteTuning().State(), RemoteTuningLink::kListening);
    for (const int id : {IDT_POLL, IDT_WATERFALL, IDT_SCHEDULE}) {
        EXPECT_TRUE(view->Timers().IsActive(id)) << id;
    }
}

// A first start used to put the main window below the main panel whether or not it fitted
// there (its status bar under the screen's edge), and to leave every hidden pane at (0, 0),
// over the main panel, where the Window menu then opened it.
TEST_F(ConnectViewTest, AFirstStartPutsTheWindowsOnTheScreenAndTheHiddenPanesApart)
{
    Open();
    frame->resize(700, 600); // narrower than the screen, too tall to fit below the main panel
    ASSERT_TRUE(Connect());
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<QPoint> hidden{view->Panes().PaneWindow(SLOT_MAIN_PANEL)->pos()};
    for (int slot = SLOT_MAIN_WINDOW; slot <= SLOT_IQ; ++slot) {
        const QWidget* window = view->Panes().PaneWindow(slot);
        ASSERT_NE(window, nullptr) << slot;
        EXPECT_TRUE(work.contains(QRect(window->pos(), window->frameGeometry().size()))) << slot;
        if (!window->isVisible()) {
            EXPECT_EQ(std::count(hidden.begin(), hidden.end(), window->pos()), 0) << slot;
            hidden.push_back(window->pos());
        }
    }
    EXPECT_GT(hidden.size(), 5U);
}

TEST_F(ConnectViewTest, PowerOffAsksAboutModifiedListsAndCancelKeepsTheConnection)
{
    ASSERT_TRUE(Connect());
    view->Desk().Lists().Table(LIST_MEMORY).SetModified(true);

    Answer("CANCEL");
    view->OnCommand(ID_POWER_OFF);
    EXPECT_TRUE(view->Desk().Rig().State().link.connected);
    EXPECT_EQ(view->Desk().State().runMode, RUN_VFO);
    EXPECT_EQ(SimCount("QP\\r"), 0);

    Answer("NO");
    view->OnCommand(ID_POWER_OFF);
    EXPECT_FALSE(view->Desk().Rig().State().link.connected);
    EXPECT_EQ(view->Desk().State().runMode, RUN_OFF);
    EXPECT_EQ(SimCount("QP\\r"), 1);
    // The lists went back to their defaults: nothing is left that an exit could ask to save.
    EXPECT_FALSE(view->Desk().Lists().AnyModified());
    EXPECT_EQ(view->Desk().RemoteTuning().State(), RemoteTuningLink::kClosed);
    EXPECT_FALSE(view->Panes().Pane<MainPanel>()->isVisible());
    EXPECT_FALSE(view->Area().List()->isEnabled());
    EXPECT_FALSE(view->Timers().IsActive(IDT_SCHEDULE));
    EXPECT_EQ(frame->windowTitle(), "untitle.qxc - Rxdesk");
    EXPECT_TRUE(frame->Action(ID_POWER_OFF)->isChecked());
    EXPECT_TRUE(std::filesystem::exists(home.Path() + "/rcvenv.qxe"));

    // Power On connects again, waking the receiver.
    view->OnCommand(ID_POWER_ON);
    EXPECT_TRUE(view->Desk().Rig().State().link.connected);
    EXPECT_EQ(view->Desk().State().runMode, RUN_VFO);
    EXPECT_EQ(SimCount("ZP00\\r"), 1);
    EXPECT_EQ(view->Desk().RemoteTuning().State(), RemoteTuningLink::kListening);
}

// File > Exit used to skip the save question: the shutdown only restored the receiver and
// switched it off, so every list edit made since the last save was dropped without a word.
TEST_F(ConnectViewTest, ExitAsksToSaveWhatWasChangedSinceTheLastSave)
{
    StartInMemory();
    ASSERT_TRUE(Connect());
    const std::string path = home.File("mine.qxc");
    ASSERT_TRUE(view->Desk().Doc().SaveAs(path));
    const QByteArray saved = FileBytes(path);
    const auto exitAnswering = [&](const char* button) {
        Answer(button);
        const int asked = BoxLog().count("Save changes to " + QString::fromStdString(path));
        frame->Action(ID_FILE_CLOSE)->trigger();
        return BoxLog().count("Save changes to " + QString::fromStdString(path)) - asked;
    };

    // Edits as the group and title dialogs make them.
    view->Desk().Lists().Table(LIST_MEMORY_GROUP).SetCell(3, MGROUP_DELAY_TIME, "5.0");
    view->Desk().Lists().Table(LIST_BANK_TITLE).SetCell(2, BANKTITLE_TITLE, "Air");
    EXPECT_EQ(exitAnswering("CANCEL"), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(view->Desk().Rig().State().link.connected);
    EXPECT_EQ(FileBytes(path), saved);

    // After a schedule ran: the runner deleted its finished One Time entry.
    ASSERT_TRUE(view->Desk().Doc().Save());
    view->Desk()
        .Lists()
        .Table(LIST_SCHEDULE)
        .RawAppendRow({"05", "LOCAL", "", "", "01", "01", "00", "00", "VFO", "0145.000000", "NONE",
                       "One Time", "0", "ran", "RUNNING"},
                      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    view->Desk().Schedule().RunTimerTick(IDT_SCHEDULE_RUN_BASE + 5);
    ASSERT_EQ(view->Desk().Lists().Table(LIST_SCHEDULE).RowCount(), 0);
    EXPECT_EQ(exitAnswering("CANCEL"), 1);
    EXPECT_TRUE(view->Desk().Rig().State().link.connected);

    // No: the program ends and the file keeps what was saved.
    const QByteArray savedAgain = FileBytes(path);
    EXPECT_EQ(exitAnswering("NO"), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(FileBytes(path), savedAgain);
    EXPECT_EQ(SimCount("QP\\r"), 1) << "the shutdown went on";
}

// The end of a connection writes the database file back. A UTF-16 file came back as garbage
// rows, and a UTF-8 one with a byte order mark lost its first frequency.
TEST_F(ConnectViewTest, TheDatabaseFileComesBackOnlyAsItWasRead)
{
    const std::string path = home.File("database.qxd");
    const auto put = [&](const QByteArray& bytes) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    Answer("NO");

    QByteArray utf16("\xFF\xFE");
    for (const char c : std::string("0145.000000,FM,Alpha,\r\n")) {
        utf16.append(c).append('\0');
    }
    put(utf16);
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(BoxLog().contains("Read Error: " + QString::fromStdString(path)));
    EXPECT_EQ(view->Desk().Lists().Table(LIST_DATABASE).RowCount(), 0);
    view->OnCommand(ID_POWER_OFF);
    ASSERT_EQ(view->Desk().State().runMode, RUN_OFF);
    EXPECT_EQ(FileBytes(path), utf16);

    put("\xEF\xBB\xBF"
        "0145.000000,FM,Alpha,\r\n0146.000000,AM,Beta,\r\n");
    view->OnCommand(ID_POWER_ON);
    ASSERT_TRUE(view->Desk().Rig().State().link.connected);
    view->OnCommand(ID_POWER_OFF);
    ASSERT_EQ(view->Desk().State().runMode, RUN_OFF);
    EXPECT_EQ(FileBytes(path), "0145.000000,FM,Alpha,\n0146.000000,AM,Beta,\n");
}

// A database file with CR line ends lost every row but the first at Power Off, with nothing done
// by the user.
TEST_F(ConnectViewTest, ADatabaseFileWithCrLineEndsKeepsEveryRowAtPowerOff)
{
    const std::string path = home.File("database.qxd");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0145.000000,FM,Alpha,\r0146.000000,AM,Bravo,\r0147.000000,AM,Charlie,\r");
    file.close();
    Answer("NO");
    ASSERT_TRUE(Connect());
    EXPECT_EQ(view->Desk().Lists().Table(LIST_DATABASE).RowCount(), 3);
    view->OnCommand(ID_POWER_OFF);
    ASSERT_EQ(view->Desk().State().runMode, RUN_OFF);
    EXPECT_EQ(FileBytes(path), "0145.000000,FM,Alpha,\n0146.000000,AM,Bravo,\n"
                               "0147.000000,AM,Charlie,\n");
}

// A channel data file in UTF-16 loaded as empty lists, which the end of the connection then
// wrote over it.
TEST_F(ConnectViewTest, AChannelFileWithoutASectionIsRefusedAndNeverWrittenOver)
{
    const std::string path = home.File("untitle.qxc");
    QByteArray utf16;
    for (const char c : std::string("<MEMORY>\r\n0145.000000,05,007,FM,\r\n.\r\n<LOG>\r\n.\r\n")) {
        utf16.append(c).append('\0');
    }
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(utf16);
    file.close();
    Answer("NO");
    ASSERT_TRUE(Connect());
    EXPECT_EQ(BoxLog().count("Read Error: " + QString::fromStdString(path) +
                             " (it holds no section of a channel data file"),
              1)
        << BoxLog().toStdString();
    EXPECT_FALSE(view->Desk().Doc().holdsFile);
    Import();

    // The receiver is lost: nobody is there to choose another name.
    sim->DropLine();
    view->OnCommand(ID_DUAL_BAND);
    ASSERT_TRUE(Until([&] { return view->Desk().State().runMode == RUN_OFF; }))
        << BoxLog().toStdString();
    EXPECT_EQ(FileBytes(path), utf16);
    EXPECT_TRUE(BoxLog().contains("Save Error: " + QString::fromStdString(path) +
                                  " (the lists were not read from this file"))
        << BoxLog().toStdString();
}

// Power On after imports made while no receiver was there replaced both without a question:
// the Database list when the connect read the database file, the others when it loaded the
// channel data file.
TEST_F(ConnectViewTest, PowerOnAfterAnImportWhileDisconnectedAsksFirst)
{
    StartUp(3); // no stand-in yet: the start finds no receiver
    ASSERT_FALSE(view->Desk().Rig().State().link.connected);
    Import();
    StartSim();

    Answer("CANCEL");
    view->OnCommand(ID_POWER_ON);
    EXPECT_EQ(BoxLog().count("Save changes to "), 1);
    EXPECT_FALSE(view->Desk().Rig().State().link.connected) << "Cancel cancels the connect";
    EXPECT_EQ(SimCount("ZP00\\r"), 0);
    EXPECT_TRUE(HasImport());

    // Yes: the lists go to a file (this document has none yet, so the user names one) and the
    // connect brings them back from it.
    const std::string path = home.File("imported.qxc");
    Answer("YES");
    ChooseInSaveAs(QString::fromStdString(path));
    view->OnCommand(ID_POWER_ON);
    EXPECT_EQ(BoxLog().count("Save changes to "), 2);
    ASSERT_TRUE(view->Desk().Rig().State().link.connected);
    EXPECT_EQ(view->Desk().Doc().channelFilePath, path);
    EXPECT_TRUE(FileBytes(path).contains("0433.920000,05,007,FM,"));
    EXPECT_TRUE(HasImport());
    EXPECT_FALSE(view->Desk().Lists().AnyModified());
}

// "Save changes?" answered Yes saved nothing while disconnected: the program ended and the
// changes made since the last connection were gone.
TEST_F(ConnectViewTest, ExitWhileDisconnectedSavesTheListsWhenAnsweredYes)
{
    ASSERT_TRUE(Connect());
    const std::string path = home.File("mine.qxc");
    ASSERT_TRUE(view->Desk().Doc().SaveAs(path));
    view->OnCommand(ID_POWER_OFF);
    ASSERT_FALSE(view->Desk().Rig().State().link.connected);
    ASSERT_TRUE(view->Desk().Doc().Open(path)); // File > Open while disconnected
    Import();

    Answer("YES");
    frame->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(FileBytes(path).contains("0433.920000,05,007,FM,"));
    EXPECT_TRUE(FileBytes(home.File("database.qxd")).contains("0433.920000,FM,Garage,"));
}

// What a disconnect leaves in the lists is their defaults, not the file: written over the file
// they would replace all it held. Yes asks for a name instead.
TEST_F(ConnectViewTest, ListsEmptiedByADisconnectAreNotSavedOverTheFile)
{
    ASSERT_TRUE(Connect());
    const std::string path = home.File("mine.qxc");
    view->Desk().Lists().Table(LIST_LOG).AppendRow({"0145.000000", "FM"}, {0, 1});
    ASSERT_TRUE(view->Desk().Doc().SaveAs(path));
    const QByteArray saved = FileBytes(path);
    view->OnCommand(ID_POWER_OFF);
    Import();

    Answer("YES");
    ChooseInSaveAs(QString());
    frame->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_TRUE(frame->isVisible()) << "no file was chosen: the close stops";
    EXPECT_EQ(FileBytes(path), saved);

    const std::string other = home.File("other.qxc");
    ChooseInSaveAs(QString::fromStdString(other));
    frame->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(FileBytes(path), saved);
    EXPECT_TRUE(FileBytes(other).contains("0433.920000,05,007,FM,"));
}

// The Database import left the list marked unchanged, and the saves made while disconnected
// write the database file only when it is marked: on each of these paths the imported rows
// reached no file (after the connect and Power Off it was written empty).
TEST_F(ConnectViewTest, DatabaseRowsImportedWhileDisconnectedReachTheDatabaseFile)
{
    const std::string csv = home.File("guard.csv");
    {
        QFile file(QString::fromStdString(csv));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"Database File. Vintrel, LTD.\"\r\nFrequency,Mode,Memo\r\n"
                   "0121.500000,AM,Guard,\r\n0243.000000,AM,Military Guard,\r\n");
    }
    const std::string channels = home.File("mine.qxc");
    const std::string database = home.File("database.qxd");
    const auto exitAnsweringYes = [&] {
        Answer("YES");
        ChooseInSaveAs(QString::fromStdString(channels));
        frame->Action(ID_FILE_CLOSE)->trigger();
        EXPECT_FALSE(frame->isVisible());
    };
    const auto connectAndPowerOff = [&] {
        ASSERT_TRUE(Until([&] { return view->Desk().Rig().State().link.connected; }));
        EXPECT_EQ(view->Desk().Lists().Table(LIST_DATABASE).RowCount(), 2);
        view->OnCommand(ID_POWER_OFF);
        EXPECT_EQ(view->Desk().State().runMode, RUN_OFF);
    };
    struct Case
    {
        const char* name;
        std::function<void()> steps;
    };
    const Case cases[] = {
        {"Save As, then Exit",
         [&] {
             ChooseInSaveAs(QString::fromStdString(channels));
             view->OnCommand(ID_FILE_SAVE_AS);
             Answer("NO");
             frame->Action(ID_FILE_CLOSE)->trigger();
             EXPECT_FALSE(frame->isVisible());
         }},
        {"Exit, Yes, a name in Save As", exitAnsweringYes},
        {"Power On, Yes, Save As, the connect, Power Off",
         [&] {
             StartSim();
             Answer("YES");
             ChooseInSaveAs(QString::fromStdString(channels));
             view->OnCommand(ID_POWER_ON);
             connectAndPowerOff();
         }},
        {"a schedule entry's own connect, then Power Off",
         [&] {
             StartSim();
             const std::time_t now = std::time(nullptr);
             std::tm local{};
             localtime_r(&now, &local);
             view->Desk()
                 .Lists()
                 .Table(LIST_SCHEDULE)
                 .RawAppendRow({"00", "LOCAL", "", "", "", "", std::to_string(local.tm_hour),
                                std::to_string(local.tm_min), "VFO", "0145.000000", "NONE", "Day",
                                "5", "", ScheduleWords::kReady},
                               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
             view->Desk().Schedule().ScheduleTick();
             connectAndPowerOff();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.reset();
        sim.reset();
        for (const std::string& file : {channels, database, home.File("rcvenv.qxe")}) {
            std::filesystem::remove(file);
        }
        Answer("NO");
        StartUp(3); // no stand-in: the start finds no receiver
        ASSERT_FALSE(view->Desk().Rig().State().link.connected);
        ChooseInSaveAs(QString::fromStdString(csv));
        view->OnCommand(ID_FILE_IMPORT_DATABASE);
        ASSERT_EQ(view->Desk().Lists().Table(LIST_DATABASE).RowCount(), 2);

        c.steps();
        EXPECT_TRUE(FileBytes(database).contains("0121.500000,AM,Guard,\n"
                                                 "0243.000000,AM,Military Guard,\n"));
    }
}

// After a start without a receiver Save As proposed the file the environment names, for lists
// never read from it, and its replace question did not say the file held channels they lacked.
TEST_F(ConnectViewTest, SaveAsOfListsNotReadFromTheFileProposesANewNameAndCountsTheLoss)
{
    ASSERT_TRUE(Connect());
    const std::string path = home.File("rcvdata.qxc");
    AddChannels(3);
    ASSERT_TRUE(view->Desk().Doc().SaveAs(path));
    Answer("NO");
    view->OnCommand(ID_POWER_OFF); // the environment file names it from now on
    const QByteArray saved = FileBytes(path);

    frame.reset();
    sim.reset();
    StartUp(3);
    ASSERT_FALSE(view->Desk().Rig().State().link.connected);
    ASSERT_EQ(view->Desk().Doc().channelFilePath, path);
    const std::string csv = home.File("four.csv");
    {
        QFile file(QString::fromStdString(csv));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"Memory File. Vintrel, LTD.\"\r\nFrequency,Bank,Channel\r\n"
                   "0150.000000,02,001,FM,\r\n0151.000000,02,002,FM,\r\n"
                   "0152.000000,02,003,FM,\r\n0153.000000,02,004,FM,\r\n");
    }
    ChooseInSaveAs(QString::fromStdString(csv));
    view->OnCommand(ID_FILE_IMPORT_MEMORY);
    ASSERT_EQ(view->Desk().Lists().Table(LIST_MEMORY).RowCount(), 4);

    const std::unique_ptr<WildcardFileDialog> dialog = view->Files().ChannelFileDialog(true);
    EXPECT_EQ(dialog->FileNameText(), "untitle.qxc");
    EXPECT_EQ(dialog->directory().canonicalPath(), QDir(Home()).canonicalPath());
    const QString question = "rcvdata.qxc already exists.\n"
                             "It holds 3 channels that the lists do not have; they will be lost.\n"
                             "Do you want to replace it?";
    struct Case
    {
        const char* name;
        QByteArray rules;
        bool replaced;
    };
    const Case cases[] = {
        {"No", "already exists -> NO\n", false},
        {"closed unanswered: No is the default", "", false},
        {"Yes", "already exists -> YES\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->Rules(c.rules);
        const int asked = BoxLog().count(question);
        dialog->selectFile(QString::fromStdString(path));
        dialog->accept();
        EXPECT_EQ(BoxLog().count(question), asked + 1);
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.replaced);
    }
    EXPECT_EQ(FileBytes(path), saved);
}

TEST_F(ConnectViewTest, SelectDeviceProbesEveryPortAndLeavesTheReceiverOff)
{
    StartSim();
    home.LinkPort(2, "/dev/null");
    FakeRigHost rigHost;
    RigCore rig(&rigHost);
    SelectDeviceDialog dialog(rig, nullptr);

    dialog.OnScan();

    auto* ports = dialog.findChild<QComboBox*>(QString::number(SelectDeviceDialog::IDC_PORT));
    ASSERT_NE(ports, nullptr);
    ASSERT_EQ(ports->count(), 2);
    // Each port with the device behind it; the first is preselected.
    EXPECT_EQ(ports->itemText(0).toStdString(), "1  " + sim->SlavePath());
    EXPECT_EQ(ports->itemText(1), "2  /dev/null");
    EXPECT_EQ(ports->currentIndex(), 0);
    // A report line per port; the receiver's answers to "VR" and "QP" follow its success.
    const QString report = dialog.Report();
    EXPECT_TRUE(report.startsWith(QStringLiteral("com1:SuccessVRC7150 CPU")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("QX7150 Power Off"))) << report.toStdString();
    EXPECT_TRUE(report.trimmed().endsWith(
        QStringLiteral("\ncom2:Error  /dev/null: it is not a serial line.")))
        << report.toStdString();
    EXPECT_EQ(SimCount("QP\\r"), 1);
    EXPECT_FALSE(rig.Link().Port().IsOpen(1));

    ports->setCurrentIndex(1);
    dialog.OnOK();
    EXPECT_EQ(dialog.ChosenPort(), 2);
}

// With no port at all the dialog used to show two empty boxes; it says why instead.
TEST_F(ConnectViewTest, SelectDeviceWithoutAPortSaysWhy)
{
    FakeRigHost rigHost;
    RigCore rig(&rigHost);
    SelectDeviceDialog dialog(rig, nullptr);
    dialog.OnScan();
    EXPECT_EQ(dialog.Report().toStdString(),
              "No port to try: no USB serial adapter of the ftdi_sio driver is attached, and " +
                  home.Path() + "/ports holds no COM link.");
}

// The scan used to start before the dialog was first painted: for the seconds the probes take,
// its frame showed what lay under it (the "Disconnecting.." window), then empty controls.
TEST_F(ConnectViewTest, SelectDeviceIsOnTheScreenBeforeItsScanStarts)
{
    StartSim();
    // Takes what the screen shows, and what the dialog would paint, at the probe's first pause.
    struct PausingHost : FakeRigHost
    {
        std::function<void()> onPause;
        void Sleep(int ms) override
        {
            if (onPause) {
                std::exchange(onPause, nullptr)();
            }
            FakeRigHost::Sleep(ms);
        }
    } rigHost;
    RigCore rig(&rigHost);
    SelectDeviceDialog dialog(rig, nullptr);
    QImage shown;
    QImage painted;
    rigHost.onPause = [&] {
        shown = dialog.screen()->grabWindow(dialog.winId()).toImage();
        painted = dialog.grab().toImage();
    };

    dialog.show();
    ASSERT_TRUE(Until([&] { return dialog.Report().contains(QStringLiteral("com1:")); }));
    ASSERT_FALSE(painted.isNull());
    EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                painted.convertToFormat(QImage::Format_RGB32));
}

// Select Device, then OK, as a new user does: the probe leaves the receiver off, with the end
// of its switch-off reply unread; the reconnect must still find it off and wake it.
TEST_F(ConnectViewTest, SelectDeviceThenOkWakesTheReceiverAgain)
{
    StartInMemory();
    ASSERT_TRUE(Connect());

    QTimer okWhenProbed;
    QObject::connect(&okWhenProbed, &QTimer::timeout, [] {
        auto* dialog = qobject_cast<SelectDeviceDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->Report().contains(QStringLiteral("Success"))) {
            dialog->OnOK();
        }
    });
    okWhenProbed.start(20);
    view->Session().OnFileSelectDevice();
    okWhenProbed.stop();

    EXPECT_TRUE(view->Desk().Rig().State().link.connected);
    EXPECT_EQ(view->Desk().State().runMode, RUN_VFO);
    const std::vector<std::string> commands = Sent();
    // The disconnect's switch-off, the probe's wake-up, version and switch-off, then the
    // reconnect: its ping goes unanswered and the wake-up follows.
    const auto probeOff = std::find(commands.rbegin(), commands.rend(), "QP\\r");
    ASSERT_NE(probeOff, commands.rend());
    const auto after = probeOff.base();
    ASSERT_GE(commands.end() - after, 3);
    EXPECT_EQ((std::vector<std::string>(after, after + 3)),
              (std::vector<std::string>{"\\r", "ZP00\\r", "VFA\\r"}));
    EXPECT_EQ(SimCount("ZP00\\r"), 2);
}

// The dual-band command shows the HF panel, whose showing switches dual band on: from a search
// the view returns to VFO first and selects antenna 1. The command again hides it.
TEST_F(ConnectViewTest, DualBandCommandShowsAndHidesTheHfPanel)
{
    ASSERT_TRUE(Connect());
    view->Desk().State().runMode = RUN_SEARCH;
    std::size_t before = Sent().size();

    view->OnCommand(ID_DUAL_BAND);
    std::vector<std::string> sent = Sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    const auto at = [&](const char* command) {
        return std::find(sent.begin(), sent.end(), command) - sent.begin();
    };
    const auto n = static_cast<std::ptrdiff_t>(sent.size());
    ASSERT_LT(at("VFA\\r"), n);
    ASSERT_LT(at("AN1\\r"), n);
    ASSERT_LT(at("VWA1\\r"), n);
    EXPECT_LT(at("VFA\\r"), at("AN1\\r"));
    EXPECT_LT(at("AN1\\r"), at("VWA1\\r"));
    EXPECT_EQ(view->Desk().State().runMode, RUN_VFO);
    EXPECT_TRUE(view->Panes().Pane<HfPanel>()->isVisible());
    EXPECT_EQ(view->Panes().Pane<HfPanel>()->windowTitle(), "HF Control 40kHz - 25MHz");
    EXPECT_EQ(view->Desk().Env().paneVisible[SLOT_HF_PANEL], 1);
    EXPECT_TRUE(view->Desk().Rig().State().status.dualBand);
    frame->UpdateCommandUi();
    EXPECT_TRUE(frame->Action(ID_DUAL_BAND)->isEnabled());
    EXPECT_TRUE(frame->Action(ID_DUAL_BAND)->isChecked());

    view->Desk().State().waterfallClear = 0;
    before = Sent().size();
    view->OnCommand(ID_DUAL_BAND_TOGGLE);
    sent = Sent();
    EXPECT_EQ(std::count(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end(), "VW@0\\r"),
              1);
    EXPECT_FALSE(view->Panes().Pane<HfPanel>()->isVisible());
    EXPECT_EQ(view->Desk().Env().paneVisible[SLOT_HF_PANEL], 0);
    EXPECT_EQ(view->Desk().State().waterfallClear, 1);
    EXPECT_FALSE(view->Desk().Rig().State().status.dualBand);
}

// Power Off leaves dual band through the dual-band command: one switch-off, before the
// receiver's.
TEST_F(ConnectViewTest, PowerOffLeavesDualBandOnce)
{
    ASSERT_TRUE(Connect());
    view->OnCommand(ID_DUAL_BAND);
    ASSERT_TRUE(view->Desk().Rig().State().status.dualBand);

    view->OnCommand(ID_POWER_OFF);
    ASSERT_FALSE(view->Desk().Rig().State().link.connected);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "VW@0\\r"), 1);
    const auto off = std::find(sent.begin(), sent.end(), "VW@0\\r");
    const auto quit = std::find(sent.begin(), sent.end(), "QP\\r");
    ASSERT_NE(quit, sent.end());
    EXPECT_LT(off, quit);
    EXPECT_FALSE(view->Panes().Pane<HfPanel>()->isVisible());
}

// The close box (and a termination signal, which closes the window the same way) used to end
// the program past an open in-place edit: no save question, and the typed memo was lost.
TEST_F(ConnectViewTest, ClosingWithAnOpenInPlaceEditAsksAndKeepsTheText)
{
    ASSERT_TRUE(Connect());
    AddChannels(1);
    const std::string path = home.File("mine.qxc");
    ASSERT_TRUE(view->Desk().Doc().SaveAs(path));
    QTest::keyClicks(EditMemo(0), QStringLiteral("Tower"));

    Answer("CANCEL");
    frame->close();
    EXPECT_EQ(BoxLog().count("Save changes to"), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(view->Area().List()->IsEditing()) << "the edit ended as a focus loss ends it";
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(0, MEMORY_MEMO), "Tower");

    QTest::keyClicks(EditMemo(0), QStringLiteral("Tower 2"));
    Answer("YES");
    frame->close();
    EXPECT_EQ(BoxLog().count("Save changes to"), 2);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(FileBytes(path).contains(",Tower 2,"));
}

// N, P, + and - typed into the in-place editor were taken as the list's keys: "Tokyo Approach"
// was stored as "Tokyo Aroach" and each "p" tuned the receiver to the row above.
TEST_F(ConnectViewTest, KeysTypedIntoTheInPlaceEditorAreOnlyText)
{
    ASSERT_TRUE(Connect());
    AddChannels(3);
    view->Area().RefreshList();
    QLineEdit* editor = EditMemo(2);
    const std::size_t before = Sent().size();
    QTest::keyClicks(editor, QStringLiteral("Tokyo Approach"));
    QCoreApplication::processEvents();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(2, MEMORY_MEMO), "Tokyo Approach");
    // The polls go on meanwhile; their queries carry no value, a tune command does.
    const std::vector<std::string> sent = Sent();
    for (auto command = sent.begin() + static_cast<std::ptrdiff_t>(before); command != sent.end();
         ++command) {
        EXPECT_EQ(command->find_first_of("0123456789"), std::string::npos) << *command;
    }
}

} // namespace
