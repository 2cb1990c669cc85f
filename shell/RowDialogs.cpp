/*
 * Opens the modal dialogs that edit or add list rows. An edit handler asks the list area for the
 * marked row and does nothing when there is none; an add handler passes row -1 instead. The dialog
 * is built on the stack, run through execDialog, and the list is refreshed afterwards whatever the
 * result, except after the batch dialog for memory channels. For search banks and edited memory
 * channels an accepted result may also bring up a notice that the change takes effect later.
 */
#include "shell/RowDialogs.h"

#include <QDialog>

#include "controllers/CellChoices.h"
#include "controllers/DeskServices.h"
#include "controllers/RunMode.h"
#include "controllers/ScheduleEntryEdit.h"
#include "controllers/ViewState.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "shell/AntennaProgramDialog.h"
#include "shell/BankTitleDialog.h"
#include "shell/ChannelBatchDialog.h"
#include "shell/GroupEditDialog.h"
#include "shell/ListArea.h"
#include "shell/MemoryChannelDialog.h"
#include "shell/ScheduleEntryDialog.h"
#include "shell/SearchBankDialog.h"

// Keeps references only, so everything passed in must outlive this object.
RowDialogs::RowDialogs(ListArea& area, RigCore& rig, ViewLists& lists, ViewState& state,
                       DeskServices& services, const ScheduleClock& clock, QWidget& view)
    : area_(area), rig_(rig), lists_(lists), state_(state), services_(services), clock_(clock),
      view_(view)
{
    execDialog = [](QDialog& dialog) { return dialog.exec(); };
}

QWidget* RowDialogs::Parent() const
{
    // The top-level window rather than the view itself becomes the dialogs' parent.
    return view_.window();
}

void RowDialogs::NextTimeAfter(int dialogResult)
{
    // The range test counts every mode numbered from RUN_SEARCH to RUN_SSCAN, both included, so a
    // mode added between them would bring the notice too.
    if (dialogResult == QDialog::Accepted && state_.runMode >= RUN_SEARCH &&
        state_.runMode <= RUN_SSCAN) {
        services_.MessageBox(CellChoices::kNextTime);
    }
}

void RowDialogs::OpenGroupDialog(int groupList)
{
    // Both group lists share this path; the list number picks the table for the mark as well as
    // for the dialog.
    const int row = area_.MarkedRowOf(groupList);
    if (row < 0) {
        return;
    }
    GroupEditDialog dialog(lists_, groupList, row, Parent());
    execDialog(dialog);
    area_.RefreshList();
}

void RowDialogs::OnMemoryGroupEdit()
{
    OpenGroupDialog(LIST_MEMORY_GROUP);
}

void RowDialogs::OnSearchGroupEdit()
{
    OpenGroupDialog(LIST_SEARCH_GROUP);
}

void RowDialogs::OnBankTitleEdit()
{
    const int row = area_.MarkedRowOf(LIST_BANK_TITLE);
    if (row < 0) {
        return;
    }
    BankTitleDialog dialog(lists_, services_, row, Parent());
    execDialog(dialog);
    area_.RefreshList();
}

void RowDialogs::OpenSearchBankDialog(int row)
{
    SearchBankDialog dialog(rig_, lists_, services_, row, Parent());
    const int result = execDialog(dialog);
    area_.RefreshList();
    // Comes after the refresh, so the list already shows the new values while the message box is
    // open.
    NextTimeAfter(result);
}

void RowDialogs::OnSearchBankAdd()
{
    OpenSearchBankDialog(-1);
}

void RowDialogs::OnSearchBankEdit()
{
    const int row = area_.MarkedRowOf(LIST_SEARCH_BANK);
    if (row >= 0) {
        OpenSearchBankDialog(row);
    }
}

void RowDialogs::OpenScheduleDialog(int row)
{
    // Declared before the dialog because the dialog keeps a reference to it; locals are destroyed
    // in reverse order, so it outlives the dialog.
    ScheduleEntryEdit edit(rig_, lists_, state_, services_, area_, clock_);
    if (row >= 0) {
        // Must happen before the dialog is built, since its constructor already loads the row. A
        // new entry (row -1) begins no edit.
        edit.BeginEdit(row);
    }
    ScheduleEntryDialog dialog(edit, lists_, clock_, row, Parent());
    execDialog(dialog);
    area_.RefreshList();
}

void RowDialogs::OnScheduleAdd()
{
    OpenScheduleDialog(-1);
}

void RowDialogs::OnScheduleEdit()
{
    const int row = area_.MarkedRowOf(LIST_SCHEDULE);
    if (row >= 0) {
        OpenScheduleDialog(row);
    }
}

void RowDialogs::OpenAntennaDialog(int row)
{
    // The argument after the row tells the two uses apart: 1 for an existing row, 0 for a new one.
    AntennaProgramDialog dialog(rig_, lists_, services_, row, row >= 0 ? 1 : 0, Parent());
    execDialog(dialog);
    area_.RefreshList();
}

void RowDialogs::OnAntennaNew()
{
    OpenAntennaDialog(-1);
}

void RowDialogs::OnAntennaEdit()
{
    const int row = area_.MarkedRowOf(LIST_ANTENNA);
    if (row >= 0) {
        OpenAntennaDialog(row);
    }
}

void RowDialogs::OnMemoryNew()
{
    MemoryChannelDialog dialog(rig_, lists_, services_, -1, {}, Parent());
    execDialog(dialog);
    area_.RefreshList();
}

void RowDialogs::OnMemoryEditItem()
{
    const int row = area_.MarkedRowOf(LIST_MEMORY);
    if (row < 0) {
        return;
    }
    MemoryChannelDialog dialog(rig_, lists_, services_, row, {}, Parent());
    const int result = execDialog(dialog);
    area_.RefreshList();
    NextTimeAfter(result);
}

void RowDialogs::OnMemoryAddChannel()
{
    const int current = lists_.currentTab;
    // Only these two lists can be the source of memory channels; on any other tab the command does
    // nothing.
    if (current != LIST_LOG && current != LIST_DATABASE) {
        return;
    }
    // Every selected row: a selection of the whole list is taken whole.
    std::vector<ChannelBatchEdit::Row> selected;
    for (const int row : area_.SelectedTableRows()) {
        // Selected row numbers refer to the table of the current tab, so the rows are read from
        // that same table.
        selected.push_back(lists_.Table(current).GetRow(row));
    }
    ChannelBatchDialog dialog(lists_, Parent());
    // The selection has to be loaded before the dialog runs, as its constructor receives only the
    // lists.
    dialog.LoadSelection(current, selected);
    execDialog(dialog);
}
