/*
 * Edits one search bank, either an existing row or a proposed new one. The constructor builds the
 * controls and has OnInitDialog fill them from the receiver's name tables and the SearchBankEdit
 * rules; OK gathers the controls into a Fields value and closes only if the rules accept it.
 * Automatic mode ties the fields together: while it is on, mode and step are locked, and switching
 * to it takes the mode from the band plan for the lower frequency.
 */
#include "shell/SearchBankDialog.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"
#include "shell/DialogUnits.h"

using DialogUnits::Text;

SearchBankDialog::SearchBankDialog(RigCore& rig, ViewLists& lists, DeskServices& services, int row,
                                   QWidget* parent)
    : QDialog(parent), rig_(rig), edit_(rig, lists, services), row_(row)
{
    using DialogUnits::Rect;
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Search Bank"));
    setFixedSize(DialogUnits::Size(216, 164));
    auto label = [this](const char* text, QRect rect) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(rect);
    };
    auto edit = [this](int id, QRect rect) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setGeometry(rect);
        return e;
    };
    auto combo = [this](int id, QRect rect) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::number(id));
        // The template's height includes the drop-down list; the field itself is one line.
        c->setGeometry(QRect(rect.topLeft(), QSize(rect.width(), DialogUnits::Y(12))));
        return c;
    };
    label("Bank", Rect(7, 10, 40, 8));
    bank_ = edit(IDC_BANK, Rect(56, 8, 24, 14));
    // Stops typing beyond 99, but an empty box is still possible, so the rules can receive an
    // empty bank. Text set from code is not checked by the validator.
    bank_->setValidator(new QIntValidator(0, 99, bank_));
    label("Frequency", Rect(7, 28, 40, 8));
    lower_ = edit(IDC_LOWER, Rect(56, 26, 60, 14));
    label("-", Rect(120, 28, 6, 8));
    upper_ = edit(IDC_UPPER, Rect(128, 26, 60, 14));
    label("MHz", Rect(192, 28, 18, 8));
    label("Auto Mode", Rect(7, 46, 40, 8));
    autoMode_ = combo(IDC_AUTO_MODE, Rect(56, 44, 60, 40));
    label("Step", Rect(7, 64, 40, 8));
    step_ = edit(IDC_STEP, Rect(56, 62, 60, 14));
    label("kHz", Rect(120, 64, 18, 8));
    label("Mode", Rect(7, 82, 40, 8));
    mode_ = combo(IDC_MODE, Rect(56, 80, 80, 100));
    label("RF Amp, Att", Rect(7, 100, 46, 8));
    attenuator_ = combo(IDC_ATTENUATOR, Rect(56, 98, 100, 60));
    label("Antenna", Rect(7, 118, 40, 8));
    antenna_ = combo(IDC_ANTENNA, Rect(56, 116, 60, 60));
    label("Text", Rect(7, 136, 40, 8));
    text_ = edit(IDC_TEXT, Rect(56, 134, 100, 14));
    FreeTextGuard::Install(text_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    ok->setGeometry(Rect(162, 116, 48, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(Rect(162, 134, 48, 14));
    ConnectGuarded(ok, &QPushButton::clicked, this, &SearchBankDialog::OnBnClickedOk);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
    // Connected only after the controls are filled. Unlike activated, currentIndexChanged also
    // fires when code sets the index, which would run the handler during loading.
    ConnectGuarded(autoMode_, &QComboBox::currentIndexChanged, this,
                   &SearchBankDialog::OnSelchangeAutoMode);
    DialogUnits::FitLabels(this);
}

void SearchBankDialog::OnInitDialog()
{
    // Filling the list and setting its index would emit the change signal; while it is blocked,
    // the handler runs only where it is called directly below.
    const QSignalBlocker blocker(autoMode_);
    autoMode_->addItem(QStringLiteral("Manual"));
    autoMode_->addItem(QStringLiteral("Auto"));
    // The entries follow the order of the table, and the mode in Fields is the position in this
    // list, not the table's code.
    for (const auto& [code, name] : rig_.Tables().modeNames) {
        mode_->addItem(Text(name));
    }
    for (int i = 0; i < SearchBankEdit::kAttenuatorEntries; ++i) {
        attenuator_->addItem(Text(rig_.Tables().attenuatorNames[static_cast<std::size_t>(i)]));
    }
    // The rules say how many antennas are offered; at() needs a name for every index below that
    // number.
    for (int i = 0; i < edit_.AntennaEntries(); ++i) {
        antenna_->addItem(Text(rig_.Tables().antennaNameByIndex.at(i)));
    }
    // Fetched after the lists are filled, because the indexes below can only select entries that
    // already exist.
    const SearchBankEdit::Fields f = row_ < 0 ? edit_.Proposal() : edit_.Load(row_);
    ByteText::Put(bank_, f.bank);
    ByteText::Put(lower_, f.lower);
    ByteText::Put(upper_, f.upper);
    ByteText::Put(step_, f.step);
    autoMode_->setCurrentIndex(f.autoMode ? 1 : 0);
    mode_->setCurrentIndex(f.mode);
    attenuator_->setCurrentIndex(f.attenuator);
    antenna_->setCurrentIndex(f.antenna);
    ByteText::Put(text_, f.text);
    if (row_ < 0) {
        // A proposal goes through the handler, so with Auto set its mode comes from the band plan.
        // This needs the lower frequency to be in its box already.
        OnSelchangeAutoMode();
    } else {
        // A stored row only has its fields locked or opened. Calling the handler here would
        // replace its stored mode with the one from the band plan.
        mode_->setEnabled(!f.autoMode);
        step_->setEnabled(!f.autoMode);
    }
}

void SearchBankDialog::OnSelchangeAutoMode()
{
    const bool automatic = autoMode_->currentIndex() == 1;
    if (automatic) {
        // Uses the lower frequency as it reads at the moment of the switch. Going back to Manual
        // keeps the mode set here and opens it for editing.
        mode_->setCurrentIndex(edit_.BandPlanModeEntry(ByteText::Take(lower_)));
    }
    mode_->setEnabled(!automatic);
    step_->setEnabled(!automatic);
}

// Reads the locked mode and step as well, so in automatic mode the rules still receive the values
// on display.
SearchBankEdit::Fields SearchBankDialog::Entries() const
{
    SearchBankEdit::Fields f;
    f.bank = ByteText::Take(bank_);
    f.lower = ByteText::Take(lower_);
    f.upper = ByteText::Take(upper_);
    f.step = ByteText::Take(step_);
    f.autoMode = autoMode_->currentIndex() == 1;
    f.mode = mode_->currentIndex();
    f.attenuator = attenuator_->currentIndex();
    f.antenna = antenna_->currentIndex();
    f.text = ByteText::Take(text_);
    return f;
}

void SearchBankDialog::OnBnClickedOk()
{
    // A refusal leaves the dialog open with the entries unchanged, so the user can correct them.
    if (edit_.Ok(Entries())) {
        accept();
    }
}
