// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QHideEvent>
#include <QImage>
#include <QPainter>
#include <QShowEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controllers/CommandIds.h"
#include "controllers/RunMode.h"
#include "controllers/ViewMessages.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "panes/HfPanel.h"
#include "panes/MainPanelInput.h"
#include "panes/MainPanelRenderer.h"
#include "panes/PanelLayout.h"
#include "panes/PanelMemoryInfo.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/MainPanelSink.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/PanelWindowFixture.h"

namespace {

using R = MainPanelRenderer;
using Sent = std::vector<std::string>;

constexpr int kTensOfMhz = FIELD_FREQ_DIGIT_FIRST + 2; // where the HF frequency starts

// A fixed face: every character is half the font height wide, lines are the font height.
TextExtent FixedMeasure(int fontHeight, const std::string& text)
{
    return TextExtent{static_cast<int>(text.size()) * fontHeight / 2, fontHeight};
}

PanelLayout HfDesign()
{
    PanelLayout layout;
    layout.InitDesign(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight, PanelSide::kHf);
    return layout;
}

TEST(HfPanelLayoutTest, TwoIntegerDigitsAtDesignSizeAndAfterEveryResize)
{
    PanelLayout layout = HfDesign();
    EXPECT_EQ(layout.Field(FIELD_FREQUENCY), (PanelRect{110, 15, 110, 15}));
    EXPECT_EQ(layout.Field(FIELD_ENTRY), (PanelRect{110, 45, 110, 25}));
    EXPECT_EQ(layout.Field(FIELD_OFFSET_MARK), (PanelRect{400, 22, 426, 52}));
    EXPECT_EQ(layout.Field(kTensOfMhz), (PanelRect{140, 15, 155, 45}));
    for (const auto& [width, height] : {std::pair{432, 224}, {864, 224}, {300, 150}}) {
        SCOPED_TRACE(width);
        if (width != 432) {
            layout.Resize(width, height, FixedMeasure);
        }
        EXPECT_EQ(layout.Field(FIELD_FREQ_DIGIT_FIRST), PanelRect{});
        EXPECT_EQ(layout.Field(FIELD_FREQ_DIGIT_FIRST + 1), PanelRect{});
        // Never hit where the main panel has its thousands of MHz.
        const PanelRect& tens = layout.Field(kTensOfMhz);
        EXPECT_EQ(layout.HitTest(tens.left - 1, tens.top + 1), 0);
        EXPECT_EQ(layout.HitTest(tens.left, tens.top + 1), kTensOfMhz);
    }
    // The step label is measured without its colon.
    const int f0 = layout.FontHeight(0);
    EXPECT_EQ(layout.Field(FIELD_STEP_LABEL).Width(), FixedMeasure(f0, "STEP").width);
}

// The HF panel's picture at its design size, with a receiver state set by hand.
class HfPanelRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        info_.Init(17, 9);
        rig_.connected = true;
        rig_.dualBand = true;
        rig_.mainSideSelected = false;
        rig_.mainFrequencyText = "0145.000000";
        rig_.hfFrequencyText = "0007.050000";
        scene_.side = &PanelSide::kHf;
        scene_.rig = &rig_;
        scene_.layout = &layout_;
        scene_.info = &info_;
        scene_.runMode = RUN_VFO;
        scene_.entryText = "----.------";
    }

    PanelPicture Compose() const
    {
        return R::Compose(QSize(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight), scene_);
    }

    // The text items of the picture, by their text.
    static const PanelPicture::Item* Find(const PanelPicture& picture, const std::string& text)
    {
        const auto& items = picture.Items();
        const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return item.kind == PanelPicture::Kind::Text && item.text == text;
        });
        return found != items.end() ? &*found : nullptr;
    }

    FakeRigHost host_;
    RigCore rig_{&host_};
    PanelLayout layout_ = HfDesign();
    PanelMemoryInfo info_;
    MainPanelScene scene_;
};

TEST_F(HfPanelRenderTest, FrequencyStateAndControlsOfTheHfBand)
{
    rig_.busyHf = true;
    rig_.p25Busy = rig_.voiceBusy = true;
    rig_.modeCodeHf = 5;
    rig_.squelchHf = 22;
    rig_.squelchMain = 11;
    rig_.attenuatorHf = 3;
    PanelPicture picture = Compose();

    const PanelPicture::Item* frequency = Find(picture, "07.050000 MHz");
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->rect.left, layout_.Field(kTensOfMhz).left);
    EXPECT_EQ(frequency->color, R::kBright.rgb());
    const struct
    {
        const char* text;
        QRgb color;
    } shown[] = {
        {"BUSY", R::kRed.rgb()},       {"HF", R::kGreen.rgb()},        {"AUTO", R::kDim.rgb()},
        {"SQL:022", R::kOrange.rgb()}, {"Ant 2", R::kLightBlue.rgb()},
    };
    for (const auto& s : shown) {
        const PanelPicture::Item* item = Find(picture, s.text);
        ASSERT_NE(item, nullptr) << s.text;
        EXPECT_EQ(item->color, s.color) << s.text;
    }
    std::string mode = R::ModeName(rig_, 5);
    ASSERT_FALSE(mode.empty());
    mode.resize(std::max<std::size_t>(mode.size(), 4), ' ');
    EXPECT_NE(Find(picture, "MODE:" + mode), nullptr) << mode;
    EXPECT_NE(Find(picture, rig_.attenuatorNames[3]), nullptr);
    EXPECT_EQ(Find(picture, "BUSY(P25)"), nullptr);

    // The main band in use dims the HF frequency.
    rig_.mainSideSelected = true;
    picture = Compose();
    ASSERT_NE(Find(picture, "07.050000 MHz"), nullptr);
    EXPECT_EQ(Find(picture, "07.050000 MHz")->color, R::kInactiveFrequency.rgb());
}

TEST_F(HfPanelRenderTest, NoMarksOfTheMainBandAndAShortMemoryBlock)
{
    rig_.dualBand = false; // the main panel would show its tone marks now
    rig_.ctcssOn = 5;
    rig_.dcsOn = 23;
    rig_.priorityOn = 1;
    rig_.adjust = true;
    rig_.offsetBand = true;
    rig_.sdStatusText = "SD REC";
    rig_.modeCodeMain = 0;
    scene_.autoRecArmed = true;
    const PanelPicture picture = Compose();
    for (const char* absent : {"TONE", "DCS", "PRIO", "ADJ", "REC", "SD REC", "Offset", "SEL", "PR",
                               "PASS", "SCRM", "DTMF:"}) {
        EXPECT_EQ(Find(picture, absent), nullptr) << absent;
    }
    EXPECT_TRUE(std::none_of(picture.Items().begin(), picture.Items().end(), [](const auto& i) {
        return i.kind == PanelPicture::Kind::StretchedIcon &&
               i.symbol == PanelPicture::Symbol::OffsetMark;
    }));
    // Five lines of the left column, each a memory font high less one.
    const int line = layout_.FontHeight(3) - 1;
    const PanelPicture::Item* hitCount = Find(picture, "HIT COUNT");
    ASSERT_NE(hitCount, nullptr);
    EXPECT_EQ(hitCount->rect.top, layout_.Field(FIELD_MEMORY_BLOCK).top + 4 * line);

    // Every pixel is painted.
    QImage image(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    R::Paint(painter, picture);
    painter.end();
    int magenta = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            magenta += image.pixelColor(x, y) == QColor(Qt::magenta);
        }
    }
    EXPECT_EQ(magenta, 0);
}

// The HF panel's keys, wheel and clicks at its design layout, on a receiver in dual-band
// operation with the HF band in use.
class HfPanelInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input_.SetRig(&rig_.Rig());
        rig_.Rig().SetDualBand(true);
        ASSERT_TRUE(rig_.Rig().dualBand);
        ASSERT_FALSE(rig_.Rig().mainSideSelected);
        Reset();
    }

    void Reset()
    {
        RigCore& rig = rig_.Rig();
        rig.connected = true;
        rig.operatingState = STATE_VFO;
        rig.hfFrequencyText = "0007.050000";
        rig.stepTextHf = "009.000";
        rig.squelchHf = 0;
        rig.squelchMain = 0;
        input_.Reset();
        sink_ = RecordingSink();
        rig_.Forget();
    }

    void HoverOver(int field)
    {
        const PanelRect& r = layout_.Field(field);
        input_.MouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2, true);
        ASSERT_EQ(input_.HoverField(), field);
    }

    bool PostedRunMode() const
    {
        return std::any_of(sink_.posted.begin(), sink_.posted.end(),
                           [](const auto& p) { return p.first == UM_SET_RUN_MODE; });
    }

    MainPanelRig rig_{0, MainPanelRig::kPatientReadTimeoutMs};
    RecordingSink sink_;
    PanelLayout layout_ = HfDesign();
    MainPanelInput input_{sink_, layout_, PanelSide::kHf};
};

TEST_F(HfPanelInputTest, Keys)
{
    struct Case
    {
        const char* name;
        const char* keys; // digits, "." point, "K", "\n" Enter, "<" Backspace, "+", "-", " "
        int state;
        bool connected;
        Sent sent;
        const char* entry;
        int beeps;
    };
    const Case cases[] = {
        {"1 5 . 2 Enter tunes 15.2 MHz, in MEMORY too",
         "15.2\n",
         STATE_MEMORY,
         true,
         {"RF0015.200000\\r"},
         "-----------",
         0},
        {"K reads kilohertz", "7050K", STATE_VFO, true, {"RF0007.050000\\r"}, "-----------", 0},
        {"25 MHz is the main band's: refused", "25\n", STATE_VFO, true, {}, "-----------", 1},
        {"+, - and Space change nothing", "1+- ", STATE_VFO, true, {}, "1---.------", 0},
        {"Backspace blanks the last", "12<", STATE_VFO, true, {}, "1---.------", 0},
        {"typing while disconnected does not beep", "7.", STATE_VFO, false, {}, "7.--.------", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        rig_.Rig().operatingState = c.state;
        rig_.Rig().connected = c.connected;
        for (const char* k = c.keys; *k != '\0'; ++k) {
            switch (*k) {
            case '.':
                input_.KeyDown(PanelKey::Point);
                break;
            case 'K':
                input_.KeyDown(PanelKey::K);
                break;
            case '\n':
                input_.KeyDown(PanelKey::Enter);
                break;
            case '<':
                input_.KeyDown(PanelKey::Backspace);
                break;
            case '+':
                input_.KeyDown(PanelKey::Plus);
                break;
            case '-':
                input_.KeyDown(PanelKey::Minus);
                break;
            case ' ':
                input_.KeyDown(PanelKey::Space);
                break;
            default:
                input_.KeyDown(PanelKey::Digit, *k - '0');
                break;
            }
        }
        EXPECT_EQ(rig_.Received({"RF"}), c.sent);
        EXPECT_EQ(input_.Entry().Text(), c.entry);
        EXPECT_EQ(rig_.Host().beeps, c.beeps);
        EXPECT_FALSE(PostedRunMode());
        // Every key repaints.
        EXPECT_EQ(sink_.invalidations, static_cast<int>(std::string(c.keys).size()));
    }
}

TEST_F(HfPanelInputTest, ArrowsPostAndRedrawTheHfFrequencyAtOnce)
{
    rig_.Rig().operatingState = STATE_SEARCH;
    input_.KeyDown(PanelKey::Right);
    input_.KeyDown(PanelKey::Up);
    EXPECT_EQ(sink_.posted,
              (std::vector<std::pair<unsigned, WParam>>{{UM_STEP_UP, 0}, {UM_SQUELCH_UP, 0}}));
    EXPECT_EQ(sink_.lookUps, 1);
    EXPECT_EQ(sink_.redraws, 2);
    EXPECT_TRUE(rig_.Received({"RX"}).empty()); // no poll before the redraw
}

TEST_F(HfPanelInputTest, Wheel)
{
    struct Case
    {
        const char* name;
        int field;
        bool forward;
        bool focused;
        int state;
        const char* frequency;
        Sent sent;
    };
    const char* const f = "0007.050000";
    const Case cases[] = {
        {"tens of MHz up", kTensOfMhz, false, true, STATE_VFO, f, {"RF0017.050000\\r"}},
        {"1 Hz down", FIELD_FREQ_DIGIT_LAST, true, true, STATE_VFO, f, {"RF0007.049999\\r"}},
        {"up past 25 MHz: refused", kTensOfMhz, false, true, STATE_VFO, "0017.050000", {}},
        {"without the focus: nothing", kTensOfMhz, false, false, STATE_VFO, f, {}},
        {"1 kHz of the step up", 27, false, true, STATE_VFO, f, {"ST010.000\\r"}},
        {"step digits outside VFO: nothing", 27, false, true, STATE_SEARCH, f, {}},
        {"squelch below 0: nothing", FIELD_SQUELCH_DIGITS, true, true, STATE_VFO, f, {}},
        {"squelch up", FIELD_SQUELCH_DIGITS, false, true, STATE_VFO, f, {"HQ000 001\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        rig_.Rig().hfFrequencyText = c.frequency;
        rig_.Rig().operatingState = c.state;
        HoverOver(c.field);
        input_.Wheel(c.forward, false, c.focused);
        EXPECT_EQ(rig_.Received({"RF", "ST", "HQ"}), c.sent);
        EXPECT_FALSE(PostedRunMode());
        EXPECT_GT(sink_.invalidations, 0);
    }
}

TEST_F(HfPanelInputTest, StepSymbolHasNoShiftTurnAndRedrawsAtOnce)
{
    HoverOver(FIELD_STEP_SYMBOL);
    input_.Wheel(true, true);
    input_.Wheel(false, false);
    EXPECT_EQ(sink_.posted,
              (std::vector<std::pair<unsigned, WParam>>{{UM_STEP_DOWN, 0}, {UM_STEP_UP, 0}}));
    EXPECT_EQ(sink_.redraws, 2);
}

TEST_F(HfPanelInputTest, HoverNeedsTheFocusAndFocusSelectsTheHfBand)
{
    HoverOver(FIELD_MODE);
    EXPECT_FALSE(input_.MouseMove(500, 30, false)); // outside, without the focus
    EXPECT_EQ(input_.HoverField(), 0);
    // Entering takes the focus and hit-tests at once.
    const PanelRect& mode = layout_.Field(FIELD_MODE);
    EXPECT_TRUE(input_.MouseMove(mode.left + 1, mode.top + 1, false));
    EXPECT_EQ(input_.HoverField(), FIELD_MODE);

    rig_.Rig().SelectDualBandSide(1);
    rig_.Forget();
    input_.OnSetFocus(false);
    EXPECT_TRUE(rig_.Received({"VW"}).empty());
    input_.OnSetFocus(true);
    EXPECT_EQ(rig_.Received({"VW"}), Sent{"VWA1\\r"});
    EXPECT_FALSE(rig_.Rig().mainSideSelected);
}

TEST_F(HfPanelInputTest, MenusMarkTheHfBand)
{
    RigCore& rig = rig_.Rig();
    rig.modeCodeMain = 24;
    rig.modeCodeHf = 2;
    rig.ifIndexMain = 1;
    rig.ifIndexHf = 4;
    rig.attenuatorMain = 1;
    rig.attenuatorHf = 3;
    rig.mainFrequencyText = "0145.000000"; // the main panel would mark the main attenuator
    unsigned hfMode = 0;
    for (std::size_t i = 0; i < rig.modeNames.size(); ++i) {
        if (rig.modeNames[i].first == rig.modeCodeHf) {
            hfMode = PanelMenus::ID_MODE_FIRST + static_cast<unsigned>(i);
        }
    }
    ASSERT_NE(hfMode, 0u);
    const struct
    {
        int field;
        unsigned marked;
    } cases[] = {
        {FIELD_MODE, hfMode},
        {FIELD_IF_BAND_HIT, PanelMenus::ID_IF_BAND_FIRST + 4},
        {FIELD_ATTENUATOR, PanelMenus::ID_ATTENUATOR_FIRST + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        HoverOver(c.field);
        sink_.menus.clear();
        input_.LButtonDown();
        ASSERT_EQ(sink_.menus.size(), 1u);
        std::vector<unsigned> checked;
        for (const PanelMenuItem& item : sink_.menus[0]) {
            if (item.checked) {
                checked.push_back(item.id);
            }
        }
        EXPECT_EQ(checked, std::vector<unsigned>{c.marked});
    }
}

// The HF panel window on a receiver object that talks to the stand-in receiver.
class HfPanelWidgetTest : public PanelWindowFixture<HfPanel>
{
protected:
    HfPanelWidgetTest() : PanelWindowFixture(SLOT_HF_PANEL, MainPanelRig::kPatientReadTimeoutMs) {}
};

TEST_F(HfPanelWidgetTest, ShowingSwitchesDualBandOnAndHidingOff)
{
    EXPECT_EQ(panel_->windowTitle(), "HF Control 40kHz - 25MHz");
    EXPECT_EQ(panel_->size(), QSize(432, 224));
    EXPECT_FALSE(panel_->windowIcon().isNull());

    panel_->show();
    const Sent on = rig_.Received({"VW"});
    ASSERT_FALSE(on.empty());
    EXPECT_TRUE(std::all_of(on.begin(), on.end(), [](const auto& c) { return c == "VWA1\\r"; }));
    EXPECT_TRUE(rig_.Rig().dualBand);
    EXPECT_FALSE(rig_.Rig().mainSideSelected);

    // Minimising and restoring are no requests.
    QCoreApplication::processEvents();
    rig_.Forget();
    panel_->showMinimized();
    panel_->showNormal();
    QHideEvent hidden;
    QSpontaneKeyEvent::setSpontaneous(&hidden);
    QCoreApplication::instance()->notify(panel_.get(), &hidden);
    QShowEvent shown;
    QSpontaneKeyEvent::setSpontaneous(&shown);
    QCoreApplication::instance()->notify(panel_.get(), &shown);
    EXPECT_TRUE(rig_.Received({"VW"}).empty());
    EXPECT_TRUE(rig_.Rig().dualBand);

    panel_->hide();
    EXPECT_EQ(rig_.Received({"VW"}), (Sent{"VWA0\\r", "VW@0\\r"}));
    EXPECT_FALSE(rig_.Rig().dualBand);
}

TEST_F(HfPanelWidgetTest, CloseBoxPostsTheDualBandToggleAndTitleStays)
{
    panel_->show();
    QCoreApplication::processEvents();
    rig_.Forget();
    panel_->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_EQ(context_->posts,
              (std::vector<FakePaneContext::Post>{{-1, WM_COMMAND, ID_DUAL_BAND_TOGGLE}}));
    EXPECT_TRUE(rig_.Received({"VW"}).empty());

    panel_->OnTimer(MainPanel::IDT_PANEL_MARQUEE);
    EXPECT_EQ(panel_->windowTitle(), "HF Control 40kHz - 25MHz");
}

TEST_F(HfPanelWidgetTest, FrequencyTickPaintsOnlyAChangedPicture)
{
    panel_->show();
    QCoreApplication::processEvents();
    const auto tick = [&] {
        panel_->OnTimer(MainPanel::IDT_PANEL_FREQ);
        QCoreApplication::processEvents();
    };
    panel_->paints = 0;
    tick();
    tick();
    EXPECT_EQ(panel_->paints, 0);
    rig_.Rig().hfFrequencyText = "0003.500000";
    tick();
    EXPECT_EQ(panel_->paints, 1);
    EXPECT_EQ(panel_->grab().toImage().convertToFormat(QImage::Format_RGB32), panel_->Render());
}

TEST_F(HfPanelWidgetTest, TypedKeysTuneTheHfBand)
{
    panel_->show();
    QCoreApplication::processEvents();
    rig_.Forget();
    context_->posts.clear();
    QTest::keyClicks(panel_.get(), "15.2");
    QTest::keyClick(panel_.get(), Qt::Key_Return);
    EXPECT_EQ(rig_.Received({"RF"}), Sent{"RF0015.200000\\r"});
    for (const auto& post : context_->posts) {
        EXPECT_NE(post.message, UM_SET_RUN_MODE);
    }
}

} // namespace
