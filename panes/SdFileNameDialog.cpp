/*
 * Shows one line edit with OK and Cancel and hands the text back through a string member. The
 * constructor stores the shortened proposal and displays it; OK copies the edit's text over it
 * before accepting. Cancel leaves the stored name as it was, so the caller needs the dialog's
 * result to tell the two apart.
 */
#include "panes/SdFileNameDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "panes/EventLoopGuard.h"
#include "panes/FloatingPane.h"

SdFileNameDialog::SdFileNameDialog(const std::string& proposed, QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(this)), name_(proposed.substr(0, kNameMax))
{
    setWindowTitle(QStringLiteral("File Name"));
    setFixedSize(FloatingPane::TemplatePixels(186, 95));
    edit_->setObjectName(QStringLiteral("1152"));
    edit_->setMaxLength(kNameMax);
    // Latin-1 turns each byte into one character, so the byte limit on the string and the edit's
    // character limit agree.
    edit_->setText(QString::fromLatin1(name_.data(), static_cast<int>(name_.size())));
    edit_->setGeometry(QRect(QPoint(15, 24), FloatingPane::TemplatePixels(156, 14)));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(QRect(QPoint(60, 104), FloatingPane::TemplatePixels(50, 14)));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(QRect(QPoint(150, 104), FloatingPane::TemplatePixels(50, 14)));
    ConnectGuarded(ok, &QPushButton::clicked, this, &SdFileNameDialog::OnOK);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SdFileNameDialog::OnOK()
{
    name_ = edit_->text().toLatin1().toStdString();
    accept();
}
