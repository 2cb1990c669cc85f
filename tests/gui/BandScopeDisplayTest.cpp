// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ViewLists.h"
#include "panes/BandScopeDisplay.h"
#include "panes/WaterfallColor.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/BandScopeAt145.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// The band scope area of a 640 x 600 view on a receiver object talking to the stand-in, tuned to
// 145 MHz with a span of 2 MHz (144 to 146) and a step of 12.5 kHz.
class BandScopeDisplayTest : public ::testing::Test
{
protected:
    BandScopeDisplayTest() : rig_(0, MainPanelRig::kPatientReadTimeoutMs) {}

    void SetUp() override
    {
        GuiTestApp();
        lists_.InitTableColumns();
        rig_.Sim([](SimReceiver& rx) {
            rx.State().status.spanMhz = 2.0;
            rx.State().status.Vfo('A').step = "012.500";
        });
        context_ = std::make_unique<FakePaneContext>(rig_.Rig(), lists_.listTables.data());
        context_->state.runMode = RUN_VFO;
        display_ = std::make_unique<BandScopeDisplay>();
        display_->SetContext(context_.get());
        display_->SetViewSize(640, 600);
        Tune145();
    }

    // Puts the receiver back to the known picture and empties the log. Loops over cases call it
    // before each one, because a click or a preset of the case before may have changed the tuning.
    void Tune145()
    {
        RigCore& rig = rig_.Rig();
        ShowBandScopeAt145Mhz(rig);
        RigStatePreset::Of(rig).mainBand.stepText = "012.500";
        rig_.Forget();
    }

    // Delivers the press straight to the widget and returns after it was handled, so the window
    // need not be shown and no event loop has to run before the commands are checked.
    void Press(Qt::MouseButton button, int x, int y)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y),
                          display_->mapToGlobal(QPointF(x, y)), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(display_.get(), &press);
    }

    // Commands with other prefixes are left out, so a test has to list a prefix here to prove that
    // such a command was not sent.
    std::vector<std::string> Sent(const std::vector<std::string>& prefixes)
    {
        return rig_.Received(prefixes);
    }

    // The display is destroyed first, then the context it was given, then the lists and the rig
    // behind that context.
    MainPanelRig rig_;
    ViewLists lists_;
    std::unique_ptr<FakePaneContext> context_;
    std::unique_ptr<BandScopeDisplay> display_;
};

TEST_F(BandScopeDisplayTest, LeftClickTunesToTheFrequencyUnderTheCursor)
{
    RigCore& rig = rig_.Rig();
    struct Case
    {
        const char* name;
        int x, y;
        bool waterfall;
        int state;
        bool dualBand;
        bool connected;
        std::vector<std::string> sent;
    };
    // Over the trace 640 pixels are 2 MHz: x 160 is 144.5, and x 161 is 144.503125, which is sent
    // as it is and not rounded to the 12.5 kHz step. The waterfall uses 0.9 of the width, 576
    // pixels, so there x 144 is 144.5. The area is the upper half of the 600 rows, so y 300 is the
    // first row outside it.
    const Case cases[] = {
        {"trace: unsnapped", 160, 100, false, STATE_VFO, false, true, {"RF0144.500000\\r"}},
        {"trace in MEMORY", 161, 100, false, STATE_MEMORY, false, true, {"RF0144.503125\\r"}},
        {"waterfall: 0.9 of the width",
         144,
         100,
         true,
         STATE_VFO,
         false,
         true,
         {"RF0144.500000\\r"}},
        {"SEARCH does not tune", 160, 100, false, STATE_SEARCH, false, true, {}},
        {"RAPIX does not tune", 160, 100, false, STATE_RAPIX, false, true, {}},
        {"dual band does not tune", 160, 100, false, STATE_VFO, true, true, {}},
        {"below the area", 160, 300, false, STATE_VFO, false, true, {}},
        {"disconnected", 160, 100, false, STATE_VFO, false, false, {}},
    };
    for (const Case& c : cases) {
        Tune145();
        context_->state.waterfallShown = c.waterfall ? 1 : 0;
        RigStatePreset::Of(rig).status.operatingState = c.state;
        RigStatePreset::Of(rig).status.dualBand = c.dualBand;
        RigStatePreset::Of(rig).link.connected = c.connected;
        Press(Qt::LeftButton, c.x, c.y);
        // VW is in the filter as well as RF, so the cases with an empty list rule out both
        // commands.
        EXPECT_EQ(Sent({"RF", "VW"}), c.sent) << c.name;
    }
}

TEST_F(BandScopeDisplayTest, RightClickSetsTheSnappedOffset)
{
    RigCore& rig = rig_.Rig();
    // Pixel 481 is 145.503125 MHz, 0.503125 above the main frequency. Unlike a left click this is
    // snapped to the step, which gives +0.500000.
    Press(Qt::RightButton, 481, 100);
    // The offset band is switched on before its frequency is set, and the absence of RF shows that
    // the main band stays where it was.
    EXPECT_EQ(Sent({"WR", "WF", "RF"}), (std::vector<std::string>{"WR1\\r", "WF+0000.500000\\r"}));
    EXPECT_TRUE(rig.State().status.offsetBand);

    Tune145();
    // Pixel 160 is 144.5 MHz, below the main frequency, so the offset is negative. Tune145 leaves
    // the offset band on, so no second WR1 is sent.
    Press(Qt::RightButton, 160, 100);
    EXPECT_EQ(Sent({"WR", "WF"}), (std::vector<std::string>{"WF-0000.500000\\r"}))
        << "the offset band is already on";

    struct Case
    {
        const char* name;
        const char* main;
        bool mainSide;
        int state;
    };
    // Each case spoils one condition for the same click at 481 that set an offset above, so the
    // silence comes from that condition.
    const Case nothing[] = {
        {"below 25 MHz", "0024.000000", true, STATE_VFO},
        {"on the HF side", "0145.000000", false, STATE_VFO},
        {"in SEARCH", "0145.000000", true, STATE_SEARCH},
    };
    for (const Case& c : nothing) {
        Tune145();
        RigStatePreset::Of(rig).mainBand.frequencyText = c.main;
        RigStatePreset::Of(rig).status.mainSideSelected = c.mainSide;
        RigStatePreset::Of(rig).status.operatingState = c.state;
        Press(Qt::RightButton, 481, 100);
        EXPECT_TRUE(Sent({"WR", "WF", "RF"}).empty()) << c.name;
    }
}

TEST_F(BandScopeDisplayTest, WheelFlags)
{
    struct Case
    {
        const char* name;
        Qt::KeyboardModifiers keys;
        Qt::MouseButtons buttons;
        int delta;
        unsigned message;
    };
    // A shift of the scope needs Shift without Ctrl and without a mouse button; Alt makes no
    // difference. With Ctrl or the left button added, the wheel falls back to stepping. A result
    // of 0 means that no message is to be posted.
    const Case cases[] = {
        {"forwards steps down", Qt::NoModifier, Qt::NoButton, 120, UM_STEP_DOWN},
        {"backwards steps up", Qt::NoModifier, Qt::NoButton, -120, UM_STEP_UP},
        {"Shift forwards shifts down", Qt::ShiftModifier, Qt::NoButton, 120,
         UM_BAND_SCOPE_SHIFT_DOWN},
        {"Shift backwards shifts up", Qt::ShiftModifier, Qt::NoButton, -120,
         UM_BAND_SCOPE_SHIFT_UP},
        {"Shift with Alt is still only Shift", Qt::ShiftModifier | Qt::AltModifier, Qt::NoButton,
         120, UM_BAND_SCOPE_SHIFT_DOWN},
        {"Shift and Ctrl step", Qt::ShiftModifier | Qt::ControlModifier, Qt::NoButton, 120,
         UM_STEP_DOWN},
        {"Shift with the left button steps", Qt::ShiftModifier, Qt::LeftButton, -120, UM_STEP_UP},
        {"the middle button alone does nothing", Qt::NoModifier, Qt::MiddleButton, 120, 0},
        {"the middle button with Ctrl steps", Qt::ControlModifier, Qt::MiddleButton, 120,
         UM_STEP_DOWN},
        {"a zero delta does nothing", Qt::NoModifier, Qt::NoButton, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BandScopeDisplay::WheelMessage(c.keys, c.buttons, c.delta), c.message) << c.name;
    }

    // Three turns of the wheel, one post: the first is inside the area, the second at y 310 is
    // below its 300 rows, and the third comes after the connection is gone.
    display_->OnMouseWheel(Qt::NoModifier, Qt::NoButton, 120, QPoint(10, 10));
    display_->OnMouseWheel(Qt::NoModifier, Qt::NoButton, 120, QPoint(10, 310));
    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    display_->OnMouseWheel(Qt::NoModifier, Qt::NoButton, 120, QPoint(10, 10));
    EXPECT_EQ(context_->posts, (std::vector<FakePaneContext::Post>{{-1, UM_STEP_DOWN, 0}}))
        << "only inside the area and while connected";
}

TEST_F(BandScopeDisplayTest, ResizeStartsTheWaterfallAgainAndReleaseForgetsTheClick)
{
    context_->state.waterfallLine = 250;
    context_->state.waterfallClear = 0;
    display_->SetViewSize(640, 100);
    // The area takes half the view's height, so 100 rows give 50, and the waterfall's ring has to
    // be rebuilt to the same height.
    EXPECT_EQ(display_->geometry(), QRect(0, 0, 640, 50));
    EXPECT_EQ(display_->Ring().Height(), 50);
    EXPECT_EQ(context_->state.waterfallLine, 0);
    EXPECT_EQ(context_->state.waterfallClear, 1);

    // A position of -1, -1 stands for no click being held; the release must put it back to that.
    context_->state.clickScreenPos = ScreenPoint{30, 40};
    // The button is named as the one that changed, while the set of buttons still down is empty,
    // as Qt reports a release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        display_->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(display_.get(), &release);
    EXPECT_EQ(context_->state.clickScreenPos, (ScreenPoint{-1, -1}));
}

TEST_F(BandScopeDisplayTest, PaintsTraceAndWaterfall)
{
    RigCore& rig = rig_.Rig();
    // A flat frame puts the trace on one row across the width, so a single pixel is enough to
    // check its height.
    RigStatePreset::Of(rig).bandScope.processedFrame.fill(40);
    QImage image = display_->Render();
    // The reads below use fixed coordinates, so the test stops here if the image has another size.
    ASSERT_EQ(image.size(), QSize(640, 300));
    EXPECT_EQ(image.pixel(64, 100), qRgb(80, 80, 80)) << "a grid line";
    EXPECT_EQ(image.pixel(320, 100), qRgb(80, 80, 80)) << "the wide centre line";
    EXPECT_EQ(image.pixel(321, 100), qRgb(80, 80, 80));
    EXPECT_EQ(image.pixel(100, 270 - 93), qRgb(255, 255, 255)) << "the trace at level 40";
    // Counts pixels in the text colour instead of comparing glyphs, since the shapes depend on the
    // font of the machine. Each comparison adds 0 or 1.
    int text = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 2; x < 130; ++x) {
            text += image.pixel(x, y) == qRgb(200, 200, 200);
        }
    }
    EXPECT_GT(text, 10) << "the span text";

    // The waterfall after its command starts from black: one row of level 40 at the top.
    context_->state.waterfallShown = 1;
    context_->state.waterfallClear = 1;
    image = display_->Render();
    // Drawing uses up the clear request. If it stayed set, the next paint would start from black
    // again and lose the row just drawn.
    EXPECT_EQ(context_->state.waterfallClear, 0);
    // Level 40 is looked up as 0.4, so the colour argument is the level divided by 100.
    EXPECT_EQ(image.pixel(100, 0), WaterfallColor(0.4));
    EXPECT_EQ(image.pixel(100, 1), qRgb(0, 0, 0));
    // The rows end at 576 of 640 pixels, so 590 stays black. The colour scale lies further right,
    // and the centre line is at 288, half of 576 and not of 640.
    EXPECT_EQ(image.pixel(590, 200), qRgb(0, 0, 0)) << "beyond 0.9 of the width";
    EXPECT_EQ(image.pixel(620, 10), WaterfallColor(1.0)) << "the colour scale's top";
    EXPECT_EQ(image.pixel(288, 150), qRgb(120, 120, 120)) << "the centre line";

    // The next line moves the first down by one.
    context_->state.waterfallLine = 1;
    // The raised line counter makes the next paint add a row. The new level 80 must appear on top
    // while the earlier 40 is kept one row below.
    RigStatePreset::Of(rig).bandScope.processedFrame.fill(80);
    image = display_->Render();
    EXPECT_EQ(image.pixel(100, 0), WaterfallColor(0.8));
    EXPECT_EQ(image.pixel(100, 1), WaterfallColor(0.4));
}

TEST_F(BandScopeDisplayTest, RepaintsForAChangeAtMostOncePerIntervalAndLinesShareAPaint)
{
    RigCore& rig = rig_.Rig();
    ViewState& state = context_->state;
    std::int64_t now = 1000;
    // The display reads the time from this variable, so the paint interval passes only when the
    // test moves it and not with the speed of the machine.
    display_->SetClock([&] { return now; });
    // Qt sends paint events to visible widgets only. The first paint is let through here so that
    // it is not counted below.
    display_->show();
    QCoreApplication::processEvents();
    // Runs the action, lets the events drain and returns how many paints that caused, so the
    // counts do not depend on paints from earlier steps.
    const auto paintsAfter = [&](auto&& action) {
        const long before = display_->Paints();
        action();
        // A paint asked for by a posted event is posted in its turn.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
        return display_->Paints() - before;
    };
    // Asking for a repaint is not enough: the frame has to differ from the one painted last.
    // Waterfall lines cause no paint either while the trace is shown.
    EXPECT_EQ(paintsAfter([&] { display_->InvalidateBandScope(); }), 0) << "nothing changed";
    EXPECT_EQ(paintsAfter([&] { display_->InvalidateWaterfall(); }), 0) << "trace shown";
    EXPECT_EQ(paintsAfter([&] {
                  RigStatePreset::Of(rig).bandScope.processedFrame[5] += 7;
                  display_->InvalidateBandScope();
              }),
              1);

    // A frame sooner than the interval after the last paint waits for the interval's end.
    now += BandScopeDisplay::kPaintIntervalMs / 2;
    RigStatePreset::Of(rig).bandScope.processedFrame[6] += 7;
    display_->InvalidateBandScope();
    // The change is remembered and not dropped: the hold stays until the paint is flushed.
    EXPECT_TRUE(display_->PaintHeld());
    now += BandScopeDisplay::kPaintIntervalMs;
    // One and a half intervals have passed since the last paint, and FlushPaint delivers the held
    // frame without waiting for a real timer.
    EXPECT_EQ(paintsAfter([&] { display_->FlushPaint(); }), 1) << "at the hold's end";
    EXPECT_FALSE(display_->PaintHeld());

    // Under the waterfall every line goes into the ring as it comes; a batch of them is one
    // paint, and a frame goes into the newest row at once.
    state.waterfallShown = 1;
    state.waterfallClear = 1;
    now += BandScopeDisplay::kPaintIntervalMs;
    EXPECT_EQ(paintsAfter([&] { display_->InvalidateBandScope(); }), 1);
    // Taken after the cleared waterfall has been painted, so the four lines below are counted from
    // the current newest row.
    const int row = display_->Ring().LastRow();
    EXPECT_EQ(paintsAfter([&] {
                  // The line counter goes up before each call, which is how the display learns of
                  // a new row. The clock stands still, yet a paint is expected: one for the batch,
                  // although the ring moves on four rows.
                  for (int line = 0; line < 4; ++line) {
                      ++state.waterfallLine;
                      display_->InvalidateWaterfall();
                  }
              }),
              1);
    EXPECT_EQ(display_->Ring().LastRow(), row + 4);
    now += 1;
    RigStatePreset::Of(rig).bandScope.processedFrame.fill(90);
    display_->InvalidateBandScope();
    // The frame reaches the ring even though its paint is held, so a line that arrives before the
    // paint cannot push the row down without it.
    EXPECT_EQ(display_->Ring().RowMaximum()[100], 90);
    EXPECT_TRUE(display_->PaintHeld());

    RigStatePreset::Of(rig).status.operatingState = STATE_SEARCH;
    // Gets rid of the paint still held from the frame above, which would otherwise be counted
    // against the line in SEARCH.
    display_->FlushPaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(paintsAfter([&] {
                  ++state.waterfallLine;
                  display_->InvalidateWaterfall();
              }),
              0)
        << "no waterfall drawn";
}

// What the window holds after repaints of the changed parts only (the waterfall's rows moved
// down by the window system) is what a paint of the whole area draws.
// A repaint's pieces cover the region, apart from each other, none taller than a band, and few.
TEST(BandScopePaintPieces, CoverTheRegionInFewFlatPieces)
{
    // Makes the outline of a changed trace: runs 10 pixels wide and 8 high, staggered by up to 2
    // rows. The run at peakAt is instead 190 rows tall, like a carrier; -1 gives none.
    const auto trace = [](int runs, int top, int peakAt) {
        QRegion region;
        for (int k = 0; k < runs; ++k) {
            region += QRect(k * 10, k == peakAt ? 5 : top + k % 3, 10, k == peakAt ? 190 : 8);
        }
        return region;
    };
    const struct
    {
        const char* name;
        QRegion region;
    } cases[] = {
        {"nothing", QRegion()},
        {"a label", QRegion(500, 2, 120, 14)},
        {"a tall column", QRegion(40, 0, 3, 200)},
        {"a trace with a carrier", trace(64, 150, 20)},
        {"a flat trace", trace(80, 150, -1)},
        {"the whole area", QRegion(0, 0, 1001, 300)},
    };
    for (const auto& c : cases) {
        const std::vector<QRect> pieces = BandScopeDisplay::PaintPieces(c.region);
        QRegion covered;
        for (const QRect& piece : pieces) {
            EXPECT_LE(piece.height(), BandScopeDisplay::kPieceRows) << c.name;
            EXPECT_TRUE(c.region.boundingRect().contains(piece)) << c.name;
            // Each piece is compared with the union of those before it, so an overlap between two
            // pieces is found whatever their order.
            EXPECT_FALSE(covered.intersects(piece)) << c.name;
            covered += piece;
        }
        // The check goes one way: pieces may cover pixels outside the region, as long as they stay
        // in its bounding rectangle, but must leave none of it out.
        EXPECT_TRUE((c.region - covered).isEmpty()) << c.name;
        // Rounds up to whole bands, so a last partial band counts. The empty region has height 0,
        // which gives 0 bands and therefore allows no pieces at all.
        const int bands = (c.region.boundingRect().height() + BandScopeDisplay::kPieceRows - 1) /
                          BandScopeDisplay::kPieceRows;
        EXPECT_LE(static_cast<int>(pieces.size()), BandScopeDisplay::kPaintPieces * bands)
            << c.name;
    }
}

TEST_F(BandScopeDisplayTest, TheWindowShowsWhatAWholePaintDraws)
{
    RigCore& rig = rig_.Rig();
    ViewState& state = context_->state;
    std::int64_t now = 1000;
    display_->SetClock([&] { return now; });
    display_->show();
    QCoreApplication::processEvents();
    // Flushes a held paint, lets the events run and reads back what the window really holds, which
    // is the sum of its partial repaints. The conversion matters because QImage treats images of
    // different formats as unequal.
    const auto shown = [&] {
        display_->FlushPaint();
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
        return display_->screen()
            ->grabWindow(display_->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // A fixed seed and a simple generator give the same frames in each run, so a failing part can
    // be repeated. The unsigned arithmetic wraps by definition.
    unsigned seed = 7;
    const auto noise = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The remainder is 0 to 29, so the noise lies between 20 and 49, well below the
            // carriers of 115 used later.
            RigStatePreset::Of(rig).bandScope.processedFrame[static_cast<std::size_t>(i)] =
                20 + static_cast<int>((seed >> 16) % 30);
        }
    };
    // Changes the entries from one index up to but not including the other, moves the clock on and
    // reports the frame. With equal bounds it reports what the caller has already written.
    const auto frame = [&](int from, int to) {
        noise(from, to);
        now += 100;
        display_->InvalidateBandScope();
    };

    // The trace: whole frames, then frames that change only part of it, at two widths.
    for (const int width : {640, 1001}) {
        // At 1001 pixels the 640 entries of the frame no longer match the columns one to one,
        // which tests the edges of a partial repaint where an entry covers a fraction of a pixel.
        display_->SetViewSize(width, 600);
        frame(0, 640);
        ASSERT_EQ(shown(), display_->Render()) << width;
        for (int part = 0; part < 24; ++part) {
            const int from = static_cast<int>((seed >> 8) % 600);
            // Part n changes 1 + 7n entries, from a single one up to 162. A start near 599 would
            // run past the frame, so the end is held at 640.
            frame(from, std::min(640, from + 1 + part * 7));
            ASSERT_EQ(shown(), display_->Render()) << width << " part " << part;
        }
        frame(600, 640);
        ASSERT_EQ(shown(), display_->Render()) << width << " the right end";
        // Carriers rising and falling across the whole height, painted in bands.
        for (const int at : {100, 333, 101, 590}) {
            RigStatePreset::Of(rig).bandScope.processedFrame[static_cast<std::size_t>(at)] = 115;
            frame(0, 0);
            ASSERT_EQ(shown(), display_->Render()) << width << " a carrier at " << at;
            // Takes the carrier down without reporting it, so the next frame has to erase the old
            // one and draw the new one in the same repaint.
            noise(at, at + 1);
        }
    }

    // The waterfall with the offset line and the labels over its rows: lines one by one and in
    // batches, frames between them.
    RigStatePreset::Of(rig).status.offsetBand = true;
    RigStatePreset::Of(rig).status.offsetFrequencyText = "+0000.250000";
    state.waterfallShown = 1;
    state.waterfallClear = 1;
    frame(0, 640);
    ASSERT_EQ(shown(), display_->Render()) << "the first row";
    for (int batch = 1; batch <= 12; ++batch) {
        // The remainder runs through 1, 2, 3 and 0, so every fourth batch brings a frame without a
        // new line.
        for (int line = 0; line < batch % 4; ++line) {
            ++state.waterfallLine;
            display_->InvalidateWaterfall();
        }
        if (batch == 6) {
            state.waterfallColor = 70; // new rows and the scale in other colours
        }
        // Neighbouring ranges overlap by 40 entries, and the last one ends at 560, inside the
        // frame.
        frame(batch * 40, batch * 40 + 80);
        // Only the events are run here, without a flush, so held paints and moved rows may pile up
        // across batches before the comparison at the end.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shown(), display_->Render()) << "after batches of lines and frames";
}

} // namespace
