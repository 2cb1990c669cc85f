/*
 * Drives SdCardPane against a rig in memory and checks which buttons it enables, what its list
 * shows and what a refused delete leaves behind. Both tests set up the list columns and the
 * context before SetContext, and InitPane then reads the card and fills the list. After that, one
 * test writes status texts straight into the rig's state and calls OnTimer itself, while the other
 * clicks a button and looks at the commands sent.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <string>
#include <vector>

#include "data/ViewLists.h"
#include "panes/SdCardPane.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/ListSelection.h"
#include "tests/common/MainPanelRig.h"
#include "tests/common/TempFolder.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"
#include "tests/gui/ShownServices.h"

namespace {

TEST(SdCardPane, TimerEnablesByCardStatusAndListShowsTheCard)
{
    GuiTestApp();
    MainPanelRig rig;
    ViewLists lists;
    lists.InitTableColumns();
    FakePaneContext context(rig.Rig(), lists.listTables.data());
    SdCardPane pane(nullptr);
    pane.SetContext(&context, SLOT_SD_CARD);
    pane.InitPane();
    EXPECT_EQ(rig.Received({"SD"}), (std::vector<std::string>{"SD INF\\r", "SD DIR\\r"}));
    ASSERT_EQ(pane.FileList()->GetItemCount(), 3);
    EXPECT_EQ(pane.FileList()->GetItemText(2, 0), QStringLiteral("00000003.MEM"));
    EXPECT_EQ(pane.FileList()->GetItemText(0, 1).trimmed(), QStringLiteral("00:00:12"));
    EXPECT_EQ(pane.FileList()->GetColumnCount(), 2);

    const auto enabled = [&](const char* id) {
        return pane.findChild<QWidget*>(QString::fromLatin1(id))->isEnabled();
    };
    // Only the exact text "SD" counts as idle: "SD NG" starts the same way, and an empty status
    // must disable the four buttons too.
    for (const char* status : {"SD", "SD NG", "REC", ""}) {
        RigStatePreset::Of(rig.Rig()).sd.statusText = status;
        pane.OnTimer(SdCardPane::IDT_SDCARD);
        const bool idle = std::string(status) == "SD";
        for (const char* id : {"1166", "1167", "1164", "1191"}) {
            EXPECT_EQ(enabled(id), idle) << status << " " << id;
        }
        // These two stay usable whatever the card status, even while "REC" is shown.
        EXPECT_TRUE(enabled("1168")) << status;
        EXPECT_TRUE(enabled("1165")) << status;
    }
    EXPECT_TRUE(pane.DrawsSomething());
}

TEST(SdCardPane, DeleteCancelledLeavesTheListAndItsSelection)
{
    GuiTestApp();
    TempFolder folder;
    ScriptedBoxes boxes(QString::fromStdString(folder.Path()), "delete really -> CANCEL\n");
    MainPanelRig rig;
    ViewLists lists;
    lists.InitTableColumns();
    FakePaneContext context(rig.Rig(), lists.listTables.data());
    ShownServices shown; // the pane's boxes go to the scripted message boxes
    // Set before SetContext, so the pane has the services from the start.
    context.services = &shown.services;
    SdCardPane pane(nullptr);
    pane.SetContext(&context, SLOT_SD_CARD);
    pane.InitPane();
    ReportListCtrl* list = pane.FileList();
    ASSERT_EQ(list->GetItemCount(), 3);
    ListSelection::Only(*list, 1);
    // Drops the SD commands InitPane sent, so the check after the click sees only what the click
    // caused.
    rig.Forget();

    pane.findChild<QPushButton*>(QStringLiteral("1164"))->click();
    EXPECT_TRUE(boxes.Log().contains("delete really"));
    EXPECT_TRUE(rig.Received({"SD"}).empty()) << "nothing deleted, the card not read again";
    EXPECT_EQ(list->GetSelectedItems(), std::vector<int>{1});
    // The mark is checked apart from the selection, as a list can keep one and lose the other.
    EXPECT_EQ(list->GetSelectionMark(), 1);
}

} // namespace
