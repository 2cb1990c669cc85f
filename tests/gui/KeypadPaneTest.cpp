// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controllers/CommandIds.h"
#include "data/ViewLists.h"
#include "panes/KeypadPane.h"
#include "panes/MainPanel.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/gui/GuiTestApp.h"

namespace {

using Post = FakePaneContext::Post;

// A window that keeps the keys posted to it.
class KeySink : public QWidget
{
public:
    std::vector<std::pair<int, bool>> keys; // key, from the keypad

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            keys.emplace_back(key->key(), key->modifiers().testFlag(Qt::KeypadModifier));
            // The key counts as handled and goes no further; other events take QWidget's normal
            // way.
            return true;
        }
        return QWidget::event(event);
    }
};

class KeypadPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GuiTestApp();
        lists_.InitTableColumns();
        context_ = std::make_unique<FakePaneContext>(rig_.Rig(), lists_.listTables.data());
        context_->state.runMode = RUN_VFO;
        panel_ = std::make_unique<MainPanel>();
        panel_->SetContext(context_.get(), SLOT_MAIN_PANEL);
        panel_->InitPanel();
        // The keypad pane finds the window to type on through these slots: the main panel in one,
        // the key sink in place of the HF panel in the other.
        context_->windows[SLOT_MAIN_PANEL] = panel_.get();
        hf_ = std::make_unique<KeySink>();
        context_->windows[SLOT_HF_PANEL] = hf_.get();
        pane_ = std::make_unique<KeypadPane>(nullptr);
        pane_->SetContext(context_.get(), SLOT_KEYPAD);
        // Drops whatever the set-up sent, so a test sees its own commands only.
        rig_.Forget();
    }
    void TearDown() override
    {
        // The pane goes before the two windows it types on; the context and the receiver outlive
        // them all as members.
        pane_.reset();
        panel_.reset();
        hf_.reset();
    }
    void Click(const std::vector<int>& ids)
    {
        for (const int id : ids) {
            pane_->Button(id)->click();
        }
        // The typed keys are posted, so they arrive only when the event loop runs.
        QCoreApplication::processEvents();
    }

    MainPanelRig rig_{0, MainPanelRig::kPatientReadTimeoutMs};
    ViewLists lists_;
    std::unique_ptr<FakePaneContext> context_;
    std::unique_ptr<MainPanel> panel_;
    std::unique_ptr<KeySink> hf_;
    std::unique_ptr<KeypadPane> pane_;
};

TEST_F(KeypadPaneTest, ButtonsTypeOnThePanelOfTheSideInUse)
{
    EXPECT_EQ(pane_->windowTitle(), "Ctrl 6   Frequency Pane.");
    EXPECT_EQ(pane_->size(), FloatingPane::TemplatePixels(140, 143));
    EXPECT_EQ(pane_->ScaleX(), 1.0);
    EXPECT_EQ(pane_->findChildren<QPushButton*>().size(), 15);

    // 1, 4, 5, CLR takes back the 5 alone; 5 and MHz tune.
    Click({1166, 1169, 1170, 1176});
    EXPECT_EQ(panel_->Input().Entry().Text(), "14--.------");
    // The entry still holds 14, so this 5 completes 145 and MHz sends it as 0145.000000.
    Click({1170, 1177});
    EXPECT_EQ(rig_.Received({"RF"}), std::vector<std::string>{"RF0145.000000\\r"});

    // With the HF side in use the buttons reach the key sink instead. Ids 1166 to 1174 are the
    // digits 1 to 9 and 1175 is 0; digits and point arrive marked as keypad keys, while CLR comes
    // as Backspace and MHz as Return, both unmarked.
    RigStatePreset::Of(rig_.Rig()).status.mainSideSelected = false;
    Click({1175, 1166, 1174, 1178, 1176, 1177, 1179});
    const std::vector<std::pair<int, bool>> keys = {
        {Qt::Key_0, true},      {Qt::Key_1, true},          {Qt::Key_9, true},
        {Qt::Key_Period, true}, {Qt::Key_Backspace, false}, {Qt::Key_Return, false},
        {Qt::Key_K, false}};
    EXPECT_EQ(hf_->keys, keys);

    // Disconnected nothing is typed; Close asks the view to hide the pane.
    hf_->keys.clear();
    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    Click({1166, KeypadPane::IDC_CLOSE});
    EXPECT_TRUE(hf_->keys.empty());
    // The whole list is compared, so the typing before must not have posted a command either.
    EXPECT_EQ(context_->posts, (std::vector<Post>{{-1, WM_COMMAND, ID_WINDOW_KEYPAD}}));
}

} // namespace
