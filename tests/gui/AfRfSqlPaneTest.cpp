// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ViewLists.h"
#include "panes/AfRfSqlPane.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"
#include "tests/gui/ShownServices.h"

namespace {

using Post = FakePaneContext::Post;
using B = AfRfSqlPane;

// The post expected when a change made in the pane has to show on the main panel.
const Post kRefresh{SLOT_MAIN_PANEL, UM_REFRESH, 0};

// The using-declaration opens LayoutCount to the tests.
class TestAfRfSqlPane : public AfRfSqlPane
{
public:
    TestAfRfSqlPane() : AfRfSqlPane(nullptr) {}
    using FloatingPane::LayoutCount;
};

// Counts the paints of one window and its controls.
class PaintCounter : public QObject
{
public:
    // Installed on the application, the filter sees the events of every widget, including the
    // pane's child controls, which get paint events of their own.
    explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Objects that are not widgets pass through here too and give null.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == window_) {
            ++paints;
        }
        // False lets the event go on to its widget, so counting does not stop the painting.
        return false;
    }

private:
    QWidget* window_;
};

// The pane on a receiver object that talks to the stand-in, the view a fake.
class AfRfSqlPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        lists_.InitTableColumns();
        context_ = std::make_unique<FakePaneContext>(rig_.Rig(), lists_.listTables.data());
        // Held as an optional so that it is built here, after GuiTestApp(), and not together with
        // the fixture.
        shown_.emplace();
        context_->services = &shown_->services;
        pane_ = std::make_unique<TestAfRfSqlPane>();
        // The pane needs its context before InitPane() runs, and the context needs its services
        // before that.
        pane_->SetContext(context_.get(), SLOT_AF_RF_SQL);
        pane_->InitPane();
        // InitPane() may send and post on its own account; both records are emptied so that tests
        // start from nothing.
        rig_.Forget();
        context_->posts.clear();
    }
    // The pane goes first, while the context, services and receiver it was given still exist.
    void TearDown() override { pane_.reset(); }

    // A user's action on a slider, as a key or a drag would trigger it.
    void Act(int id, QAbstractSlider::SliderAction action)
    {
        pane_->Slider(id)->triggerAction(action);
    }
    // Press, move and release in the order a mouse gives them; Qt reports the move as a drag only
    // while the slider is down.
    void Drag(int id, int position)
    {
        QSlider* slider = pane_->Slider(id);
        slider->setSliderDown(true);
        slider->setSliderPosition(position);
        slider->setSliderDown(false);
    }
    std::vector<std::string> Sent() { return rig_.Received(); }

    MainPanelRig rig_{0, MainPanelRig::kPatientReadTimeoutMs};
    ViewLists lists_;
    std::unique_ptr<FakePaneContext> context_;
    std::optional<ShownServices> shown_;
    std::unique_ptr<TestAfRfSqlPane> pane_;
};

TEST_F(AfRfSqlPaneTest, ControlsAndRanges)
{
    EXPECT_EQ(pane_->windowTitle(), "Ctrl 3 AF, RF, SQL control");
    EXPECT_EQ(pane_->size(), FloatingPane::TemplatePixels(150, 234));
    EXPECT_EQ(pane_->LayoutCount(), AfRfSqlPane::kLayoutEntries);
    struct Range
    {
        int id, min, max, tick, page, line;
    };
    // The limits are slider positions, not always the values sent: the attenuator runs backwards
    // and the IF shift counts in steps of five.
    const Range ranges[] = {
        {B::IDC_AF_GAIN, 0, 255, 10, 5, 20}, {B::IDC_ATTENUATOR, 0, 4, 1, 1, 1},
        {B::IDC_RF_GAIN, 0, 110, 10, 5, 20}, {B::IDC_SQUELCH, 0, 255, 10, 5, 20},
        {B::IDC_VOICE_LEVEL, 0, 7, 1, 1, 2}, {B::IDC_VOICE_DELAY, 0, 255, 10, 5, 20},
        {B::IDC_IF_BAND, 0, 8, 1, 1, 1},     {B::IDC_IF_SHIFT, -24, 24, 1, 1, 1},
    };
    for (const Range& r : ranges) {
        const QSlider* s = pane_->Slider(r.id);
        ASSERT_NE(s, nullptr) << r.id;
        EXPECT_EQ(s->minimum(), r.min) << r.id;
        EXPECT_EQ(s->maximum(), r.max) << r.id;
        EXPECT_EQ(s->tickInterval(), r.tick) << r.id;
        EXPECT_EQ(s->pageStep(), r.page) << r.id;
        EXPECT_EQ(s->singleStep(), r.line) << r.id;
    }
    // Checked fatally, because the next line reads the fourth entry.
    ASSERT_EQ(pane_->Agc()->count(), 4);
    EXPECT_EQ(pane_->Agc()->itemText(3), "Manual");
    EXPECT_TRUE(pane_->StepEdit()->text().isEmpty());
    // In a dialog, Enter presses an auto-default button even when the focus is elsewhere, for
    // example in the step field.
    for (const QPushButton* button : pane_->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(AfRfSqlPaneTest, SlidersSendOneCommandPerActionThenRefreshTheMainPanel)
{
    // The slider is reversed: position 0 sends attenuation 4, and position 4 sends 0.
    Act(B::IDC_ATTENUATOR, QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Sent(), std::vector<std::string>{"AT4\\r"});
    rig_.Forget();
    Act(B::IDC_ATTENUATOR, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Sent(), std::vector<std::string>{"AT0\\r"});
    // The posts were not cleared between the two actions, so this shows one refresh for each.
    EXPECT_EQ(context_->posts, (std::vector<Post>{kRefresh, kRefresh}));

    rig_.Forget();
    Drag(B::IDC_AF_GAIN, 77);
    // A drag is three calls on the slider but must give one AG command. The filter leaves other
    // commands out of the comparison.
    EXPECT_EQ(rig_.Received({"AG"}), std::vector<std::string>{"AG077\\r"});
    rig_.Forget();
    Act(B::IDC_AF_GAIN, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(rig_.Received({"AG"}), std::vector<std::string>{"AG255\\r"});
}

TEST_F(AfRfSqlPaneTest, IfShiftSendsFiveTimesThePositionAndSnapsBackInFm)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).mainBand.modeCode = 4; // USB
    Drag(B::IDC_IF_SHIFT, -3);
    // Position -3 times five is -15, sent with its sign and three digits.
    EXPECT_EQ(rig_.Received({"IS"}).front(), "IS-015\\r");

    RigStatePreset::Of(rig).mainBand.modeCode = 0; // FM
    // Differs from both the last position, -3, and the coming drag to 10, so the 7 expected below
    // can only come from this stored value: 35 / 5.
    RigStatePreset::Of(rig).mainBand.ifShift = 35;
    rig_.Forget();
    // Declared outside the block so that the folder outlives the boxes that were given its path.
    TempFolder folder;
    {
        ScriptedBoxes boxes(QString::fromStdString(folder.Path()));
        Drag(B::IDC_IF_SHIFT, 10);
        EXPECT_TRUE(boxes.Log().contains("Mode==AM,USB,LSB,AIQ"));
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(pane_->Slider(B::IDC_IF_SHIFT)->value(), 7);
}

TEST_F(AfRfSqlPaneTest, SetSendsTheStepOrBeeps)
{
    pane_->StepEdit()->setText(QStringLiteral("12.5"));
    // The Set button is found by its control number, which serves as its object name.
    pane_->findChild<QPushButton*>(QStringLiteral("1084"))->click();
    // The step goes out with three digits before the point and three after.
    EXPECT_EQ(Sent().front(), "ST012.500\\r");
    EXPECT_EQ(context_->posts, std::vector<Post>{kRefresh});

    // 1000 itself is refused, as the command has room for three digits before the point. "nan" is
    // listed because it compares false with any limit and could slip through a plain range check.
    for (const char* refused : {"1000.001", "-0.5", "nan", "1000"}) {
        rig_.Forget();
        context_->posts.clear();
        // A beep may be counted by the message box service or by the host. Both counters keep
        // running, so the sum is taken first and must grow by exactly one.
        const int beeps = MessageBoxService::BeepCount() + rig_.Host().beeps;
        pane_->StepEdit()->setText(QString::fromLatin1(refused));
        pane_->findChild<QPushButton*>(QStringLiteral("1084"))->click();
        EXPECT_EQ(MessageBoxService::BeepCount() + rig_.Host().beeps, beeps + 1) << refused;
        EXPECT_TRUE(rig_.Received({"ST"}).empty()) << refused;
    }
}

TEST_F(AfRfSqlPaneTest, AgcOnlyInVfoAndTheRfGainSliderForManual)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).settings.rfGain = 64;
    RigStatePreset::Of(rig).status.operatingState = STATE_SEARCH;
    // Emitting activated() reports a pick without moving the list's current index. Outside VFO the
    // pick must send nothing.
    pane_->Agc()->activated(3);
    EXPECT_TRUE(Sent().empty());
    // Disabled by hand, so that finding it enabled later is the work of choosing Manual.
    pane_->Slider(B::IDC_RF_GAIN)->setEnabled(false);
    EXPECT_FALSE(pane_->Slider(B::IDC_RF_GAIN)->isEnabled());

    RigStatePreset::Of(rig).status.operatingState = STATE_VFO;
    pane_->Agc()->activated(3);
    EXPECT_EQ(rig_.Received({"AC"}).front(), "AC3\\r");
    EXPECT_TRUE(pane_->Slider(B::IDC_RF_GAIN)->isEnabled());
    // The slider takes the gain from the program's stored state; the pick does not ask the
    // receiver for it.
    EXPECT_EQ(pane_->Slider(B::IDC_RF_GAIN)->value(), 64);
    pane_->Agc()->activated(0);
    EXPECT_FALSE(pane_->Slider(B::IDC_RF_GAIN)->isEnabled());
    EXPECT_TRUE(context_->posts.empty()) << "the list refreshes nothing";
}

TEST_F(AfRfSqlPaneTest, RefreshAsksOnlyAgcAndSquelchAndTicksSendNothing)
{
    RigCore& rig = rig_.Rig();
    rig_.Sim([](SimReceiver& rx) {
        rx.State().settings.squelchMain.level = 33;
        rx.State().settings.vfos[0].agc = 3;
    });
    RigStatePreset::Of(rig).settings.rfGain = 50;
    pane_->RefreshFromReceiver();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"AC\\r", "HQ\\r"}));
    EXPECT_EQ(pane_->Agc()->currentIndex(), 3);
    EXPECT_TRUE(pane_->Slider(B::IDC_RF_GAIN)->isEnabled());
    EXPECT_EQ(pane_->Slider(B::IDC_RF_GAIN)->value(), 50);
    EXPECT_EQ(pane_->Slider(B::IDC_SQUELCH)->value(), 33);

    // On the HF side of dual band the stored AGC is shown; a value out of range selects
    // nothing.
    rig_.Forget();
    RigStatePreset::Of(rig).status.dualBand = true;
    RigStatePreset::Of(rig).status.mainSideSelected = false;
    // The list's entries are 0 to 3, so 7 leaves it with no selection, index -1, and the RF gain
    // slider is disabled because Manual is not chosen.
    RigStatePreset::Of(rig).hfBand.agc = 7;
    // The same refresh, this time by way of the message the pane receives; Qt takes ownership of
    // the posted event and deletes it after delivery.
    QCoreApplication::postEvent(pane_.get(), new PostedMessage(UM_REFRESH, 0, 0));
    QCoreApplication::processEvents();
    // AC is missing here because the AGC shown comes from the stored HF band.
    EXPECT_EQ(Sent(), std::vector<std::string>{"HQ\\r"});
    EXPECT_EQ(pane_->Agc()->currentIndex(), -1);
    EXPECT_FALSE(pane_->Slider(B::IDC_RF_GAIN)->isEnabled());

    rig_.Forget();
    RigStatePreset::Of(rig).settings.afGain = 300; // out of range: the slider clamps
    // Ticks only copy stored state into the controls. Three different arguments are tried, and
    // none may cause traffic or a post.
    for (int i = 0; i < 3; ++i) {
        pane_->OnTimer(i);
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(context_->posts.empty());
    EXPECT_EQ(pane_->Slider(B::IDC_AF_GAIN)->value(), 255);
}

TEST_F(AfRfSqlPaneTest, TheTimerEnablesByTheActiveSideAndAnUnchangedTickPaintsNothing)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(rig).status.mainSideSelected = true;
    RigStatePreset::Of(rig).mainBand.modeCode = 2; // AM
    RigStatePreset::Of(rig).mainBand.agc =
        0; // FAST: the timer enables the manual RF gain slider all the same
    // AM on the main side makes all four controls available; FM with a 30k filter below takes all
    // four away.
    pane_->OnTimer(0);
    EXPECT_TRUE(pane_->Agc()->isEnabled());
    EXPECT_TRUE(pane_->Slider(B::IDC_RF_GAIN)->isEnabled());
    EXPECT_TRUE(pane_->VoiceSquelch()->isEnabled());
    EXPECT_TRUE(pane_->Slider(B::IDC_IF_SHIFT)->isEnabled());

    RigStatePreset::Of(rig).mainBand.modeCode = 0; // FM, not at 15k
    RigStatePreset::Of(rig).mainBand.ifText = "30k";
    pane_->OnTimer(0);
    EXPECT_FALSE(pane_->Agc()->isEnabled());
    EXPECT_FALSE(pane_->Slider(B::IDC_RF_GAIN)->isEnabled());
    EXPECT_FALSE(pane_->VoiceSquelch()->isEnabled());
    EXPECT_FALSE(pane_->Slider(B::IDC_IF_SHIFT)->isEnabled());

    pane_->show();
    pane_->OnTimer(0);
    // The paints owed to show() are worked off before the counter exists, so it starts on a
    // settled window.
    QCoreApplication::processEvents();
    PaintCounter counter(pane_.get());
    pane_->OnTimer(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "nothing changed";
    // Set relative to the slider's present value, so that the next tick has something to move.
    RigStatePreset::Of(rig).settings.afGain = pane_->Slider(B::IDC_AF_GAIN)->value() + 40;
    pane_->OnTimer(0);
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0) << "the AF gain moved";
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AfRfSqlPaneTest, VoiceSquelchCheckSendsItsState)
{
    // click() does nothing on a disabled button, so this also needs the check box to be enabled in
    // a freshly opened pane.
    pane_->VoiceSquelch()->click();
    EXPECT_EQ(rig_.Received({"VQ"}).front(), "VQ1\\r");
    // Unlike the sliders, the check box asks for no refresh of the main panel.
    EXPECT_TRUE(context_->posts.empty());
}

} // namespace
