#pragma once

#include <QDialog>

#include "controllers/AntennaProgramEdit.h"

class QComboBox;
class QLineEdit;
class RigCore;
class ViewLists;

// "Antenna Program": adds an item to the antenna program or edits one, then writes the whole
// program into the receiver.
class AntennaProgramDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 158;
    static constexpr int IDC_LOWER = 1158;
    static constexpr int IDC_UPPER = 1159;
    static constexpr int IDC_ANTENNA = 1042;

    // editMode 1 edits the item at rowIndex; any other value adds one.
    AntennaProgramDialog(RigCore& rig, ViewLists& lists, DeskServices& services, int rowIndex,
                         int editMode, QWidget* parent = nullptr);

    void OnInitDialog();
    void OnOK();

private:
    AntennaProgramEdit edit_;
    ViewLists& lists_;
    int rowIndex_;
    int editMode_;
    QLineEdit* lower_;
    QLineEdit* upper_;
    QComboBox* antenna_;
};
