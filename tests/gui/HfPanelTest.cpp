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
#include "panes/MainPanelRenderer.h"
#include "panes/PanelLayout.h"
#include "panes/PanelMemoryInfo.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/FakeRigHost.h"
#include "tests/common/PanelLayouts.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/PanelWindowFixture.h"

namespace {

using R = MainPanelRenderer;
using Sent = std::vector<std::string>;

// The HF panel's picture at its design size, with a receiver state set by hand.
class HfPanelRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        info_.Init(17, 9);
        RigStatePreset::Of(rig_).link.connected = true;
        // Dual band with the HF side selected is the starting state, in which the HF frequency is
        // drawn bright.
        RigStatePreset::Of(rig_).status.dualBand = true;
        RigStatePreset::Of(rig_).status.mainSideSelected = false;
        // The two bands hold different frequencies, so a picture that read the wrong band would
        // fail the text lookups.
        RigStatePreset::Of(rig_).mainBand.frequencyText = "0145.000000";
        RigStatePreset::Of(rig_).hfBand.frequencyText = "0007.050000";
        scene_.side = &PanelSide::kHf;
        // The scene holds pointers to the fixture's members, so a test changes the state in place
        // and the next Compose() sees it without setting up the scene again.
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
        // The whole text must match, not a part of it. The result points into the picture's own
        // items, so it is valid only as long as that picture is kept unchanged; null means no such
        // text.
        const auto& items = picture.Items();
        const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return item.kind == PanelPicture::Kind::Text && item.text == text;
        });
        return found != items.end() ? &*found : nullptr;
    }

    FakeRigHost host_;
    // Built on the address of host_, so host_ has to be declared before it.
    RigCore rig_{&host_};
    PanelLayout layout_ = HfDesign();
    PanelMemoryInfo info_;
    MainPanelScene scene_;
};

TEST_F(HfPanelRenderTest, FrequencyStateAndControlsOfTheHfBand)
{
    RigStatePreset::Of(rig_).hfBand.busy = true;
    // The P25 and voice flags are set as well, yet the HF panel must show plain "BUSY"; the lookup
    // of "BUSY(P25)" below has to fail.
    RigStatePreset::Of(rig_).level.p25Busy = RigStatePreset::Of(rig_).level.voiceBusy = true;
    RigStatePreset::Of(rig_).hfBand.modeCode = 5;
    // HF has 22 and the main band 11, so "SQL:022" shows both the right source and the padding to
    // three digits.
    RigStatePreset::Of(rig_).hfBand.squelch = 22;
    RigStatePreset::Of(rig_).mainBand.squelch = 11;
    RigStatePreset::Of(rig_).hfBand.attenuator = 3;
    PanelPicture picture = Compose();

    const PanelPicture::Item* frequency = Find(picture, "07.050000 MHz");
    ASSERT_NE(frequency, nullptr);
    // "0007.050000" is drawn without its first two digits, as "07.050000 MHz", so the text begins
    // at the tens of MHz.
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
    // The panel pads short mode names to four characters and Find() compares whole texts, so a
    // two-letter name needs two spaces added here; a name of four or more stays as it is.
    mode.resize(std::max<std::size_t>(mode.size(), 4), ' ');
    EXPECT_NE(Find(picture, "MODE:" + mode), nullptr) << mode;
    EXPECT_NE(Find(picture, rig_.Tables().attenuatorNames[3]), nullptr);
    EXPECT_EQ(Find(picture, "BUSY(P25)"), nullptr);

    // The main band in use dims the HF frequency.
    RigStatePreset::Of(rig_).status.mainSideSelected = true;
    // Assigning a new picture makes the item pointers found above stale, so the frequency is
    // looked up again.
    picture = Compose();
    ASSERT_NE(Find(picture, "07.050000 MHz"), nullptr);
    EXPECT_EQ(Find(picture, "07.050000 MHz")->color, R::kInactiveFrequency.rgb());
}

TEST_F(HfPanelRenderTest, NoMarksOfTheMainBandAndAShortMemoryBlock)
{
    RigStatePreset::Of(rig_).status.dualBand =
        false; // the main panel would show its tone marks now
    // From here on the state is filled with what could bring up the main band's marks, so that
    // their absence below means something.
    RigStatePreset::Of(rig_).settings.ctcssOn = 5;
    RigStatePreset::Of(rig_).settings.dcsOn = 23;
    RigStatePreset::Of(rig_).settings.priorityOn = 1;
    RigStatePreset::Of(rig_).status.adjust = true;
    RigStatePreset::Of(rig_).status.offsetBand = true;
    RigStatePreset::Of(rig_).sd.statusText = "SD REC";
    RigStatePreset::Of(rig_).mainBand.modeCode = 0;
    scene_.autoRecArmed = true;
    const PanelPicture picture = Compose();
    for (const char* absent : {"TONE", "DCS", "PRIO", "ADJ", "REC", "SD REC", "Offset", "SEL", "PR",
                               "PASS", "SCRM", "DTMF:"}) {
        EXPECT_EQ(Find(picture, absent), nullptr) << absent;
    }
    // The offset mark can also be an icon, which a search through the texts would miss.
    EXPECT_TRUE(std::none_of(picture.Items().begin(), picture.Items().end(), [](const auto& i) {
        return i.kind == PanelPicture::Kind::StretchedIcon &&
               i.symbol == PanelPicture::Symbol::OffsetMark;
    }));
    // Five lines of the left column, each a memory font high less one.
    const int line = layout_.FontHeight(3) - 1;
    // The fifth line starts four line heights below the top of the block: with a font 15 high,
    // lines are 14 apart and this one is 56 down.
    const PanelPicture::Item* hitCount = Find(picture, "HIT COUNT");
    ASSERT_NE(hitCount, nullptr);
    EXPECT_EQ(hitCount->rect.top, layout_.Field(FIELD_MEMORY_BLOCK).top + 4 * line);

    // Every pixel is painted.
    QImage image(PanelLayout::kDesignWidth, PanelLayout::kDesignHeight, QImage::Format_RGB32);
    // Magenta serves as the marker for an untouched pixel; one that is left after painting is
    // counted below.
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
    // all_of is true for an empty list, so this check is needed to prove that a command was sent
    // at all. How many times it was sent is left open.
    ASSERT_FALSE(on.empty());
    EXPECT_TRUE(std::all_of(on.begin(), on.end(), [](const auto& c) { return c == "VWA1\\r"; }));
    EXPECT_TRUE(rig_.Rig().State().status.dualBand);
    EXPECT_FALSE(rig_.Rig().State().status.mainSideSelected);

    // Minimising and restoring are no requests.
    QCoreApplication::processEvents();
    // Clears the record, so that only commands sent from here on are counted.
    rig_.Forget();
    panel_->showMinimized();
    panel_->showNormal();
    QHideEvent hidden;
    // A spontaneous event is one that comes from the window system, as when the user minimises a
    // window. The flag is set by hand and the event handed to notify(), because sendEvent() would
    // clear the flag again.
    QSpontaneKeyEvent::setSpontaneous(&hidden);
    QCoreApplication::instance()->notify(panel_.get(), &hidden);
    QShowEvent shown;
    QSpontaneKeyEvent::setSpontaneous(&shown);
    QCoreApplication::instance()->notify(panel_.get(), &shown);
    EXPECT_TRUE(rig_.Received({"VW"}).empty());
    EXPECT_TRUE(rig_.Rig().State().status.dualBand);

    panel_->hide();
    // A hide() made by the program is not spontaneous, so this one does switch dual band off, with
    // two commands in this order.
    EXPECT_EQ(rig_.Received({"VW"}), (Sent{"VWA0\\r", "VW@0\\r"}));
    EXPECT_FALSE(rig_.Rig().State().status.dualBand);
}

TEST_F(HfPanelWidgetTest, CloseBoxPostsTheDualBandToggleAndTitleStays)
{
    panel_->show();
    QCoreApplication::processEvents();
    rig_.Forget();
    // Closing only posts the toggle command. The fake context records the post and does not carry
    // it out, so the panel stays visible and no VW command goes out.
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
    // The handler is called directly instead of waiting for the timer. Qt delivers a requested
    // repaint through the event loop, so the loop must run before the paint counter is read.
    const auto tick = [&] {
        panel_->OnTimer(MainPanel::IDT_PANEL_FREQ);
        QCoreApplication::processEvents();
    };
    // The paints caused by showing the panel are over by now and must not count.
    panel_->paints = 0;
    tick();
    tick();
    EXPECT_EQ(panel_->paints, 0);
    // The text is changed behind the panel's back, so the tick itself has to find the difference.
    RigStatePreset::Of(rig_.Rig()).hfBand.frequencyText = "0003.500000";
    tick();
    EXPECT_EQ(panel_->paints, 1);
    // Comes after the count, since grab() paints the widget too. The format is converted because
    // QImages of different formats never compare equal.
    EXPECT_EQ(panel_->grab().toImage().convertToFormat(QImage::Format_RGB32), panel_->Render());
}

TEST_F(HfPanelWidgetTest, TypedKeysTuneTheHfBand)
{
    panel_->show();
    QCoreApplication::processEvents();
    rig_.Forget();
    // Showing the panel may have posted messages; only those caused by the typing matter to the
    // loop below.
    context_->posts.clear();
    QTest::keyClicks(panel_.get(), "15.2");
    QTest::keyClick(panel_.get(), Qt::Key_Return);
    // The entry is in MHz and is filled up with zeros on both sides: "15.2" goes out as
    // 0015.200000.
    EXPECT_EQ(rig_.Received({"RF"}), Sent{"RF0015.200000\\r"});
    for (const auto& post : context_->posts) {
        EXPECT_NE(post.message, UM_SET_RUN_MODE);
    }
}

} // namespace
