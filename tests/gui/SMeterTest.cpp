#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/ViewLists.h"
#include "panes/SMeterNeedle.h"
#include "panes/SMeterPane.h"
#include "panes/SMeterPicture.h"
#include "panes/SMeterRenderer.h"
#include "receiver/RigCore.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/FakeRigHost.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// The steps a needle takes from a start toward a level.
std::vector<double> Steps(double needle, double level, const std::string& family, int agc, int n)
{
    std::vector<double> steps;
    for (int i = 0; i < n; ++i) {
        needle = SMeterNeedle::Step(needle, level, family, agc);
        steps.push_back(needle);
    }
    return steps;
}

TEST(SMeterNeedle, FallsBackByTheAgcStepThenATenthOfTheRestAndFollowsAStrongerSignalAtOnce)
{
    // AM, FAST, from 60 toward a fading 120: 5.8 a step until within 3.0, then a tenth.
    const std::vector<double> am = Steps(60.0, 120.0, "AM", 0, 12);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(am[static_cast<std::size_t>(i)], 60.0 + 5.8 * (i + 1), 1e-9) << i;
    }
    EXPECT_NEAR(am[10], 118.2, 1e-9);
    EXPECT_NEAR(am[11], 118.38, 1e-9);
    EXPECT_EQ(SMeterNeedle::Step(am[11], 30.0, "AM", 0), 30.0) << "a stronger signal: at once";

    struct Case
    {
        const char* name;
        double needle, level;
        const char* family;
        int agc;
        double expected;
    };
    const Case cases[] = {
        {"FM halves the distance", 100.0, 120.0, "FM", 0, 110.0},
        {"FM halves it again", 110.0, 120.0, "FM", 2, 115.0},
        {"FM never passes the level", 115.0, 120.0, "FM", 1, 117.5},
        {"exactly 3.0 away takes the AGC step", 117.0, 120.0, "USB", 0, 122.8},
        {"MID", 60.0, 120.0, "AM", 1, 62.8},
        {"SLOW", 60.0, 120.0, "AM", 2, 61.8},
        {"MANUAL", 60.0, 120.0, "AM", 3, 63.2},
        {"an AGC outside 0-3 steps as FAST", 60.0, 120.0, "AM", 7, 65.8},
        {"a negative AGC steps as FAST", 60.0, 120.0, "AM", -1, 65.8},
        {"no family is not FM", 100.0, 120.0, "", 0, 105.8},
        {"equal stays", 120.0, 120.0, "AM", 0, 120.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SMeterNeedle::Step(c.needle, c.level, c.family, c.agc), c.expected, 1e-9)
            << c.name;
    }
}

TEST(SMeterNeedle, TakesModeAndAgcFromTheBandInUse)
{
    RigCore rig;
    rig.mainFrequencyText = "0145.000000";
    rig.mainSideSelected = true;
    rig.modeCodeMain = 0; // FM
    rig.modeCodeHf = 2;   // AM
    rig.agcHf = 2;
    SMeterNeedle needle;
    needle.Update(rig, 60);
    EXPECT_NEAR(needle.Update(rig, 100), 80.0, 1e-9) << "main band: FM";

    rig.mainFrequencyText = "0010.000000"; // the main side below 25 MHz reads the HF band
    EXPECT_NEAR(needle.Update(rig, 100), 81.8, 1e-9) << "HF band: AM, SLOW";

    rig.mainFrequencyText = "0145.000000";
    rig.modeCodeMain = 99; // not in the mode table: not FM
    rig.agcMain = 9;
    EXPECT_NEAR(needle.Update(rig, 100), 87.6, 1e-9);
}

TEST(SMeterPicture, GeometryOfNeedleMarksAndLabels)
{
    struct Case
    {
        const char* name;
        MeterPoint actual, expected;
    };
    const auto mark20 = SMeterPicture::Mark(20);
    const Case cases[] = {
        {"level 120 rests at the left stop", SMeterPicture::NeedleEnd(120.0), {21, 61}},
        {"beyond 120 stays at the stop", SMeterPicture::NeedleEnd(200.0), {21, 61}},
        {"13 reaches the right stop", SMeterPicture::NeedleEnd(13.0),
         SMeterPicture::NeedleEnd(0.0)},
        {"mark 20 outer end", mark20.first, {157, 51}},
        {"mark 20 inner end", mark20.second, {139, 64}},
        {"label 20", SMeterPicture::LabelAt(20), {151, 44}},
        {"label 100", SMeterPicture::LabelAt(100), {5, 44}},
        {"label 60", SMeterPicture::LabelAt(60), {78, 18}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected)
            << c.name << ": (" << c.actual.x << ", " << c.actual.y << ")";
    }
    EXPECT_NE(SMeterPicture::NeedleEnd(14.0), SMeterPicture::NeedleEnd(13.0));
}

TEST(SMeterPicture, ReadoutTexts)
{
    struct Case
    {
        const char* name;
        std::string actual, expected;
    };
    const Case cases[] = {
        {"dBm level", SMeterPicture::LevelText(5, false), "-  5"},
        {"dBm at rest", SMeterPicture::LevelText(120, false), "-120"},
        {"dBu of 120 is -7", SMeterPicture::LevelText(120, true), "  -7"},
        {"dBu of 50", SMeterPicture::LevelText(50, true), "  63"},
        {"scale label dBm", SMeterPicture::Label(20, false), "-20"},
        {"scale label dBu", SMeterPicture::Label(100, true), "  13"},
        {"RF amp on reads dB", SMeterPicture::ReadoutUnit(false, 0), "dB"},
        {"auto reads dB", SMeterPicture::ReadoutUnit(true, 4), "dB"},
        {"amp on auto reads dB", SMeterPicture::ReadoutUnit(true, 5), "dB"},
        {"attenuator 1 in dBm", SMeterPicture::ReadoutUnit(false, 1), "dBm"},
        {"attenuator 2 in dBu", SMeterPicture::ReadoutUnit(true, 2), "dBu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.name;
    }

    RigCore rig;
    rig.attenuatorMain = 0; // RF amp on for the main band
    rig.attenuatorHf = 1;
    rig.sLevel = 87;
    const SMeterPicture main = SMeterPicture::Compose(rig, 87.0, false);
    EXPECT_EQ(main.readoutUnit, "dB");
    EXPECT_EQ(main.levelText, "- 87");
    rig.mainSideSelected = false;
    EXPECT_EQ(SMeterPicture::Compose(rig, 87.0, true).readoutUnit, "dBu");
}

class TestMeter : public SMeterPane
{
public:
    TestMeter() : SMeterPane(nullptr) {}
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        SMeterPane::paintEvent(event);
    }
};

class SMeterWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        lists_.InitTableColumns();
        rig_.mainFrequencyText = "0145.000000";
        rig_.modeCodeMain = 2; // AM
        rig_.attenuatorMain = 1;
        context_ = std::make_unique<FakePaneContext>(rig_, lists_.listTables.data());
        meter_ = std::make_unique<TestMeter>();
        meter_->SetContext(context_.get(), SLOT_SMETER);
        meter_->InitMeter();
        meter_->show();
        QCoreApplication::processEvents();
        meter_->paints = 0;
    }

    int Tick()
    {
        meter_->OnTimer(SMeterPane::IDT_SMETER);
        const int before = meter_->paints;
        QCoreApplication::processEvents();
        return meter_->paints - before;
    }

    FakeRigHost host_;
    RigCore rig_{&host_};
    ViewLists lists_;
    std::unique_ptr<FakePaneContext> context_;
    std::unique_ptr<TestMeter> meter_;
};

TEST_F(SMeterWidgetTest, FixedSizeMeterRestsAtTheLeftStop)
{
    EXPECT_EQ(meter_->windowTitle(), "Ctrl 1  S Meter");
    EXPECT_EQ(meter_->size(), QSize(172, 135));
    EXPECT_EQ(meter_->minimumSize(), meter_->maximumSize()) << "not resizable";
    EXPECT_EQ(meter_->NeedleShown(), 120.0);
    const QImage image = meter_->Render();
    EXPECT_EQ(image.pixelColor(21, 61), SMeterRenderer::kNeedle);
    EXPECT_EQ(image.pixelColor(3, 130), QColor(Qt::black)) << "the readout strip";
    EXPECT_EQ(meter_->grab().toImage().convertToFormat(QImage::Format_RGB32), image);
}

TEST_F(SMeterWidgetTest, ATickPaintsOnlyWhenWhatIsDrawnChanged)
{
    rig_.sLevel = 120;
    EXPECT_EQ(Tick(), 0) << "at rest";
    EXPECT_EQ(Tick(), 0);

    rig_.sLevel = 50; // a signal: the needle swings at once
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(meter_->NeedleShown(), 50.0);
    EXPECT_EQ(meter_->Render().pixelColor(SMeterPicture::NeedleEnd(50.0).x,
                                          SMeterPicture::NeedleEnd(50.0).y),
              SMeterRenderer::kNeedle);

    // Near its level the needle creeps on by tenths for ever, but once its end stays on the
    // same pixel nothing is painted.
    rig_.sLevel = 51;
    EXPECT_EQ(Tick(), 1) << "the level text";
    for (int i = 0; i < 40; ++i) {
        Tick();
    }
    int paints = 0;
    for (int i = 0; i < 40; ++i) {
        paints += Tick();
    }
    EXPECT_NE(meter_->NeedleShown(), 51.0) << "the value never quite arrives";
    EXPECT_EQ(paints, 0);
}

// A needle standing on its level stays there at every tick: the meter stops ticking until a
// poll finds the level elsewhere, and still falls back to a weaker level tick by tick.
TEST_F(SMeterWidgetTest, AMeterAtRestStopsTickingUntilTheLevelMoves)
{
    rig_.sLevel = 120;
    Tick();
    EXPECT_FALSE(meter_->Ticking()) << "resting on the level";
    meter_->FollowLevel();
    EXPECT_FALSE(meter_->Ticking()) << "a poll with the same level";

    rig_.sLevel = 60; // stronger: the needle is there at once
    meter_->FollowLevel();
    EXPECT_EQ(meter_->NeedleShown(), 60.0);
    EXPECT_FALSE(meter_->Ticking());

    rig_.sLevel = 90; // weaker: it falls back
    meter_->FollowLevel();
    EXPECT_TRUE(meter_->Ticking());
    EXPECT_LT(meter_->NeedleShown(), 90.0);
    int ticks = 0;
    while (meter_->Ticking() && ticks < 2000) {
        Tick();
        ++ticks;
    }
    EXPECT_FALSE(meter_->Ticking());
    EXPECT_NEAR(meter_->NeedleShown(), 90.0, SMeterPane::kRestDistance) << "it stops on the level";

    // At rest a click shows the other unit without waiting for a tick.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 50),
                      meter_->mapToGlobal(QPointF(80, 50)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    const int before = meter_->paints;
    QCoreApplication::sendEvent(meter_.get(), &press);
    QCoreApplication::processEvents();
    EXPECT_EQ(meter_->paints - before, 1);
    EXPECT_FALSE(meter_->PictureChanged());
}

TEST_F(SMeterWidgetTest, AClickFlipsTheUnitAndTheNextTickShowsIt)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 50),
                      meter_->mapToGlobal(QPointF(80, 50)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(meter_.get(), &press);
    EXPECT_TRUE(meter_->UnitDbu());
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(meter_->Picture().levelText, "  -7");
    EXPECT_EQ(meter_->Picture().readoutUnit, "dBu");
    QCoreApplication::sendEvent(meter_.get(), &press);
    EXPECT_FALSE(meter_->UnitDbu());
}

TEST_F(SMeterWidgetTest, EnterDoesNothingAndEscapeAsksTheViewToHideIt)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(meter_.get(), &enter);
    QCoreApplication::processEvents();
    EXPECT_TRUE(meter_->isVisible());
    EXPECT_TRUE(context_->posts.empty());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(meter_.get(), &escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(context_->posts,
              (std::vector<FakePaneContext::Post>{{-1, WM_COMMAND, ID_WINDOW_SMETER}}));
    EXPECT_TRUE(meter_->isVisible()) << "the view hides it";
}

} // namespace
