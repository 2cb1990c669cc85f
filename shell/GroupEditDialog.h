#pragma once

#include <QDialog>

#include <vector>

#include "data/GroupEdit.h"

class QComboBox;
class QPlainTextEdit;
class ViewLists;

// "Group Edit": one row of the Memory Group or Search Group list. It edits a working copy and
// writes it back on OK; nothing is sent to the receiver.
class GroupEditDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 160;
    static constexpr int IDC_ENABLE = 1202;
    static constexpr int IDC_DELAY_TIME = 1198;
    static constexpr int IDC_FREE_TIME = 1200;
    static constexpr int IDC_LINK_BANK = 1199;
    static constexpr int IDC_LINK_ADD = 1197;
    static constexpr int IDC_LINK_DELETE = 1201;
    static constexpr int IDC_LINKED_BANKS = 1196;

    GroupEditDialog(ViewLists& lists, int groupList, int groupRow, QWidget* parent = nullptr);

    void OnInitDialog();
    void ShowLinkText();
    void OnLinkAdd();
    void OnLinkDelete();
    void OnSelchangeEnable(int index);
    void OnSelchangeDelayTime(int index);
    void OnSelchangeFreeTime(int index);
    void OnOK();

    const GroupEdit::Row& WorkRow() const { return workRow_; }

private:
    ViewLists& lists_;
    int groupList_;
    int groupRow_;
    GroupEdit::Row workRow_;
    std::vector<GroupEdit::LinkEntry> linkEntries_;
    QComboBox* enable_;
    QComboBox* delay_;
    QComboBox* free_;
    QComboBox* link_;
    QPlainTextEdit* bankLink_;
};
