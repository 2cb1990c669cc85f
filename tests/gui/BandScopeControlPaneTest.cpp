// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QSlider>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "data/ViewLists.h"
#include "panes/BandScopeControlPane.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"

namespace {

using Post = FakePaneContext::Post;

// The pane on a receiver object that talks to a stand-in of the given model, in VFO.
class ControlPaneRig
{
public:
    // Builds the pane in the order it depends on: the column tables and the context exist before
    // the pane gets them, and the context is set before InitPane and SetSpanRange run. Forget
    // comes last, so a test's received list starts with the test's own traffic.
    explicit ControlPaneRig(int model) : rig(model, MainPanelRig::kPatientReadTimeoutMs)
    {
        // Qt needs its application object before the first widget is constructed, so this comes
        // ahead of the pane.
        GuiTestApp();
        lists.InitTableColumns();
        context = std::make_unique<FakePaneContext>(rig.Rig(), lists.listTables.data());
        pane = std::make_unique<BandScopeControlPane>(nullptr);
        pane->SetContext(context.get(), SLOT_BAND_SCOPE_CONTROL);
        pane->InitPane();
        pane->SetSpanRange();
        rig.Forget();
    }

    void SimSpan(double mhz)
    {
        rig.Sim([&](SimReceiver& rx) { rx.State().status.spanMhz = mhz; });
    }

    // The user drags a slider to a position: one move action.
    static void Drag(QSlider* slider, int position)
    {
        // With tracking on, setSliderPosition would trigger a SliderMove itself whenever the
        // position changes, and the call below would add a second. Switching it off gives exactly
        // one action per drag, and one even when the slider already stands at that position.
        slider->setTracking(false);
        slider->setSliderPosition(position);
        slider->setTracking(true);
        slider->triggerAction(QAbstractSlider::SliderMove);
    }

    // Members are destroyed in reverse order: the pane goes before its context, and the context
    // before the lists and the rig it was built from. Keep this order when adding members.
    MainPanelRig rig;
    ViewLists lists;
    std::unique_ptr<FakePaneContext> context;
    std::unique_ptr<BandScopeControlPane> pane;
};

TEST(BandScopeControlPaneTest, StartsWithTheTemplatesValues)
{
    ControlPaneRig f(0);
    BandScopeControlPane& pane = *f.pane;
    EXPECT_EQ(pane.windowTitle(), "Ctrl 4  FFT Control");
    EXPECT_EQ(pane.size(), FloatingPane::TemplatePixels(150, 233));
    struct Case
    {
        int id;
        int maximum, tick, page, line, value;
    };
    // Each row gives the id, then maximum, tick interval, page step, line step and value. The
    // minimum is not in the table because the comparison below expects 0 for each slider.
    const Case sliders[] = {
        {BandScopeControlPane::IDC_SPAN, 92, 10, 5, 20, 1}, // the stand-in's 1 MHz
        {BandScopeControlPane::IDC_SPAN_HIDDEN, 5, 1, 1, 1, 0},
        {BandScopeControlPane::IDC_THRESHOLD, 100, 10, 4, 4, 0},
        {BandScopeControlPane::IDC_SPEED, 8, 1, 1, 1, 8},
        {BandScopeControlPane::IDC_COLOUR, 100, 10, 4, 4, 50},
    };
    for (const Case& c : sliders) {
        const QSlider* s = pane.Slider(c.id);
        ASSERT_NE(s, nullptr) << c.id;
        // Comparing the six numbers as one vector makes a failure print the whole slider instead
        // of the first wrong property.
        EXPECT_EQ((std::vector<int>{s->minimum(), s->maximum(), s->tickInterval(), s->pageStep(),
                                    s->singleStep(), s->value()}),
                  (std::vector<int>{0, c.maximum, c.tick, c.page, c.line, c.value}))
            << c.id;
    }
    EXPECT_TRUE(pane.Slider(BandScopeControlPane::IDC_SPAN_HIDDEN)->isHidden());
    ASSERT_EQ(pane.PeakCount()->count(), 11);
    EXPECT_EQ(pane.PeakCount()->itemText(10), "10");
    EXPECT_EQ(pane.PeakCount()->currentIndex(), 3);
    EXPECT_TRUE(pane.Button(BandScopeControlPane::IDC_CALC_OFF)->isChecked());
    EXPECT_FALSE(pane.Button(BandScopeControlPane::IDC_CALC_MAX)->isChecked());
    EXPECT_FALSE(pane.Button(BandScopeControlPane::IDC_MOVE_OFFSET)->isChecked());
    EXPECT_EQ(pane.Button(BandScopeControlPane::IDC_MOVE_OFFSET)->text(), "Move Offset Frequency ");
    EXPECT_TRUE(f.rig.Received().empty()) << "starting sends nothing";
}

TEST(BandScopeControlPaneTest, SpanSliderPerModel)
{
    struct Case
    {
        const char* name;
        int model;
        int position;
        std::string sent;
    };
    // One slider position is 0.1 MHz above the model's lowest span. Models 0 and 2 start at 0.8
    // MHz, so 12 gives 0.8 + 1.2 = 2.0 and 92 gives 10.0. Model 1 starts at 0.4 MHz and needs 96
    // positions to reach the same 10.0. The expected strings end in a backslash and an r, not in a
    // carriage return character.
    const Case cases[] = {
        {"QX7150 at 12", 0, 12, "FP0002.000000\\r"},
        {"QX7150 at its left end", 0, 0, "FP0000.800000\\r"},
        {"QX7150 at its right end", 0, 92, "FP0010.000000\\r"},
        {"QX8250E at its left end", 1, 0, "FP0000.400000\\r"},
        {"QX8250E at its right end", 1, 96, "FP0010.000000\\r"},
        {"QX9350 like the QX7150", 2, 12, "FP0002.000000\\r"},
    };
    for (const Case& c : cases) {
        ControlPaneRig f(c.model);
        QSlider* span = f.pane->Slider(BandScopeControlPane::IDC_SPAN);
        EXPECT_EQ(span->maximum(), c.model == 1 ? 96 : 92) << c.name;
        ControlPaneRig::Drag(span, c.position);
        const std::vector<std::string> sent = f.rig.Received();
        // This has to be an ASSERT, because front() on an empty vector is undefined.
        ASSERT_FALSE(sent.empty()) << c.name;
        EXPECT_EQ(sent.front(), c.sent) << c.name;
        // The check on front() shows that nothing was sent ahead of the span command. This one
        // shows the order after it: the span is read again, then both other values.
        EXPECT_EQ(f.rig.Received({"FP", "EF", "CF"}),
                  (std::vector<std::string>{c.sent, "FP\\r", "EF\\r", "CF\\r"}))
            << c.name << ": the bounds are read back";
    }
}

TEST(BandScopeControlPaneTest, RefreshReadsTheSpanBackOnly)
{
    struct Case
    {
        const char* name;
        int model;
        double span;
        int position;
    };
    // The inverse of the drag: 2.0 MHz is 12 steps above 0.8 but 16 above 0.4. In doubles 1.0 -
    // 0.8 comes out slightly under 0.2, so the step count falls just short of 2 and is cut to 1.
    const Case cases[] = {
        {"2.0 MHz on a QX7150", 0, 2.0, 12},
        {"2.0 MHz on a QX8250E", 1, 2.0, 16},
        {"1.0 MHz truncates to 1", 0, 1.0, 1},
        {"1.0 MHz on a QX8250E", 1, 1.0, 6},
    };
    for (const Case& c : cases) {
        ControlPaneRig f(c.model);
        f.SimSpan(c.span);
        // The posted message is delivered by the event loop, so the slider has not moved until
        // processEvents has run.
        PostedMessage::Post(f.pane.get(), UM_REFRESH);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.pane->Slider(BandScopeControlPane::IDC_SPAN)->value(), c.position) << c.name;
        // A single read and no set command: moving the slider from the program must not send the
        // span back to the receiver.
        EXPECT_EQ(f.rig.Received(), (std::vector<std::string>{"FP\\r"})) << c.name;
    }

    ControlPaneRig f(0);
    RigStatePreset::Of(f.rig.Rig()).status.operatingState = STATE_MEMORY;
    RigStatePreset::Of(f.rig.Rig()).status.dualBand = true;
    f.pane->Refresh();
    EXPECT_FALSE(f.pane->Slider(BandScopeControlPane::IDC_SPAN)->isEnabled()) << "outside VFO";
    for (const int id : {BandScopeControlPane::IDC_PEAK_LEFT, BandScopeControlPane::IDC_PEAK_MAX,
                         BandScopeControlPane::IDC_PEAK_RIGHT}) {
        EXPECT_FALSE(f.pane->Button(id)->isEnabled()) << id << " in dual band";
    }
    EXPECT_TRUE(f.rig.Received().empty());
    EXPECT_TRUE(f.context->posts.empty());

    RigStatePreset::Of(f.rig.Rig()).status.operatingState = STATE_VFO;
    RigStatePreset::Of(f.rig.Rig()).status.dualBand = false;
    f.pane->Refresh();
    EXPECT_TRUE(f.pane->Slider(BandScopeControlPane::IDC_SPAN)->isEnabled());
    EXPECT_TRUE(f.pane->Button(BandScopeControlPane::IDC_PEAK_MAX)->isEnabled());

    RigStatePreset::Of(f.rig.Rig()).link.connected = false;
    // Drops whatever the refresh in VFO sent, so the empty list below speaks for the disconnected
    // refresh alone.
    f.rig.Forget();
    f.pane->Refresh();
    EXPECT_TRUE(f.rig.Received().empty()) << "disconnected";
}

TEST(BandScopeControlPaneTest, ControlsSetTheReceiverAndTellTheView)
{
    ControlPaneRig f(0);
    BandScopeControlPane& pane = *f.pane;
    RigCore& rig = f.rig.Rig();

    // The threshold goes into the receiver state and posts nothing, which is why the list of posts
    // below has no entry for it.
    ControlPaneRig::Drag(pane.Slider(BandScopeControlPane::IDC_THRESHOLD), 37);
    EXPECT_EQ(rig.State().bandScope.peakThreshold, 37);
    ControlPaneRig::Drag(pane.Slider(BandScopeControlPane::IDC_COLOUR), 70);
    // The posted speed is the slider mirrored, 8 minus the position: 8 posts 0 and 0 posts 8. The
    // slider already starts at 8, so this drag also shows that the post follows the action and not
    // a change of value.
    ControlPaneRig::Drag(pane.Slider(BandScopeControlPane::IDC_SPEED), 8);
    ControlPaneRig::Drag(pane.Slider(BandScopeControlPane::IDC_SPEED), 0);
    pane.PeakCount()->setFocus();
    // Key Down moves the list from its starting index 3 to 4, the count posted last.
    QTest::keyClick(pane.PeakCount(), Qt::Key_Down);
    EXPECT_EQ(f.context->posts, (std::vector<Post>{{-1, UM_SET_WATERFALL_COLOR, 70},
                                                   {-1, UM_SET_WATERFALL_SPEED, 0},
                                                   {-1, UM_SET_WATERFALL_SPEED, 8},
                                                   {-1, UM_SET_PEAK_COUNT, 4}}));

    pane.Button(BandScopeControlPane::IDC_CALC_MAX)->click();
    EXPECT_EQ(rig.State().bandScope.calcMode, 1);
    pane.Button(BandScopeControlPane::IDC_CALC_AVR)->click();
    EXPECT_EQ(rig.State().bandScope.calcMode, 2);
    pane.Button(BandScopeControlPane::IDC_CALC_OFF)->click();
    EXPECT_EQ(rig.State().bandScope.calcMode, 0);

    // An off-centre marker makes the jump to 320 visible. It is set again before the second click,
    // since the first has already centred it.
    RigStatePreset::Of(rig).bandScope.peakMarkerPixel = 100;
    pane.Button(BandScopeControlPane::IDC_MOVE_OFFSET)->click();
    EXPECT_FALSE(rig.State().bandScope.peakTunesMain);
    EXPECT_EQ(rig.State().bandScope.peakMarkerPixel, 320);
    RigStatePreset::Of(rig).bandScope.peakMarkerPixel = 100;
    pane.Button(BandScopeControlPane::IDC_MOVE_OFFSET)->click();
    EXPECT_TRUE(rig.State().bandScope.peakTunesMain);
    EXPECT_EQ(rig.State().bandScope.peakMarkerPixel, 320) << "unchecking re-centres the marker too";

    // MAX tunes to the strongest peak, snapped to the step.
    RigStatePreset::Of(rig).bandScope.startText = "0144.000000";
    RigStatePreset::Of(rig).bandScope.endText = "0146.000000";
    RigStatePreset::Of(rig).mainBand.stepText = "012.500";
    RigStatePreset::Of(rig).bandScope.peakList = {161};
    RigStatePreset::Of(rig).bandScope.peakPixels.fill(-1);
    // Pixel 161 of 640 over 2 MHz is 144.503125 MHz. That is 40.25 steps of 12.5 kHz above 144, so
    // it snaps to step 40, which is 144.500000.
    RigStatePreset::Of(rig).bandScope.peakPixels[0] = 161;
    RigStatePreset::Of(rig).bandScope.peakPixels[1] = 0;
    f.rig.Forget();
    pane.Button(BandScopeControlPane::IDC_PEAK_MAX)->click();
    EXPECT_EQ(f.rig.Received({"RF"}), (std::vector<std::string>{"RF0144.500000\\r"}));
    EXPECT_TRUE(f.context->posts.size() == 4) << "the pane posts no refresh";
}

} // namespace
