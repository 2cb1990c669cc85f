#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/ViewLists.h"
#include "panes/SMeterPane.h"
#include "panes/SMeterPicture.h"
#include "panes/SMeterRenderer.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/FakeRigHost.h"
#include "tests/gui/GuiTestApp.h"

namespace {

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
        RigStatePreset::Of(rig_).mainBand.frequencyText = "0145.000000";
        RigStatePreset::Of(rig_).mainBand.modeCode = 2; // AM
        RigStatePreset::Of(rig_).mainBand.attenuator = 1;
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
    RigStatePreset::Of(rig_).level.sLevel = 120;
    EXPECT_EQ(Tick(), 0) << "at rest";
    EXPECT_EQ(Tick(), 0);

    RigStatePreset::Of(rig_).level.sLevel = 50; // a signal: the needle swings at once
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(meter_->NeedleShown(), 50.0);
    EXPECT_EQ(meter_->Render().pixelColor(SMeterPicture::NeedleEnd(50.0).x,
                                          SMeterPicture::NeedleEnd(50.0).y),
              SMeterRenderer::kNeedle);

    // Near its level the needle creeps on by tenths for ever, but once its end stays on the
    // same pixel nothing is painted.
    RigStatePreset::Of(rig_).level.sLevel = 51;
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
    RigStatePreset::Of(rig_).level.sLevel = 120;
    Tick();
    EXPECT_FALSE(meter_->Ticking()) << "resting on the level";
    meter_->FollowLevel();
    EXPECT_FALSE(meter_->Ticking()) << "a poll with the same level";

    RigStatePreset::Of(rig_).level.sLevel = 60; // stronger: the needle is there at once
    meter_->FollowLevel();
    EXPECT_EQ(meter_->NeedleShown(), 60.0);
    EXPECT_FALSE(meter_->Ticking());

    RigStatePreset::Of(rig_).level.sLevel = 90; // weaker: it falls back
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

// "-120", the reading with no signal, covered the "d" of "dBm": in the face the font system fell
// back to, the level's box ran past the unit's left edge. The level and its unit must stay
// apart in whichever face is picked: each asked-for face alone, all of them, or none installed.
TEST(SMeterLayout, LevelAndUnitNeverOverlapInAnyFaceTheFallbackPicks)
{
    GuiTestApp();
    std::vector<QStringList> asks{SMeterRenderer::ReadoutFamilies(), {"No Such Face"}};
    for (const QString& family : SMeterRenderer::ReadoutFamilies()) {
        asks.push_back({family});
    }
    for (const QStringList& families : asks) {
        SCOPED_TRACE(families.join(',').toStdString());
        const QFont font = SMeterRenderer::ReadoutFontOf(families);
        const QFontMetrics metrics(font);
        EXPECT_LE(metrics.height(), SMeterRenderer::kReadoutCell);
        EXPECT_GE(metrics.height(), SMeterRenderer::kReadoutCell * 2 / 3) << "still a readout";
        // Every level the receiver can report, in both units.
        int widest = 0;
        std::string widestText;
        for (const bool dbu : {false, true}) {
            for (int level = 0; level <= SMeterPicture::kHighestLevel; ++level) {
                const std::string text = SMeterPicture::LevelText(level, dbu);
                const int width = metrics.horizontalAdvance(QString::fromStdString(text));
                if (width > widest) {
                    widest = width;
                    widestText = text;
                }
            }
        }
        EXPECT_LE(SMeterPicture::kLevelAt.x + widest + SMeterRenderer::kReadoutGap,
                  SMeterPicture::kReadoutUnitAt.x)
            << '"' << widestText << '"';
        for (const char* unit : {"dBm", "dBu", "dB"}) {
            EXPECT_LE(SMeterPicture::kReadoutUnitAt.x + metrics.horizontalAdvance(unit),
                      SMeterPicture::kWidth)
                << unit;
        }
    }
}

QImage Render(const SMeterPicture& picture)
{
    QImage image(SMeterPicture::kWidth, SMeterPicture::kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    SMeterRenderer::Paint(painter, picture);
    return image;
}

// The columns of the readout's strip in which it shows a text.
std::vector<bool> InkColumns(const QImage& image)
{
    std::vector<bool> ink(SMeterPicture::kWidth, false);
    for (int x = 0; x < SMeterPicture::kWidth; ++x) {
        for (int y = SMeterPicture::kReadoutTop; y < SMeterPicture::kHeight; ++y) {
            if (qGray(image.pixel(x, y)) > 40) {
                ink[static_cast<std::size_t>(x)] = true;
            }
        }
    }
    return ink;
}

// "-100dBu" and "-117dBu" (levels 213 and 230) ran into the "d" of the unit and "-120dBm"
// touched it: the font was fitted to dBu levels down to -99 only, and with no room between.
TEST(SMeterLayout, TheReadoutKeepsAGapBetweenTheLevelAndItsUnit)
{
    GuiTestApp();
    struct Case
    {
        const char* name;
        int level;
        bool dbu;
    };
    const Case cases[] = {
        {"no signal in dBm", 120, false},
        {"no signal in dBu", 120, true},
        {"-100 dBu", 213, true},
        {"-117 dBu", 230, true},
        {"the strongest in dBm", 0, false},
        {"the strongest in dBu", 0, true},
        {"-888 dBm", 888, false},
        {"the highest level in dBu", 999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SMeterPicture picture;
        picture.dbu = c.dbu;
        picture.needleEnd = SMeterPicture::NeedleEnd(c.level);
        picture.readoutUnit = SMeterPicture::ReadoutUnit(c.dbu, 1);
        picture.levelText = SMeterPicture::LevelText(c.level, c.dbu);
        SMeterPicture unitAlone = picture;
        unitAlone.levelText.clear();
        SMeterPicture levelAlone = picture;
        levelAlone.readoutUnit.clear();

        const QImage unitImage = Render(unitAlone);
        const std::vector<bool> unit = InkColumns(unitImage);
        const std::vector<bool> level = InkColumns(Render(levelAlone));
        const auto unitLeft =
            static_cast<int>(std::find(unit.begin(), unit.end(), true) - unit.begin());
        const auto levelRight =
            static_cast<int>(std::find(level.rbegin(), level.rend(), true).base() - level.begin()) -
            1;
        ASSERT_LT(unitLeft, SMeterPicture::kWidth) << "the unit shows";
        EXPECT_GE(unitLeft - levelRight - 1, SMeterRenderer::kReadoutGap)
            << picture.levelText << picture.readoutUnit;
        // Together, the level's background leaves the unit whole.
        const QRect unitRect(unitLeft, SMeterPicture::kReadoutTop, SMeterPicture::kWidth - unitLeft,
                             SMeterPicture::kHeight - SMeterPicture::kReadoutTop);
        EXPECT_EQ(Render(picture).copy(unitRect), unitImage.copy(unitRect));
    }
}

} // namespace
