#pragma once

#include <QDialog>

class DeskServices;
class QLineEdit;
class ViewLists;

// "Memory Bank Title": the Title of one row of the Bank Title list. Nothing is sent.
class BankTitleDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 159;
    static constexpr int IDC_TITLE = 1192;

    BankTitleDialog(ViewLists& lists, DeskServices& services, int rowIndex,
                    QWidget* parent = nullptr);

    void OnInitDialog();
    void OnBnClickedOk();

private:
    ViewLists& lists_;
    DeskServices& services_;
    int rowIndex_;
    QLineEdit* title_;
};
