/*
 * Exercises the window layer against Qt's event loop: queued private messages, timers, paint
 * throttling, key and mouse pre-translation, message boxes, the report list, owner-drawn painting
 * and the file dialog. The event tests put a recorder in the path (a window, a handler or a
 * lambda), let the loop run and compare what was collected. Waits for ticks end on a count, with a
 * generous limit for slow machines. Tests that build widgets or timers call GuiTestApp() first.
 * Environment variables and the hold on timers outlive a single object, so a test that sets them
 * also takes them back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/MessageBoxService.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/OwnerDrawnWidget.h"
#include "platform/ui/PaintThrottle.h"
#include "platform/ui/PostedMessage.h"
#include "platform/ui/PreTranslateFilter.h"
#include "platform/ui/ReportListCtrl.h"
#include "platform/ui/ScriptedAnswers.h"
#include "platform/ui/WildcardFileDialog.h"
#include "platform/ui/WindowTimers.h"
#include "tests/common/ListSelection.h"
#include "tests/gui/GuiTestApp.h"

#include <QApplication>

namespace {

// A window that records the private messages delivered to it.
class RecordingWindow : public QWidget
{
public:
    // Message numbers in order of arrival; a value posted along with one, such as the 7 in the
    // first test, is not kept.
    std::vector<unsigned> delivered;

protected:
    bool event(QEvent* e) override
    {
        // Returning true ends the event here. Other events must still reach QWidget, or the window
        // would not show and paint as usual.
        if (e->type() == PostedMessage::EventType()) {
            delivered.push_back(static_cast<PostedMessage*>(e)->Message());
            return true;
        }
        return QWidget::event(e);
    }
};

// A pre-translation that records what it saw, consumes one key and rewrites N to Down.
class RecordingHandler : public PreTranslateHandler
{
public:
    std::vector<UiMessage> seen;
    bool PreTranslateMessage(UiMessage& msg) override
    {
        // The copy is taken before the rewrite below, so seen holds the key as it arrived: an N is
        // recorded as N, not as Down.
        seen.push_back(msg);
        // Only the press of X is consumed; its release falls through and is passed on.
        if (msg.kind == UiMessage::Kind::KeyDown && msg.key == Qt::Key_X) {
            return true;
        }
        if (msg.IsKey() && msg.key == Qt::Key_N) {
            // The message came by reference, so changing it here is how the new key gets back to
            // the filter. The result stays false, because a rewritten key still has to be
            // delivered.
            msg.key = Qt::Key_Down;
        }
        return msg.kind == UiMessage::Kind::Private && msg.message == WM_USER + 1;
    }
    int PrivateCount() const
    {
        // The handler also records keys and mouse buttons, so the size of seen would count too
        // much; each comparison adds 1 or 0.
        int n = 0;
        for (const UiMessage& m : seen) {
            n += m.kind == UiMessage::Kind::Private;
        }
        return n;
    }
};

// Runs what is pending without waiting for more. Several passes are made because handling one
// event can post another.
void Drain()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace

TEST(PostedMessageTest, IsQueuedNotSent)
{
    GuiTestApp();
    RecordingWindow window;
    ASSERT_TRUE(PostedMessage::Post(&window, WM_USER + 50, 7));
    // No event loop has run since the post, so a message found here would have been delivered
    // inside the call itself.
    EXPECT_TRUE(window.delivered.empty());
    Drain();
    ASSERT_EQ(window.delivered.size(), 1u);
    EXPECT_EQ(window.delivered[0], WM_USER + 50);
    // A null window makes the post fail with false; nothing is queued.
    EXPECT_FALSE(PostedMessage::Post(nullptr, WM_USER));
}

TEST(WindowTimersTest, PeriodsBelowTenMsRunAtTen)
{
    struct Case
    {
        int asked;
        int runs;
    };
    // Ten is a floor, not a step: 9 is raised to 10, while 10 and 100 stay as asked.
    for (const Case c : {Case{0, 10}, Case{1, 10}, Case{9, 10}, Case{10, 10}, Case{100, 100}}) {
        EXPECT_EQ(WindowTimers::EffectivePeriod(c.asked), c.runs) << c.asked;
    }
}

TEST(WindowTimersTest, SettingARunningIdRestartsItWithTheNewPeriod)
{
    GuiTestApp();
    // The handler is empty because no event loop runs in this test; only the bookkeeping of ids
    // and periods is looked at.
    WindowTimers timers([](int) {});
    timers.SetTimer(1, 1);
    // The period reported is the one in effect, 10, and not the 1 that was asked for.
    EXPECT_EQ(timers.Period(1), 10);
    timers.SetTimer(1, 500);
    EXPECT_EQ(timers.Period(1), 500);
    EXPECT_TRUE(timers.KillTimer(1));
    EXPECT_FALSE(timers.IsActive(1));
    // Killing an id that is no longer running is allowed and answers false; its period then reads
    // 0.
    EXPECT_FALSE(timers.KillTimer(1));
    EXPECT_EQ(timers.Period(1), 0);
}

TEST(WindowTimersTest, TicksCarryTheWindowsIdAndStopWhenKilled)
{
    GuiTestApp();
    std::vector<int> ticks;
    WindowTimers timers([&](int id) { ticks.push_back(id); });
    timers.SetTimer(4, 10);
    // A second running timer that cannot come due within the two seconds of the wait, so a tick
    // with any id but 4 would be a mix-up.
    timers.SetTimer(2, 10000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 2000));
    for (int id : ticks) {
        EXPECT_EQ(id, 4);
    }
    timers.KillAll();
    ticks.clear();
    // Killed timers stay quiet while a fresh one ticks three times (counted, not timed).
    timers.SetTimer(9, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 3; }, 5000));
    // If the count of nines equals the size, no tick of 4 or 2 slipped in after KillAll. The cast
    // is there because std::count returns a signed number.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 9), static_cast<long>(ticks.size()));
}

// A batch of n hands n ticks over at each of the timer's events; a tick that kills its timer
// ends the batch. Counted, not timed: the ticks per event are what is asserted.
TEST(WindowTimersTest, BatchesHandOverTheirTicksTogether)
{
    GuiTestApp();
    std::vector<int> ticks;
    bool killOnTick = false;
    // The handler uses the very object being constructed. That works because it is called only
    // from the event loop, after the constructor has returned.
    WindowTimers timers([&](int id) {
        ticks.push_back(id);
        if (killOnTick) {
            timers.KillTimer(id);
        }
    });
    // Sees the timer events before the timers object does and counts them. Returning false lets
    // them through, so the ticks still happen.
    struct EventCounter : QObject
    {
        int events = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            events += event->type() == QEvent::Timer;
            return false;
        }
    } counter;
    // counter is declared after timers and so is destroyed first; Qt drops an event filter from
    // the watched object when the filter is destroyed.
    timers.installEventFilter(&counter);

    timers.SetBatch(3, 4);
    timers.SetTimer(3, 10);
    EXPECT_EQ(timers.Batch(3), 4);
    EXPECT_EQ(timers.Period(3), 10) << "the period of one tick";
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.events >= 2; }, 5000));
    timers.KillTimer(3);
    // With a batch of 4, two events must have given exactly 8 ticks; a batch cut short or spread
    // over several events breaks the product.
    EXPECT_EQ(ticks.size(), 4u * static_cast<std::size_t>(counter.events));

    // The batch stays with the id; a tick that kills the timer gets no others after it.
    ticks.clear();
    counter.events = 0;
    killOnTick = true;
    timers.SetTimer(3, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticks.empty(); }, 5000));
    // Gives the rest of the batch, or a further event, three periods of time to show up before the
    // ticks are compared.
    QTest::qWait(30);
    // The batch is still 4, but its first tick kills the timer, so the other three are dropped and
    // one 3 remains.
    EXPECT_EQ(ticks, std::vector<int>{3});
    EXPECT_FALSE(timers.IsActive(3));

    // The timer is not running here: a batch can be changed and read back for an idle id.
    timers.SetBatch(3, 1);
    EXPECT_EQ(timers.Batch(3), 1);
}

// Runs one throttle through a table of moments given in milliseconds, so no clock or event loop is
// involved. A wait is the interval less the time since the last paint handed over: after 1000, a
// request at 1005 waits 20 - 5 = 15, and after 1040 one at 1059 waits 20 - 19 = 1.
TEST(PaintThrottleTest, APaintSoonerThanTheIntervalWaitsAndTakesTheOthersAlong)
{
    struct Step
    {
        const char* name;
        char what; // 'r' request at ms, 'h' handed at ms
        std::int64_t ms;
        int expected; // of a request: 0 at once, > 0 the wait, PaintThrottle::kWaiting
    };
    const Step steps[] = {
        {"the first paint goes at once", 'r', 1000, 0},
        {"", 'h', 1000, 0},
        {"5 ms later: waits out the 20 ms", 'r', 1005, 15},
        {"another while waiting joins the wait", 'r', 1010, PaintThrottle::kWaiting},
        {"", 'h', 1020, 0},
        {"the full interval after: at once", 'r', 1040, 0},
        {"", 'h', 1040, 0},
        {"1 ms short of it: waits 1 ms", 'r', 1059, 1},
        {"", 'h', 1060, 0},
        {"a clock that went back counts as a long pause", 'r', 900, 0},
    };
    // Shared by all steps, so their order matters: each request is judged by the last paint handed
    // over and by any wait already begun.
    PaintThrottle throttle(20);
    for (const Step& step : steps) {
        if (step.what == 'h') {
            // Handing a paint over ends the wait, and the next interval is measured from this
            // moment: after 1020 the request at 1040 goes at once.
            throttle.Handed(step.ms);
            EXPECT_FALSE(throttle.Waiting());
        } else {
            // The request at 900 comes after a paint at 1060. The elapsed time is negative, and it
            // must give 0 rather than a wait of 180 ms.
            EXPECT_EQ(throttle.Request(step.ms), step.expected) << step.name;
        }
    }
}

TEST(WindowTimersTest, ATickIsNeverNestedNorDeliveredInsideAPump)
{
    GuiTestApp();
    int depth = 0;
    int maxDepth = 0;
    int ticks = 0;
    WindowTimers timers([&](int) {
        ++ticks;
        // A nested call would raise depth to 2 before the outer one has lowered it, and maxDepth
        // keeps that peak.
        maxDepth = std::max(maxDepth, ++depth);
        // A handler that waits with the event loop running must not be re-entered.
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 40) {
            // Forty milliseconds cover about four periods of the timer, so ticks do come due while
            // the handler is still running.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        --depth;
    });
    timers.SetTimer(0, 10);
    // The second tick shows that the timer goes on after a slow handler and is not merely blocked
    // for good.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 3000));
    EXPECT_EQ(maxDepth, 1);

    ticks = 0;
    {
        // While this object lives the code counts as running inside a pump. The loop below
        // dispatches events for six periods, yet no tick may be delivered.
        MessagePump::Scope pumping;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 60) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    EXPECT_EQ(ticks, 0);
}

// Closes the message box that is open once done() says so (or after ten seconds).
class BoxCloser
{
public:
    explicit BoxCloser(std::function<bool()> done) : done_(std::move(done))
    {
        // A plain QTimer drives this, not WindowTimers, so it also fires while those are held. It
        // runs inside the box's own event loop, which is the only code running while the box
        // blocks its caller.
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // The cast gives null when no modal window is open or when it is something other than
            // a message box; the poll then does nothing and tries again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && (done_() || waited_.elapsed() > 10000)) {
                box->done(QMessageBox::Ok);
            }
        });
        // The ten seconds count from here, when the closer is built, and not from the opening of a
        // box.
        waited_.start();
        poll_.start(5);
    }

private:
    std::function<bool()> done_;
    QTimer poll_;
    QElapsedTimer waited_;
};

// A message box runs a loop of its own: the other timers go on ticking under it (an
// unattended "Timer Error" must not stop polling), the handler that shows it is not entered
// again, and while a long operation holds the timers nothing ticks, box or not.
TEST(WindowTimersTest, TimersTickUnderAMessageBoxUnlessAnOperationHoldsThem)
{
    GuiTestApp();
    // With scripted answers in force a box is answered without opening, and there would be no
    // event loop under it to observe.
    qunsetenv("RXDESK_TEST_ANSWERS");
    std::map<int, int> ticks;
    std::map<int, int> ticksUnderBox;
    bool boxShown = false;
    WindowTimers timers([&](int id) {
        ++ticks[id];
        if (id == 1 && !boxShown) {
            // Set before the box opens, so that only the first tick of timer 1 shows one.
            boxShown = true;
            // A copy of the counts as the box opens; what they have grown by when it closes is
            // what ticked under it.
            const std::map<int, int> before = ticks;
            MessageBoxService::Show(QStringLiteral("Timer Error"));
            for (const auto& [tid, n] : ticks) {
                // Timer 0 may not have ticked before the box, so its id can be absent from the
                // copy; at() would throw for it.
                ticksUnderBox[tid] = n - (before.count(tid) ? before.at(tid) : 0);
            }
        }
    });
    // The count includes ticks from before the box. Both timers have the same period, so one or
    // two of the five may fall there, which is why only three are demanded under the box.
    BoxCloser closer([&] { return ticks[0] >= 5; });
    timers.SetTimer(0, 10);
    timers.SetTimer(1, 10);
    // The map is filled after Show returns, so this wait ends only once the box has been closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ticksUnderBox.empty(); }, 20000));
    EXPECT_GE(ticksUnderBox[0], 3);
    // The tick that opened the box is already in the copy, so timer 1 went from 1 to 1: its
    // handler was not entered again.
    EXPECT_EQ(ticksUnderBox[1], 0);
    EXPECT_FALSE(MessagePump::Active());

    // A connect's box: held.
    timers.KillTimer(1);
    QElapsedTimer shown;
    BoxCloser held([&] { return shown.isValid() && shown.elapsed() > 150; });
    int heldTicks = 0;
    {
        MessagePump::HoldTimers();
        const int before = ticks[0];
        shown.start();
        MessageBoxService::Show(QStringLiteral("Reciver not found."));
        // Read before the release, so that ticks starting again afterwards are not counted as held
        // ones.
        heldTicks = ticks[0] - before;
        MessagePump::ReleaseTimers();
    }
    EXPECT_EQ(heldTicks, 0);
    const int after = ticks[0];
    // The timer was not set again: releasing the hold is enough for it to go on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks[0] > after; }, 5000)) << "ticks again";
}

TEST(PreTranslateFilterTest, PrivateMessagesPassTheHandlerFirstButNotInsideAPump)
{
    GuiTestApp();
    RecordingWindow view;
    RecordingHandler handler;
    // Declared after the view and the handler it works with, so it is destroyed before either of
    // them.
    PreTranslateFilter filter(&view, &handler);
    filter.Install();

    PostedMessage::Post(&view, WM_USER + 1); // consumed by the handler
    PostedMessage::Post(&view, WM_USER + 2); // goes on to the window
    Drain();
    // The handler saw both messages, but the one it answered true for never reached the window.
    EXPECT_EQ(handler.PrivateCount(), 2);
    EXPECT_EQ(view.delivered, std::vector<unsigned>{WM_USER + 2});

    // Messages dispatched by a pump reach the window directly; the handler never sees them.
    handler.seen.clear();
    view.delivered.clear();
    PostedMessage::Post(&view, WM_USER + 1);
    PostedMessage::Post(&view, WM_USER + 3);
    // Dispatches the queued messages itself. The filter stands aside meanwhile, so even WM_USER +
    // 1, consumed above, gets to the window.
    MessagePump::Pump(100);
    EXPECT_EQ(handler.PrivateCount(), 0);
    EXPECT_EQ(view.delivered, (std::vector<unsigned>{WM_USER + 1, WM_USER + 3}));
    EXPECT_FALSE(MessagePump::Active());
}

TEST(PreTranslateFilterTest, KeysOfChildControlsAreConsumedOrRewritten)
{
    GuiTestApp();
    QWidget view;
    auto* layout = new QVBoxLayout(&view);
    auto* list = new ReportListCtrl(&view);
    auto* edit = new QLineEdit(&view);
    layout->addWidget(list);
    layout->addWidget(edit);
    list->InsertColumn(0, "Frequency", 100);
    for (int row = 0; row < 3; ++row) {
        list->InsertItem(row, QString::number(row));
    }
    // A second top-level window, outside the view's children, to show where the filter's reach
    // ends.
    QWidget elsewhere;
    auto* otherEdit = new QLineEdit(&elsewhere);
    RecordingHandler handler;
    PreTranslateFilter filter(&view, &handler);
    filter.Install();
    view.show();
    elsewhere.show();

    list->setFocus();
    // Starting from row 0, one step down must end on row 1.
    ListSelection::Only(*list, 0);
    QTest::keyClick(list, Qt::Key_N);
    EXPECT_EQ(list->GetSelectionMark(), 1) << "N arrives as the down arrow";
    EXPECT_EQ(list->GetSelectedItems(), std::vector<int>{1});

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), "") << "a consumed key is not delivered";
    // The counterpart to X: an ordinary key still gets through, so the empty text above is not due
    // to a missing focus.
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");

    // A key pressed once is translated once, although Qt offers it to the parents too.
    handler.seen.clear();
    // A line edit has no use for F5 and ignores it, so Qt offers the same press to the parent
    // widgets. Only the press is sent, hence one record and not two.
    QTest::keyPress(edit, Qt::Key_F5);
    EXPECT_EQ(handler.seen.size(), 1u);

    handler.seen.clear();
    otherEdit->setFocus();
    QTest::keyClick(otherEdit, Qt::Key_X);
    EXPECT_TRUE(handler.seen.empty()) << "keys of other windows are not the view's";
    EXPECT_EQ(otherEdit->text(), "x");

    handler.seen.clear();
    // Mouse events of a scrolling view arrive at its viewport, so they are sent there and the
    // position is converted from there.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(handler.seen.size(), 2u);
    EXPECT_EQ(handler.seen[0].kind, UiMessage::Kind::ButtonDown);
    EXPECT_EQ(handler.seen[0].globalPos, list->viewport()->mapToGlobal(QPoint(5, 5)));
}

TEST(ScriptedAnswersTest, FirstMatchingRuleAnswersWithAButtonTheBoxHas)
{
    // Rules have the form text -> button, with either line ending. Comments, blank lines, lines
    // without an arrow and unknown buttons are skipped: MAYBE makes no rule, so the next line
    // answers for odd with NO.
    const ScriptedAnswers answers = ScriptedAnswers::Parse("# comment\r\n"
                                                           "Save changes -> no\r\n"
                                                           "delete really -> CANCEL\n"
                                                           "\n"
                                                           "Overwrite -> YES\n"
                                                           "broken line\n"
                                                           "odd -> MAYBE\n"
                                                           "odd -> NO\n");
    struct Case
    {
        const char* text;
        int kind;
        int answer;
    };
    // A rule matches anywhere in the text, and its button counts only if the box has it. Without a
    // usable rule the answer is Yes on boxes with a Yes button and OK on the others.
    const Case cases[] = {
        {"Save changes to untitle.qxc ?", MB_YESNOCANCEL, IDNO},
        {" Do you want to delete really?", MB_OKCANCEL, IDCANCEL},
        {"Overwrite existing channel?", MB_OKCANCEL, IDOK}, // YES is not on an OK/Cancel box
        {"No Power", MB_OK, IDOK},
        {"Something else", MB_YESNOCANCEL, IDYES},
        {"Something else", MB_OKCANCEL, IDOK},
        {"broken line", MB_YESNO, IDYES},
        {"odd", MB_YESNOCANCEL, IDNO}, // a line without a known button is no rule
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answers.Answer(c.text, c.kind), c.answer) << c.text;
    }
}

TEST(MessageBoxServiceTest, ScriptedBoxesAnswerAndLogEveryText)
{
    GuiTestApp();
    QTemporaryDir dir;
    const QString answers = dir.filePath("answers.txt");
    const QString log = dir.filePath("log.txt");
    QFile file(answers);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Save changes -> CANCEL\n");
    // Closing writes the buffered rules to disk before the service reads the file.
    file.close();
    qputenv("RXDESK_TEST_ANSWERS", answers.toUtf8());
    qputenv("RXDESK_TEST_LOG", log.toUtf8());

    EXPECT_EQ(MessageBoxService::Show(QStringLiteral("Save changes to a.qxc ?"), MB_YESNOCANCEL),
              IDCANCEL);
    EXPECT_EQ(MessageBoxService::Show(QString::fromUtf8("Reciver not found."), MB_OK), IDOK);
    // The counter runs on for the whole process, so only the difference is compared.
    const int beeps = MessageBoxService::BeepCount();
    MessageBoxService::Beep();
    EXPECT_EQ(MessageBoxService::BeepCount(), beeps + 1);

    QFile logged(log);
    ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
    // One line per text, in the order shown, including the box no rule matched; the beep leaves no
    // line.
    EXPECT_EQ(logged.readAll(), QByteArray("Save changes to a.qxc ?\nReciver not found.\n"));

    // The variables outlive the test, and boxes in later ones would go on being answered from a
    // folder that is gone.
    qunsetenv("RXDESK_TEST_ANSWERS");
    qunsetenv("RXDESK_TEST_LOG");
}

// Gives the tests a visible list of three columns and four rows: 0145.0 to 0145.3, banks 00 to 03,
// and a memo column left empty.
class ReportListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        list.resize(400, 200);
        list.InsertColumn(0, "Frequency", 120);
        list.InsertColumn(1, "Bank", 50);
        list.InsertColumn(2, "Memo", 80);
        for (int row = 0; row < 4; ++row) {
            list.InsertItem(row, QString("0145.%1").arg(row));
            list.SetItemText(row, 1, QString("%1").arg(row, 2, 10, QChar('0')));
        }
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    // The application must exist before the list is built.
    struct AppFirst
    {
        AppFirst() { GuiTestApp(); }
    } appFirst;
    // Members are built in order of declaration and before SetUp runs, so this one must stay below
    // appFirst.
    ReportListCtrl list;
};

TEST_F(ReportListCtrlTest, ItemsSubItemsSelectionAndGeometry)
{
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetItemText(2, 1), "02");
    EXPECT_EQ(list.GetItemText(2, 2), "");
    // A row that does not exist reads as empty text and refuses to be written, without an error.
    EXPECT_EQ(list.GetItemText(9, 0), "");
    EXPECT_FALSE(list.SetItemText(9, 0, "x"));
    EXPECT_EQ(list.GetColumnWidth(1), 50);
    list.SetColumnWidth(1, 70);
    EXPECT_EQ(list.GetColumnWidth(1), 70);

    EXPECT_EQ(list.GetSelectionMark(), -1);
    ListSelection::Select(list, {3, 1});
    ListSelection::Mark(list, 3);
    // Rows come back in ascending order, not in the order 3, 1 in which they were selected.
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetSelectedCount(), 2);
    EXPECT_EQ(list.GetSelectionMark(), 3);

    const QRect first = list.GetSubItemRect(1, 0);
    const QRect second = list.GetSubItemRect(1, 1);
    EXPECT_EQ(first.width(), 120);
    // QRect::right() is the last pixel inside: a 120 wide cell starting at 0 ends at 119, and the
    // next one starts at 120.
    EXPECT_EQ(second.left(), first.right() + 1);
    EXPECT_EQ(second.top(), first.top());
    EXPECT_TRUE(list.GetSubItemRect(1, 3).isEmpty());

    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 3);
}

TEST_F(ReportListCtrlTest, LabelEditCanBeRefusedOrEndsWithTheEditorsText)
{
    std::vector<std::tuple<int, QString, bool>> ended;
    bool refuse = true;
    // Returning true refuses the edit. When it is allowed, the callback places the editor, here
    // over the Bank column, and fills it before the user types.
    list.onBeginLabelEdit = [&](int row) {
        if (!refuse) {
            list.GetEditControl()->move(list.GetSubItemRect(row, 1).topLeft());
            list.GetEditControl()->setText("start");
        }
        return refuse;
    };
    list.onEndLabelEdit = [&](int row, const QString& text, bool escaped) {
        ended.emplace_back(row, text, escaped);
    };
    EXPECT_FALSE(list.EditLabel(1));
    EXPECT_FALSE(list.IsEditing());

    refuse = false;
    ASSERT_TRUE(list.EditLabel(2));
    EXPECT_TRUE(list.GetEditControl()->isVisible());
    EXPECT_EQ(list.GetEditControl()->pos(), list.GetSubItemRect(2, 1).topLeft());
    // The typed text replaces the prefilled one: the result below is 12, not start12.
    QTest::keyClicks(list.GetEditControl(), "12");
    QTest::keyClick(list.GetEditControl(), Qt::Key_Return);
    EXPECT_FALSE(list.IsEditing());

    ASSERT_TRUE(list.EditLabel(0));
    // Escape also reports the end, with the editor's text and the flag set, so the receiver has to
    // look at the flag before storing anything. The refused edit of row 1 reported nothing, which
    // leaves two entries.
    QTest::keyClick(list.GetEditControl(), Qt::Key_Escape);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0], std::make_tuple(2, QString("12"), false));
    EXPECT_EQ(ended[1], std::make_tuple(0, QString("start"), true));

    // A second click on the selected row begins an edit.
    list.onBeginLabelEdit = [&](int) { return false; };
    list.setFocus();
    const QPoint cell = list.GetSubItemRect(3, 0).center();
    // The first click only selects the row. The edit after the second one may begin later, from
    // the event loop, hence the wait.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(list.IsEditing());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.IsEditing(); }, 3000));
}

namespace {
class Squares : public OwnerDrawnWidget
{
public:
    int draws = 0;
    void Draw(QPainter& painter, const QSize& size) override
    {
        ++draws;
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        // Drawn over the white fill: at a width of 40, columns 0 to 19 are red and 20 to 39 stay
        // white.
        painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    }
};
} // namespace

TEST(OwnerDrawnWidgetTest, PaintsTheClientAreaAsItRendersIt)
{
    GuiTestApp();
    Squares widget;
    widget.resize(40, 20);
    const QImage image = widget.Render();
    EXPECT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(35, 5), QColor(Qt::white));
    // grab() goes through the widget's paint event, so this checks the painted result against the
    // image rendered directly.
    const QImage shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(35, 15), QColor(Qt::white));
}

TEST(WildcardFileDialogTest, AWildcardNameFiltersTheListingAndAPlainNameGetsTheExtension)
{
    GuiTestApp();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty file is enough: opening by the plain name a needs a.qxc to exist.
    QFile existing(folder.filePath("a.qxc"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    struct Case
    {
        QFileDialog::AcceptMode mode;
        QString typed;
        QString chosen; // empty: the dialog stays open
    };
    const Case cases[] = {
        {QFileDialog::AcceptSave, "*.qxc", {}},  {QFileDialog::AcceptOpen, "*.qxc", {}},
        {QFileDialog::AcceptSave, "b?.qxc", {}}, {QFileDialog::AcceptSave, "notes", "notes.qxc"},
        {QFileDialog::AcceptOpen, "a", "a.qxc"},
    };
    for (const Case& c : cases) {
        WildcardFileDialog dialog(nullptr, c.mode, folder.path(), "QX7150 Rxdesk(*.qxc)", "qxc",
                                  "*.qxc");
        QStringList selected;
        QObject::connect(&dialog, &QFileDialog::fileSelected,
                         [&](const QString& file) { selected.append(file); });
        dialog.show();
        // Stands for typing the name; accept() then stands for the dialog's button.
        dialog.selectFile(c.typed);
        dialog.accept();
        if (c.chosen.isEmpty()) {
            EXPECT_TRUE(selected.isEmpty()) << c.typed.toStdString();
            EXPECT_TRUE(dialog.isVisible()) << c.typed.toStdString();
            // The typed pattern has become the name filter, so b?.qxc lists only the names it
            // matches.
            EXPECT_EQ(dialog.selectedNameFilter(), c.typed);
        } else {
            EXPECT_EQ(selected, QStringList{QDir(folder.path()).filePath(c.chosen)})
                << c.typed.toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}
