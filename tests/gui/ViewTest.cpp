/*
 * Drives the main view and its window through a whole run: the deferred start, list keys, timers,
 * menus, file dialogs, saving and shutdown. TestView records the run-mode switches the view asks
 * for, so a test reads runModes instead of watching a receiver. The first test walks through the
 * start step by step; the others call StartUp, or Connect when the view must take itself for
 * connected. Posted messages act only once events are processed, so tests post, pump and then
 * check. Questions put to the user are answered by rules and read back through BoxLog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include <optional>
#include <string>
#include <vector>

#include "controllers/CommandIds.h"
#include "data/AtomicFile.h"
#include "data/ChannelDocument.h"
#include "panes/MainPanel.h"
#include "panes/ModePane.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/PostedMessage.h"
#include "platform/ui/ReportListCtrl.h"
#include "platform/ui/WildcardFileDialog.h"
#include "receiver/ModelTable.h"
#include "receiver/RigStatePreset.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "shell/PaneOwnerWindow.h"
#include "shell/ProgressWindow.h"
#include "tests/common/ListSelection.h"
#include "tests/common/MemoryStandIn.h"
#include "tests/common/ViewFixture.h"
#include "tests/gui/FileBytes.h"

namespace {

// The view with the run-mode switch and the timer ticks recorded.
class TestView : public MainView
{
public:
    // The modes asked for, in order, repeats included. StartUp may leave entries here, so a test
    // that compares the whole vector after it clears it first.
    std::vector<int> runModes;
    bool throwOnTick = false;
    int ticks = 0;
    // Runs inside the switch, after the mode is recorded, so a test can act in the middle of a
    // shutdown or another switch. It may stay empty.
    std::function<void(int)> onRunMode;

    TestView()
    {
        // Assigned once the MainView constructor is done, so this function is the one in place
        // when the view later switches modes.
        Desk().switchRunMode = [this](int mode) {
            runModes.push_back(mode);
            if (onRunMode) {
                onRunMode(mode);
            }
        };
    }

protected:
    void TimerTick(int) override
    {
        // Counted before the throw, so failed ticks are in the number too; the timer test compares
        // it with the receiver's failure count.
        ++ticks;
        if (throwOnTick) {
            throw RigError{RIGERR_SPLITSTR};
        }
    }
};

// Opens the view before each test but does not start it. A test calls StartUp or Connect itself,
// which leaves room to set a font or lay out files that the start has to meet.
class ViewTest : public ViewFixture<TestView>
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Open();
    }
    // A connected view with its controls usable, without a receiver behind it.
    void Connect()
    {
        StartUp();
        // Both the link flag and the run mode have to say connected: some messages are dropped
        // when the flag is false, others when the mode is RUN_OFF. They are set after StartUp, so
        // the start cannot overwrite them.
        RigStatePreset::Of(view->Desk().Rig()).link.connected = true;
        view->Desk().State().runMode = RUN_VFO;
        for (QWidget* control : {static_cast<QWidget*>(view->Area().List()),
                                 static_cast<QWidget*>(view->Area().Tabs()),
                                 static_cast<QWidget*>(view->Area().FilterCombo()),
                                 static_cast<QWidget*>(view->Area().FilterEdit())}) {
            control->setEnabled(true);
        }
    }

    // Channels of bank 01 in the Memory list, shown.
    void Channels(const std::vector<std::string>& frequencies)
    {
        DataTable& memory = view->Desk().Lists().Table(LIST_MEMORY);
        for (const std::string& frequency : frequencies) {
            // The number is read before the row is added, so an empty table gives 00, 01, 02 for
            // three frequencies, and a further call goes on from there. The single leading zero
            // gives two digits for the first ten rows only; the eleventh would be 010.
            const std::string channel = "0" + std::to_string(memory.RowCount());
            memory.RawAppendRow({frequency, "01", channel, "FM", "", "RF Amp:OFF Att:0dB", "Ant 1"},
                                {0, 1, 2, 3, 4, 5, 6});
        }
        view->Area().SelectList(LIST_MEMORY);
    }
    // Leaves one row selected, so a key that acts on the selection has a single known target.
    void SelectOnly(int row) { ListSelection::Only(*view->Area().List(), row); }
    // The tuning commands the receiver got.
    std::vector<std::string> Tuned()
    {
        std::vector<std::string> tuned;
        for (const std::string& command : standIn.Received()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: RF0433.920000 is kept, while a command with RF further in is not.
            if (command.rfind("RF", 0) == 0) {
                tuned.push_back(command);
            }
        }
        return tuned;
    }

    // A receiver behind the view, for the tests that connect it; it outlives the view.
    MemoryStandIn standIn;
};

} // namespace

// Goes through the start in single rounds, to pin down what happens in which one: nothing in
// OnInitialUpdate itself, the initialisation in the first round, the run-mode switch in the
// second.
TEST_F(ViewTest, DeferredInitialisationRunsAfterTheWindowShowsThenPostsTheConnect)
{
    frame->show();
    view->OnInitialUpdate();
    EXPECT_FALSE(view->Initialised()) << "the initialisation is posted, not run";
    EXPECT_EQ(view->Desk().State().runMode, RUN_OFF);

    // One round delivers the deferred initialisation; the connect it posts comes after.
    QCoreApplication::sendPostedEvents(view);
    EXPECT_TRUE(view->Initialised());
    EXPECT_TRUE(view->runModes.empty());
    // Events posted while a round is being delivered wait for the next one, so the connect needs
    // this second call. The empty runModes above shows that it had not run early.
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(view->runModes, std::vector<int>{RUN_ON});

    QStringList captions;
    // Tab order matters beyond the captions, since other code selects lists by tab index: 0 is
    // Memory and 10, the eleventh, is Antenna Setting.
    for (int i = 0; i < view->Area().Tabs()->count(); ++i) {
        captions << view->Area().Tabs()->tabText(i);
    }
    EXPECT_EQ(captions, (QStringList{"Memory", "Memory Group", "Memory Bank Title", "Search Bank",
                                     "Search Pass", "Search Group", "Log", "Database", "Schedule",
                                     "Recording", "Antenna Setting"}));
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_MEMORY);
    EXPECT_EQ(view->Desk().State().pollPeriodMs, 100);
    EXPECT_EQ(view->Desk().State().waterfallColor, 50);
    EXPECT_EQ(view->Desk().State().clickScreenPos, ScreenPoint{});
    EXPECT_EQ(view->Desk().Env().environmentPath, Home().toStdString() + "/rcvenv.qxe");
    EXPECT_EQ(view->Desk().Doc().channelFilePath, Home().toStdString() + "/untitle.qxc");
    EXPECT_EQ(view->Timers().Period(IDT_SCHEDULE), 10000);
    EXPECT_FALSE(view->Timers().IsActive(IDT_POLL));

    // Every window of slots 1 to 10 exists, hidden, and knows its slot.
    for (int slot = SLOT_MAIN_PANEL; slot <= SLOT_IQ; ++slot) {
        QWidget* window = view->Panes().PaneWindow(slot);
        // Stops the test before the pointer is used. The cast below is not checked at run time, so
        // it relies on each of these slots holding a FloatingPane.
        ASSERT_NE(window, nullptr) << slot;
        EXPECT_FALSE(window->isVisible()) << slot;
        const auto* pane = static_cast<FloatingPane*>(window);
        EXPECT_EQ(pane->Context(), &view->Panes()) << slot;
        EXPECT_EQ(pane->Slot(), slot) << slot;
    }
    // The two kinds of window differ in ownership: the mode pane is a child of the owner window
    // and goes with it, while the main panel has no parent, so deleting the owner does not delete
    // it. The closing test checks that both are gone.
    EXPECT_EQ(view->Panes().Pane<ModePane>()->parent(), view->Panes().Owner());
    EXPECT_EQ(view->Panes().Pane<MainPanel>()->parent(), nullptr);
    EXPECT_EQ(view->Panes().Pane<ModePane>()->windowTitle(), "Ctrl 2  Mode etc.");
    EXPECT_EQ(view->Progress()->windowTitle(), "Vintrel Rxdesk");
    EXPECT_FALSE(view->Progress()->isVisible());
    EXPECT_EQ(view->Panes().Owner()->windowTitle(), "Vintrel Control Panels");

    // The deferred initialisation runs once only.
    auto* progress = view->Progress();
    PostedMessage::Post(view, UM_DEFERRED_INIT);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Progress(), progress);
}

TEST_F(ViewTest, TheFilterLabelShowsItsWholeWordInItsNarrowPlace)
{
    // The font has to be set before StartUp, which builds the controls, otherwise the layout would
    // never meet the large font.
    QFont large = QApplication::font();
    large.setPixelSize(16); // a desktop font larger than the layout's dialog font
    view->setFont(large);
    StartUp();
    auto* label = view->findChild<QLineEdit*>(QStringLiteral("1152"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Column");
    EXPECT_EQ(label->width(), 35);
    // With a width of 35 and 4 pixels kept free, the word may take 31 at most. The measure uses
    // the label's own font, so the test holds whatever size the layout picks.
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()) + 4, label->width());
    // The label is a line edit, which scrolls to keep its cursor in view; a cursor at the end
    // could push the first letters out.
    EXPECT_EQ(label->cursorPosition(), 0) << "the word shows from its start";
}

// Setting the progress text pumps messages, so a posted command can arrive in the middle of an
// operation. Such a message is dropped, not kept for later; the same message posted outside the
// operation works.
TEST_F(ViewTest, PrivateMessagesPumpedInsideALongOperationAreNotActedOn)
{
    Connect();
    view->runModes.clear();
    PostedMessage::Post(view, UM_SET_RUN_MODE, RUN_SCAN);
    view->Progress()->SetText(QStringLiteral("Connecting.."));
    EXPECT_EQ(view->Progress()->Text(), "Connecting..");
    EXPECT_TRUE(view->runModes.empty());
    // An empty list right after SetText could also mean that the message is still waiting. This
    // extra round rules that out.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->runModes.empty()) << "the message was dispatched and lost";

    PostedMessage::Post(view, UM_SET_RUN_MODE, RUN_SCAN);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->runModes, std::vector<int>{RUN_SCAN});

    // Disconnected, the view ignores it as well.
    RigStatePreset::Of(view->Desk().Rig()).link.connected = false;
    PostedMessage::Post(view, UM_SET_RUN_MODE, RUN_VFO);
    QCoreApplication::processEvents();
    // Still the single entry from before: the last post added nothing.
    EXPECT_EQ(view->runModes, std::vector<int>{RUN_SCAN});
}

TEST_F(ViewTest, DeleteActsFromTheListButNotFromTheFilterEdit)
{
    Connect();
    Channels({"0145.000000", "0433.920000"});
    DataTable& memory = view->Desk().Lists().Table(LIST_MEMORY);
    QTest::keyClick(view->Area().FilterEdit(), Qt::Key_A);
    // Moves the cursor in front of the typed letter, so that Delete has a character to its right
    // to remove. An empty text then proves that the key reached the edit, and two rows that it did
    // not reach the list.
    QTest::keyClick(view->Area().FilterEdit(), Qt::Key_Left);
    QTest::keyClick(view->Area().FilterEdit(), Qt::Key_Delete);
    EXPECT_EQ(memory.RowCount(), 2);
    EXPECT_EQ(view->Area().FilterEdit()->text(), "") << "Delete still edits the filter text";
    SelectOnly(0);
    QTest::keyClick(view->Area().List(), Qt::Key_Delete);
    EXPECT_EQ(memory.RowCount(), 1);
    // With another list shown, Delete must not fall through to the memory table, which keeps its
    // one row.
    view->Area().SelectList(LIST_SCHEDULE);
    QTest::keyClick(view->Area().List(), Qt::Key_Delete);
    EXPECT_EQ(memory.RowCount(), 1);
}

TEST_F(ViewTest, NInTheListMovesTheSelectionFirstThenRecallsThatRow)
{
    Connect();
    ASSERT_TRUE(standIn.Connect(view->Desk().Rig()));
    Channels({"0145.000000", "0433.920000", "0440.000000"});
    SelectOnly(0);
    // Cleared after the selection is made, so only commands caused by the key are counted.
    standIn.ClearLog();
    QTest::keyClick(view->Area().List(), Qt::Key_N);
    QCoreApplication::processEvents();
    // Starting from row 0, the key moves to row 1 and tunes 433.92. Recalling before moving would
    // give 0145.000000, and recalling at both points would give two entries. The expected text
    // ends in a backslash and an r, two characters, not a carriage return.
    EXPECT_EQ(Tuned(), std::vector<std::string>{"RF0433.920000\\r"}) << "the second row's";

    QTest::keyClick(view->Area().FilterEdit(), Qt::Key_N);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Area().FilterEdit()->text(), "n");
    // The size is still 1 because the log was not cleared: typing in the filter sent no tuning
    // command.
    EXPECT_EQ(Tuned().size(), 1u);
}

TEST_F(ViewTest, TabTenShowsTheAntennaSetting)
{
    StartUp();
    view->Area().Tabs()->setCurrentIndex(10);
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_ANTENNA);
    EXPECT_EQ(view->Area().List()->GetColumnCount(), 3);
    EXPECT_EQ(view->Area().List()->model()->headerData(2, Qt::Horizontal).toString(), "Antenna");
    // Going back checks that the columns and the filter choices follow the list shown, and do not
    // stay as the antenna list left them.
    view->Area().Tabs()->setCurrentIndex(0);
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_MEMORY);
    EXPECT_EQ(view->Area().FilterCombo()->count(), 17);
}

TEST_F(ViewTest, TimerTicksNeverLetAReceiverFailureOut)
{
    StartUp();
    view->throwOnTick = true;
    // A period of 1 is asked for and 10 is what the timer gets, so very short periods are raised.
    view->Services().SetTimer(IDT_WATERFALL, 1);
    EXPECT_EQ(view->Timers().Period(IDT_WATERFALL), 10);
    // Read before events run again, so no tick of this timer can fall between it and the start of
    // the count.
    const int failures = view->Desk().Rig().State().link.failureCount;
    // Waiting for a second tick shows that the first exception neither ended the timer nor left
    // the event handler, where Qt does not support exceptions. Ticks of other timers may be
    // counted as well, but each one raises both numbers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->ticks >= 2; }, 3000));
    EXPECT_EQ(view->Desk().Rig().State().link.failureCount - failures, view->ticks);
    view->Services().KillTimer(IDT_WATERFALL);
}

TEST_F(ViewTest, MinimisingWhileConnectedTakesThePanesAlong)
{
    Connect();
    view->Panes().Pane<ModePane>()->show();
    view->Panes().Pane<MainPanel>()->show();
    // The last argument is 1 when the main window is minimised and 0 when it is restored.
    PostedMessage::Post(view, UM_MAIN_MINIMIZED, 1);
    QCoreApplication::processEvents();
    // The first round delivers the message; this one takes events that handling it may have posted
    // in turn.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->Panes().Pane<ModePane>()->isMinimized());
    EXPECT_TRUE(view->Panes().Pane<MainPanel>()->isMinimized());
    PostedMessage::Post(view, UM_MAIN_MINIMIZED, 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->Panes().Pane<ModePane>()->isMinimized());
    EXPECT_FALSE(view->Panes().Pane<MainPanel>()->isMinimized());

    // The link flag is still true here. The run mode alone makes the view leave its panes where
    // they are.
    view->Desk().State().runMode = RUN_OFF;
    PostedMessage::Post(view, UM_MAIN_MINIMIZED, 1);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->Panes().Pane<ModePane>()->isMinimized()) << "disconnected, the panes stay";
}

TEST_F(ViewTest, ClosingAsksToSaveAndASecondCloseDuringShutdownIsIgnored)
{
    StartUp();
    int nestedCloses = 0;
    // Starts as true, so the check below also fails if the hook never runs.
    bool nestedAccepted = true;
    // The shutdown switches to RUN_HOLD on its way, which gives the test a point inside it from
    // which to close again.
    view->onRunMode = [&](int mode) {
        if (mode == RUN_HOLD) {
            ++nestedCloses;
            frame->close();
            // QWidget::close returns early while the same widget is closing, so a second event is
            // sent straight to the window's handler. A new close event counts as accepted, hence a
            // refusal must come from the handler.
            QCloseEvent second;
            QCoreApplication::sendEvent(frame.get(), &second);
            nestedAccepted = second.isAccepted();
        }
    };
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(nestedCloses, 1) << "the shutdown ran once";
    EXPECT_FALSE(nestedAccepted);
    // The whole log is compared, so a second question raised by the nested close would show up
    // here.
    EXPECT_EQ(BoxLog(), QString("Save changes to %1/untitle.qxc ?\n").arg(Home()));
    EXPECT_EQ(view->Panes().Owner(), nullptr) << "the owner window and its panes are gone";
    EXPECT_EQ(view->Panes().Pane<MainPanel>(), nullptr);
}

TEST_F(ViewTest, CancelInTheSaveQuestionKeepsTheProgramRunning)
{
    StartUp();
    boxes->Rules("Save changes -> CANCEL\n");
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NE(view->Panes().Owner(), nullptr);

    // File > Exit asks the same question, disconnected too, and Cancel keeps it running.
    PostedMessage::Post(view, WM_COMMAND, ID_FILE_CLOSE); // a view command: nothing happens
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isVisible());
    // Still one question, the one from the first close: the posted command asked nothing.
    EXPECT_EQ(BoxLog().count("Save changes"), 1);
    frame->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NE(view->Panes().Owner(), nullptr);
    EXPECT_EQ(BoxLog().count("Save changes"), 2);
    // Answering NO lets the exit go through, so the third question is the last one and the window
    // closes.
    boxes->Rules("Save changes -> NO\n");
    frame->Action(ID_FILE_CLOSE)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(BoxLog().count("Save changes"), 3);
}

TEST_F(ViewTest, MenusCarryEveryCommandAndUnwiredOnesAreDisabled)
{
    StartUp();
    // A command added to the menus belongs in this list too, or neither its action nor its enabled
    // state is checked.
    const unsigned everyCommand[] = {ID_FILE_NEW,
                                     ID_FILE_OPEN,
                                     ID_FILE_SAVE,
                                     ID_FILE_SAVE_AS,
                                     ID_FILE_SELECT_DEVICE,
                                     ID_FILE_EXPORT_LOG,
                                     ID_FILE_IMPORT_LOG,
                                     ID_FILE_EXPORT_DATABASE,
                                     ID_FILE_IMPORT_DATABASE,
                                     ID_FILE_EXPORT_MEMORY,
                                     ID_FILE_IMPORT_MEMORY,
                                     ID_FILE_SEND_MEMORY_AFTER_EXIT,
                                     ID_FILE_SEND_BACKUP_AFTER_EXIT,
                                     ID_FILE_SEND_SD_CLONE_AFTER_EXIT,
                                     ID_FILE_SD_CARD,
                                     ID_FILE_CLOSE,
                                     ID_VIEW_TOOLBAR,
                                     ID_VIEW_STATUS_BAR,
                                     ID_EDIT_COPY,
                                     ID_WINDOW_FFT,
                                     ID_WINDOW_WATERFALL,
                                     ID_POWER_ON,
                                     ID_POWER_OFF,
                                     ID_WINDOW_SMETER,
                                     ID_WINDOW_CTRL_MODE,
                                     ID_WINDOW_CTRL_AF_RF_SQL,
                                     ID_WINDOW_CTRL_FFT,
                                     ID_WINDOW_CTRL_OPTION,
                                     ID_WINDOW_KEYPAD,
                                     ID_WINDOW_GATHER,
                                     ID_WINDOW_DEFAULT_SIZE,
                                     ID_SETTING_OPTION,
                                     ID_SETTING_LINE_IN,
                                     ID_HELP_CONTENTS,
                                     ID_APP_ABOUT,
                                     ID_OFFSET,
                                     ID_DUAL_BAND};
    // Brings enabled and ticked states up to date; the checks below read them from the actions.
    frame->UpdateCommandUi();
    for (unsigned id : everyCommand) {
        QAction* action = frame->Action(id);
        ASSERT_NE(action, nullptr) << id;
        // An action is enabled exactly when the view's commands handle it or it is one of the five
        // named here, which are enabled even if the view does not handle them. A menu entry with
        // no handler must be grey.
        EXPECT_EQ(action->isEnabled(), view->Commands().Handles(id) || id == ID_FILE_CLOSE ||
                                           id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR ||
                                           id == ID_HELP_CONTENTS || id == ID_APP_ABOUT)
            << id;
    }
    EXPECT_TRUE(frame->Action(ID_POWER_ON)->isEnabled()) << "never disabled";
    EXPECT_TRUE(frame->Action(ID_POWER_OFF)->isEnabled()) << "never disabled";
    EXPECT_TRUE(frame->Action(ID_POWER_OFF)->isChecked()) << "ticked while disconnected";
    EXPECT_EQ(frame->Action(ID_FILE_NEW)->text(), "&New\tCtrl+F");
    EXPECT_EQ(frame->Action(ID_COMMAND_TERMINAL), nullptr) << "on no menu, button or key";

    // Toolbar 128 in its button order.
    std::vector<unsigned> buttons;
    for (QAction* action : frame->ToolBar()->actions()) {
        // Separators carry no command, so they are mapped to the marker used in kToolbarButtons.
        // That way their places are compared along with the buttons' order.
        buttons.push_back(action->isSeparator() ? MainWindow::kToolbarSeparator
                                                : action->data().toUInt());
    }
    EXPECT_EQ(buttons, std::vector<unsigned>(std::begin(MainWindow::kToolbarButtons),
                                             std::end(MainWindow::kToolbarButtons)));
}

// Save As used to propose "*.qxc", a pattern to type over, and the filter named the QX7150
// whatever the receiver was; for lists not read from the document's file it proposed that file.
TEST_F(ViewTest, ChannelFileDialogsNameTheReceiverAndSaveAsProposesTheDocumentsName)
{
    StartUp();
    // Resolved, because the home folder may be reached through a link; the dialog's folder is
    // resolved the same way before the two are compared.
    const QString folder = QDir(Home()).canonicalPath();
    QDir(Home()).mkdir(QStringLiteral("lists"));
    struct Case
    {
        const char* name;
        bool save;
        int model;
        std::string file; // empty: the new document
        QString filter, proposed, in;
        // True for most cases, so only the last one spells it out.
        bool listsReadFromTheFile = true;
    };
    // Opening shows the pattern in the home folder whatever file is loaded. Saving proposes the
    // document's own name and folder: with lists/air.qxc read, that is air.qxc in lists. With the
    // lists not read from lists/rcvdata.qxc, it falls back to untitle.qxc at home.
    const Case cases[] = {
        {"open", false, QX7150, "", "QX7150 Rxdesk(*.qxc)", "*.qxc", folder},
        {"save as, new document", true, QX7150, "", "QX7150 Rxdesk(*.qxc)", "untitle.qxc", folder},
        {"save as, a QX9350's file elsewhere", true, QX9350, "lists/air.qxc",
         "QX9350 Rxdesk(*.qxc)", "air.qxc", folder + "/lists"},
        {"open, a QX8250E", false, QX8250E, "lists/air.qxc", "QX8250E Rxdesk(*.qxc)", "*.qxc",
         folder},
        {"save as, lists not read from the file the document names", true, QX7150,
         "lists/rcvdata.qxc", "QX7150 Rxdesk(*.qxc)", "untitle.qxc", folder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigStatePreset::Of(view->Desk().Rig()).link.model = c.model;
        ChannelDocument& doc = view->Desk().Doc();
        // Each case starts from a new document, so a file named by the case before cannot leak
        // into this one.
        doc.New();
        if (!c.file.empty()) {
            ASSERT_TRUE(doc.SaveAs(home.File(c.file)));
        }
        if (!c.listsReadFromTheFile) {
            doc.holdsFile = false; // as a start without a receiver leaves the document
        }
        const std::unique_ptr<WildcardFileDialog> dialog = view->Files().ChannelFileDialog(c.save);
        EXPECT_EQ(dialog->acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->directory().canonicalPath(), c.in);
        EXPECT_EQ(dialog->nameFilters(), QStringList{c.filter});
        EXPECT_EQ(dialog->defaultSuffix(), "qxc");
        EXPECT_EQ(dialog->FileNameText(), c.proposed);
        EXPECT_EQ(static_cast<bool>(dialog->confirmReplace), c.save)
            << "a save asks before it replaces a file";
    }
}

TEST_F(ViewTest, AtStartTheTemporaryOfASaveCutShortIsRemoved)
{
    // A number no process has: its save was killed mid-way.
    const QString leftover =
        Home() + "/" + QString::fromStdString(AtomicFile::TemporaryName(2147483646, 0));
    const QString saved = Home() + "/mine.qxc";
    // Both files get the same content and both exist before the start, so only the name can decide
    // which one is removed.
    for (const QString& path : {leftover, saved}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<MEMORY>\n");
    }
    StartUp();
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(saved));
}

TEST_F(ViewTest, ACloseDuringALongOperationWaitsUntilItIsOver)
{
    StartUp();
    {
        // The close comes from the messages a long operation pumps.
        const MessagePump::Scope pumping;
        EXPECT_FALSE(frame->close());
    }
    EXPECT_NE(view->Panes().Owner(), nullptr) << "no shutdown inside the operation";
    EXPECT_TRUE(BoxLog().isEmpty());
    EXPECT_TRUE(frame->isVisible());

    QElapsedTimer waited;
    waited.start();
    // The test does not close again: the refused close has to come back by itself. It is given up
    // to 5 seconds, with events running in steps of 20 ms, and asks its question once.
    while (frame->isVisible() && waited.elapsed() < 5000) {
        QTest::qWait(20);
    }
    EXPECT_FALSE(frame->isVisible()) << "closed once the operation was over";
    EXPECT_EQ(view->Panes().Owner(), nullptr);
    EXPECT_EQ(BoxLog().count("Save changes"), 1);
}

// A schedule entry that connects by itself has nobody to answer the save question: the lists
// changed while disconnected go to their files first, as the automatic switch-off saves them,
// but never over a channel data file they were not read from.
TEST_F(ViewTest, SaveBeforeAConnectNobodyAnswersNeverWritesOverAFileNotRead)
{
    StartUp();
    ::Desk& desk = view->Desk();
    // Kept as a copy, so later checks look at this file whatever the document does with its own
    // path.
    const std::string path = desk.Doc().channelFilePath;
    EXPECT_TRUE(desk.SaveBeforeConnect()) << "nothing changed, nothing written";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    desk.Lists().Table(LIST_MEMORY).AppendRow({"0433.920000", "05", "007"}, {0, 1, 2});
    desk.Lists().Table(LIST_DATABASE).AppendRow({"0433.920000", "FM", "Garage"}, {0, 1, 2});
    EXPECT_TRUE(desk.SaveBeforeConnect());
    // A completed save also clears the modified marks, so the same changes do not count as unsaved
    // afterwards.
    EXPECT_FALSE(desk.Lists().AnyModified());
    EXPECT_TRUE(FileBytes(path).contains("0433.920000,05,007,"));
    EXPECT_TRUE(FileBytes(desk.Env().databasePath).contains("0433.920000,FM,Garage,"));

    // Lists that a disconnect emptied and that were edited since.
    desk.Doc().holdsFile = false;
    desk.Lists().Table(LIST_MEMORY).AppendRow({"0145.000000", "00", "001"}, {0, 1, 2});
    // Taken after the new row is added but before the save, so an equal content later means that
    // the file was left alone.
    const QByteArray saved = FileBytes(path);
    EXPECT_FALSE(desk.SaveBeforeConnect());
    EXPECT_EQ(FileBytes(path), saved);
    // The only box in the log, so the two calls that succeeded above showed none.
    EXPECT_EQ(BoxLog(), QString::fromStdString(::Desk::NotSavedText(path)) + "\n");
}
