/*
 * Builds a small form for one frequency range and its antenna, fills it from the antenna list or
 * leaves it blank, and hands the typed values to the edit controller. The constructor lays out the
 * widgets and fills them at its end, so the dialog is ready before it is shown. The form itself
 * judges nothing: the controller's answer to OK decides whether the dialog closes.
 */
#include "shell/AntennaProgramDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controllers/AntennaProgramEdit.h"
#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "shell/DialogUnits.h"

using DialogUnits::Text;

AntennaProgramDialog::AntennaProgramDialog(RigCore& rig, ViewLists& lists, DeskServices& services,
                                           int rowIndex, int editMode, QWidget* parent)
    : QDialog(parent), edit_(rig, lists, services), lists_(lists), rowIndex_(rowIndex),
      editMode_(editMode), lower_(new QLineEdit(this)), upper_(new QLineEdit(this)),
      antenna_(new QComboBox(this))
{
    using DialogUnits::Rect;
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Antenna Program"));
    setFixedSize(DialogUnits::Size(186, 101));
    auto label = [this](const char* text, QRect rect) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(rect);
    };
    label("Lower", Rect(7, 12, 30, 8));
    lower_->setObjectName(QString::number(IDC_LOWER));
    lower_->setGeometry(Rect(42, 10, 70, 14));
    label("MHz", Rect(116, 12, 20, 8));
    label("Upper", Rect(7, 32, 30, 8));
    upper_->setObjectName(QString::number(IDC_UPPER));
    upper_->setGeometry(Rect(42, 30, 70, 14));
    label("MHz", Rect(116, 32, 20, 8));
    label("Antenna", Rect(7, 52, 30, 8));
    antenna_->setObjectName(QString::number(IDC_ANTENNA));
    antenna_->setGeometry(Rect(42, 50, 70, 12));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    ok->setGeometry(Rect(40, 78, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(Rect(96, 78, 50, 14));
    ConnectGuarded(ok, &QPushButton::clicked, this, &AntennaProgramDialog::OnOK);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
    DialogUnits::FitLabels(this);
}

void AntennaProgramDialog::OnInitDialog()
{
    // Entries are numbered from 1 but indexed from 0, so index 0 reads "Antenna 1". They must be
    // added before setCurrentIndex below, which cannot select an entry that is not there yet. A
    // second call would append them all again.
    for (int i = 1; i <= edit_.AntennaEntries(); ++i) {
        antenna_->addItem(QStringLiteral("Antenna %1").arg(i));
    }
    if (editMode_ == 1) {
        const DataTable& program = lists_.Table(LIST_ANTENNA);
        lower_->setText(Text(program.GetCell(rowIndex_, ANTENNA_LOWER_FREQ)));
        upper_->setText(Text(program.GetCell(rowIndex_, ANTENNA_UPPER_FREQ)));
        antenna_->setCurrentIndex(edit_.InitialEntry(rowIndex_));
    } else {
        lower_->clear();
        upper_->clear();
        // Row -1 stands for an item that is not in the list yet; OnOK passes the same value when
        // adding.
        antenna_->setCurrentIndex(edit_.InitialEntry(-1));
    }
}

void AntennaProgramDialog::OnOK()
{
    // The texts go over as typed, with no number check here. On false the dialog stays open with
    // the input still in its fields, ready to be corrected.
    if (edit_.Ok(editMode_ == 1 ? rowIndex_ : -1, lower_->text().toStdString(),
                 upper_->text().toStdString(), antenna_->currentIndex())) {
        accept();
    }
}
