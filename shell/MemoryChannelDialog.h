#pragma once

#include <QDialog>

#include <string>

#include "controllers/MemoryChannelEdit.h"

class QComboBox;
class QLineEdit;
class RigCore;
class ViewLists;

// "Memory Channel": a new memory channel or one row of the Memory list. OK stores the row in
// the Memory list; a refused entry keeps the dialog open with what was typed.
class MemoryChannelDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 140;
    static constexpr int IDC_FREQUENCY = 1050;
    static constexpr int IDC_BANK = 1107;
    static constexpr int IDC_CHANNEL = 1048;
    static constexpr int IDC_MODE = 1104;
    static constexpr int IDC_ANTENNA = 1105;
    static constexpr int IDC_ATTENUATOR = 1106;
    static constexpr int IDC_MEMO = 1049;

    // rowIndex -1 makes a new channel at initialFrequency (empty: the receiver's frequency).
    MemoryChannelDialog(RigCore& rig, ViewLists& lists, DeskServices& services, int rowIndex = -1,
                        const std::string& initialFrequency = {}, QWidget* parent = nullptr);

    void OnInitDialog();
    void OnSelchangeBank();
    void OnOK();

    MemoryChannelEdit::Fields Entries() const;

private:
    MemoryChannelEdit edit_;
    int rowIndex_;
    std::string initialFrequency_;
    QLineEdit* frequency_;
    QComboBox* bank_;
    QLineEdit* channel_;
    QComboBox* mode_;
    QComboBox* antenna_;
    QComboBox* attenuator_;
    QLineEdit* memo_;
};
