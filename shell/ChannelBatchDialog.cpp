/*
 * Edits a batch of new memory channels page by page. The data live in edit_, which also knows the
 * current page; the ten lines of controls only mirror that page. ShowPage copies the page from
 * edit_ to the controls and StorePage copies it back, so paging and OK call StorePage before they
 * do anything else. LoadSelection has to run before the dialog is of use, since the constructor
 * leaves the combos and lines empty.
 */
#include "shell/ChannelBatchDialog.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "shell/DialogUnits.h"

ChannelBatchDialog::ChannelBatchDialog(ViewLists& lists, QWidget* parent)
    : QDialog(parent), edit_(lists)
{
    using namespace DialogUnits;
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Memory Channel Edit"));
    setFixedSize(Size(482, 206));
    AddLabel(this, "Bank", Rect(7, 6, 40, 8));
    AddLabel(this, "Channel", Rect(72, 6, 36, 8));
    AddLabel(this, "Frequency", Rect(111, 6, 50, 8));
    AddLabel(this, "Memo", Rect(174, 6, 40, 8));
    AddLabel(this, "etc.", Rect(249, 6, 40, 8));
    for (int i = 0; i < kLines; ++i) {
        // Lines are 16 units apart and 14 high: the first starts at 18, the tenth at 18 + 9 * 16 =
        // 162 and ends at 176, level with the report and clear of the bottom row at 184.
        const int y = 18 + i * 16;
        const auto at = static_cast<std::size_t>(i);
        LineControls& line = lines_[at];
        line.bank = AddCombo(this, IDC_LINE_BANK[at], Rect(7, y, 62, 120));
        line.channel = AddEdit(this, IDC_LINE_CHANNEL[at], Rect(72, y, 36, 14));
        line.frequency = AddEdit(this, IDC_LINE_FREQUENCY[at], Rect(111, y, 60, 14));
        // Memos are cut to their length when stored, by characters (an edit's own limit
        // counts UTF-16 units and could cut a character in two).
        line.memo = AddEdit(this, IDC_LINE_MEMO[at], Rect(174, y, 72, 14));
        FreeTextGuard::Install(line.memo);
        line.etc = AddEdit(this, IDC_LINE_ETC[at], Rect(249, y, 72, 14));
        line.etc->setReadOnly(true);
    }
    report_ = new QPlainTextEdit(this);
    report_->setObjectName(QString::number(IDC_USAGE_REPORT));
    report_->setGeometry(Rect(326, 6, 150, 170));
    report_->setReadOnly(true);
    report_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    AddLabel(this, "Set All Bank", Rect(7, 186, 50, 8));
    setAllBank_ = AddCombo(this, IDC_SET_ALL_BANK, Rect(58, 184, 62, 120));
    setAllMemo_ = AddEdit(this, IDC_SET_ALL_MEMO_TEXT, Rect(124, 184, 90, 14));
    FreeTextGuard::Install(setAllMemo_);
    QPushButton* setAllMemo =
        AddButton(this, "Set All Memo", IDC_SET_ALL_MEMO, Rect(218, 184, 56, 14));
    QPushButton* previous = AddButton(this, "<", IDC_PREVIOUS_PAGE, Rect(280, 184, 20, 14));
    QPushButton* next = AddButton(this, ">", IDC_NEXT_PAGE, Rect(304, 184, 20, 14));
    QPushButton* ok = AddButton(this, "OK", IDOK, Rect(370, 184, 48, 14));
    ok->setDefault(true);
    QPushButton* cancel = AddButton(this, "Cancel", IDCANCEL, Rect(424, 184, 48, 14));
    ConnectGuarded(setAllMemo, &QPushButton::clicked, this, &ChannelBatchDialog::OnSetAllMemo);
    ConnectGuarded(previous, &QPushButton::clicked, this, &ChannelBatchDialog::OnPrevPage);
    ConnectGuarded(next, &QPushButton::clicked, this, &ChannelBatchDialog::OnNextPage);
    ConnectGuarded(ok, &QPushButton::clicked, this, &ChannelBatchDialog::OnOK);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(setAllBank_, &QComboBox::activated, this, &ChannelBatchDialog::OnSelchangeBank);
    DialogUnits::FitLabels(this);
}

void ChannelBatchDialog::LoadSelection(int currentTab,
                                       const std::vector<ChannelBatchEdit::Row>& selected)
{
    edit_.LoadSelection(currentTab, selected);
    OnInitDialog();
}

// Called from LoadSelection, not by Qt. The combos are emptied first because a second selection
// loaded into the same dialog would otherwise add the banks again. They must be filled before
// ShowPage, as setCurrentIndex can only select an entry that exists.
void ChannelBatchDialog::OnInitDialog()
{
    setAllMemo_->clear();
    const std::vector<std::string> banks = edit_.BankEntries();
    setAllBank_->clear();
    for (LineControls& line : lines_) {
        line.bank->clear();
    }
    for (const std::string& bank : banks) {
        const QString entry = DialogUnits::Text(bank);
        setAllBank_->addItem(entry);
        for (LineControls& line : lines_) {
            line.bank->addItem(entry);
        }
    }
    ShowPage();
    // This runs after ShowPage, so the combos start on the first bank whatever index the page gave
    // them. activated is emitted for user choices only, so OnSelchangeBank does not run here.
    setAllBank_->setCurrentIndex(0);
    for (LineControls& line : lines_) {
        line.bank->setCurrentIndex(0);
    }
}

void ChannelBatchDialog::ShowPage()
{
    QString report = DialogUnits::Text(edit_.Report());
    report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    report_->setPlainText(report);
    for (int i = 0; i < kLines; ++i) {
        // The index counts within the current page, 0 to 9; edit_ adds the page itself.
        const ChannelBatchEdit::Line shown = edit_.LineAt(i);
        LineControls& line = lines_[static_cast<std::size_t>(i)];
        // Holds back the combo's signals until the end of this pass, so that filling the page does
        // not look like a choice by the user.
        const QSignalBlocker quiet(line.bank);
        line.bank->setCurrentIndex(shown.bank);
        ByteText::Put(line.channel, shown.channel);
        ByteText::Put(line.frequency, shown.frequency);
        ByteText::Put(line.memo, shown.memo);
        line.etc->setText(DialogUnits::Text(shown.database));
        for (QLineEdit* edit : {line.channel, line.frequency, line.memo}) {
            // Lines past the end of the selection cannot be typed in: with 25 rows, the third page
            // has five lines to edit and five read-only ones.
            edit->setReadOnly(!shown.exists);
        }
    }
}

// Hands over all ten lines, unused ones included, because an entry's place in the vector is what
// tells edit_ which line it belongs to.
void ChannelBatchDialog::StorePage()
{
    std::vector<ChannelBatchEdit::Entry> entries;
    for (const LineControls& line : lines_) {
        entries.push_back({line.bank->currentIndex(), ByteText::Take(line.channel),
                           ByteText::Take(line.frequency), ByteText::Take(line.memo)});
    }
    edit_.StorePage(entries);
}

void ChannelBatchDialog::OnNextPage()
{
    StorePage();
    // When the page does not change, the controls keep what the user typed, which is stored by now
    // anyway.
    if (edit_.NextPage()) {
        ShowPage();
    }
}

void ChannelBatchDialog::OnPrevPage()
{
    StorePage();
    if (edit_.PrevPage()) {
        ShowPage();
    }
}

void ChannelBatchDialog::OnSelchangeBank()
{
    edit_.SetAllBank(setAllBank_->currentIndex());
    ShowPage();
}

void ChannelBatchDialog::OnSetAllMemo()
{
    if (edit_.SetAllMemo(ByteText::Take(setAllMemo_))) {
        ShowPage();
    }
}

void ChannelBatchDialog::OnOK()
{
    // The visible page exists only in the controls until it is stored, so this must come before
    // Ok(). Cancel goes straight to reject() and never reaches Ok().
    StorePage();
    edit_.Ok();
    accept();
}
