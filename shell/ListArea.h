#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controllers/CellTextEdit.h"
#include "controllers/ListHost.h"
#include "controllers/ListRowCommands.h"
#include "controllers/RowRecall.h"
#include "data/ListIndex.h"
#include "data/ui/TableListSource.h"
#include "shell/ListMenus.h"
#include "shell/RowDialogs.h"

class BandScopeDisplay;
class DataTable;
class Desk;
class DeskServices;
class MainView;
class PaneSet;
class QComboBox;
class QLineEdit;
class QTabBar;
class QWidget;
class ReportListCtrl;
class RigCore;
class ViewLists;
struct ViewState;

// The view's lists on screen: the tab control, the filter row and the list control, which it
// creates on the view, with the handlers of their messages: display, filter, sort, copy,
// in-place editing, recall of rows and the row commands. Its context menus are ListMenus, the
// dialogs on its rows RowDialogs. The rules live in CellTextEdit, RowRecall and ListRowCommands;
// this class turns clicks and commands into their calls. Changes the program makes to the
// controls never run a handler.
class ListArea : public QObject, public ListHost
{
    Q_OBJECT
public:
    ListArea(MainView& view, Desk& desk, DeskServices& services, PaneSet& panes,
             BandScopeDisplay& bandScope);
    ~ListArea() override;
    ListArea(const ListArea&) = delete;
    ListArea& operator=(const ListArea&) = delete;

    QTabBar* Tabs() const { return tabs_; }
    QLineEdit* ColumnLabel() const { return columnLabel_; }
    QComboBox* FilterCombo() const { return filterCombo_; }
    QLineEdit* FilterEdit() const { return filterEdit_; }
    ReportListCtrl* List() const { return list_; }
    ListMenus& Menus() { return menus_; }
    RowDialogs& Dialogs() { return dialogs_; }

    // The list 1003, the tab control 1097, the filter edit 1151, the filter combo 1150 and the
    // edit 1152: usable or not.
    void EnableControls(bool enable);

    // Display.
    void SelectList(int listIndex);
    void RefreshList() override;
    void FillList();
    void OnColumnclickList(int displayColumn);
    void OnColumnToggle(unsigned id);
    void OnEditCopy();
    void OnBankTitleDelete();
    void SaveColumnWidths();

    // The cell the choice and text-edit handlers act on.
    EditContext& Edit() { return edit_; }
    // Sets the edit context from the cell at a screen point; false without a selected row.
    bool SetEditContext(const QPoint& globalPos);
    // Ends an open in-place edit as a focus loss ends it: the editor's text is taken.
    void EndInPlaceEdit();

    // Recall of rows.
    void RecallSelectedRow();
    bool SetOffsetFromRow();

    // Row commands: single-row ones on the row at the selection mark, the others on the
    // selected rows, each only while its list is the current one.
    void OnSearchBankDelete();
    void DeleteSelectedSearchPass();
    void DeleteSelectedLog();
    void OnLogDeleteAll();
    void OnScheduleDelete();
    void OnScheduleRun();
    void OnScheduleStop();
    void OnMemoryDelete();
    void OnRecordingProtect();
    void OnRecordingDelete();
    void OnRecordingDeleteAll();
    // The Antenna Setting row of the edit context.
    void OnAntennaDelete();

    // The rows the commands and dialogs act on, as table rows: the one at the list control's
    // selection mark; those of the selected display rows, in display order; that of the first
    // selected display row. -1 for none, or when list is not the current list.
    int MarkedRowOf(int list) const;
    std::vector<int> SelectedTableRows() const;
    int SelectedRowOf(int list) const;

    // Where the cursor is. A seam for tests.
    std::function<QPoint()> cursorPos;

    // ListHost.
    void SetRunMode(int mode) override;
    void PostToPane(int slot, unsigned message) override;
    void InvalidateBandScope() override;
    void OpenRecording(const std::string& path) override;

private:
    void CreateControls(QWidget& view);
    void ConnectControls();
    void OnSelchangeTab(int tab);
    void OnDblclkList();
    // In-place editing: true refuses the list control's own label editing.
    bool OnBeginlabeleditList(int row);
    void OnEndlabeleditList(const QString& text);
    // The table row at the list control's selection mark; -1 without one.
    int SelectionMarkRow() const;
    void CopyRowsToClipboard(const DataTable& table, const std::vector<int>& rows);
    // Empties the filter, puts the list's column names in the combo and chooses the first.
    void ResetFilter(int listIndex);
    // Display row and column at a screen point: the row of the first selected item.
    void HitTestAt(const QPoint& globalPos, int* row, int* column) const;

    Desk& desk_;
    ViewLists& lists_;
    ViewState& state_;
    RigCore& rig_;
    PaneSet& panes_;
    BandScopeDisplay& bandScope_;
    QTabBar* tabs_ = nullptr;
    QLineEdit* columnLabel_ = nullptr;
    QComboBox* filterCombo_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    ReportListCtrl* list_ = nullptr;

    TableListSource source_;
    EditContext edit_;
    CellTextEdit textEdit_;
    RowRecall recall_;
    ListRowCommands rows_;
    ListMenus menus_;
    RowDialogs dialogs_;
    // The list filled last and, per list, its top row when it was last left.
    int lastFilled_ = LIST_MEMORY;
    std::array<int, kListCount> topRows_{};
    // A refill asked for during an in-place edit waits for its end.
    bool refreshPending_ = false;
};
