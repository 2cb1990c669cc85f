#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QWheelEvent>

#include "controllers/CommandIds.h"
#include "panes/BandScopeControlPane.h"
#include "panes/BandScopeDisplay.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigStatePreset.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "sim/SimPtyServer.h"
#include "sim/SimReceiver.h"
#include "tests/common/BandScopeAt145.h"
#include "tests/common/ConnectedViewFixture.h"
#include "tests/common/WaitFor.h"

namespace {

// The view in its main window, connected to the stand-in receiver (COM1 of a fresh program
// folder) tuned to 145 MHz with a span of 2 MHz and a 12.5 kHz step.
class BandScopeViewTest : public ConnectedViewFixture
{
protected:
    void SetUp() override
    {
        ConnectedViewFixture::SetUp();
        StartSim();
        sim->WithReceiver([](SimReceiver& rx) {
            rx.State().status.spanMhz = 2.0;
            rx.State().status.Vfo('A').step = "012.500";
        });
        ASSERT_TRUE(Connect());
    }

    // The receiver object back at 145 MHz, 144 to 146 shown, and the log empty. The timers
    // are stopped first, so only what the test does reaches the line.
    void Retune()
    {
        for (const int id : {IDT_POLL, IDT_WATERFALL, IDT_SCHEDULE}) {
            view->Services().KillTimer(id);
        }
        RigCore& rig = view->Desk().Rig();
        ShowBandScopeAt145Mhz(rig);
        sim->WithReceiver([](SimReceiver& rx) { rx.Log().ClearLines(); });
    }

    // A wheel turn over the band scope, then the messages it posted.
    void Wheel(int delta, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons = Qt::NoButton)
    {
        BandScopeDisplay* area = view->BandScope();
        // Each turn at a place of its own: the hub takes an event with the time and place of
        // the one before for the same event seen again.
        const QPointF at(100 + wheels++, 100);
        QWheelEvent wheel(at, area->mapToGlobal(at), QPoint(), QPoint(0, delta), buttons, keys,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area, &wheel);
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }

    // True once the stand-in has seen the command, the view's events delivered meanwhile.
    bool Arrives(const char* command)
    {
        return WaitFor([&] {
            QCoreApplication::processEvents();
            return SimCount(command) >= 1;
        });
    }

    // The band scope area as the window system shows it, not as a paint now would draw it.
    QImage OnScreen() const
    {
        const BandScopeDisplay* area = view->BandScope();
        const QImage shot = frame->screen()->grabWindow(frame->winId()).toImage();
        return shot.copy(QRect(area->mapTo(frame.get(), QPoint(0, 0)), area->size()))
            .convertToFormat(QImage::Format_RGB32);
    }

    int wheels = 0;
};

TEST_F(BandScopeViewTest, WheelOverTheBandScopeStepsOrShifts)
{
    ASSERT_TRUE(view->Desk().Rig().State().link.connected);
    Retune();
    Wheel(120, Qt::NoModifier);
    // At least once: a loaded machine may make the program send a command again.
    EXPECT_TRUE(Arrives("ZJ\\r"));

    Retune();
    Wheel(120, Qt::ShiftModifier);
    EXPECT_TRUE(Arrives("RF0144.800000\\r"));

    Retune();
    Wheel(-120, Qt::ShiftModifier);
    EXPECT_TRUE(Arrives("RF0145.200000\\r"));

    Retune();
    Wheel(120, Qt::NoModifier, Qt::MiddleButton);
    Wheel(0, Qt::NoModifier);
    EXPECT_EQ(SimCount("ZJ\\r") + SimCount("ZK\\r"), 0) << "middle button, no delta";
}

TEST_F(BandScopeViewTest, LayoutCommandsAndTheBandScopeControlPane)
{
    ASSERT_TRUE(view->Desk().Rig().State().link.connected);
    const int w = view->width();
    const int h = view->height();
    const int m = h / 2;
    EXPECT_EQ(view->BandScope()->geometry(), QRect(0, 0, w, m));
    EXPECT_EQ(view->Area().Tabs()->geometry(), QRect(0, m, w, 40));
    EXPECT_EQ(view->Area().FilterCombo()->geometry().topLeft(), QPoint(40, m + 45));
    EXPECT_EQ(view->Area().FilterEdit()->geometry(), QRect(170, m + 45, 250, 20));
    EXPECT_EQ(view->Area().List()->geometry(), QRect(5, m + 70, w - 15, h - 5 - (m + 70)));

    // View "Waterfall" and "FFT" with their ticks.
    QAction* waterfall = frame->Action(ID_WINDOW_WATERFALL);
    QAction* fft = frame->Action(ID_WINDOW_FFT);
    ASSERT_NE(waterfall, nullptr);
    EXPECT_TRUE(waterfall->isEnabled());
    waterfall->trigger();
    EXPECT_EQ(view->Desk().State().waterfallShown, 1);
    EXPECT_EQ(view->Desk().State().waterfallClear, 1);
    EXPECT_TRUE(waterfall->isChecked());
    EXPECT_FALSE(fft->isChecked());
    EXPECT_EQ(view->BandScope()->CurrentLayout(), BandScopeLayout::Waterfall);
    // The waterfall timer's ticks come two at a time while the rows are drawn (a paint takes
    // both lines), ten at a time while they are not and a tick only counts.
    EXPECT_EQ(view->Timers().Batch(IDT_WATERFALL), MainView::kWaterfallBatchDrawn);
    EXPECT_EQ(view->Timers().Period(IDT_WATERFALL), 10);
    fft->trigger();
    EXPECT_EQ(view->Desk().State().waterfallShown, 0);
    EXPECT_TRUE(fft->isChecked());
    EXPECT_EQ(view->Timers().Batch(IDT_WATERFALL), MainView::kWaterfallBatchHidden);

    // The band scope control pane is offered and follows the receiver's span when refreshed.
    EXPECT_TRUE(view->Commands().Handles(ID_WINDOW_CTRL_FFT));
    view->OnCommand(ID_WINDOW_CTRL_FFT);
    EXPECT_TRUE(view->Panes().Pane<BandScopeControlPane>()->isVisible());
    view->Panes().PostToView(UM_REFRESH_PANE, kRefreshPaneBandScopeControl);
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(
        view->Panes().Pane<BandScopeControlPane>()->Slider(BandScopeControlPane::IDC_SPAN)->value(),
        12);
}

// Power Off used to leave the last trace, its markers and its peak list on the screen until
// something else asked for a paint: the view's repaint passes over the band scope area, which
// paints every pixel itself.
TEST_F(BandScopeViewTest, PowerOffShowsNoConnectAtOnceWithThePeaksGone)
{
    RigCore& rig = view->Desk().Rig();
    ASSERT_TRUE(Until([&] {
        return rig.State().bandScope.peakPixels[0] >= 0 && view->BandScope()->Paints() > 0;
    }));
    ASSERT_EQ(view->BandScope()->CurrentLayout(), BandScopeLayout::BandScope);

    view->OnCommand(ID_POWER_OFF);
    ASSERT_FALSE(rig.State().link.connected);

    // Nothing else runs the event loop: the picture is already on the screen.
    const QImage shown = OnScreen();
    EXPECT_EQ(view->BandScope()->CurrentLayout(), BandScopeLayout::NoConnect);
    EXPECT_TRUE(shown == view->BandScope()->Render()) << "the screen still shows the old picture";
    EXPECT_TRUE(rig.State().bandScope.peakList.empty());
    for (const int pixel : rig.State().bandScope.peakPixels) {
        EXPECT_EQ(pixel, -1);
    }
}

} // namespace
