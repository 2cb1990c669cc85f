// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QSlider>

#include <string>
#include <vector>

#include "data/ViewLists.h"
#include "panes/AfBalanceDialog.h"
#include "receiver/RigStatePreset.h"
#include "tests/gui/GuiTestApp.h"

namespace {

using D = AfBalanceDialog;

class AfBalanceDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        // The dialog is handed these tables, so they are set up before a test opens one.
        lists_.InitTableColumns();
        rig_.Sim([](SimReceiver& rx) {
            rx.State().settings.afGain = 40;
            rx.State().settings.offsetBandBalance = 31;
            rx.State().settings.dualBandBalance = 200;
        });
        // Empties the record of commands, so that a test sees just what its own steps send.
        rig_.Forget();
    }

    // Runs the dialog's initialisation as opening it does.
    std::unique_ptr<AfBalanceDialog> Open()
    {
        auto dialog = std::make_unique<AfBalanceDialog>(&rig_.Rig(), lists_.listTables.data());
        dialog->OnInitDialog();
        return dialog;
    }

    MainPanelRig rig_{0, MainPanelRig::kPatientReadTimeoutMs};
    ViewLists lists_;
};

TEST_F(AfBalanceDialogTest, OpensWithTheReceiversValuesAndEnablesTheBandsInUse)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "AF,Balance");
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->size(), QSize(295, 203));
    EXPECT_EQ(dialog->Slider(D::IDC_AF)->geometry(), QRect(64, 11, 177, 32));
    EXPECT_EQ(rig_.Received(), (std::vector<std::string>{"AG\\r", "WV\\r"})) << "no VH";
    EXPECT_EQ(dialog->Slider(D::IDC_AF)->value(), 40);
    // A slider position stands for 16 units and the division drops the rest: 31 gives 1.
    EXPECT_EQ(dialog->Slider(D::IDC_OFFSET_BALANCE)->value(), 1) << "31 / 16";
    EXPECT_EQ(dialog->Slider(D::IDC_DUAL_BALANCE)->value(), 0);
    EXPECT_EQ(dialog->Slider(D::IDC_AF)->pageStep(), 5);
    EXPECT_EQ(dialog->Slider(D::IDC_AF)->singleStep(), 20);
    EXPECT_TRUE(dialog->Slider(D::IDC_AF)->isEnabled());
    // The offset balance is read and shown all the same; being out of use only disables its
    // slider.
    EXPECT_FALSE(dialog->Slider(D::IDC_OFFSET_BALANCE)->isEnabled());
    EXPECT_FALSE(dialog->Slider(D::IDC_DUAL_BALANCE)->isEnabled());

    RigStatePreset::Of(rig_.Rig()).status.dualBand = true;
    RigStatePreset::Of(rig_.Rig()).status.offsetBand = true;
    rig_.Sim([](SimReceiver& rx) { rx.State().settings.dualBand = true; });
    rig_.Forget();
    dialog = Open();
    EXPECT_EQ(rig_.Received(), (std::vector<std::string>{"AG\\r", "WV\\r", "VH\\r"}));
    EXPECT_EQ(dialog->Slider(D::IDC_DUAL_BALANCE)->value(), 12) << "200 / 16";
    EXPECT_TRUE(dialog->Slider(D::IDC_OFFSET_BALANCE)->isEnabled());
    EXPECT_TRUE(dialog->Slider(D::IDC_DUAL_BALANCE)->isEnabled());

    // Both band flags are still set here, so it is the lost connection alone that disables the
    // sliders.
    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    dialog = Open();
    for (const int id : {D::IDC_AF, D::IDC_OFFSET_BALANCE, D::IDC_DUAL_BALANCE}) {
        EXPECT_FALSE(dialog->Slider(id)->isEnabled()) << id;
    }
}

TEST_F(AfBalanceDialogTest, EveryLabelShowsItsWholeText)
{
    auto dialog = Open();
    const auto labels = dialog->findChildren<QLabel*>();
    // The fixed count keeps the loop from passing on a dialog that has lost some of its labels.
    ASSERT_EQ(labels.size(), 9);
    for (const QLabel* label : labels) {
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
}

// Covers the way back from position to setting: AF goes out as it is, while the balances are
// multiplied by 16, so position 2 gives 032 and the top position 15 gives 240.
TEST_F(AfBalanceDialogTest, EverySliderActionSendsItsSetting)
{
    RigStatePreset::Of(rig_.Rig()).status.dualBand = true;
    rig_.Sim([](SimReceiver& rx) { rx.State().settings.dualBand = true; });
    auto dialog = Open();
    rig_.Forget();
    dialog->Slider(D::IDC_AF)->triggerAction(QAbstractSlider::SliderToMaximum);
    // Only dual band is on, so this slider is disabled; Qt still emits its signals when code moves
    // it.
    QSlider* offset = dialog->Slider(D::IDC_OFFSET_BALANCE);
    offset->setSliderDown(true);
    offset->setSliderPosition(2);
    offset->setSliderDown(false);
    dialog->Slider(D::IDC_DUAL_BALANCE)->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(rig_.Received({"AG", "WV", "VH"}),
              (std::vector<std::string>{"AG255\\r", "WV032\\r", "VH240\\r"}));
}

} // namespace
