/*
 * Offers a list of clone file names and returns the chosen one. The constructor leaves the list
 * empty: the caller fills cloneNames, calls OnInitDialog, runs the dialog and, once it was
 * accepted, reads selectedName.
 */
#include "shell/SdCloneFileDialog.h"

#include <QListWidget>
#include <QPushButton>

#include "controllers/DeskServices.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"

namespace {

QRect DuRect(int x, int y, int w, int h)
{
    // Scales layout units to pixels by 1.5 across and 1.625 down and drops the fraction: 186 by 90
    // becomes 279 by 146.
    return QRect(static_cast<int>(x * 1.5), static_cast<int>(y * 1.625), static_cast<int>(w * 1.5),
                 static_cast<int>(h * 1.625));
}

} // namespace

SdCloneFileDialog::SdCloneFileDialog(DeskServices& services, QWidget* parent)
    : QDialog(parent), services_(services), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Send Clone File After Exit"));
    setFixedSize(DuRect(0, 0, 186, 90).size());
    list_->setObjectName(QString::number(IDC_CLONE_FILES));
    list_->setSortingEnabled(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setGeometry(DuRect(7, 7, 116, 76));
    auto* send = new QPushButton(QStringLiteral("Send"), this);
    send->setObjectName(QString::number(IDOK));
    send->setDefault(true);
    send->setGeometry(DuRect(129, 7, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(DuRect(129, 24, 50, 14));
    ConnectGuarded(send, &QPushButton::clicked, this, &SdCloneFileDialog::OnOK);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SdCloneFileDialog::OnInitDialog()
{
    list_->clear();
    for (const std::string& name : cloneNames) {
        // Latin-1 maps each byte to one character, so OnOK gets back exactly the bytes that were
        // put in.
        list_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    // Done after filling, so it picks the first name in sorted order. In an empty list it selects
    // nothing.
    list_->setCurrentRow(0);
}

void SdCloneFileDialog::OnOK()
{
    const QListWidgetItem* item = list_->currentItem();
    // No current item gives an empty name, which is refused below and leaves the dialog open.
    selectedName = item != nullptr ? item->text().toLatin1().toStdString() : std::string();
    if (selectedName.empty()) {
        services_.MessageBox("File Name Error");
        return;
    }
    accept();
}
