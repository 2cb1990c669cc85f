#pragma once

#include <QDialog>

#include <string>
#include <vector>

class DeskServices;
class QListWidget;

// "Send Clone File After Exit": the card's clone files, sorted; "Send" takes the selected one.
class SdCloneFileDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 198;
    static constexpr int IDC_CLONE_FILES = 1046;

    explicit SdCloneFileDialog(DeskServices& services, QWidget* parent = nullptr);

    std::vector<std::string> cloneNames;
    std::string selectedName;

    void OnInitDialog();
    void OnOK();
    QListWidget* List() const { return list_; }

private:
    DeskServices& services_;
    QListWidget* list_;
};
