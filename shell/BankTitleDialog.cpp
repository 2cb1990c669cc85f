/*
 * Shows the title of one bank row in a text field and writes it back on OK. The constructor lays
 * out the form and then loads the row's text; Cancel closes without touching the list.
 * BankTitleEdit decides whether the text is stored, and its result picks what the user sees or
 * hears.
 */
#include "shell/BankTitleDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controllers/DeskServices.h"
#include "data/BankTitleEdit.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "shell/DialogUnits.h"

BankTitleDialog::BankTitleDialog(ViewLists& lists, DeskServices& services, int rowIndex,
                                 QWidget* parent)
    : QDialog(parent), lists_(lists), services_(services), rowIndex_(rowIndex),
      title_(new QLineEdit(this))
{
    using DialogUnits::Rect;
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Memory Bank Title"));
    setFixedSize(DialogUnits::Size(186, 62));
    auto* label = new QLabel(QStringLiteral("Title"), this);
    label->setGeometry(Rect(7, 12, 24, 8));
    title_->setObjectName(QString::number(IDC_TITLE));
    title_->setGeometry(Rect(34, 10, 145, 14));
    // Installed before OnInitDialog loads the title, so the guard is on the field from the first
    // text.
    FreeTextGuard::Install(title_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    ok->setGeometry(Rect(40, 38, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(Rect(96, 38, 50, 14));
    ConnectGuarded(ok, &QPushButton::clicked, this, &BankTitleDialog::OnBnClickedOk);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
    DialogUnits::FitLabels(this);
}

void BankTitleDialog::OnInitDialog()
{
    // The title passes through ByteText both ways, Put here and Take in OnBnClickedOk, so the two
    // must be changed together.
    ByteText::Put(title_, lists_.Table(LIST_BANK_TITLE).GetCell(rowIndex_, BANKTITLE_TITLE));
}

void BankTitleDialog::OnBnClickedOk()
{
    // Only Stored closes the dialog. Both refusals leave it open with the typed title, one with a
    // message, the other with just a beep.
    switch (BankTitleEdit::Apply(lists_, rowIndex_, ByteText::Take(title_))) {
    case BankTitleEdit::Result::Stored:
        accept();
        break;
    case BankTitleEdit::Result::TooLong:
        services_.MessageBox(BankTitleEdit::kTooLong);
        break;
    case BankTitleEdit::Result::Separator:
        services_.Beep();
        break;
    }
}
