/*
 * Checks the window commands: gathering, default size, the show and hide toggles, dual band, Show
 * All, and where the main window returns after a restart. Each pane has a slot that indexes the
 * environment's arrays of flags, places and scales, and the tests compare these stored values with
 * the real windows. The view is started but not connected; a test sets the link flag itself when a
 * command has to get past the No Power box.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>

#include <memory>
#include <optional>

#include "controllers/CommandIds.h"
#include "panes/AfRfSqlPane.h"
#include "panes/BandScopeControlPane.h"
#include "panes/HfPanel.h"
#include "panes/MainPanel.h"
#include "panes/ModePane.h"
#include "panes/SMeterPane.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigStatePreset.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "tests/common/ViewFixture.h"

namespace {

class WindowCommandsTest : public ViewFixture<IdleView>
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        StartUp();
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // view that is only half started.
        ASSERT_TRUE(view->Initialised());
    }
    // Gives the stored flag, not whether the window is on screen. The two can differ, as after
    // Show All.
    int Flag(int slot) const { return view->Desk().Env().paneVisible[static_cast<unsigned>(slot)]; }
};

TEST_F(WindowCommandsTest, GatherMovesTheWindowsAndKeepsTheComputedPlaces)
{
    // A first run's windows, small enough for any work area.
    frame->resize(300, 200);
    // Well away from its expected place, so a meter that was not moved would be noticed.
    view->Panes().Pane<SMeterPane>()->move(600, 500);
    // Never shown, the panels have no frame yet; they count with the main window's, so the
    // main window is not put under the main panel's lower edge.
    ASSERT_FALSE(view->Panes().Pane<MainPanel>()->isVisible());
    // The space the frame adds around the client area. If it adds 2 by 30, a panel of w by h
    // counts as w + 2 by h + 30, so the meter goes to x = w + 2 and the main window to y = h + 30.
    const QSize extra = frame->frameGeometry().size() - frame->size();
    const QSize panel = view->Panes().Pane<MainPanel>()->size() + extra;
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected places hold only if the main panel and the meter fit side by side on the
    // screen.
    ASSERT_LE(panel.width() + view->Panes().Pane<SMeterPane>()->frameGeometry().width(),
              work.width());
    ASSERT_LE(frame->frameGeometry().width(), work.width());

    ASSERT_TRUE(frame->Action(ID_WINDOW_GATHER)->isEnabled());
    frame->Action(ID_WINDOW_GATHER)->trigger();

    const auto& places = view->Desk().Env().panePosition;
    EXPECT_EQ(view->Panes().Pane<MainPanel>()->pos(), QPoint(0, 0));
    EXPECT_EQ(view->Panes().Pane<SMeterPane>()->pos(), QPoint(panel.width(), 0))
        << "hidden, but moved";
    EXPECT_EQ(frame->pos(), QPoint(0, panel.height()));
    // The stored places must match where the windows really ended up, or the next start would put
    // them elsewhere.
    for (const int slot : {SLOT_MAIN_WINDOW, SLOT_MAIN_PANEL, SLOT_SMETER}) {
        const QWidget* window = view->Panes().PaneWindow(slot);
        EXPECT_EQ(QPoint(places[slot].x, places[slot].y), window->pos()) << slot;
    }
}

TEST_F(WindowCommandsTest, DefaultWindowSizeResetsEveryScaleAndResizesThePanes)
{
    ModePane* pane = view->Panes().Pane<ModePane>();
    // The stored scales and the pane's own scale are both moved off 1.0, since the command has to
    // reset both.
    view->Desk().Env().paneScale.fill(PaneScale{1.5, 2.0});
    pane->SetCurrentScale(1.5, 2.0);
    pane->SetScale(1.5, 2.0);
    // Without this, a pane that ignored the scale would pass the size check below.
    ASSERT_NE(pane->size(), pane->TemplateSize());

    frame->Action(ID_WINDOW_DEFAULT_SIZE)->trigger();
    for (const PaneScale& scale : view->Desk().Env().paneScale) {
        EXPECT_EQ(scale.sx, 1.0);
        EXPECT_EQ(scale.sy, 1.0);
    }
    EXPECT_EQ(pane->size(), pane->TemplateSize());
    EXPECT_EQ(pane->ScaleX(), 1.0);
    EXPECT_EQ(pane->ScaleY(), 1.0);
}

TEST_F(WindowCommandsTest, ShowHideTogglesSayNoPowerUntilConnectedThenFollowTheFlag)
{
    ASSERT_EQ(Flag(SLOT_MAIN_PANEL), 1);
    Command(ID_WINDOW_MAIN_PANEL);
    EXPECT_TRUE(BoxLog().contains("No Power"));
    EXPECT_EQ(Flag(SLOT_MAIN_PANEL), 1);
    EXPECT_FALSE(view->Panes().Pane<MainPanel>()->isVisible());

    RigStatePreset::Of(view->Desk().Rig()).link.connected = true;
    // The toggle goes by the flag, not by what is on screen: the panel is hidden with its flag at
    // 1, so the first command gives 0 and it stays hidden, and the second gives 1 and shows it.
    Command(ID_WINDOW_MAIN_PANEL);
    EXPECT_EQ(Flag(SLOT_MAIN_PANEL), 0);
    EXPECT_FALSE(view->Panes().Pane<MainPanel>()->isVisible());
    Command(ID_WINDOW_MAIN_PANEL);
    EXPECT_EQ(Flag(SLOT_MAIN_PANEL), 1);
    EXPECT_TRUE(view->Panes().Pane<MainPanel>()->isVisible());

    // The panes that draw are on the menu; their close box or Escape clears the tick.
    for (const auto& [command, slot] : {std::pair{ID_WINDOW_CTRL_MODE, SLOT_MODE},
                                        {ID_WINDOW_CTRL_AF_RF_SQL, SLOT_AF_RF_SQL},
                                        {ID_WINDOW_CTRL_FFT, SLOT_BAND_SCOPE_CONTROL},
                                        {ID_WINDOW_SMETER, SLOT_SMETER}}) {
        // Cleared first, so the command is sure to switch the pane on and not off.
        view->Desk().Env().paneVisible[static_cast<unsigned>(slot)] = 0;
        Command(command);
        EXPECT_TRUE(view->Panes().PaneWindow(slot)->isVisible()) << slot;
        frame->UpdateCommandUi();
        EXPECT_TRUE(frame->Action(command)->isEnabled()) << slot;
        EXPECT_TRUE(frame->Action(command)->isChecked()) << slot;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(view->Panes().PaneWindow(slot), &escape);
        // Lets anything the pane posted on closing arrive before the flag is read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->Panes().PaneWindow(slot)->isVisible()) << slot;
        EXPECT_EQ(Flag(slot), 0) << slot;
        // The tick is refreshed only by this call, so it is needed again after the pane closes.
        frame->UpdateCommandUi();
        EXPECT_FALSE(frame->Action(command)->isChecked()) << slot;
    }
}

TEST_F(WindowCommandsTest, DualBandSaysNoPowerUntilConnected)
{
    for (const unsigned id : {ID_DUAL_BAND, ID_DUAL_BAND_TOGGLE}) {
        Command(id);
        // The log adds up over both rounds: one box after the first command, two after the second.
        EXPECT_EQ(BoxLog().count(QStringLiteral("No Power")), id == ID_DUAL_BAND ? 1 : 2);
        EXPECT_FALSE(view->Panes().Pane<HfPanel>()->isVisible());
        EXPECT_EQ(Flag(SLOT_HF_PANEL), 0);
    }
}

// Show All shows the HF panel without its flag; the dual-band command then hides it, so leaving
// dual band from a run mode never leaves the panel up.
TEST_F(WindowCommandsTest, DualBandHidesAPanelThatShowAllShowed)
{
    Command(ID_WINDOW_SHOW_ALL);
    ASSERT_TRUE(view->Panes().Pane<HfPanel>()->isVisible());
    ASSERT_EQ(Flag(SLOT_HF_PANEL), 0);
    RigStatePreset::Of(view->Desk().Rig()).link.connected = true;
    // With the flag at 0, a toggle that looked at the flag alone would set it to 1 and leave the
    // panel up. Here the visible panel counts, and the flag stays 0.
    Command(ID_DUAL_BAND);
    EXPECT_FALSE(view->Panes().Pane<HfPanel>()->isVisible());
    EXPECT_EQ(Flag(SLOT_HF_PANEL), 0);
}

TEST_F(WindowCommandsTest, ShowAllShowsOnlyWindowsThatDrawAndLeavesTheFlags)
{
    // Set to 0 so the checks show two things at once: the panel appears although its flag says
    // hidden, and the flag is not changed by that.
    view->Desk().Env().paneVisible[SLOT_MAIN_PANEL] = 0;
    Command(ID_WINDOW_SHOW_ALL);
    EXPECT_TRUE(view->Panes().Pane<MainPanel>()->isVisible());
    EXPECT_TRUE(view->Panes().Pane<HfPanel>()->isVisible());
    EXPECT_EQ(Flag(SLOT_HF_PANEL), 0);
    EXPECT_EQ(Flag(SLOT_MAIN_PANEL), 0);
    EXPECT_TRUE(view->Panes().Pane<ModePane>()->isVisible());
    EXPECT_TRUE(view->Panes().Pane<AfRfSqlPane>()->isVisible());
    EXPECT_TRUE(view->Panes().Pane<SMeterPane>()->isVisible());
    EXPECT_TRUE(view->Panes().Pane<BandScopeControlPane>()->isVisible());
    EXPECT_EQ(Flag(SLOT_MODE), 0);

    RigStatePreset::Of(view->Desk().Rig()).bandScope.calcMode = 2;
    Command(ID_BAND_SCOPE_CALC_MODE_CLEAR);
    // Clearing stores -1, not 0, and works without a connection.
    EXPECT_EQ(view->Desk().Rig().State().bandScope.calcMode, -1);
}

// The main window came back at its default size wherever it had been closed: a second start
// moved it up over its own place until the main panel covered its bars.
TEST_F(WindowCommandsTest, TheMainWindowComesBackAtThePlaceAndSizeItWasClosedAt)
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // In an area that starts at 0, the first case ends at 150 + 420 = 570, which leaves 30 for the
    // window's frame.
    ASSERT_GE(work.height(), 600);
    const QSize frameExtra = frame->frameGeometry().size() - frame->size();
    auto& env = view->Desk().Env();
    struct Case
    {
        const char* name;
        QPoint at;      // the frame's corner
        QSize closed;   // the client's size at the end of the run before; empty: a file
                        // that has no size for it
        QSize expected; // the client's size it comes back at, at the same place
    };
    // QRect::bottom is the last row inside the area, hence the + 1. With rows 0 to 1079 this gives
    // 630, so exactly 450 rows are left for the window with its frame.
    const int top = work.bottom() + 1 - 450;
    // In the second case the width stays at the 800 the window has at that moment. Only the height
    // shrinks: with a frame that adds 30, the client gets 420.
    const Case cases[] = {
        {"where and as large as it was", {30, 150}, {640, 420}, {640, 420}},
        {"a file without its size, reaching below the screen: shorter, in place",
         {0, top},
         {},
         QSize(800, 450) - QSize(0, frameExtra.height())},
    };
    for (const Case& c : cases) {
        // A default QSize is invalid and so counts as empty. The place is then written straight
        // into the environment, as RecordPlaces would store the size as well.
        if (c.closed.isEmpty()) {
            env.panePosition[SLOT_MAIN_WINDOW] = PanePosition{c.at.x(), c.at.y()};
            env.paneScale[SLOT_MAIN_WINDOW] = PaneScale{1.0, 1.0};
        } else {
            frame->resize(c.closed);
            frame->move(c.at);
            view->Panes().RecordPlaces();
        }
        // Puts the window at another size and place first, so only RestorePlaces can bring it to
        // the expected ones.
        frame->resize(800, 600);
        frame->move(0, 0);
        view->Panes().RestorePlaces();
        EXPECT_EQ(frame->frameGeometry().topLeft(), c.at) << c.name;
        EXPECT_EQ(frame->size(), c.expected) << c.name;
    }
}

} // namespace
