/*
 * Checks the mode pane as a widget: its layout and scaling, the position it records, the keys it
 * answers, and what its timer and buttons do. Each test drives a pane without a parent against a
 * fake context that collects posted messages in a list, with receiver state written directly
 * through RigStatePreset. The pane is built without the context, so a test that looks at posts or
 * saved positions has to call SetContext first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <memory>
#include <vector>

#include "data/ViewLists.h"
#include "panes/ModePane.h"
#include "panes/ModePaneActions.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"

namespace {

using Post = FakePaneContext::Post;
using A = ModePaneActions;

// Makes the inherited LayoutCount public so that the layout test can compare it with the expected
// number of entries.
class TestModePane : public ModePane
{
public:
    TestModePane() : ModePane(nullptr) {}
    using FloatingPane::LayoutCount;
};

class ModePaneWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is constructed, so this call
        // precedes the pane.
        GuiTestApp();
        lists_.InitTableColumns();
        context_ = std::make_unique<FakePaneContext>(rig_, lists_.listTables.data());
        pane_ = std::make_unique<TestModePane>();
    }

    // The context is built from the receiver and the list tables, so both are declared before it.
    // Members are destroyed in reverse order, which takes the pane down first.
    RigCore rig_;
    ViewLists lists_;
    std::unique_ptr<FakePaneContext> context_;
    std::unique_ptr<TestModePane> pane_;
};

TEST_F(ModePaneWidgetTest, SkeletonLayoutScaleAndKeys)
{
    EXPECT_EQ(pane_->windowTitle(), "Ctrl 2  Mode etc.");
    EXPECT_EQ(pane_->size(), FloatingPane::TemplatePixels(150, 233));
    EXPECT_EQ(pane_->LayoutCount(), ModePane::kLayoutEntries);
    for (const QPushButton* button : pane_->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }
    for (const int hidden : {A::IDC_PRIO, A::IDC_MEM, A::IDC_WSP}) {
        EXPECT_TRUE(pane_->Button(hidden)->isHidden()) << hidden;
    }
    EXPECT_FALSE(pane_->Button(A::IDC_WSP)->isEnabled());
    EXPECT_TRUE(pane_->Button(A::IDC_PLUS_MEM)->isEnabled());

    // A scale and back restores every control exactly.
    std::vector<QRect> before;
    const auto controls = pane_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* w : controls) {
        before.push_back(w->geometry());
    }
    // Two different fractional factors make rounding show: if the second call scaled the current
    // geometry instead of the template, some control would likely end up a pixel off.
    pane_->SetScale(1.37, 0.81);
    EXPECT_NE(pane_->Button(A::IDC_VFO)->geometry(), before.front());
    pane_->SetScale(1.0, 1.0);
    EXPECT_EQ(pane_->size(), pane_->TemplateSize());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->geometry(), before[static_cast<std::size_t>(i)])
            << controls[i]->objectName().toStdString();
    }

    // Moves before the view hands over the context record nothing; after, the corner.
    pane_->show();
    const int unset = context_->env.panePosition[SLOT_MODE].x;
    pane_->move(40, 50);
    pane_->SetContext(context_.get(), SLOT_MODE);
    EXPECT_EQ(context_->env.panePosition[SLOT_MODE].x, unset);
    pane_->move(60, 70);
    QCoreApplication::processEvents();
    // Compared with the actual frame position rather than with 60, because a window manager may
    // place the window elsewhere than asked.
    EXPECT_EQ(context_->env.panePosition[SLOT_MODE].x, pane_->frameGeometry().x());

    // Enter presses nothing, not even the focused button; Escape asks the view to hide it.
    pane_->Button(A::IDC_SCAN)->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(pane_->Button(A::IDC_SCAN), &enter);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(pane_.get(), &escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(context_->posts, (std::vector<Post>{{-1, WM_COMMAND, ID_WINDOW_CTRL_MODE}}));
    // Escape only posts the request; hiding is left to the view, and the fake one does not act on
    // it.
    EXPECT_TRUE(pane_->isVisible());
}

TEST_F(ModePaneWidgetTest, MaximisingOrMinimisingDoesNotReLayOut)
{
    pane_->show();
    QCoreApplication::processEvents();
    const QRect vfo = pane_->Button(A::IDC_VFO)->geometry();
    pane_->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane_->Button(A::IDC_VFO)->geometry(), vfo);
    pane_->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane_->Button(A::IDC_VFO)->geometry(), vfo);
}

TEST_F(ModePaneWidgetTest, TheTimerHidesModelZerosExtrasEvenAfterAResizeShowedThem)
{
    pane_->SetContext(context_.get(), SLOT_MODE);
    RigStatePreset::Of(rig_).link.model = QX7150;
    RigStatePreset::Of(rig_).mainBand.frequencyText = "3150.000001";
    pane_->OnTimer(99); // any id
    EXPECT_TRUE(pane_->Button(A::IDC_RAPIX)->isHidden());
    // The antenna ids are consecutive, so adding 3 to the first one reaches the fourth button.
    EXPECT_TRUE(pane_->Button(A::IDC_ANTENNA_1 + 3)->isHidden());
    EXPECT_FALSE(pane_->Button(A::IDC_ANTENNA_1)->isEnabled());
    EXPECT_TRUE(pane_->Button(A::IDC_ANTENNA_PROGRAM)->isEnabled()) << "never disabled";
    EXPECT_TRUE(pane_->Button(A::IDC_AUTO)->isEnabled()) << "never disabled";

    pane_->SetScale(1.2, 1.2);
    EXPECT_FALSE(pane_->Button(A::IDC_RAPIX)->isHidden()) << "the re-layout shows it";
    // The model is the same as at the previous tick, so this passes only if the timer hides the
    // button anew on a call and does not rely on having done it before.
    pane_->OnTimer(0);
    EXPECT_TRUE(pane_->Button(A::IDC_RAPIX)->isHidden());
}

TEST_F(ModePaneWidgetTest, ClickingAButtonActsThroughTheContext)
{
    pane_->SetContext(context_.get(), SLOT_MODE);
    RigStatePreset::Of(rig_).status.operatingState = STATE_VFO;
    pane_->Button(A::IDC_SCAN)->click();
    // The click starts no scan by itself. It posts one message that carries the wanted run mode,
    // and the view is to act on it.
    EXPECT_EQ(context_->posts, (std::vector<Post>{{-1, UM_SET_RUN_MODE, RUN_SCAN}}));
}

} // namespace
