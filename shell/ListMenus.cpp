/*
 * Builds the list area's popup menus and turns the entry chosen into a command id posted to the
 * view. The id carries the choice: a handler subtracts the first id of its range, or compares with
 * it, to get the value back. Because the command arrives after the menu has closed, the target
 * cell is not in the message; the handlers read it from the ListArea's edit context or from the
 * Memory list's selection. That is why the edit context has to be set before the command is
 * posted.
 */
#include "shell/ListMenus.h"

#include <QMenu>

#include <climits>
#include <vector>

#include "controllers/CommandIds.h"
#include "data/ListColumns.h"
#include "data/ViewLists.h"
#include "data/ui/ByteText.h"
#include "platform/ui/PostedMessage.h"
#include "platform/ui/ReportListCtrl.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/ViewCommands.h"

namespace {

QString MenuText(const std::string& text)
{
    return ByteText::Show(text);
}

// A context-menu entry; no text is a separator.
struct MenuEntry
{
    const char* text;
    unsigned id;
};

// Describes the menus of the lists other than Memory, whose menu BuildContextMenu puts together
// itself. A list without a case gives no entries, and OnRclickList then opens nothing.
std::vector<MenuEntry> ContextEntries(int list)
{
    switch (list) {
    case LIST_MEMORY_GROUP:
        return {{"Edit", ID_MEMORYGROUP_EDIT}};
    case LIST_BANK_TITLE:
        return {{"Edit", ID_BANKTITLE_EDIT}, {"Delete", ID_BANKTITLE_DELETE}};
    case LIST_SEARCH_BANK:
        return {{"Add", ID_SEARCHBANK_ADD},
                {"Edit", ID_SEARCHBANK_EDIT},
                {"Delete", ID_SEARCHBANK_DELETE}};
    case LIST_SEARCH_PASS:
        return {{"Delete", ID_SEARCHPASS_DELETE}};
    case LIST_SEARCH_GROUP:
        return {{"Edit", ID_SEARCHGROUP_EDIT}};
    case LIST_LOG:
        return {{"Add Memory Channel", ID_MEMORY_ADD_CHANNEL},
                {nullptr, 0},
                {"Delete", ID_LOG_DELETE},
                {"Delete All", ID_LOG_DELETE_ALL},
                {nullptr, 0},
                {"Set Sub-band", ID_LIST_SET_OFFSET_FREQ}};
    case LIST_DATABASE:
        return {{"Add Memory Channel", ID_MEMORY_ADD_CHANNEL},
                {nullptr, 0},
                {"Set Sub-band", ID_LIST_SET_OFFSET_FREQ}};
    case LIST_SCHEDULE:
        return {{"Add", ID_SCHEDULE_ADD},   {"Delete", ID_SCHEDULE_DELETE},
                {"Edit", ID_SCHEDULE_EDIT}, {nullptr, 0},
                {"Run", ID_SCHEDULE_RUN},   {"Stop", ID_SCHEDULE_STOP}};
    case LIST_RECORDING:
        return {{"Protect", ID_REC_PROTECT},
                {"Delete", ID_REC_DELETE},
                {"Delete All", ID_REC_DELETE_ALL}};
    case LIST_ANTENNA:
        return {{"Add", ID_ANTENNA_NEW_ITEM},
                {"Edit", ID_ANTENNA_EDIT},
                {"Delete", ID_ANTENNA_DELETE_ITEM}};
    default:
        return {};
    }
}

} // namespace

ListMenus::ListMenus(ListArea& area, RigCore& rig, ViewLists& lists, ViewState& state,
                     DeskServices& services, MainView& view)
    : area_(area), lists_(lists), view_(view), choices_(rig, lists, state, services, area)
{
    // exec blocks until the menu closes and returns null when it is dismissed without a choice.
    execMenu = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
}

void ListMenus::ShowChoicePopup(int kind, const QPoint& globalPos)
{
    // The menu lives on the stack and owns its actions, so the chosen id has to be read before
    // this function returns.
    QMenu menu(area_.List());
    BuildChoiceMenu(&menu, kind, ID_CHOICE_FIRST);
    const QAction* chosen = execMenu(menu, globalPos);
    view_.update();
    if (chosen != nullptr && chosen->data().isValid()) {
        PostedMessage::PostCommand(&view_, chosen->data().toUInt());
    }
}

void ListMenus::AddCommand(QMenu& menu, const char* text, unsigned id)
{
    QAction* action = menu.addAction(QString::fromUtf8(text));
    // The id travels in the action's data, where OnRclickList finds it. Separators carry none,
    // which its isValid test allows for.
    action->setData(id);
    // A command the table says cannot be chosen now is shown greyed.
    action->setEnabled(view_.Commands().Handles(id));
}

void ListMenus::AddChoiceSubmenu(QMenu& menu, const char* title, int kind, unsigned firstId)
{
    QMenu* submenu = menu.addMenu(QString::fromUtf8(title));
    BuildChoiceMenu(submenu, kind, firstId);
}

void ListMenus::BuildContextMenu(QMenu& menu)
{
    const int current = lists_.currentTab;
    if (current != LIST_MEMORY) {
        for (const MenuEntry& entry : ContextEntries(current)) {
            if (entry.text == nullptr) {
                menu.addSeparator();
            } else {
                AddCommand(menu, entry.text, entry.id);
            }
        }
        return;
    }
    AddCommand(menu, "New", ID_MEMORY_NEW);
    AddCommand(menu, "Edit", ID_MEMORY_EDIT_ITEM);
    AddCommand(menu, "Delete", ID_MEMORY_DELETE_CHANNEL);
    menu.addSeparator();
    // In the On/Off submenus the first id stands for true: the handlers below compare the id with
    // that constant, and a different id means false. Each submenu therefore needs its own first id
    // to reach its own handler.
    AddChoiceSubmenu(menu, "Tone Squelch", EDIT_TONE, ID_CHOOSE_TONE_FIRST);
    AddChoiceSubmenu(menu, "Priority", EDIT_ON_OFF, ID_CHOOSE_PRIORITY);
    AddChoiceSubmenu(menu, "Select Scan", EDIT_ON_OFF, ID_CHOOSE_SELECT);
    AddChoiceSubmenu(menu, "Recording", EDIT_ON_OFF, ID_CHOOSE_RECORDING);
    AddChoiceSubmenu(menu, "Scan Pass", EDIT_ON_OFF, ID_CHOOSE_PASS);
    AddChoiceSubmenu(menu, "Voice Squelch", EDIT_ON_OFF, ID_CHOOSE_VOICE_SQUELCH);
    menu.addSeparator();
    AddCommand(menu, "Set Offset Frequency", ID_LIST_SET_OFFSET_FREQ);
    menu.addSeparator();
    const ViewLists::Display& display = lists_.display[LIST_MEMORY];
    // The column number is coded into the id, so header 3 gets ID_COLUMN_TOGGLE_FIRST + 3 and
    // ListArea::OnColumnToggle subtracts it again. Hidden columns are listed too, unchecked, or
    // they could not be brought back. headers and visibleColumns are read with the same index.
    for (std::size_t c = 0; c < display.headers.size(); ++c) {
        QAction* action = menu.addAction(MenuText(display.headers[c]));
        action->setData(ID_COLUMN_TOGGLE_FIRST + static_cast<unsigned>(c));
        action->setCheckable(true);
        action->setChecked(display.visibleColumns[c] != -1);
    }
}

void ListMenus::OnRclickList(const QPoint& globalPos)
{
    QMenu menu(area_.List());
    BuildContextMenu(menu);
    if (menu.isEmpty()) {
        return;
    }
    const QAction* chosen = execMenu(menu, globalPos);
    const int current = lists_.currentTab;
    // Done before the command is posted, because commands such as the Antenna list's Delete act on
    // the edit context. It is set even when the menu was dismissed. The cursor's place after the
    // menu has closed decides the column; the row is the first selected one.
    if (current == LIST_MEMORY || current == LIST_ANTENNA) {
        area_.SetEditContext(area_.cursorPos());
    }
    if (chosen != nullptr && chosen->isEnabled() && chosen->data().isValid()) {
        PostedMessage::PostCommand(&view_, chosen->data().toUInt());
    }
}

void ListMenus::BuildChoiceMenu(QMenu* menu, int kind, unsigned firstId)
{
    // Choice ids starting inside the popup's range must not run past ID_CHOICE_LAST into other
    // commands. The submenus start outside that range and pass UINT_MAX, which sets no limit.
    const unsigned lastId =
        firstId >= ID_CHOICE_FIRST && firstId <= ID_CHOICE_LAST ? ID_CHOICE_LAST : UINT_MAX;
    for (const CellChoices::Entry& entry : choices_.Entries(kind, firstId, lastId)) {
        menu->addAction(MenuText(entry.text))->setData(entry.id);
    }
}

void ListMenus::OnChooseValue(unsigned id)
{
    // ID_CHOICE_FIRST + 2 becomes choice 2, applied to the cell stored when the popup was opened.
    choices_.OnChooseValue(area_.Edit(), static_cast<int>(id - ID_CHOICE_FIRST));
}

void ListMenus::OnChooseTone(unsigned id)
{
    // The target is the first selected row of the Memory list, looked up when the command arrives.
    // It is -1 if nothing is selected or another list is current, and that value is passed on to
    // CellChoices.
    choices_.ChooseTone(area_.SelectedRowOf(LIST_MEMORY),
                        static_cast<int>(id - ID_CHOOSE_TONE_FIRST));
}

void ListMenus::OnChoosePriority(unsigned id)
{
    choices_.ChoosePriority(area_.SelectedRowOf(LIST_MEMORY), id == ID_CHOOSE_PRIORITY);
}

void ListMenus::OnChooseSelect(unsigned id)
{
    // Select, Recording, Pass and Voice Squelch share ChooseSwitch and differ only in the Memory
    // column they name; Priority has a call of its own.
    choices_.ChooseSwitch(area_.SelectedRowOf(LIST_MEMORY), MEMORY_SELECT, id == ID_CHOOSE_SELECT);
}

void ListMenus::OnChooseRecording(unsigned id)
{
    choices_.ChooseSwitch(area_.SelectedRowOf(LIST_MEMORY), MEMORY_RECORDING,
                          id == ID_CHOOSE_RECORDING);
}

void ListMenus::OnChoosePass(unsigned id)
{
    choices_.ChooseSwitch(area_.SelectedRowOf(LIST_MEMORY), MEMORY_PASS, id == ID_CHOOSE_PASS);
}

void ListMenus::OnChooseVoiceSquelch(unsigned id)
{
    choices_.ChooseSwitch(area_.SelectedRowOf(LIST_MEMORY), MEMORY_VOICE_SQL,
                          id == ID_CHOOSE_VOICE_SQUELCH);
}
