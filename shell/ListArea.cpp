/*
 * Fills and operates the one list control that shows whichever list is current in ViewLists.
 * FillList builds two maps for that list, displayColumns and rowIndexMap, and the selection and
 * edit methods use them to turn screen positions into rows and columns of the DataTable. A change
 * to the table, the visible columns or the filter therefore needs a refill before positions are
 * translated again. While a cell is being edited a refill is only noted in refreshPending_, and
 * OnEndlabeleditList takes it up. Row commands, recall and text edits go to helper objects, which
 * call back through ListHost.
 */
#include "shell/ListArea.h"

#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QUrl>

#include <algorithm>

#include "controllers/CommandIds.h"
#include "controllers/Desk.h"
#include "controllers/ViewState.h"
#include "data/ListCatalog.h"
#include "data/ListColumns.h"
#include "data/ListHitTest.h"
#include "data/ViewLists.h"
#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "panes/BandScopeDisplay.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/ReportListCtrl.h"
#include "receiver/RigCore.h"
#include "shell/MainView.h"
#include "shell/PaneSet.h"

namespace {

// Column titles, copied cells and recording paths all pass through this one conversion, so the
// same bytes give the same text in each place.
QString CellText(const std::string& text)
{
    return ByteText::Show(text);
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

} // namespace

// The helpers are built from lists_, state_ and rig_, and members are initialised in declaration
// order, so the header must keep those references ahead of the helpers. The helpers also receive
// *this while the control pointers are still null: CreateControls runs in the body, after them.
ListArea::ListArea(MainView& view, Desk& desk, DeskServices& services, PaneSet& panes,
                   BandScopeDisplay& bandScope)
    : desk_(desk), lists_(desk.Lists()), state_(desk.State()), rig_(desk.Rig()), panes_(panes),
      bandScope_(bandScope), textEdit_(rig_, lists_, services, *this),
      recall_(rig_, lists_, state_, services, *this), rows_(rig_, lists_, state_, services, *this),
      menus_(*this, rig_, lists_, state_, services, view),
      dialogs_(*this, rig_, lists_, state_, services, desk.Schedule().Clock(), view)
{
    // ListMenus asks this for the pointer position once a context menu has closed.
    cursorPos = [] { return QCursor::pos(); };
    // Controls first, connections second: ConnectControls needs the pointers, and the setup calls
    // in CreateControls then reach no handler.
    CreateControls(view);
    ConnectControls();
}

void ListArea::CreateControls(QWidget& view)
{
    // Each control has the view as its parent, so Qt deletes it with the view and this class keeps
    // plain pointers. The tabs, the filter controls and the list start disabled until
    // EnableControls(true).
    tabs_ = new QTabBar(&view);
    tabs_->setObjectName(QStringLiteral("1097"));
    tabs_->setExpanding(false);
    tabs_->setEnabled(false);

    columnLabel_ = new QLineEdit(&view);
    columnLabel_->setObjectName(QStringLiteral("1152"));
    columnLabel_->setReadOnly(true);
    columnLabel_->setFrame(false);
    columnLabel_->setFocusPolicy(Qt::NoFocus);
    filterCombo_ = new QComboBox(&view);
    filterCombo_->setObjectName(QStringLiteral("1150"));
    filterCombo_->setEnabled(false);
    filterEdit_ = new QLineEdit(&view);
    filterEdit_->setObjectName(QStringLiteral("1151"));
    filterEdit_->setEnabled(false);

    list_ = new ReportListCtrl(&view);
    list_->setObjectName(QStringLiteral("1003"));
    list_->setEnabled(false);
}

void ListArea::ConnectControls()
{
    // Pairs a handler with a callback that counts a failed poll on the rig's link and runs both
    // through RunGuarded. The connections below capture it by value, because this local is gone
    // once the function returns while the connections live on.
    const auto safely = [this](auto&& handler) {
        RunGuarded(handler, [this] { rig_.Link().CountFailedPoll(); });
    };
    ConnectGuarded(tabs_, &QTabBar::currentChanged, this,
                   [this, safely](int tab) { safely([&] { OnSelchangeTab(tab); }); });
    ConnectGuarded(filterCombo_, &QComboBox::currentIndexChanged, this,
                   [this, safely] { safely([&] { RefreshList(); }); });
    ConnectGuarded(filterEdit_, &QLineEdit::textChanged, this,
                   [this, safely] { safely([&] { RefreshList(); }); });
    ConnectGuarded(list_, &ReportListCtrl::ColumnClicked, this,
                   [this, safely](int column) { safely([&] { OnColumnclickList(column); }); });
    ConnectGuarded(
        list_, &ReportListCtrl::ItemRightClicked, this,
        [this, safely](int, const QPoint& at) { safely([&] { menus_.OnRclickList(at); }); });
    ConnectGuarded(list_, &ReportListCtrl::ItemDoubleClicked, this,
                   [this, safely] { safely([&] { OnDblclkList(); }); });
    // The answer starts as a refusal, so a handler that is left before it assigns its result opens
    // no editor.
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
    // These two callbacks hold a plain pointer to this object, and the list control belongs to the
    // view, so it can outlive the ListArea. The control must still exist when this destructor
    // runs.
    list_->onBeginLabelEdit = nullptr;
    list_->onEndLabelEdit = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------------------------

void ListArea::EnableControls(bool enable)
{
    list_->setEnabled(enable);
    tabs_->setEnabled(enable);
    filterEdit_->setEnabled(enable);
    filterCombo_->setEnabled(enable);
    columnLabel_->setEnabled(enable);
}

void ListArea::ResetFilter(int listIndex)
{
    // Both blockers last until the function returns. Without them, clearing the controls and
    // adding the first entry would run RefreshList on a half-built combo. Hidden columns get an
    // entry too, so the combo's index is a table column, which is how FillList uses it.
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
    // A list whose tab is not on the bar is still shown, and the bar then keeps its tab. The
    // blocker keeps setCurrentIndex from running OnSelchangeTab, which would reset the filter and
    // fill the list a second time.
    if (tab >= 0 && tab < tabs_->count() && tabs_->currentIndex() != tab) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(tab);
    }
    lists_.currentTab = listIndex;
    // The combo's index must always name a column of the list shown.
    ResetFilter(listIndex);
    // FillList rather than RefreshList: the top row of the list being left is not stored, and no
    // stored one is restored.
    FillList();
}

void ListArea::OnSelchangeTab(int tab)
{
    // A click on a tab takes no focus from the in-place editor: its edit ends here, while its
    // list is still the current one.
    EndInPlaceEdit();
    const int listIndex = ListCatalog::ListOfTab(tab);
    lists_.currentTab = listIndex;
    for (QWidget* control : {static_cast<QWidget*>(list_), static_cast<QWidget*>(filterCombo_),
                             static_cast<QWidget*>(filterEdit_)}) {
        control->show();
    }
    // The filter controls must fit the new list before the refill, which reads its filter column
    // and text from them. lastFilled_ still names the old list here, and that is how RefreshList
    // knows to store the old list's top row.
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
    // Read before the refill. If another list has become current since the last fill, this row
    // still belongs to the old list and is stored under lastFilled_; the new list goes on from its
    // own stored row, which is 0 until it has been left once.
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
    // A stored top row of 120 with only 40 rows left after filtering becomes min(120, 39) = 39. An
    // empty list is passed over, as its last row would be -1.
    if (rows > 0) {
        list_->SetTopIndex(std::min(top, rows - 1));
    }
    lastFilled_ = current;
}

// Rebuilds the current list's column map, widths and row map from its settings and the filter
// controls, then hands them to the list control. It does not restore the scroll position;
// RefreshList adds that.
void ListArea::FillList()
{
    const int current = lists_.currentTab;
    if (current < 0 || current >= kListCount || current == LIST_SPARE) {
        return;
    }
    // Checked here as well as in RefreshList, because SelectList calls this directly and the rows
    // must not change under an open editor.
    if (list_->IsEditing()) {
        refreshPending_ = true;
        return;
    }
    ViewLists::Display& display = lists_.display[static_cast<std::size_t>(current)];
    const DataTable& table = lists_.Table(current);
    list_->SetRedraw(false);

    // Maps display columns to table columns, with -1 marking a hidden one: visibleColumns {1, -1,
    // 1} gives displayColumns {0, 2}, so the second column on screen is table column 2.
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
    // Columns without a saved width share the viewport less 20 pixels, each at least 20 wide: 820
    // pixels and 4 columns give 800 / 4 = 200, while 100 pixels and 8 columns give 10, raised to
    // 20. The test on shown avoids a division by zero.
    const int evenWidth = shown > 0 ? std::max(20, (list_->viewport()->width() - 20) / shown) : 0;
    for (int k = 0; k < shown; ++k) {
        const bool saved = display.widthsSaved && k < ViewLists::kWidthSlots;
        widths.push_back(saved ? display.columnWidths[static_cast<std::size_t>(k)] : evenWidth);
    }

    // Shown are the rows that pass the filter and hold text in a shown column after the first.
    const DataTable::ColumnList occupancy(display.displayColumns.begin() + (shown > 0 ? 1 : 0),
                                          display.displayColumns.end());
    // The filter column is a table column and may be hidden on screen. With no column chosen the
    // filter text counts as empty, whatever the edit holds.
    const int filterColumn = filterCombo_->currentIndex();
    const std::string filterText =
        filterColumn >= 0 ? filterEdit_->text().toStdString() : std::string();
    if (shown > 0) {
        table.FilterRowIndexes(occupancy, filterColumn, filterText, display.rowIndexMap);
    } else {
        display.rowIndexMap.clear();
    }
    // The source gets pointers to the table and to the two maps inside lists_, so both maps have
    // to be complete before this call.
    source_.Show(&table, &display.displayColumns, &display.rowIndexMap);
    list_->SetSource(titles, widths, &source_);
    list_->SetRedraw(true);
    lastFilled_ = current;
}

// Turns the clicked display column into a table column by counting visible columns only. With
// visibleColumns {1, -1, 1}, a click on column 1 skips the hidden one and sorts by table column 2.
// A display column beyond the visible ones leaves the starting value, the table's last column.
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
        // The sort is applied to the table, not to rowIndexMap, so the map has to be rebuilt by
        // the RefreshList below before a display row is translated again.
        table.SortByColumn(column);
    }
    RefreshList();
}

// The id carries the column: ID_COLUMN_TOGGLE_FIRST + 3 flips column 3, matching the ids
// ListMenus::BuildContextMenu gives out. An id below the first would wrap round in the unsigned
// subtraction, hence the test on the id itself.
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
    // Selected items are display rows, so each is translated through the map; one that lies
    // outside the map is dropped.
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
    // shows it, a TAB of its own (a file may bring one) a blank, so that it adds no column.
    QString text;
    // The loop runs over the table's columns, not the displayed ones, so hidden columns are copied
    // too and a cell's position in the text does not depend on which columns are shown.
    for (const int row : rows) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            if (column > 0) {
                text += QLatin1Char('\t');
            }
            text +=
                CellText(table.GetCell(row, column)).replace(QLatin1Char('\t'), QLatin1Char(' '));
        }
        text += QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(text);
}

void ListArea::OnBankTitleDelete()
{
    const int row = SelectedRowOf(LIST_BANK_TITLE);
    if (row < 0) {
        return;
    }
    // The row itself stays in the table and its title becomes a single blank. The Memory list's
    // bank title column is filled again after that, so that it is built from the changed cell.
    lists_.Table(LIST_BANK_TITLE).SetCell(row, BANKTITLE_TITLE, " ");
    lists_.FillMemoryBankTitleColumn();
    RefreshList();
}

// Widths are stored by display position, not by table column, and only for the first kWidthSlots
// positions. FillList reads them back the same way and gives later columns the even width.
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
// In-place editing
// ---------------------------------------------------------------------------------------------

void ListArea::HitTestAt(const QPoint& globalPos, int* row, int* column) const
{
    // Without a selection neither output is written, so callers set both to -1 beforehand. The row
    // comes from the selection and not from the point; only the column depends on where the point
    // lies.
    const std::vector<int> selected = list_->GetSelectedItems();
    if (selected.empty()) {
        return;
    }
    *row = selected.front();
    const int x = list_->viewport()->mapFromGlobal(globalPos).x();
    *column = ListHitTest::Column(list_->GetColumnWidths(), list_->GetScrollX(), x);
}

// Stores the cell in table coordinates. On failure editRow and editColumn are left at -1, so no
// earlier cell stays behind, though editTable already points to the current list's table.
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
    // With rowIndexMap {4, 7, 9} and displayColumns {0, 2}, display row 1 and column 1 become
    // table row 7 and column 2.
    edit_.editRow = display.rowIndexMap[static_cast<std::size_t>(row)];
    edit_.editColumn = display.displayColumns[static_cast<std::size_t>(column)];
    return true;
}

// Decides by the column's edit kind what a click on a cell opens. Without a connected rig nothing
// does. The position is the click stored in ViewState, not where the cursor is by now.
bool ListArea::OnBeginlabeleditList(int)
{
    if (!rig_.State().link.connected) {
        return true;
    }
    const QPoint click(state_.clickScreenPos.x, state_.clickScreenPos.y);
    int row = -1;
    int column = -1;
    // Display coordinates are needed here to place the editor, while SetEditContext keeps table
    // coordinates for reading and writing the cell.
    HitTestAt(click, &row, &column);
    if (!SetEditContext(click)) {
        return true;
    }
    const ViewLists::Display& display = lists_.display[static_cast<std::size_t>(lists_.currentTab)];
    const int kind = display.editKinds[static_cast<std::size_t>(edit_.editColumn)];
    if (kind == EDIT_TEXT) {
        // The editor is moved over the clicked cell and loaded with that cell's bytes.
        // ByteText::Put is the counterpart of ByteText::Original, which OnEndlabeleditList uses to
        // encode the text again.
        QLineEdit* editor = list_->GetEditControl();
        editor->move(list_->GetSubItemRect(row, column).topLeft());
        ByteText::Put(editor, edit_.editTable->GetCell(edit_.editRow, edit_.editColumn));
        if (CellTextEdit::IsFreeTextColumn(lists_.currentTab, edit_.editColumn)) {
            FreeTextGuard::Install(editor);
        }
        return false;
    }
    // For a choice column the popup takes the editor's place, so the edit is still refused below.
    // The value chosen arrives later as a posted command and is applied to edit_, which must keep
    // this cell until then.
    if (kind == EDIT_ON_OFF || (kind >= EDIT_BANK && kind <= EDIT_ANTENNA_PROGRAM)) {
        menus_.ShowChoicePopup(kind, click);
    }
    return true;
}

void ListArea::EndInPlaceEdit()
{
    if (list_->IsEditing()) {
        list_->EndLabelEdit(false);
    }
}

void ListArea::OnEndlabeleditList(const QString& text)
{
    // The flag is taken and cleared before the text is handled, so a refill asked for during that
    // handling is noted afresh and not wiped out afterwards.
    const bool pending = refreshPending_;
    refreshPending_ = false;
    // The guard belongs to one edit: the next cell may be no free text.
    FreeTextGuard::Remove(list_->GetEditControl());
    // A text left as it was shown keeps the cell's bytes.
    const CellTextEdit::Outcome outcome = textEdit_.OnEndlabeleditList(
        edit_, ByteText::Encode(text, ByteText::Original(list_->GetEditControl())));
    // A refill that waited for the edit runs here for every outcome but Done.
    if (pending && outcome != CellTextEdit::Outcome::Done) {
        RefreshList();
    }
}

// ---------------------------------------------------------------------------------------------
// Recall of rows
// ---------------------------------------------------------------------------------------------

void ListArea::OnDblclkList()
{
    // RowRecall gets the selection mark as a display row, untranslated, here and in the two
    // methods below; the row commands get table rows instead.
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
// The rows the commands and dialogs act on
// ---------------------------------------------------------------------------------------------

int ListArea::SelectedRowOf(int list) const
{
    // The map is that of the list asked for, so it fits the selection only while that list is
    // current; otherwise the answer is -1.
    const std::vector<int> selected = list_->GetSelectedItems();
    const int row = selected.empty() ? -1 : selected.front();
    const std::vector<int>& map = lists_.display[static_cast<std::size_t>(list)].rowIndexMap;
    if (lists_.currentTab != list || row < 0 || row >= static_cast<int>(map.size())) {
        return -1;
    }
    return map[static_cast<std::size_t>(row)];
}

std::vector<int> ListArea::SelectedTableRows() const
{
    // The map dates from the last fill and the table may have lost rows since, so each mapped row
    // is also checked against the present row count.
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
    // The mark may lie within the map and still name a row that is gone from the table; that
    // counts as no row.
    const int row = map[static_cast<std::size_t>(mark)];
    return row < lists_.Table(lists_.currentTab).RowCount() ? row : -1;
}

// ---------------------------------------------------------------------------------------------
// Row commands
// ---------------------------------------------------------------------------------------------

int ListArea::MarkedRowOf(int list) const
{
    // When another list is shown the result is -1, and the single-row commands below pass that on,
    // so ListRowCommands is called even without a row.
    return lists_.currentTab == list ? SelectionMarkRow() : -1;
}

void ListArea::OnSearchBankDelete()
{
    rows_.OnSearchBankDelete(MarkedRowOf(LIST_SEARCH_BANK));
}

void ListArea::DeleteSelectedSearchPass()
{
    // SelectedTableRows goes by whichever list is current, so the commands on several rows test
    // the list first. Without the test, row numbers of one list would be applied to another.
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
    // The row comes from the edit context, not from the selection mark. ListMenus::OnRclickList
    // sets that context before it posts the command chosen in the Antenna list's menu.
    rows_.OnAntennaDelete(edit_);
}

void ListArea::SetRunMode(int mode)
{
    // This and the methods below are the ListHost side: the helpers reach the desk, the panes, the
    // band scope and the desktop through them without holding those objects.
    desk_.SetRunMode(mode);
}

void ListArea::PostToPane(int slot, unsigned message)
{
    panes_.PostToPane(slot, message);
}

void ListArea::InvalidateBandScope()
{
    bandScope_.InvalidateBandScope();
}

void ListArea::OpenRecording(const std::string& path)
{
    // fromLocalFile takes the text as a path, so a # or % in a file name is not read as URL
    // syntax.
    QDesktopServices::openUrl(QUrl::fromLocalFile(CellText(path)));
}
