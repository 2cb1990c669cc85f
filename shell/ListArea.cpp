#include "shell/ListArea.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

#include <algorithm>
#include <climits>
#include <exception>

#include "data/ListCatalog.h"
#include "data/ListColumns.h"
#include "data/ListHitTest.h"
#include "data/ViewLists.h"
#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "panes/BandScopeDisplay.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigCore.h"
#include "shell/AntennaProgramDialog.h"
#include "shell/GroupEditDialog.h"
#include "shell/BankTitleDialog.h"
#include "shell/MemoryChannelDialog.h"
#include "shell/ChannelBatchDialog.h"
#include "shell/SearchBankDialog.h"
#include "shell/ScheduleEntryDialog.h"
#include "controllers/CommandIds.h"
#include "shell/MainView.h"
#include "controllers/ViewState.h"

namespace {

QString CellText(const std::string& text)
{
    return ByteText::Show(text);
}

std::string ToBytes(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The lists whose rows a header click sorts.
bool Sortable(int list)
{
    switch (list) {
    case LIST_MEMORY:
    case LIST_SEARCH_BANK:
    case LIST_SEARCH_PASS:
    case LIST_SEARCH_GROUP:
    case LIST_LOG:
    case LIST_DATABASE:
    case LIST_RECORDING:
        return true;
    default:
        return false;
    }
}

// A context-menu entry; no text is a separator.
struct MenuEntry
{
    const char* text;
    unsigned id;
};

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

// A pair of submenu ids: the first means "ON".
bool InPair(unsigned id, unsigned first)
{
    return id == first || id == first + 1;
}

} // namespace

ListArea::ListArea(MainView& view, ViewLists& lists, ViewState& state, RigCore& rig,
                   QTabBar* tabs, ReportListCtrl* list, QComboBox* filterCombo,
                   QLineEdit* filterEdit)
    : view_(view), lists_(lists), state_(state), rig_(rig), tabs_(tabs), list_(list),
      filterCombo_(filterCombo), filterEdit_(filterEdit), choices_(rig, lists, state, *this),
      textEdit_(rig, lists, *this), recall_(rig, lists, state, *this),
      rows_(rig, lists, state, *this)
{
    execMenu = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
    cursorPos = [] { return QCursor::pos(); };
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    execDialog = [](QDialog& dialog) { return dialog.exec(); };

    // Handlers run from the event loop: nothing the receiver throws may leave them.
    const auto safely = [this](auto&& handler) {
        try {
            handler();
        } catch (const RigError&) {
            view_.CountFailedPoll();
        } catch (const std::exception& error) {
            qWarning("rxdesk: %s", error.what());
        }
    };
    connect(tabs_, &QTabBar::currentChanged, this,
            [this, safely](int tab) { safely([&] { OnSelchangeTab(tab); }); });
    connect(filterCombo_, &QComboBox::currentIndexChanged, this,
            [this, safely] { safely([&] { OnFilterChange(); }); });
    connect(filterEdit_, &QLineEdit::textChanged, this,
            [this, safely] { safely([&] { OnFilterChange(); }); });
    connect(list_, &ReportListCtrl::ColumnClicked, this,
            [this, safely](int column) { safely([&] { OnColumnclickList(column); }); });
    connect(list_, &ReportListCtrl::ItemRightClicked, this,
            [this, safely](int, const QPoint& at) { safely([&] { OnRclickList(at); }); });
    connect(list_, &ReportListCtrl::ItemDoubleClicked, this,
            [this, safely] { safely([&] { OnDblclkList(); }); });
    list_->onBeginLabelEdit = [this, safely](int row) {
        bool refuse = true;
        safely([&] { refuse = OnBeginlabeleditList(row); });
        return refuse;
    };
    list_->onEndLabelEdit = [this, safely](int, const QString& text, bool) {
        safely([&] { OnEndlabeleditList(text); });
    };
}

ListArea::~ListArea()
{
    list_->onBeginLabelEdit = nullptr;
    list_->onEndLabelEdit = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------------------------

void ListArea::ResetFilter(int listIndex)
{
    const QSignalBlocker quietCombo(filterCombo_);
    const QSignalBlocker quietEdit(filterEdit_);
    filterCombo_->clear();
    filterEdit_->clear();
    for (const std::string& header : lists_.display[static_cast<std::size_t>(listIndex)].headers) {
        filterCombo_->addItem(CellText(header));
    }
    filterCombo_->setCurrentIndex(filterCombo_->count() > 0 ? 0 : -1);
}

void ListArea::SelectList(int listIndex)
{
    if (listIndex < 0 || listIndex >= kListCount || listIndex == LIST_SPARE) {
        return;
    }
    const int tab = ListCatalog::TabOfList(listIndex);
    if (tab >= 0 && tab < tabs_->count() && tabs_->currentIndex() != tab) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(tab);
    }
    lists_.currentTab = listIndex;
    // The combo's index must always name a column of the list shown.
    ResetFilter(listIndex);
    FillList();
}

void ListArea::OnSelchangeTab(int tab)
{
    // A click on a tab takes no focus from the in-place editor: its edit ends here, as a focus
    // loss ends it, while its list is still the current one.
    if (list_->IsEditing()) {
        list_->EndLabelEdit(false);
    }
    const int listIndex = ListCatalog::ListOfTab(tab);
    lists_.currentTab = listIndex;
    for (QWidget* control : {static_cast<QWidget*>(list_), static_cast<QWidget*>(filterCombo_),
                             static_cast<QWidget*>(filterEdit_)}) {
        control->show();
    }
    ResetFilter(listIndex);
    RefreshList();
}

void ListArea::RefreshList()
{
    if (list_->IsEditing()) {
        refreshPending_ = true;
        return;
    }
    const int current = lists_.currentTab;
    if (current < 0 || current >= kListCount || current == LIST_SPARE) {
        return;
    }
    int top = list_->GetTopIndex();
    if (lastFilled_ != current) {
        topRows_[static_cast<std::size_t>(lastFilled_)] = top;
        top = topRows_[static_cast<std::size_t>(current)];
    }
    list_->SetRedraw(false);
    FillList();
    list_->SetRedraw(true);
    // The same part of the list comes back: the top row, as far as the rows reach. (Scrolling
    // the row a page below it into view would depend on the page's height staying the same
    // across the refill, which a scroll bar appearing changes.)
    const int rows = list_->GetItemCount();
    if (rows > 0) {
        list_->SetTopIndex(std::min(top, rows - 1));
    }
    lastFilled_ = current;
}

void ListArea::FillList()
{
    const int current = lists_.currentTab;
    if (current < 0 || current >= kListCount || current == LIST_SPARE) {
        return;
    }
    if (list_->IsEditing()) {
        refreshPending_ = true;
        return;
    }
    ViewLists::Display& display = lists_.display[static_cast<std::size_t>(current)];
    const DataTable& table = lists_.Table(current);
    list_->SetRedraw(false);

    display.displayColumns.clear();
    QStringList titles;
    for (std::size_t c = 0; c < display.visibleColumns.size(); ++c) {
        if (display.visibleColumns[c] != -1) {
            display.displayColumns.push_back(static_cast<int>(c));
            titles.append(CellText(display.headers[c]));
        }
    }
    const int shown = static_cast<int>(display.displayColumns.size());
    std::vector<int> widths;
    const int evenWidth = shown > 0 ? std::max(20, (list_->viewport()->width() - 20) / shown) : 0;
    for (int k = 0; k < shown; ++k) {
        const bool saved = display.widthsSaved && k < ViewLists::kWidthSlots;
        widths.push_back(saved ? display.columnWidths[static_cast<std::size_t>(k)] : evenWidth);
    }

    // Shown are the rows that pass the filter and hold text in a shown column after the first.
    const DataTable::ColumnList occupancy(display.displayColumns.begin() + (shown > 0 ? 1 : 0),
                                           display.displayColumns.end());
    const int filterColumn = filterCombo_->currentIndex();
    const std::string filterText = filterColumn >= 0 ? ToBytes(filterEdit_->text()) : std::string();
    if (shown > 0) {
        table.FilterRowIndexes(occupancy, filterColumn, filterText, display.rowIndexMap);
    } else {
        display.rowIndexMap.clear();
    }
    source_.Show(&table, &display.displayColumns, &display.rowIndexMap);
    list_->SetSource(titles, widths, &source_);
    list_->SetRedraw(true);
    lastFilled_ = current;
}

void ListArea::OnFilterChange()
{
    RefreshList();
}

void ListArea::OnColumnclickList(int displayColumn)
{
    const int current = lists_.currentTab;
    if (!Sortable(current) || displayColumn < 0) {
        return;
    }
    const ViewLists::Display& display = lists_.display[static_cast<std::size_t>(current)];
    DataTable& table = lists_.Table(current);
    int column = table.ColumnCount() - 1;
    int seen = 0;
    for (std::size_t c = 0; c < display.visibleColumns.size(); ++c) {
        if (display.visibleColumns[c] != -1 && seen++ == displayColumn) {
            column = static_cast<int>(c);
            break;
        }
    }
    if (table.RowCount() > 0) {
        table.SortByColumn(column);
    }
    RefreshList();
}

void ListArea::OnColumnToggle(unsigned id)
{
    std::vector<int>& visible = lists_.display[LIST_MEMORY].visibleColumns;
    const auto column = static_cast<std::size_t>(id - ID_COLUMN_TOGGLE_FIRST);
    if (id < ID_COLUMN_TOGGLE_FIRST || column >= visible.size()) {
        return;
    }
    visible[column] = visible[column] == -1 ? 1 : -1;
    lists_.currentTab = LIST_MEMORY;
    RefreshList();
}

void ListArea::OnEditCopy()
{
    if (lists_.currentTab != LIST_MEMORY) {
        return;
    }
    const std::vector<int>& map = lists_.display[LIST_MEMORY].rowIndexMap;
    std::vector<int> rows;
    for (const int displayRow : list_->GetSelectedItems()) {
        if (displayRow >= 0 && displayRow < static_cast<int>(map.size())) {
            rows.push_back(map[static_cast<std::size_t>(displayRow)]);
        }
    }
    CopyRowsToClipboard(lists_.Table(LIST_MEMORY), rows);
}

void ListArea::CopyRowsToClipboard(const DataTable& table, const std::vector<int>& rows)
{
    // Cells of a row TAB-separated, each row ended by a line feed; each cell shown as the list
    // shows it.
    QString text;
    for (const int row : rows) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            if (column > 0) {
                text += QLatin1Char('\t');
            }
            text += CellText(table.GetCell(row, column));
        }
        text += QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(text);
}

void ListArea::OnBankTitleDelete()
{
    int row = -1;
    int column = -1;
    HitTestListCell(&row, &column);
    const std::vector<int>& map = lists_.display[LIST_BANK_TITLE].rowIndexMap;
    if (lists_.currentTab != LIST_BANK_TITLE || row < 0 || row >= static_cast<int>(map.size())) {
        return;
    }
    lists_.Table(LIST_BANK_TITLE).SetCell(map[static_cast<std::size_t>(row)], BANKTITLE_TITLE, " ");
    lists_.FillMemoryBankTitleColumn();
    RefreshList();
}

void ListArea::SaveColumnWidths()
{
    ViewLists::Display& display = lists_.display[static_cast<std::size_t>(lists_.currentTab)];
    const int columns = std::min(list_->GetColumnCount(), ViewLists::kWidthSlots);
    for (int k = 0; k < columns; ++k) {
        display.columnWidths[static_cast<std::size_t>(k)] = list_->GetColumnWidth(k);
    }
    display.widthsSaved = true;
}

// ---------------------------------------------------------------------------------------------
// Context menus, in-place editing and choices
// ---------------------------------------------------------------------------------------------

void ListArea::HitTestAt(const QPoint& globalPos, int* row, int* column) const
{
    const std::vector<int> selected = list_->GetSelectedItems();
    if (selected.empty()) {
        return;
    }
    *row = selected.front();
    const int x = list_->viewport()->mapFromGlobal(globalPos).x();
    *column = ListHitTest::Column(list_->GetColumnWidths(), list_->GetScrollX(), x);
}

void ListArea::HitTestListCell(int* row, int* column) const
{
    HitTestAt(cursorPos(), row, column);
}

bool ListArea::SetEditContext(const QPoint& globalPos)
{
    const int current = lists_.currentTab;
    const ViewLists::Display& display = lists_.display[static_cast<std::size_t>(current)];
    int row = -1;
    int column = -1;
    HitTestAt(globalPos, &row, &column);
    edit_.editTable = &lists_.Table(current);
    edit_.editRow = -1;
    edit_.editColumn = -1;
    if (row < 0 || row >= static_cast<int>(display.rowIndexMap.size()) || column < 0 ||
        column >= static_cast<int>(display.displayColumns.size())) {
        return false;
    }
    edit_.editRow = display.rowIndexMap[static_cast<std::size_t>(row)];
    edit_.editColumn = display.displayColumns[static_cast<std::size_t>(column)];
    return true;
}

void ListArea::AddCommand(QMenu& menu, const char* text, unsigned id)
{
    QAction* action = menu.addAction(QString::fromUtf8(text));
    action->setData(id);
    // Commands whose handlers are not there yet are shown, but cannot be chosen.
    action->setEnabled(view_.HandlesCommand(id));
}

void ListArea::AddChoiceSubmenu(QMenu& menu, const char* title, int kind, unsigned firstId)
{
    QMenu* submenu = menu.addMenu(QString::fromUtf8(title));
    BuildChoiceMenu(submenu, kind, firstId);
}

void ListArea::BuildContextMenu(QMenu& menu)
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
    for (std::size_t c = 0; c < display.headers.size(); ++c) {
        QAction* action = menu.addAction(CellText(display.headers[c]));
        action->setData(ID_COLUMN_TOGGLE_FIRST + static_cast<unsigned>(c));
        action->setCheckable(true);
        action->setChecked(display.visibleColumns[c] != -1);
    }
}

void ListArea::OnRclickList(const QPoint& globalPos)
{
    QMenu menu(list_);
    BuildContextMenu(menu);
    if (menu.isEmpty()) {
        return;
    }
    const QAction* chosen = execMenu(menu, globalPos);
    const int current = lists_.currentTab;
    if (current == LIST_MEMORY || current == LIST_ANTENNA) {
        SetEditContext(cursorPos());
    }
    if (chosen != nullptr && chosen->isEnabled() && chosen->data().isValid()) {
        PostCommand(chosen->data().toUInt());
    }
}

void ListArea::BuildChoiceMenu(QMenu* menu, int kind, unsigned firstId)
{
    const unsigned lastId =
        firstId >= ID_CHOICE_FIRST && firstId <= ID_CHOICE_LAST ? ID_CHOICE_LAST : UINT_MAX;
    for (const CellChoices::Entry& entry : choices_.Entries(kind, firstId, lastId)) {
        menu->addAction(CellText(entry.text))->setData(entry.id);
    }
}

bool ListArea::OnBeginlabeleditList(int)
{
    if (!rig_.State().link.connected) {
        return true;
    }
    const QPoint click(state_.clickScreenPos.x, state_.clickScreenPos.y);
    int row = -1;
    int column = -1;
    HitTestAt(click, &row, &column);
    if (!SetEditContext(click)) {
        return true;
    }
    const ViewLists::Display& display = lists_.display[static_cast<std::size_t>(lists_.currentTab)];
    const int kind = display.editKinds[static_cast<std::size_t>(edit_.editColumn)];
    if (kind == EDIT_TEXT) {
        QLineEdit* editor = list_->GetEditControl();
        editor->move(list_->GetSubItemRect(row, column).topLeft());
        ByteText::Put(editor, edit_.editTable->GetCell(edit_.editRow, edit_.editColumn));
        if (CellTextEdit::IsFreeTextColumn(lists_.currentTab, edit_.editColumn)) {
            FreeTextGuard::Install(editor);
        } else {
            FreeTextGuard::Remove(editor);
        }
        return false;
    }
    if (kind == EDIT_ON_OFF || (kind >= EDIT_BANK && kind <= EDIT_ANTENNA_PROGRAM)) {
        QMenu menu(list_);
        BuildChoiceMenu(&menu, kind, ID_CHOICE_FIRST);
        const QAction* chosen = execMenu(menu, click);
        view_.update();
        if (chosen != nullptr && chosen->data().isValid()) {
            PostCommand(chosen->data().toUInt());
        }
    }
    return true;
}

void ListArea::OnEndlabeleditList(const QString& text)
{
    const bool pending = refreshPending_;
    refreshPending_ = false;
    // A text left as it was shown keeps the cell's bytes.
    const CellTextEdit::Outcome outcome = textEdit_.OnEndlabeleditList(
        edit_, ByteText::Encode(text, ByteText::Original(list_->GetEditControl())));
    if (pending && outcome != CellTextEdit::Outcome::Done) {
        RefreshList();
    }
}

void ListArea::OnChooseValue(unsigned id)
{
    choices_.OnChooseValue(edit_, static_cast<int>(id - ID_CHOICE_FIRST));
}

int ListArea::SelectedMemoryRow() const
{
    int row = -1;
    int column = -1;
    HitTestListCell(&row, &column);
    const std::vector<int>& map = lists_.display[LIST_MEMORY].rowIndexMap;
    if (lists_.currentTab != LIST_MEMORY || row < 0 || row >= static_cast<int>(map.size())) {
        return -1;
    }
    return map[static_cast<std::size_t>(row)];
}

void ListArea::OnChooseTone(unsigned id)
{
    choices_.ChooseTone(SelectedMemoryRow(), static_cast<int>(id - ID_CHOOSE_TONE_FIRST));
}

void ListArea::OnChoosePriority(unsigned id)
{
    choices_.ChoosePriority(SelectedMemoryRow(), id == ID_CHOOSE_PRIORITY);
}

void ListArea::OnChooseSelect(unsigned id)
{
    choices_.ChooseSwitch(SelectedMemoryRow(), MEMORY_SELECT, id == ID_CHOOSE_SELECT);
}

void ListArea::OnChooseRecording(unsigned id)
{
    choices_.ChooseSwitch(SelectedMemoryRow(), MEMORY_RECORDING, id == ID_CHOOSE_RECORDING);
}

void ListArea::OnChoosePass(unsigned id)
{
    choices_.ChooseSwitch(SelectedMemoryRow(), MEMORY_PASS, id == ID_CHOOSE_PASS);
}

void ListArea::OnChooseVoiceSquelch(unsigned id)
{
    choices_.ChooseSwitch(SelectedMemoryRow(), MEMORY_VOICE_SQL, id == ID_CHOOSE_VOICE_SQUELCH);
}

// ---------------------------------------------------------------------------------------------
// Recall of rows
// ---------------------------------------------------------------------------------------------

void ListArea::OnDblclkList()
{
    recall_.OnDblclkList(list_->GetSelectionMark());
}

void ListArea::RecallSelectedRow()
{
    recall_.RecallSelectedRow(list_->GetSelectionMark());
}

bool ListArea::SetOffsetFromRow()
{
    return recall_.SetOffsetFromRow(list_->GetSelectionMark());
}

// ---------------------------------------------------------------------------------------------
// Commands and the view's services
// ---------------------------------------------------------------------------------------------

void ListArea::NextTimeAfter(int dialogResult)
{
    if (dialogResult == QDialog::Accepted && state_.runMode >= RUN_SEARCH &&
        state_.runMode <= RUN_SSCAN) {
        MessageBox(CellChoices::kNextTime);
    }
}

std::vector<int> ListArea::SelectedTableRows() const
{
    const std::vector<int>& map =
        lists_.display[static_cast<std::size_t>(lists_.currentTab)].rowIndexMap;
    const int count = lists_.Table(lists_.currentTab).RowCount();
    std::vector<int> rows;
    for (const int displayRow : list_->GetSelectedItems()) {
        if (displayRow >= 0 && displayRow < static_cast<int>(map.size()) &&
            map[static_cast<std::size_t>(displayRow)] < count) {
            rows.push_back(map[static_cast<std::size_t>(displayRow)]);
        }
    }
    return rows;
}

int ListArea::SelectionMarkRow() const
{
    const int mark = list_->GetSelectionMark();
    const std::vector<int>& map =
        lists_.display[static_cast<std::size_t>(lists_.currentTab)].rowIndexMap;
    if (mark < 0 || mark >= static_cast<int>(map.size())) {
        return -1;
    }
    const int row = map[static_cast<std::size_t>(mark)];
    return row < lists_.Table(lists_.currentTab).RowCount() ? row : -1;
}

void ListArea::OpenGroupDialog(int groupList)
{
    const int row = SelectionMarkRow();
    if (row < 0 || lists_.currentTab != groupList) {
        return;
    }
    GroupEditDialog dialog(lists_, groupList, row, view_.window());
    execDialog(dialog);
    RefreshList();
}

void ListArea::OnMemoryGroupEdit()
{
    OpenGroupDialog(LIST_MEMORY_GROUP);
}

void ListArea::OnSearchGroupEdit()
{
    OpenGroupDialog(LIST_SEARCH_GROUP);
}

void ListArea::OnBankTitleEdit()
{
    const int row = SelectionMarkRow();
    if (row < 0 || lists_.currentTab != LIST_BANK_TITLE) {
        return;
    }
    BankTitleDialog dialog(lists_, row);
    execDialog(dialog);
    RefreshList();
}

void ListArea::OpenSearchBankDialog(int row)
{
    SearchBankDialog dialog(rig_, lists_, *this, row, view_.window());
    const int result = execDialog(dialog);
    RefreshList();
    NextTimeAfter(result);
}

void ListArea::OnSearchBankAdd()
{
    OpenSearchBankDialog(-1);
}

void ListArea::OnSearchBankEdit()
{
    const int row = SelectionMarkRow();
    if (row >= 0 && lists_.currentTab == LIST_SEARCH_BANK) {
        OpenSearchBankDialog(row);
    }
}

void ListArea::OpenScheduleDialog(int row)
{
    ScheduleEntryEdit edit(rig_, lists_, state_, *this, view_.Schedule().Clock());
    if (row >= 0) {
        edit.BeginEdit(row);
    }
    ScheduleEntryDialog dialog(edit, lists_, view_.Schedule().Clock(), row, view_.window());
    execDialog(dialog);
    RefreshList();
}

void ListArea::OnScheduleAdd()
{
    OpenScheduleDialog(-1);
}

void ListArea::OnScheduleEdit()
{
    const int row = SelectionMarkRow();
    if (row >= 0 && lists_.currentTab == LIST_SCHEDULE) {
        OpenScheduleDialog(row);
    }
}

void ListArea::OpenAntennaDialog(int row)
{
    AntennaProgramDialog dialog(rig_, lists_, *this, row, row >= 0 ? 1 : 0, view_.window());
    execDialog(dialog);
    RefreshList();
}

void ListArea::OnAntennaNew()
{
    OpenAntennaDialog(-1);
}

void ListArea::OnAntennaEdit()
{
    const int row = SelectionMarkRow();
    if (row >= 0 && lists_.currentTab == LIST_ANTENNA) {
        OpenAntennaDialog(row);
    }
}

// ---------------------------------------------------------------------------------------------
// Row commands without a dialog, and the memory channel dialogs
// ---------------------------------------------------------------------------------------------

int ListArea::MarkedRowOf(int list) const
{
    return lists_.currentTab == list ? SelectionMarkRow() : -1;
}

void ListArea::OnSearchBankDelete()
{
    rows_.OnSearchBankDelete(MarkedRowOf(LIST_SEARCH_BANK));
}

void ListArea::DeleteSelectedSearchPass()
{
    if (lists_.currentTab == LIST_SEARCH_PASS) {
        rows_.DeleteSelectedSearchPass(SelectedTableRows());
    }
}

void ListArea::DeleteSelectedLog()
{
    if (lists_.currentTab == LIST_LOG) {
        rows_.DeleteSelectedLog(SelectedTableRows());
    }
}

void ListArea::OnLogDeleteAll()
{
    if (lists_.currentTab == LIST_LOG) {
        rows_.OnLogDeleteAll();
    }
}

void ListArea::OnScheduleDelete()
{
    rows_.OnScheduleDelete(MarkedRowOf(LIST_SCHEDULE));
}

void ListArea::OnScheduleRun()
{
    rows_.OnScheduleRun(MarkedRowOf(LIST_SCHEDULE));
}

void ListArea::OnScheduleStop()
{
    rows_.OnScheduleStop(MarkedRowOf(LIST_SCHEDULE));
}

void ListArea::OnMemoryDelete()
{
    if (lists_.currentTab == LIST_MEMORY) {
        rows_.OnMemoryDelete(SelectedTableRows());
    }
}

void ListArea::OnRecordingProtect()
{
    rows_.OnRecordingProtect(MarkedRowOf(LIST_RECORDING));
}

void ListArea::OnRecordingDelete()
{
    if (lists_.currentTab == LIST_RECORDING) {
        rows_.OnRecordingDelete(SelectedTableRows());
    }
}

void ListArea::OnRecordingDeleteAll()
{
    if (lists_.currentTab == LIST_RECORDING) {
        rows_.OnRecordingDeleteAll();
    }
}

void ListArea::OnAntennaDelete()
{
    rows_.OnAntennaDelete(edit_);
}

void ListArea::OnMemoryNew()
{
    MemoryChannelDialog dialog(rig_, lists_, *this, -1, {}, view_.window());
    execDialog(dialog);
    RefreshList();
}

void ListArea::OnMemoryEditItem()
{
    const int row = MarkedRowOf(LIST_MEMORY);
    if (row < 0) {
        return;
    }
    MemoryChannelDialog dialog(rig_, lists_, *this, row, {}, view_.window());
    const int result = execDialog(dialog);
    RefreshList();
    NextTimeAfter(result);
}

void ListArea::OnMemoryAddChannel()
{
    const int current = lists_.currentTab;
    if (current != LIST_LOG && current != LIST_DATABASE) {
        return;
    }
    // Every selected row: a selection of the whole list is taken whole.
    std::vector<ChannelBatchEdit::Row> selected;
    for (const int row : SelectedTableRows()) {
        selected.push_back(lists_.Table(current).GetRow(row));
    }
    ChannelBatchDialog dialog(lists_, view_.window());
    dialog.LoadSelection(current, selected);
    execDialog(dialog);
}

const std::vector<std::pair<unsigned, void (ListArea::*)()>>& ListArea::RowCommands()
{
    static const std::vector<std::pair<unsigned, void (ListArea::*)()>> commands = {
        {ID_MEMORYGROUP_EDIT, &ListArea::OnMemoryGroupEdit},
        {ID_SEARCHGROUP_EDIT, &ListArea::OnSearchGroupEdit},
        {ID_BANKTITLE_EDIT, &ListArea::OnBankTitleEdit},
        {ID_SEARCHBANK_ADD, &ListArea::OnSearchBankAdd},
        {ID_SEARCHBANK_EDIT, &ListArea::OnSearchBankEdit},
        {ID_SEARCHBANK_DELETE, &ListArea::OnSearchBankDelete},
        {ID_SEARCHPASS_DELETE, &ListArea::OnSearchPassDelete},
        {ID_LOG_DELETE, &ListArea::OnLogDelete},
        {ID_LOG_DELETE_ALL, &ListArea::OnLogDeleteAll},
        {ID_SCHEDULE_ADD, &ListArea::OnScheduleAdd},
        {ID_SCHEDULE_EDIT, &ListArea::OnScheduleEdit},
        {ID_SCHEDULE_DELETE, &ListArea::OnScheduleDelete},
        {ID_SCHEDULE_RUN, &ListArea::OnScheduleRun},
        {ID_SCHEDULE_STOP, &ListArea::OnScheduleStop},
        {ID_MEMORY_NEW, &ListArea::OnMemoryNew},
        {ID_MEMORY_EDIT_ITEM, &ListArea::OnMemoryEditItem},
        {ID_MEMORY_DELETE_CHANNEL, &ListArea::OnMemoryDelete},
        {ID_MEMORY_ADD_CHANNEL, &ListArea::OnMemoryAddChannel},
        {ID_REC_PROTECT, &ListArea::OnRecordingProtect},
        {ID_REC_DELETE, &ListArea::OnRecordingDelete},
        {ID_REC_DELETE_ALL, &ListArea::OnRecordingDeleteAll},
        {ID_ANTENNA_NEW_ITEM, &ListArea::OnAntennaNew},
        {ID_ANTENNA_EDIT, &ListArea::OnAntennaEdit},
        {ID_ANTENNA_DELETE_ITEM, &ListArea::OnAntennaDelete},
    };
    return commands;
}

bool ListArea::HandlesCommand(unsigned id) const
{
    const auto& rowCommands = RowCommands();
    const bool rowCommand = std::any_of(rowCommands.begin(), rowCommands.end(),
                                        [id](const auto& command) { return command.first == id; });
    return id == ID_EDIT_COPY || rowCommand || id == ID_BANKTITLE_DELETE ||
           id == ID_LIST_SET_OFFSET_FREQ || (id >= ID_CHOICE_FIRST && id <= ID_CHOICE_LAST) ||
           (id >= ID_COLUMN_TOGGLE_FIRST && id <= ID_COLUMN_TOGGLE_LAST) ||
           (id >= ID_CHOOSE_TONE_FIRST && id <= ID_CHOOSE_TONE_LAST) ||
           InPair(id, ID_CHOOSE_PRIORITY) || InPair(id, ID_CHOOSE_SELECT) ||
           InPair(id, ID_CHOOSE_RECORDING) || InPair(id, ID_CHOOSE_PASS) ||
           InPair(id, ID_CHOOSE_VOICE_SQUELCH);
}

bool ListArea::OnCommand(unsigned id)
{
    for (const auto& [command, handler] : RowCommands()) {
        if (command == id) {
            (this->*handler)();
            return true;
        }
    }
    if (id == ID_EDIT_COPY) {
        OnEditCopy();
    } else if (id == ID_BANKTITLE_DELETE) {
        OnBankTitleDelete();
    } else if (id == ID_LIST_SET_OFFSET_FREQ) {
        OnSetOffsetFreq();
    } else if (id >= ID_CHOICE_FIRST && id <= ID_CHOICE_LAST) {
        OnChooseValue(id);
    } else if (id >= ID_COLUMN_TOGGLE_FIRST && id <= ID_COLUMN_TOGGLE_LAST) {
        OnColumnToggle(id);
    } else if (id >= ID_CHOOSE_TONE_FIRST && id <= ID_CHOOSE_TONE_LAST) {
        OnChooseTone(id);
    } else if (InPair(id, ID_CHOOSE_PRIORITY)) {
        OnChoosePriority(id);
    } else if (InPair(id, ID_CHOOSE_SELECT)) {
        OnChooseSelect(id);
    } else if (InPair(id, ID_CHOOSE_RECORDING)) {
        OnChooseRecording(id);
    } else if (InPair(id, ID_CHOOSE_PASS)) {
        OnChoosePass(id);
    } else if (InPair(id, ID_CHOOSE_VOICE_SQUELCH)) {
        OnChooseVoiceSquelch(id);
    } else {
        return false;
    }
    return true;
}

void ListArea::PostCommand(unsigned id)
{
    view_.PostCommand(id);
}

int ListArea::MessageBox(const std::string& text, int kind)
{
    return AfxMessageBox(CellText(text), kind);
}

void ListArea::Beep()
{
    MessageBeep();
}

void ListArea::SetRunMode(int mode)
{
    view_.SetRunMode(mode);
}

void ListArea::PostToPane(int slot, unsigned message)
{
    view_.PostToPane(slot, message);
}

void ListArea::InvalidateSpectrum()
{
    if (BandScopeDisplay* spectrum = view_.Spectrum()) {
        spectrum->InvalidateSpectrum();
    }
}

void ListArea::KillTimer(int id)
{
    view_.KillTimer(id);
}

void ListArea::OpenRecording(const std::string& path)
{
    openUrl(QUrl::fromLocalFile(CellText(path)));
}
