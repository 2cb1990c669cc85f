#pragma once

#include <functional>

class DeskServices;
class ListArea;
class QDialog;
class QWidget;
class RigCore;
class ScheduleClock;
class ViewLists;
struct ViewState;

// The dialogs the list area opens on its rows (groups, bank titles, search banks, schedule
// entries, the antenna program and memory channels), each on the row at the selection mark or
// on a new row; the list is refreshed after each.
class RowDialogs
{
public:
    RowDialogs(ListArea& area, RigCore& rig, ViewLists& lists, ViewState& state,
               DeskServices& services, const ScheduleClock& clock, QWidget& view);

    void OnMemoryGroupEdit();
    void OnSearchGroupEdit();
    void OnBankTitleEdit();
    void OnSearchBankAdd();
    void OnSearchBankEdit();
    void OnScheduleAdd();
    void OnScheduleEdit();
    void OnAntennaNew();
    void OnAntennaEdit();
    void OnMemoryNew();
    void OnMemoryEditItem();
    // The Log or Database rows selected, made memory channels.
    void OnMemoryAddChannel();

    // How a row dialog is run modally (its result code). A seam for tests.
    std::function<int(QDialog& dialog)> execDialog;

private:
    // "This change will become effective next time." after OK while a search or scan runs.
    void NextTimeAfter(int dialogResult);
    void OpenGroupDialog(int groupList);
    void OpenSearchBankDialog(int row);
    void OpenScheduleDialog(int row);
    void OpenAntennaDialog(int row);
    QWidget* Parent() const;

    ListArea& area_;
    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    DeskServices& services_;
    const ScheduleClock& clock_;
    QWidget& view_;
};
