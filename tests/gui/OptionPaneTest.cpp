// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/ViewLists.h"
#include "panes/OptionPane.h"
#include "platform/ui/PostedMessage.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"

namespace {

using Post = FakePaneContext::Post;
using D = OptionPane;

// The panes on a receiver object that talks to the stand-in, the view a fake.
class OptionPaneTest : public ::testing::Test
{
protected:
    // The order matters: the tables get their columns before the context takes them, and the pane
    // has its context when InitPane runs. Forget then drops whatever set-up sent, so a test sees
    // only its own commands.
    void SetUp() override
    {
        GuiTestApp();
        lists_.InitTableColumns();
        context_ = std::make_unique<FakePaneContext>(rig_.Rig(), lists_.listTables.data());
        pane_ = std::make_unique<OptionPane>(nullptr);
        pane_->SetContext(context_.get(), SLOT_OPTION);
        pane_->InitPane();
        rig_.Forget();
    }
    // The pane holds on to the context, so it goes while context, lists and receiver still exist.
    void TearDown() override { pane_.reset(); }

    // A user's choice in a list.
    void Choose(int id, int index)
    {
        QComboBox* list = pane_->List(id);
        list->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user. Emitting it by hand runs the pane's handler.
        emit list->activated(index);
    }
    std::vector<std::string> Sent() { return rig_.Received(); }

    MainPanelRig rig_{0, MainPanelRig::kPatientReadTimeoutMs};
    ViewLists lists_;
    std::unique_ptr<FakePaneContext> context_;
    std::unique_ptr<OptionPane> pane_;
};

TEST_F(OptionPaneTest, ListsStartAtTheirFirstEntryAndKeepTheirHeightWhenScaled)
{
    EXPECT_EQ(pane_->windowTitle(), "Ctrl 5 Option Setting");
    EXPECT_EQ(pane_->size(), FloatingPane::TemplatePixels(150, 234));
    const std::vector<std::pair<int, int>> counts = {
        {D::IDC_CTCSS, 54},     {D::IDC_DCS, 108},      {D::IDC_CW_PITCH, 13},
        {D::IDC_AUTO_NOTCH, 4}, {D::IDC_DEEMPHASIS, 2}, {D::IDC_NOISE_REDUCTION, 4},
        {D::IDC_SCRAMBLE, 501}};
    for (const auto& [id, count] : counts) {
        ASSERT_NE(pane_->List(id), nullptr) << id;
        EXPECT_EQ(pane_->List(id)->count(), count) << id;
        EXPECT_EQ(pane_->List(id)->currentIndex(), 0) << id;
    }
    EXPECT_EQ(pane_->List(D::IDC_DEEMPHASIS)->itemText(1), "75usec");
    EXPECT_EQ(pane_->List(D::IDC_NOISE_REDUCTION)->itemText(3), "HIGH");
    EXPECT_EQ(pane_->Check(D::IDC_LINE_IN)->text(), "Line-in (Auto Recording)");

    QComboBox* list = pane_->List(D::IDC_CTCSS);
    QCheckBox* check = pane_->Check(D::IDC_NB);
    const int listHeight = list->height();
    const int checkHeight = check->height();
    pane_->SetScale(2.0, 2.0);
    // Scaling leaves the height of a list alone but moves it: its y goes from 20 to 40. A check
    // box grows with the scale, and a pixel of rounding is allowed.
    EXPECT_EQ(list->height(), listHeight);
    EXPECT_NEAR(check->height(), 2 * checkHeight, 1);
    EXPECT_NEAR(list->y(), 2 * 20, 1);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OptionPaneTest, EachControlSendsItsSettingWhileConnected)
{
    struct Case
    {
        int id;
        int index; // -1: a click on the check box
        std::string sent;
    };
    // The sent value is not the index. Pitch entry 3 stands for 30 + 3 * 5 = 45, and the last
    // entries of the CTCSS and DCS lists, 53 and 107, go out as 99 and 999.
    const Case cases[] = {
        {D::IDC_CW_PITCH, 3, "CP45\\r"},
        {D::IDC_CTCSS, 53, "CN99\\r"},
        {D::IDC_CTCSS, 1, "CN01\\r"},
        {D::IDC_DCS, 1, "DS017\\r"},
        {D::IDC_DCS, 107, "DS999\\r"},
        {D::IDC_AUTO_NOTCH, 2, "LS2\\r"},
        {D::IDC_NOISE_REDUCTION, 3, "NR3\\r"},
        {D::IDC_NB, -1, "NB1\\r"},
        {D::IDC_AFC, -1, "AF1\\r"},
        {D::IDC_DTMF, -1, "DT1\\r"},
        {D::IDC_PRESEL, -1, "HN1\\r"},
        {D::IDC_VIDEO, -1, "VS1\\r"},
        {D::IDC_VIDEO_IF, -1, "VD1\\r"},
    };
    for (const Case& c : cases) {
        rig_.Forget();
        if (c.index >= 0) {
            Choose(c.id, c.index);
        } else {
            // The boxes start unchecked, so a single click switches the setting on and the
            // expected command ends in 1.
            pane_->Check(c.id)->click();
        }
        const auto sent = Sent();
        // Only the presence of the command is required; others sent along with it do not fail the
        // case.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.sent), sent.end()) << c.sent;
    }
    EXPECT_TRUE(context_->posts.empty()) << "nothing goes to the main panel";

    // The scramble frequency is kept until scrambling is switched on.
    rig_.Forget();
    Choose(D::IDC_SCRAMBLE, 1);
    EXPECT_TRUE(rig_.Received({"SC"}).empty());
    // The entries run in steps of 10 from 2000, so index 1 is 2010. The choice is stored in the
    // receiver object without a command.
    EXPECT_EQ(rig_.Rig().State().settings.scrambleHz, 2010);
    pane_->Check(D::IDC_SCRAMBLE_ON)->click();
    // Switching on sends the stored frequency in tens: 2010 goes out as 201.
    EXPECT_EQ(rig_.Received({"SC"}), std::vector<std::string>{"SC201\\r"});
}

TEST_F(OptionPaneTest, LineInArmsTheViewAlwaysAndTheRestSendsNothingWhileDisconnected)
{
    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    pane_->Check(D::IDC_NB)->click();
    Choose(D::IDC_CW_PITCH, 5);
    // Two clicks switch line-in on and off again, which gives one arm and one disarm message. They
    // go to the view, not to the receiver, so the lost connection does not hold them back.
    pane_->Check(D::IDC_LINE_IN)->click();
    pane_->Check(D::IDC_LINE_IN)->click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(pane_->Check(D::IDC_NB)->isChecked()) << "the box changes all the same";
    EXPECT_EQ(context_->posts,
              (std::vector<Post>{{-1, UM_AUTO_REC_ARM, 0}, {-1, UM_AUTO_REC_DISARM, 0}}));

    // The timer leaves the enables as they were.
    RigStatePreset::Of(rig_.Rig()).mainBand.frequencyText = "0010.000000";
    pane_->OnTimer(0);
    // The next test has the same frequency but is connected and in CW, and there the timer
    // disables this list. Here it stays enabled because the pane is disconnected.
    EXPECT_TRUE(pane_->List(D::IDC_CTCSS)->isEnabled());
    EXPECT_TRUE(pane_->Check(D::IDC_PRESEL)->isEnabled());
}

TEST_F(OptionPaneTest, TheTimerEnablesAndFollowsThePitchUnlessItsListIsOpen)
{
    RigCore& rig = rig_.Rig();
    RigStatePreset::Of(rig).mainBand.frequencyText = "0010.000000";
    RigStatePreset::Of(rig).mainBand.modeCode = 6; // CW
    RigStatePreset::Of(rig).settings.cwPitch = 60;
    pane_->OnTimer(3);
    EXPECT_FALSE(pane_->List(D::IDC_CTCSS)->isEnabled());
    EXPECT_FALSE(pane_->Check(D::IDC_VIDEO_IF)->isEnabled());
    EXPECT_TRUE(pane_->Check(D::IDC_PRESEL)->isEnabled());
    EXPECT_TRUE(pane_->List(D::IDC_CW_PITCH)->isEnabled());
    // Pitch entries start at 30 and go up by 5, so 60 is entry (60 - 30) / 5 = 6.
    EXPECT_EQ(pane_->List(D::IDC_CW_PITCH)->currentIndex(), 6);
    EXPECT_FALSE(pane_->Check(D::IDC_AFC)->isEnabled());
    EXPECT_TRUE(pane_->Check(D::IDC_NB)->isEnabled()) << "never disabled";

    QComboBox* pitch = pane_->List(D::IDC_CW_PITCH);
    // While the popup is open the user is choosing, and a tick must not move the selection. The
    // first tick after it closes catches up: (90 - 30) / 5 = 12.
    pitch->showPopup();
    RigStatePreset::Of(rig).settings.cwPitch = 90;
    pane_->OnTimer(0);
    EXPECT_EQ(pitch->currentIndex(), 6) << "held open by the user";
    pitch->hidePopup();
    pane_->OnTimer(0);
    EXPECT_EQ(pitch->currentIndex(), 12);

    RigStatePreset::Of(rig).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(rig).mainBand.modeCode = 24; // NFM
    RigStatePreset::Of(rig).mainBand.ifText = "15k";
    // The new frequency, mode and filter take effect at this tick. DCS, scrambling and AFC become
    // available, while the preselector and the pitch list are switched off.
    pane_->OnTimer(0);
    EXPECT_TRUE(pane_->List(D::IDC_DCS)->isEnabled());
    EXPECT_FALSE(pane_->Check(D::IDC_PRESEL)->isEnabled());
    EXPECT_FALSE(pitch->isEnabled());
    EXPECT_TRUE(pane_->Check(D::IDC_SCRAMBLE_ON)->isEnabled());
    EXPECT_TRUE(pane_->Check(D::IDC_AFC)->isEnabled());
    EXPECT_FALSE(pane_->List(D::IDC_DEEMPHASIS)->isEnabled());
    // The timer has moved the pitch list to entry 6 and then to 12. Neither change may send a
    // command, as no user made it.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OptionPaneTest, RefreshReadsTheReceiverObjectAndSendsNothing)
{
    RigCore& rig = rig_.Rig();
    // The CTCSS setting is held as a list index, so 53 selects the last entry, ALL. The DCS
    // setting is held as the code itself, and 23 is looked up as "023".
    RigStatePreset::Of(rig).settings.ctcssOn = 53;
    RigStatePreset::Of(rig).settings.dcsOn = 23;
    RigStatePreset::Of(rig).settings.cwPitch = 0; // never read: the list shows nothing
    // The last of the 501 entries: (7000 - 2000) / 10 = 500.
    RigStatePreset::Of(rig).settings.scrambleHz = 7000;
    RigStatePreset::Of(rig).settings.scrambleOn = true;
    RigStatePreset::Of(rig).settings.noiseBlanker = 1;
    RigStatePreset::Of(rig).settings.dtmfOn = true;
    RigStatePreset::Of(rig).settings.videoIfDirection = 1;
    // Line-in is taken from the view's state in the context, not from the receiver object.
    context_->state.autoRecArmed = true;
    RigStatePreset::Of(rig).link.connected = false; // whatever the connection
    // The event queue owns a posted event and deletes it after delivery, so it must come from new
    // and is not deleted here.
    QCoreApplication::postEvent(pane_.get(), new PostedMessage(UM_REFRESH, 0, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(pane_->List(D::IDC_CTCSS)->currentText(), "ALL");
    EXPECT_EQ(pane_->List(D::IDC_DCS)->currentText(), "023");
    EXPECT_EQ(pane_->List(D::IDC_CW_PITCH)->currentIndex(), -1);
    EXPECT_EQ(pane_->List(D::IDC_SCRAMBLE)->currentIndex(), 500);
    EXPECT_TRUE(pane_->Check(D::IDC_SCRAMBLE_ON)->isChecked());
    EXPECT_TRUE(pane_->Check(D::IDC_NB)->isChecked());
    EXPECT_TRUE(pane_->Check(D::IDC_DTMF)->isChecked());
    EXPECT_TRUE(pane_->Check(D::IDC_LINE_IN)->isChecked());
    EXPECT_FALSE(pane_->Check(D::IDC_VIDEO_IF)->isChecked()) << "not refreshed";
    EXPECT_TRUE(Sent().empty());
    // The refresh has ticked the line-in box, which on a click would post an arm message. Setting
    // it from code must not, or a refresh would arm the recording again.
    EXPECT_TRUE(context_->posts.empty());
}

} // namespace
