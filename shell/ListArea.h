#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "controllers/CellChoices.h"
#include "controllers/CellTextEdit.h"
#include "controllers/ListHost.h"
#include "controllers/ListRowCommands.h"
#include "controllers/RowRecall.h"
#include "data/ListIndex.h"
#include "data/ui/TableListSource.h"

class DataTable;
class DeskServices;
class MainView;
class QAction;
class QComboBox;
class QDialog;
class QLineEdit;
class QMenu;
class QTabBar;
class ReportListCtrl;
class RigCore;
class ViewLists;
struct ViewState;

// The view's lists on screen: the tab control, the filter row and the list control, with the
// handlers of their messages and commands (display, filter, sort, copy, context menus, in-place
// editing and choices, recall of rows). The rules live in CellChoices, CellTextEdit and
// RowRecall; this class turns clicks and commands into their calls. Changes the program makes
// to the controls never run a handler.
class ListArea : public QObject, public ListHost
{
    Q_OBJECT
public:
    ListArea(MainView& view, DeskServices& services, ViewLists& lists, ViewState& state,
             RigCore& rig, QTabBar* tabs, ReportListCtrl* list, QComboBox* filterCombo,
             QLineEdit* filterEdit, QLineEdit* columnLabel);
    ~ListArea() override;
    ListArea(const ListArea&) = delete;
    ListArea& operator=(const ListArea&) = delete;

    // The list 1003, the tab control 1097, the filter edit 1151, the filter combo 1150 and the
    // edit 1152: usable or not.
    void EnableControls(bool enable);

    // Display.
    void SelectList(int listIndex);
    void OnSelchangeTab(int tab);
    void RefreshList() override;
    void FillList();
    void OnFilterChange();
    void OnColumnclickList(int displayColumn);
    void OnColumnToggle(unsigned id);
    void OnEditCopy();
    void CopyRowsToClipboard(const DataTable& table, const std::vector<int>& rows);
    void OnBankTitleDelete();
    void SaveColumnWidths();

    // Context menus, in-place editing and choices.
    void OnRclickList(const QPoint& globalPos);
    void HitTestListCell(int* row, int* column) const;
    // True refuses the list control's own label editing.
    bool OnBeginlabeleditList(int row);
    void OnEndlabeleditList(const QString& text);
    void BuildChoiceMenu(QMenu* menu, int kind, unsigned firstId);
    void OnChooseValue(unsigned id);
    void OnChooseTone(unsigned id);
    void OnChoosePriority(unsigned id);
    void OnChooseSelect(unsigned id);
    void OnChooseRecording(unsigned id);
    void OnChoosePass(unsigned id);
    void OnChooseVoiceSquelch(unsigned id);
    void SendPriorityChannel(std::vector<std::string> row) { choices_.SendPriorityChannel(row); }

    // Recall of rows.
    void OnDblclkList();
    bool RecallRow(int listIndex, int displayRow)
    {
        return recall_.RecallRow(listIndex, displayRow);
    }
    void RecallSelectedRow();
    bool SetOffsetFromRow();
    void OnSetOffsetFreq() { SetOffsetFromRow(); }

    // Row dialogs, each on the row at the selection mark (or a new row), then RefreshList.
    void OnMemoryGroupEdit();
    void OnSearchGroupEdit();
    void OnBankTitleEdit();
    void OnSearchBankAdd();
    void OnSearchBankEdit();
    void OnScheduleAdd();
    void OnScheduleEdit();
    void OnAntennaNew();
    void OnAntennaEdit();

    // Row commands: single-row ones on the row at the selection mark, the others on the
    // selected rows, each only while its list is the current one.
    void OnSearchBankDelete();
    void DeleteSelectedSearchPass();
    void OnSearchPassDelete() { DeleteSelectedSearchPass(); }
    void DeleteSelectedLog();
    void OnLogDelete() { DeleteSelectedLog(); }
    void OnLogDeleteAll();
    void OnScheduleDelete();
    void OnScheduleRun();
    void OnScheduleStop();
    void OnMemoryNew();
    void OnMemoryEditItem();
    void OnMemoryDelete();
    void OnMemoryAddChannel();
    void OnRecordingProtect();
    void OnRecordingDelete();
    void OnRecordingDeleteAll();
    // The Antenna Setting row of the edit context.
    void OnAntennaDelete();

    EditContext& Edit() { return edit_; }
    int TopRow(int listIndex) const { return topRows_.at(static_cast<std::size_t>(listIndex)); }

    // Seams for tests: how a popup menu is run (the chosen action, or null), where the cursor
    // is, and how a recording is handed to the desktop.
    std::function<QAction*(QMenu& menu, const QPoint& globalPos)> execMenu;
    std::function<QPoint()> cursorPos;
    std::function<bool(const QUrl& url)> openUrl;
    // How a row dialog is run modally (its result code).
    std::function<int(QDialog& dialog)> execDialog;

    // ListHost.
    void SetRunMode(int mode) override;
    void PostToPane(int slot, unsigned message) override;
    void InvalidateSpectrum() override;
    void OpenRecording(const std::string& path) override;

private:
    // Empties the filter, puts the list's column names in the combo and chooses the first.
    void ResetFilter(int listIndex);
    // Display row and column at a screen point: the row of the first selected item.
    void HitTestAt(const QPoint& globalPos, int* row, int* column) const;
    // Sets the edit context from the cell at a screen point; false without a selected row.
    bool SetEditContext(const QPoint& globalPos);
    void BuildContextMenu(QMenu& menu);
    void AddCommand(QMenu& menu, const char* text, unsigned id);
    void AddChoiceSubmenu(QMenu& menu, const char* title, int kind, unsigned firstId);
    // The table row at the list control's selection mark; -1 without one.
    int SelectionMarkRow() const;
    // The table rows of the selected display rows, in display order.
    std::vector<int> SelectedTableRows() const;
    // SelectionMarkRow while list is the current list; -1 otherwise.
    int MarkedRowOf(int list) const;
    // "This change will become effective next time." after OK while a search or scan runs.
    void NextTimeAfter(int dialogResult);
    void OpenGroupDialog(int groupList);
    void OpenSearchBankDialog(int row);
    void OpenScheduleDialog(int row);
    void OpenAntennaDialog(int row);
    // The Memory table row of the first selected display row; -1 without one.
    int SelectedMemoryRow() const;
    void PostCommand(unsigned id);

    MainView& view_;
    DeskServices& services_;
    ViewLists& lists_;
    ViewState& state_;
    RigCore& rig_;
    QTabBar* tabs_;
    ReportListCtrl* list_;
    QComboBox* filterCombo_;
    QLineEdit* filterEdit_;
    QLineEdit* columnLabel_;

    TableListSource source_;
    EditContext edit_;
    CellChoices choices_;
    CellTextEdit textEdit_;
    RowRecall recall_;
    ListRowCommands rows_;
    // The list filled last and, per list, its top row when it was last left.
    int lastFilled_ = LIST_MEMORY;
    std::array<int, kListCount> topRows_{};
    // A refill asked for during an in-place edit waits for its end.
    bool refreshPending_ = false;
};
