#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controllers/RunModeController.h"
#include "data/ListColumns.h"
#include "panes/AfBalanceDialog.h"
#include "panes/AfRfSqlPane.h"
#include "panes/BandScopeControlPane.h"
#include "panes/IqRecordingPane.h"
#include "panes/KeypadPane.h"
#include "panes/ModePane.h"
#include "panes/OptionDialog.h"
#include "panes/OptionPane.h"
#include "panes/SdCardPane.h"
#include "platform/ui/ReportListCtrl.h"
#include "shell/AntennaProgramDialog.h"
#include "shell/CommandTerminalDialog.h"
#include "shell/MemoryChannelDialog.h"
#include "shell/SearchBankDialog.h"
#include "tests/common/DeskRun.h"
#include "tests/common/FakePaneContext.h"
#include "tests/common/ListSelection.h"
#include "tests/gui/FileBytes.h"
#include "tests/gui/GuiTestApp.h"

namespace {

const char* const kUnsavedChannel = "0433.920000";
const char* const kUnsavedDatabaseRow = "0121.500000";

// A pane or dialog that talks to the receiver, opened on the desk as the view opens it.
struct Surface
{
    const char* name;
    std::function<std::unique_ptr<QWidget>(DeskRun&, FakePaneContext&)> open;
    // Controls left out, by object name or text: they open a window of the desktop's own.
    std::set<QString> leftOut = {};
};

template <class TPane> std::unique_ptr<QWidget> OpenPane(FakePaneContext& context, PaneSlot slot)
{
    auto pane = std::make_unique<TPane>(nullptr);
    pane->SetContext(&context, slot);
    if constexpr (requires { pane->InitPane(); }) {
        pane->InitPane();
    }
    return pane;
}

std::vector<Surface> Surfaces()
{
    return {
        {"Mode pane",
         [](DeskRun&, FakePaneContext& c) { return OpenPane<ModePane>(c, SLOT_MODE); }},
        {"AF/RF/SQL pane",
         [](DeskRun&, FakePaneContext& c) { return OpenPane<AfRfSqlPane>(c, SLOT_AF_RF_SQL); }},
        {"Option pane",
         [](DeskRun&, FakePaneContext& c) { return OpenPane<OptionPane>(c, SLOT_OPTION); }},
        {"FFT control pane",
         [](DeskRun&, FakePaneContext& c) {
             return OpenPane<BandScopeControlPane>(c, SLOT_BAND_SCOPE_CONTROL);
         }},
        {"SD Card pane",
         [](DeskRun&, FakePaneContext& c) {
             auto pane = OpenPane<SdCardPane>(c, SLOT_SD_CARD);
             ReportListCtrl* files = static_cast<SdCardPane&>(*pane).FileList();
             ListSelection::Only(*files, 0);
             return pane;
         }},
        {"Frequency pane",
         [](DeskRun&, FakePaneContext& c) { return OpenPane<KeypadPane>(c, SLOT_KEYPAD); }},
        {"IQ pane",
         [](DeskRun&, FakePaneContext& c) { return OpenPane<IqRecordingPane>(c, SLOT_IQ); },
         {QStringLiteral("Change Folder")}},
        {"AF,Balance dialog",
         [](DeskRun& run, FakePaneContext&) {
             auto dialog = std::make_unique<AfBalanceDialog>(&run.desk.Rig(),
                                                             run.desk.Lists().listTables.data());
             dialog->OnInitDialog();
             return dialog;
         }},
        {"Option dialog",
         [](DeskRun& run, FakePaneContext&) {
             auto dialog = std::make_unique<OptionDialog>(&run.desk.Rig(), run.around);
             dialog->OnInitDialog();
             return dialog;
         }},
        {"Command Terminal",
         [](DeskRun& run, FakePaneContext&) {
             auto dialog = std::make_unique<CommandTerminalDialog>(run.desk.Rig(), nullptr);
             dialog->findChild<QLineEdit*>(QString::number(CommandTerminalDialog::IDC_COMMAND))
                 ->setText(QStringLiteral("RX"));
             return dialog;
         }},
        {"memory channel dialog",
         [](DeskRun& run, FakePaneContext&) {
             auto dialog = std::make_unique<MemoryChannelDialog>(run.desk.Rig(), run.desk.Lists(),
                                                                 run.around);
             dialog->OnInitDialog();
             return dialog;
         }},
        {"search bank dialog",
         [](DeskRun& run, FakePaneContext&) {
             auto dialog =
                 std::make_unique<SearchBankDialog>(run.desk.Rig(), run.desk.Lists(), run.around);
             dialog->OnInitDialog();
             return dialog;
         }},
        {"antenna program dialog",
         [](DeskRun& run, FakePaneContext&) {
             auto dialog = std::make_unique<AntennaProgramDialog>(run.desk.Rig(), run.desk.Lists(),
                                                                  run.around, -1, 0);
             dialog->OnInitDialog();
             return dialog;
         }},
    };
}

// The controls a user can press, choose from or move, in a stable order.
std::vector<QWidget*> ControlsOf(QWidget& surface, const std::set<QString>& leftOut)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : surface.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(child) != nullptr ||
                             qobject_cast<QComboBox*>(child) != nullptr ||
                             qobject_cast<QSlider*>(child) != nullptr ||
                             qobject_cast<ReportListCtrl*>(child) != nullptr;
        const auto* button = qobject_cast<QAbstractButton*>(child);
        if (!control || leftOut.count(child->objectName()) != 0 ||
            (button != nullptr && leftOut.count(button->text()) != 0)) {
            continue;
        }
        // The parts of a list or a combo box (a scroll bar, a corner button) are not controls
        // of the surface.
        bool part = false;
        for (QWidget* up = child->parentWidget(); up != &surface && up != nullptr;
             up = up->parentWidget()) {
            part = part || qobject_cast<QAbstractItemView*>(up) != nullptr ||
                   qobject_cast<QComboBox*>(up) != nullptr ||
                   qobject_cast<QAbstractScrollArea*>(up) != nullptr;
        }
        if (part) {
            continue;
        }
        controls.push_back(child);
    }
    return controls;
}

std::string NameOf(const QWidget& control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    const QString text = button != nullptr && !button->text().isEmpty() ? button->text() : "";
    return control.objectName().toStdString() + (text.isEmpty() ? "" : " " + text.toStdString());
}

// Uses the control as the user does: a button clicked, a list's second entry chosen, a slider
// moved a page, the list's first row double-clicked.
void Use(QWidget& control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        const int index = std::min(1, static_cast<int>(combo->count()) - 1);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    } else if (auto* slider = qobject_cast<QSlider*>(&control)) {
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    } else if (auto* list = qobject_cast<ReportListCtrl*>(&control)) {
        emit list->ItemDoubleClicked(0, QPoint(1, 1));
    }
}

struct Trouble
{
    const char* name;
    std::function<void(DeskRun&)> start;
};

// Every control of every pane and dialog that talks to the receiver, used once the receiver fell
// silent or its line hung up: the program goes on, and the connection ends through the one
// lost-receiver path (the unsaved lists saved, the status bar told), with a box when the user's
// control met the loss. SD Card Record and Delete used to let the receiver's error out into Qt,
// which ended the program.
TEST(GuardedControlsTest, EveryControlThatMeetsALostReceiverLeavesTheProgramRunning)
{
    GuiTestApp();
    const Trouble troubles[] = {
        {"silent", [](DeskRun& run) { run.link.Fault(SimFaultKind::Mute, ""); }},
        {"hung up", [](DeskRun& run) { run.link.DropLine(); }},
    };
    // Controls that must meet the loss themselves, so the table cannot pass by missing it.
    const std::set<std::string> mustMeetIt = {
        "SD Card pane: 1166, silent",        "SD Card pane: 1166, hung up",
        "SD Card pane: 1164 Delete, silent", "SD Card pane: 1164 Delete, hung up",
        "SD Card pane: 1165 Update, silent", "SD Card pane: 1165 Update, hung up"};
    std::set<std::string> met;
    const std::string lost = RunModeController::LostReceiverText(DeskRun::kPort);
    for (const Surface& surface : Surfaces()) {
        for (const Trouble& trouble : troubles) {
            for (std::size_t index = 0;; ++index) {
                DeskRun run;
                ASSERT_TRUE(run.Connect());
                FakePaneContext context(run.desk.Rig(), run.desk.Lists().listTables.data());
                context.services = &run.around;
                std::unique_ptr<QWidget> widget = surface.open(run, context);
                const std::vector<QWidget*> controls = ControlsOf(*widget, surface.leftOut);
                if (index >= controls.size()) {
                    break;
                }
                QWidget& control = *controls[index];
                const std::string name =
                    std::string(surface.name) + ": " + NameOf(control) + ", " + trouble.name;
                SCOPED_TRACE(name);
                run.desk.Lists()
                    .Table(LIST_MEMORY)
                    .RawAppendRow({kUnsavedChannel, "01", "005"},
                                  {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL});
                run.desk.Lists()
                    .Table(LIST_DATABASE)
                    .RawAppendRow({kUnsavedDatabaseRow, "AM"}, {DATABASE_FREQUENCY, DATABASE_MODE});
                run.around.boxes.clear();
                trouble.start(run);

                bool escaped = false;
                try {
                    Use(control);
                } catch (...) {
                    escaped = true;
                }
                EXPECT_FALSE(escaped) << "an error left the handler into Qt";
                run.DropLinkIfLost();
                // What the click left undecided the polls decide.
                run.RunTimers(run.host.nowMs + 10000);

                // The busy cursor of an SD Card Update cut short used to stay for good.
                EXPECT_EQ(run.around.waitCursors, 0);
                EXPECT_EQ(run.desk.State().runMode, RUN_OFF);
                EXPECT_FALSE(run.desk.Rig().State().link.connected);
                EXPECT_EQ(run.around.status, lost);
                const bool metIt = run.desk.Rig().Link().LossMetByUser();
                if (metIt) {
                    met.insert(name);
                }
                EXPECT_EQ(std::count(run.around.boxes.begin(), run.around.boxes.end(), lost),
                          metIt ? 1 : 0);
                EXPECT_TRUE(FileBytes(run.desk.Doc().channelFilePath).contains(kUnsavedChannel));
                EXPECT_TRUE(FileBytes(run.desk.Env().databasePath).contains(kUnsavedDatabaseRow));
            }
        }
    }
    for (const std::string& name : mustMeetIt) {
        EXPECT_EQ(met.count(name), 1u) << name << " never met the lost receiver";
    }
}

} // namespace
