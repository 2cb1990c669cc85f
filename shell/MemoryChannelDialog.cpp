/*
 * Builds the memory channel form and moves values between its controls and MemoryChannelEdit,
 * which supplies the list entries and start values and decides whether an entry is stored. The
 * constructor creates the controls, fills them through OnInitDialog and only then listens for bank
 * changes. From there a bank choice rewrites the channel number, and OK gathers the fields with
 * Entries and hands them over in one call.
 */
#include "shell/MemoryChannelDialog.h"

#include <QRegularExpressionValidator>

#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "shell/DialogUnits.h"

namespace {

void Fill(QComboBox* combo, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        combo->addItem(DialogUnits::Text(entry));
    }
}

} // namespace

MemoryChannelDialog::MemoryChannelDialog(RigCore& rig, ViewLists& lists, DeskServices& services,
                                         int rowIndex, const std::string& initialFrequency,
                                         QWidget* parent)
    : QDialog(parent), edit_(rig, lists, services), rowIndex_(rowIndex),
      initialFrequency_(initialFrequency)
{
    using namespace DialogUnits;
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Memory Channel"));
    setFixedSize(Size(212, 140));
    AddLabel(this, "Frequency", Rect(7, 10, 44, 8));
    frequency_ = AddEdit(this, IDC_FREQUENCY, Rect(54, 8, 70, 14));
    AddLabel(this, "MHz", Rect(128, 10, 20, 8));
    AddLabel(this, "Bank", Rect(7, 28, 40, 8));
    bank_ = AddCombo(this, IDC_BANK, Rect(54, 26, 90, 100));
    AddLabel(this, "Channel", Rect(7, 46, 40, 8));
    channel_ = AddEdit(this, IDC_CHANNEL, Rect(54, 44, 30, 14));
    // Digits only, and the pattern's star lets the field be empty while the user retypes it.
    channel_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), channel_));
    AddLabel(this, "Mode", Rect(7, 64, 40, 8));
    mode_ = AddCombo(this, IDC_MODE, Rect(54, 62, 90, 100));
    AddLabel(this, "Antenna", Rect(7, 82, 40, 8));
    antenna_ = AddCombo(this, IDC_ANTENNA, Rect(54, 80, 60, 60));
    AddLabel(this, "Att", Rect(7, 100, 40, 8));
    attenuator_ = AddCombo(this, IDC_ATTENUATOR, Rect(54, 98, 100, 60));
    AddLabel(this, "Memo", Rect(7, 118, 40, 8));
    memo_ = AddEdit(this, IDC_MEMO, Rect(54, 116, 100, 14));
    FreeTextGuard::Install(memo_);
    QPushButton* ok = AddButton(this, "OK", IDOK, Rect(162, 8, 44, 14));
    ok->setDefault(true);
    QPushButton* cancel = AddButton(this, "Cancel", IDCANCEL, Rect(162, 26, 44, 14));
    ConnectGuarded(ok, &QPushButton::clicked, this, &MemoryChannelDialog::OnOK);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after every control exists, since it writes to each of them; the member pointers have
    // no value before their Add call.
    OnInitDialog();
    // activated comes only from a user's choice, not from setCurrentIndex, so loading a row keeps
    // its stored channel number instead of the bank's next one.
    ConnectGuarded(bank_, &QComboBox::activated, this, &MemoryChannelDialog::OnSelchangeBank);
    DialogUnits::FitLabels(this);
}

void MemoryChannelDialog::OnInitDialog()
{
    // Lists go in before the indexes are set: on an empty combo box setCurrentIndex would leave
    // nothing selected.
    Fill(bank_, edit_.BankEntries());
    Fill(mode_, edit_.ModeEntries());
    Fill(antenna_, edit_.AntennaEntries());
    Fill(attenuator_, edit_.AttenuatorEntries());
    const MemoryChannelEdit::Fields f =
        rowIndex_ < 0 ? edit_.NewChannel(initialFrequency_) : edit_.Load(rowIndex_);
    ByteText::Put(frequency_, f.frequency);
    bank_->setCurrentIndex(f.bank);
    ByteText::Put(channel_, f.channel);
    mode_->setCurrentIndex(f.mode);
    antenna_->setCurrentIndex(f.antenna);
    attenuator_->setCurrentIndex(f.attenuator);
    ByteText::Put(memo_, f.memo);
}

void MemoryChannelDialog::OnSelchangeBank()
{
    ByteText::Put(channel_, edit_.NextChannel(bank_->currentIndex()));
}

MemoryChannelEdit::Fields MemoryChannelDialog::Entries() const
{
    MemoryChannelEdit::Fields f;
    f.frequency = ByteText::Take(frequency_);
    f.bank = bank_->currentIndex();
    f.channel = ByteText::Take(channel_);
    f.mode = mode_->currentIndex();
    f.antenna = antenna_->currentIndex();
    f.attenuator = attenuator_->currentIndex();
    f.memo = ByteText::Take(memo_);
    return f;
}

void MemoryChannelDialog::OnOK()
{
    // A rowIndex_ of -1 goes through unchanged and stands for a new row; on false the dialog stays
    // open, as nothing else closes it here.
    if (edit_.StoreChannel(rowIndex_, Entries())) {
        accept();
    }
}
