#pragma once

#include <QDialog>

#include "controllers/SearchBankEdit.h"

class QComboBox;
class QLineEdit;
class RigCore;
class ViewLists;

// "Search Bank": a new search bank or one row of the Search Bank list; OK stores the row and
// sends the bank to the receiver at once.
class SearchBankDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 141;
    static constexpr int IDC_BANK = 1050;
    static constexpr int IDC_LOWER = 1052;
    static constexpr int IDC_UPPER = 1051;
    static constexpr int IDC_AUTO_MODE = 1055;
    static constexpr int IDC_STEP = 1054;
    static constexpr int IDC_MODE = 1056;
    static constexpr int IDC_ATTENUATOR = 1057;
    static constexpr int IDC_ANTENNA = 1042;
    static constexpr int IDC_TEXT = 1053;

    // row -1 makes a new bank.
    SearchBankDialog(RigCore& rig, ViewLists& lists, DeskServices& services, int row = -1,
                     QWidget* parent = nullptr);

    void OnInitDialog();
    void OnSelchangeAutoMode();
    void OnBnClickedOk();

    SearchBankEdit::Fields Entries() const;

private:
    RigCore& rig_;
    SearchBankEdit edit_;
    int row_;
    QLineEdit* bank_;
    QLineEdit* lower_;
    QLineEdit* upper_;
    QComboBox* autoMode_;
    QLineEdit* step_;
    QComboBox* mode_;
    QComboBox* attenuator_;
    QComboBox* antenna_;
    QLineEdit* text_;
};
