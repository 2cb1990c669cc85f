/*
 * Declares the schedule entry dialog, which keeps only widgets and references; the checking and
 * storing of an entry belong to the ScheduleEntryEdit object it is given.
 */
#pragma once

#include <QDialog>

#include "controllers/ScheduleEntryEdit.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// "Schedule": a new entry of the Schedule list or one of its rows; OK writes one whole row,
// "Ready" to run.
class ScheduleEntryDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 145;
    // The control numbers serve as object names in decimal text, so changing one changes the name
    // by which its control is found.
    static constexpr int IDC_ACTIVATION = 1087;
    static constexpr int IDC_TIME_ZONE = 1088;
    static constexpr int IDC_DURATION = 1074;
    static constexpr int IDC_MONTH = 1067;
    static constexpr int IDC_DAY = 1076;
    static constexpr int IDC_WEEKDAY = 1069;
    static constexpr int IDC_HOUR = 1070;
    static constexpr int IDC_MINUTE = 1071;
    static constexpr int IDC_VFO = 1072;
    static constexpr int IDC_MEMORY_SCAN = 1075;
    static constexpr int IDC_SEARCH = 1078;
    static constexpr int IDC_FREQUENCY = 1179;
    static constexpr int IDC_MEMORY_BANK = 1180;
    static constexpr int IDC_SEARCH_BANK = 1181;
    static constexpr int IDC_RECORDING = 1090;
    static constexpr int IDC_MEMO = 1086;

    // row -1 makes a new entry. The opener has already begun an edit (ScheduleEntryEdit).
    ScheduleEntryDialog(ScheduleEntryEdit& edit, ViewLists& lists, const ScheduleClock& clock,
                        int row, QWidget* parent = nullptr);

    void OnInitDialog();
    // Expects the controls to show valid starting values, since they are read and passed along
    // with the row.
    void LoadEntry(int row);
    void EnableFields();
    void OnSelchangeActivation();
    void OnOK();
    void OnCancel();

    ScheduleEntryEdit::Fields Entries() const;

protected:
    // Escape and the window's close button arrive here, so they report the cancel to the rules
    // just as the Cancel button does.
    void reject() override { OnCancel(); }

private:
    void Show(const ScheduleEntryEdit::Fields& fields);

    // Owned by the opener, which must keep it alive as long as the dialog.
    ScheduleEntryEdit& edit_;
    ViewLists& lists_;
    const ScheduleClock& clock_;
    // The row in the Schedule list, or -1 for a new entry.
    int row_;
    QComboBox* activation_;
    QComboBox* timeZone_;
    QLineEdit* duration_;
    QComboBox* month_;
    QComboBox* day_;
    QComboBox* week_;
    QComboBox* hour_;
    QComboBox* minute_;
    QRadioButton* vfo_;
    QRadioButton* memoryScan_;
    QRadioButton* search_;
    QLineEdit* frequency_;
    QComboBox* bank_;
    QComboBox* searchBank_;
    QComboBox* rec_;
    QLineEdit* memo_;
};
