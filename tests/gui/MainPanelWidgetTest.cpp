// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "controllers/RunMode.h"
#include "controllers/ViewMessages.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "panes/MainPanel.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/PanelWindowFixture.h"

namespace {

// The panel window on a receiver object that talks to the stand-in receiver.
class MainPanelWidgetTest : public PanelWindowFixture<MainPanel>
{
protected:
    MainPanelWidgetTest() : PanelWindowFixture(SLOT_MAIN_PANEL) {}

    // postEvent takes ownership of the heap event, and processEvents delivers it before Post
    // returns. autoRepeat marks the events that a held key produces.
    void Post(QEvent::Type type, int key, bool autoRepeat = false)
    {
        QCoreApplication::postEvent(
            panel_.get(), new QKeyEvent(type, key, Qt::NoModifier, QString(), autoRepeat));
        QCoreApplication::processEvents();
    }

    // Sets the hover field, which the wheel tests check before they turn the wheel. No button is
    // down, so the panel sees a hover and not a drag.
    void MoveTo(int x, int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), panel_->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel_.get(), &move);
    }

    // delta is in Qt's eighths of a degree, 120 for one notch of a common mouse wheel. It goes to
    // the vertical axis or, with sideways, to the horizontal one; the pixel delta stays empty.
    void Wheel(int x, int y, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               bool sideways = false)
    {
        const QPoint angle = sideways ? QPoint(delta, 0) : QPoint(0, delta);
        QWheelEvent wheel(QPointF(x, y), panel_->mapToGlobal(QPointF(x, y)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(panel_.get(), &wheel);
    }
};

TEST_F(MainPanelWidgetTest, CreatedAtTheTemplateSize)
{
    EXPECT_EQ(panel_->windowTitle(), "Main Control");
    EXPECT_EQ(panel_->size(), QSize(432, 224));
    EXPECT_EQ(panel_->Layout().Field(FIELD_CLIENT), (PanelRect{0, 0, 432, 224}));
    EXPECT_EQ(panel_->Input().Entry().Text(), "----.------");
    const QImage image = panel_->Render();
    EXPECT_EQ(image.size(), QSize(432, 224));
    int bright = 0;
    // The area of the frequency digits, columns 113 to 269 and rows 15 to 44. The bright pixels in
    // it show that the digits are drawn.
    for (int x = 113; x < 270; ++x) {
        for (int y = 15; y < 45; ++y) {
            bright += image.pixelColor(x, y) == MainPanelRenderer::kBright;
        }
    }
    EXPECT_GT(bright, 50);
}

TEST_F(MainPanelWidgetTest, PaintsWhatItRenders)
{
    panel_->show();
    QCoreApplication::processEvents();
    // Both sides need the same format, as QImage's == compares it too and grab may deliver
    // another.
    EXPECT_EQ(panel_->grab().toImage().convertToFormat(QImage::Format_RGB32), panel_->Render());
}

TEST_F(MainPanelWidgetTest, RepaintTickPaintsOnlyAChangedPicture)
{
    panel_->show();
    QCoreApplication::processEvents();
    // Events are processed after the tick because a repaint it requests can wait in the event
    // loop; paints would otherwise be read too early.
    const auto tick = [&] {
        panel_->OnTimer(MainPanel::IDT_PANEL_REPAINT);
        QCoreApplication::processEvents();
    };
    // Reset after the first show has been processed, so that its paints are not counted.
    panel_->paints = 0;
    tick();
    tick();
    EXPECT_EQ(panel_->paints, 0);

    // Inverting the flag changes the picture whatever its value was. PictureChanged then stays
    // true until the tick has painted.
    RigStatePreset::Of(rig_.Rig()).mainBand.busy = !rig_.Rig().State().mainBand.busy;
    EXPECT_TRUE(panel_->PictureChanged());
    tick();
    EXPECT_EQ(panel_->paints, 1);
    EXPECT_FALSE(panel_->PictureChanged());
    EXPECT_EQ(panel_->grab().toImage().convertToFormat(QImage::Format_RGB32), panel_->Render());
}

// Between polls only a search's or a scan's estimate moves the panel: its repaint tick runs
// then and stops again after; otherwise the view's polls and the panel's slower ticks look.
TEST_F(MainPanelWidgetTest, RepaintTickRunsOnlyWhileASweepMovesTheFrequency)
{
    RigCore& rig = rig_.Rig();
    struct Case
    {
        const char* name;
        int state;
        bool ticks;
    };
    // The order matters: search after VFO starts the tick, scan keeps it, memory stops it and
    // RAPIX leaves it stopped, so one pass covers starting as well as stopping.
    const Case cases[] = {
        {"VFO", STATE_VFO, false},       {"search", STATE_SEARCH, true}, {"scan", STATE_SCAN, true},
        {"memory", STATE_MEMORY, false}, {"RAPIX", STATE_RAPIX, false},
    };
    for (const Case& c : cases) {
        RigStatePreset::Of(rig).status.operatingState = c.state;
        panel_->RepaintIfChanged();
        EXPECT_EQ(panel_->TimerRuns(MainPanel::IDT_PANEL_REPAINT), c.ticks) << c.name;
    }
    RigStatePreset::Of(rig).status.operatingState = STATE_SEARCH;
    // The marquee tick starts the repaint tick when it finds a search, without the test calling
    // RepaintIfChanged. Further down the repaint tick ends its own timer once the state is back at
    // VFO.
    panel_->OnTimer(MainPanel::IDT_PANEL_MARQUEE);
    EXPECT_TRUE(panel_->TimerRuns(MainPanel::IDT_PANEL_REPAINT)) << "seen at any tick";
    RigStatePreset::Of(rig).status.operatingState = STATE_VFO;
    panel_->OnTimer(MainPanel::IDT_PANEL_REPAINT);
    EXPECT_FALSE(panel_->TimerRuns(MainPanel::IDT_PANEL_REPAINT));
}

TEST_F(MainPanelWidgetTest, ContextAloneInitialisesOnFirstShow)
{
    FakePaneContext context(rig_.Rig(), lists_.listTables.data());
    MainPanel panel;
    panel.SetContext(&context, SLOT_MAIN_PANEL);
    // SetContext leaves the panel uninitialised; the first show does that work.
    EXPECT_FALSE(panel.Initialised());
    panel.show();
    EXPECT_TRUE(panel.Initialised());
    // A panel built on this one is left to its own initialisation.
    MainPanel twin(QStringLiteral("twin"));
    twin.SetContext(&context, SLOT_HF_PANEL);
    twin.show();
    EXPECT_FALSE(twin.Initialised());
}

TEST_F(MainPanelWidgetTest, KeysTypedOrPostedTune)
{
    panel_->show();
    QTest::keyClicks(panel_.get(), "145");
    EXPECT_EQ(panel_->Input().Entry().Text(), "145-.------");
    // Enter takes the entry as MHz, so 145 is sent as 0145.000000. K, further down, takes it as
    // kHz: 438.5 becomes 0.4385 MHz, sent as 0000.438500.
    QTest::keyClick(panel_.get(), Qt::Key_Return);
    EXPECT_EQ(rig_.Received({"RF"}), std::vector<std::string>{"RF0145.000000\\r"});

    // As the view and the keypad post them: keypad digits, the point and "K".
    rig_.Forget();
    for (int key : {Qt::Key_4, Qt::Key_3, Qt::Key_8, Qt::Key_Period, Qt::Key_5}) {
        QCoreApplication::postEvent(panel_.get(),
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::KeypadModifier));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(panel_->Input().Entry().Text(), "438.5------");
    Post(QEvent::KeyPress, Qt::Key_K);
    EXPECT_EQ(rig_.Received({"RF"}), std::vector<std::string>{"RF0000.438500\\r"});
}

TEST_F(MainPanelWidgetTest, KeyMap)
{
    // A shifted Plus and a plain Equal both count as Plus, while the keypad's plus and minus are
    // Other. The digit 7 is accepted with and without the keypad modifier.
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        PanelKey panelKey;
    } cases[] = {
        {Qt::Key_7, Qt::NoModifier, PanelKey::Digit},
        {Qt::Key_7, Qt::KeypadModifier, PanelKey::Digit},
        {Qt::Key_Enter, Qt::KeypadModifier, PanelKey::Enter},
        {Qt::Key_Return, Qt::NoModifier, PanelKey::Enter},
        {Qt::Key_K, Qt::ShiftModifier, PanelKey::K},
        {Qt::Key_Period, Qt::KeypadModifier, PanelKey::Point},
        {Qt::Key_Plus, Qt::ShiftModifier, PanelKey::Plus},
        {Qt::Key_Equal, Qt::NoModifier, PanelKey::Plus},
        {Qt::Key_Plus, Qt::KeypadModifier, PanelKey::Other},
        {Qt::Key_Minus, Qt::NoModifier, PanelKey::Minus},
        {Qt::Key_Minus, Qt::KeypadModifier, PanelKey::Other},
        {Qt::Key_Space, Qt::NoModifier, PanelKey::Space},
        {Qt::Key_Backspace, Qt::NoModifier, PanelKey::Backspace},
        {Qt::Key_Shift, Qt::ShiftModifier, PanelKey::Shift},
        {Qt::Key_Escape, Qt::NoModifier, PanelKey::Other},
    };
    for (const auto& c : cases) {
        int digit = -1;
        EXPECT_EQ(PanelKeyOf(c.key, c.modifiers, digit), c.panelKey) << c.key;
    }
    // digit is an output parameter; starting it at -1 lets the check for 7 show that it was
    // written.
    int digit = -1;
    PanelKeyOf(Qt::Key_7, Qt::KeypadModifier, digit);
    EXPECT_EQ(digit, 7);
}

TEST_F(MainPanelWidgetTest, EscapeAndTabStayWithThePanel)
{
    // A plain widget serves as the main window, so the test can see the close arrive there while
    // the panel stays open.
    QWidget mainWindow;
    mainWindow.show();
    panel_->SetMainWindow(&mainWindow);
    panel_->show();
    QTest::keyClick(panel_.get(), Qt::Key_Escape);
    QTest::keyClick(panel_.get(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_TRUE(mainWindow.isVisible());

    // The close box closes the main window, not the panel.
    panel_->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_FALSE(mainWindow.isVisible());
}

TEST_F(MainPanelWidgetTest, HeldArrowPollsOnlyWhenLetGo)
{
    Post(QEvent::KeyPress, Qt::Key_Right);
    // A release marked as auto-repeat comes while the key is still down, so it must not poll the
    // status. Only the final release sends RX, and just once.
    Post(QEvent::KeyRelease, Qt::Key_Right, true);
    Post(QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_TRUE(rig_.Received({"RX"}).empty());
    Post(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(rig_.Received({"RX"}).size(), 1u);
}

TEST_F(MainPanelWidgetTest, MalformedStatusStaysInThePanel)
{
    // The simulated receiver refuses RX, the status poll that the key release below causes. The
    // failure is counted once and must not leave the event handler: an exception escaping from it
    // would fail the test.
    rig_.Sim([](SimReceiver& rx) { rx.Faults().Add(SimFaultKind::Refuse, "RX"); });
    const int before = rig_.Rig().State().link.failureCount;
    Post(QEvent::KeyRelease, Qt::Key_Left); // polls the status
    EXPECT_EQ(rig_.Rig().State().link.failureCount, before + 1);
}

TEST_F(MainPanelWidgetTest, FocusFromAPopupMenuSendsNothing)
{
    // Dual band leaves the main side unselected, as the ASSERT confirms. With the side already
    // selected, the absence of VW after the popup focus would prove little.
    rig_.Rig().Tuning().SetDualBand(true);
    ASSERT_FALSE(rig_.Rig().State().status.mainSideSelected);
    // Clears whatever SetDualBand sent, so that only commands caused by the focus events are seen.
    rig_.Forget();
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(panel_.get(), &back);
    EXPECT_TRUE(rig_.Received({"VW"}).empty());
    QFocusEvent user(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(panel_.get(), &user);
    EXPECT_EQ(rig_.Received({"VW"}), std::vector<std::string>{"VWA0\\r"});
}

TEST_F(MainPanelWidgetTest, RefreshLooksUpAndTitleFollowsDualBand)
{
    // 17 cells, one for each of the column indexes 0 to 16 passed with the row.
    std::vector<std::string> row(17);
    row[MEMORY_FREQUENCY] = "0145.000000";
    row[MEMORY_MEMO] = "calling";
    lists_.Table(LIST_MEMORY)
        .RawAppendRow(row, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    PostedMessage::Post(panel_.get(), UM_REFRESH);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel_->MemoryInfo().MemoryCell(MEMORY_MEMO), "calling");
    EXPECT_TRUE(rig_.Received().empty()); // a refresh never talks to the receiver

    RigStatePreset::Of(rig_.Rig()).status.dualBand = true;
    // The preset writes the state without telling the panel; this tick is what brings the title up
    // to date.
    panel_->OnTimer(MainPanel::IDT_PANEL_MARQUEE);
    EXPECT_EQ(panel_->windowTitle(), "Main Control 25MHz - 3000MHz");
    RigStatePreset::Of(rig_.Rig()).status.dualBand = false;
    panel_->OnTimer(MainPanel::IDT_PANEL_MARQUEE);
    EXPECT_EQ(panel_->windowTitle(), "Main Control");
}

TEST_F(MainPanelWidgetTest, WheelActsOncePerNotch)
{
    MoveTo(135, 30); // the hundreds of MHz
    ASSERT_EQ(panel_->Input().HoverField(), FIELD_FREQ_DIGIT_FIRST + 1);
    // Three turns of 40 make one notch of 120: after two the sum is 80 and nothing is sent. The
    // third lowers the hundreds digit, 145 to 45 MHz, and a full notch the other way brings it
    // back.
    Wheel(135, 30, 40);
    Wheel(135, 30, 40);
    EXPECT_TRUE(rig_.Received({"RF"}).empty());
    Wheel(135, 30, 40);
    EXPECT_EQ(rig_.Received({"RF"}), std::vector<std::string>{"RF0045.000000\\r"});
    rig_.Forget();
    Wheel(135, 30, -120);
    EXPECT_EQ(rig_.Received({"RF"}), std::vector<std::string>{"RF0145.000000\\r"});
}

// A touchpad's sideways swipe over the digits leaves the frequency alone.
TEST_F(MainPanelWidgetTest, ASidewaysTurnDoesNotTune)
{
    MoveTo(135, 30);
    ASSERT_EQ(panel_->Input().HoverField(), FIELD_FREQ_DIGIT_FIRST + 1);
    rig_.Forget();
    // Both directions, and 360 as three notches in a single event.
    for (const int delta : {120, -120, 360}) {
        Wheel(135, 30, delta, Qt::NoModifier, true);
    }
    EXPECT_TRUE(rig_.Received({"RF"}).empty());
    // The same hover field answers a vertical notch, so the silence before came from the direction
    // of the turn.
    Wheel(135, 30, 120); // the field still tunes
    const std::vector<std::string> tuned = rig_.Received({"RF"});
    ASSERT_FALSE(tuned.empty());
    EXPECT_EQ(tuned.front(), "RF0045.000000\\r");
}

TEST_F(MainPanelWidgetTest, ResizeLaysOutAndMinimiseKeepsTheLayout)
{
    panel_->show();
    // Twice the template width of 432 at the unchanged height of 224: the fields are laid out for
    // the new width, while the font heights stay those of the template.
    panel_->resize(864, 224);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel_->Layout().Field(FIELD_STEP_SYMBOL), (PanelRect{700, 15, 792, 61}));
    EXPECT_EQ(panel_->Layout().fontHeights, PanelLayout::kTemplateHeights);
    const PanelLayout before = panel_->Layout();
    // An empty size stands for a minimised window. Scaling to it would collapse the fields, so the
    // earlier rectangles must survive.
    panel_->resize(0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel_->Layout().fieldRects, before.fieldRects);
}

} // namespace
