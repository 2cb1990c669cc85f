#include <gtest/gtest.h>

#include "sim/SimReceiver.h"

#include <QCheckBox>
#include <QPushButton>

#include <string>
#include <vector>

#include "controllers/SdCloneLoad.h"
#include "controllers/ViewState.h"
#include "data/ViewLists.h"
#include "panes/SdCardPane.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigStatePreset.h"
#include "tests/common/FakeDeskServices.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/ListTransferFixture.h"
#include "tests/common/MainPanelRig.h"
#include "tests/common/TempFolder.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"

namespace {

// The pane's boxes go to the scripted message boxes.
class BoxServices : public FakeDeskServices
{
public:
    int MessageBox(const std::string& text, int kind) override
    {
        return MessageBoxService::Show(text, kind);
    }
};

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
    for (const char* status : {"SD", "SD NG", "REC", ""}) {
        RigStatePreset::Of(rig.Rig()).sd.statusText = status;
        pane.OnTimer(SdCardPane::IDT_SDCARD);
        const bool idle = std::string(status) == "SD";
        for (const char* id : {"1166", "1167", "1164", "1191"}) {
            EXPECT_EQ(enabled(id), idle) << status << " " << id;
        }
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
    BoxServices services;
    context.services = &services;
    SdCardPane pane(nullptr);
    pane.SetContext(&context, SLOT_SD_CARD);
    pane.InitPane();
    ReportListCtrl* list = pane.FileList();
    ASSERT_EQ(list->GetItemCount(), 3);
    list->SetItemSelected(1, true);
    list->SetSelectionMark(1);
    rig.Forget();

    pane.findChild<QPushButton*>(QStringLiteral("1164"))->click();
    EXPECT_TRUE(boxes.Log().contains("delete really"));
    EXPECT_TRUE(rig.Received({"SD"}).empty()) << "nothing deleted, the card not read again";
    EXPECT_EQ(list->GetSelectedItems(), std::vector<int>{1});
    EXPECT_EQ(list->GetSelectionMark(), 1);
}

class SdCloneLoadTest : public TransferFixture
{
protected:
    SdCloneLoadTest() : load_(Rig(), state_, host, host)
    {
        RigStatePreset::Of(Rig()).sd.statusText = "SD";
    }

    void SetCard(const std::string& control)
    {
        Link().Sim([&](SimReceiver& rx) { ASSERT_TRUE(rx.Control(control)); });
    }

    ViewState state_;
    SdCloneLoad load_;
};

TEST_F(SdCloneLoadTest, OffersOnlyCloneFilesAndLoadsTheChosenOneBeforeClosing)
{
    SetCard("sd files 00000001.WAV 00000002.MEM NOTE.TXT 12345678.MXX");
    host.chosenClone = "00000002.MEM";
    load_.OnFileSendSdCloneAfterExit();
    EXPECT_EQ(host.offeredClones, (std::vector<std::string>{"00000002.MEM", "12345678.MXX"}));
    EXPECT_EQ(
        Link().Received({"SD"}),
        (std::vector<std::string>{"SD INF\\r", "SD DIR\\r", "SD MMR \\x2200000002.MEM\\x22\\r"}));
    EXPECT_TRUE(state_.restoreSkip);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"wait", "end wait", "choose clone", "pump 100", "wait",
                                        "progress Please Wait... ", "end wait", "hide", "close"}));
}

TEST_F(SdCloneLoadTest, RefusesOrStopsWithoutLoading)
{
    const struct
    {
        const char* name;
        bool connected;
        std::string status;
        std::optional<std::string> choice;
        std::vector<std::string> messages;
        std::vector<std::string> sent;
    } cases[] = {
        {"disconnected", false, "SD", "00000003.MEM", {"Connect reciver."}, {}},
        {"the card records", true, "REC", "00000003.MEM", {"No SD Card"}, {}},
        {"no card status yet", true, "", "00000003.MEM", {"No SD Card"}, {}},
        {"cancelled", true, "SD", std::nullopt, {}, {"SD INF\\r", "SD DIR\\r"}},
    };
    for (const auto& c : cases) {
        Link().Forget();
        host.messages.clear();
        RigStatePreset::Of(Rig()).link.connected = c.connected;
        RigStatePreset::Of(Rig()).sd.statusText = c.status;
        host.chosenClone = c.choice;
        load_.OnFileSendSdCloneAfterExit();
        EXPECT_EQ(host.messages, c.messages) << c.name;
        EXPECT_EQ(Link().Received({"SD"}), c.sent) << c.name;
        EXPECT_FALSE(state_.restoreSkip) << c.name;
        EXPECT_FALSE(host.Saw("close")) << c.name;
    }
}

TEST_F(SdCloneLoadTest, ALoadThatNeverCompletesReportsAndKeepsTheProgramRunning)
{
    SetCard("sd unloadable 00000003.MEM");
    host.chosenClone = "00000003.MEM";
    load_.OnFileSendSdCloneAfterExit();
    EXPECT_EQ(host.messages, (std::vector<std::string>{"SD Card Error"}));
    EXPECT_FALSE(state_.restoreSkip);
    EXPECT_FALSE(host.Saw("close"));
    EXPECT_TRUE(host.Saw("hide"));
    EXPECT_TRUE(host.Saw("end wait"));
}

} // namespace
