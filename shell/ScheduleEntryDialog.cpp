/*
 * Lets the user fill in one schedule entry and hands the result to the ScheduleEntryEdit rules,
 * which decide whether it is accepted. The constructor builds the controls, fills the lists, shows
 * the defaults or the stored row and only then connects the change handlers. Show and Entries are
 * the two directions between the controls and a Fields value, in which the combo boxes travel as
 * indexes, not as the numbers they display. OK and Cancel both report to the rules before the
 * dialog closes.
 */
#include "shell/ScheduleEntryDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/ListColumns.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "data/ui/ByteText.h"
#include "data/ui/FreeTextGuard.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "shell/DialogUnits.h"

using DialogUnits::Text;

namespace {

// A list entry, or the first when the number names none.
void Select(QComboBox* combo, int index)
{
    // With 3 entries an index of 5 or -1 selects entry 0. An empty combo has nothing to select and
    // gets -1.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index
                                                                : (combo->count() > 0 ? 0 : -1));
}

} // namespace

// The rules, lists and clock are kept by reference and must outlive the dialog. Row -1 stands for
// a new entry.
ScheduleEntryDialog::ScheduleEntryDialog(ScheduleEntryEdit& rules, ViewLists& lists,
                                         const ScheduleClock& clock, int row, QWidget* parent)
    : QDialog(parent), edit_(rules), lists_(lists), clock_(clock), row_(row)
{
    using DialogUnits::Rect;
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Schedule"));
    setFixedSize(DialogUnits::Size(250, 196));
    auto label = [this](const char* text, QRect rect) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(rect);
    };
    auto combo = [this](int id, QRect rect, const QStringList& items) {
        auto* c = new QComboBox(this);
        // The control number in decimal becomes the object name, so a control can be looked up
        // with findChild, for example as "1087".
        c->setObjectName(QString::number(id));
        // The template's height includes the drop-down list; the field itself is one line.
        c->setGeometry(QRect(rect.topLeft(), QSize(rect.width(), DialogUnits::Y(12))));
        c->addItems(items);
        return c;
    };
    auto edit = [this](int id, QRect rect) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setGeometry(rect);
        return e;
    };
    auto numbers = [](int first, int last) {
        QStringList items;
        for (int i = first; i <= last; ++i) {
            items << QString::number(i);
        }
        return items;
    };
    label("Activate ", Rect(7, 9, 40, 8));
    activation_ = combo(IDC_ACTIVATION, Rect(50, 7, 70, 80),
                        {"One Time", "Every Month", "Every Week", "Every Day", "Every Hour"});
    label("Time Zone", Rect(128, 9, 40, 8));
    timeZone_ = combo(IDC_TIME_ZONE, Rect(172, 7, 70, 40), {"Local Time", "UTC"});
    label("Duration(min)", Rect(7, 27, 50, 8));
    duration_ = edit(IDC_DURATION, Rect(60, 25, 40, 14));
    label("Month", Rect(7, 47, 30, 8));
    // The index is one less than the number shown: month 3 is index 2. The day list works the same
    // way, while hour and minute start at 0, so there index and number agree.
    month_ = combo(IDC_MONTH, Rect(7, 57, 34, 100), numbers(1, 12));
    label("Day", Rect(45, 47, 30, 8));
    day_ = combo(IDC_DAY, Rect(45, 57, 34, 100), numbers(1, 31));
    label("Week", Rect(83, 47, 30, 8));
    // Left empty here, like the two bank lists further down; OnInitDialog fills them.
    week_ = combo(IDC_WEEKDAY, Rect(83, 57, 40, 100), {});
    label("Hour", Rect(127, 47, 30, 8));
    hour_ = combo(IDC_HOUR, Rect(127, 57, 34, 100), numbers(0, 24));
    label("Minute", Rect(165, 47, 30, 8));
    minute_ = combo(IDC_MINUTE, Rect(165, 57, 34, 100), numbers(0, 59));
    vfo_ = new QRadioButton(QStringLiteral("VFO"), this);
    vfo_->setObjectName(QString::number(IDC_VFO));
    vfo_->setGeometry(Rect(7, 80, 60, 10));
    memoryScan_ = new QRadioButton(QStringLiteral("Memory Scan"), this);
    memoryScan_->setObjectName(QString::number(IDC_MEMORY_SCAN));
    memoryScan_->setGeometry(Rect(7, 98, 60, 10));
    search_ = new QRadioButton(QStringLiteral("Search"), this);
    search_->setObjectName(QString::number(IDC_SEARCH));
    search_->setGeometry(Rect(7, 116, 60, 10));
    // Makes the three actions exclusive: checking one unchecks the others.
    auto* actions = new QButtonGroup(this);
    actions->addButton(vfo_);
    actions->addButton(memoryScan_);
    actions->addButton(search_);
    frequency_ = edit(IDC_FREQUENCY, Rect(70, 78, 70, 14));
    label("MHz", Rect(144, 80, 20, 8));
    bank_ = combo(IDC_MEMORY_BANK, Rect(70, 96, 120, 100), {});
    searchBank_ = combo(IDC_SEARCH_BANK, Rect(70, 114, 120, 100), {});
    label("Rec", Rect(7, 136, 30, 8));
    rec_ = combo(IDC_RECORDING, Rect(50, 134, 50, 60), {"None", "WAV", "IQ"});
    label("Memo", Rect(7, 154, 30, 8));
    memo_ = edit(IDC_MEMO, Rect(50, 152, 192, 14));
    FreeTextGuard::Install(memo_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    ok->setGeometry(Rect(136, 174, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(Rect(192, 174, 50, 14));
    ConnectGuarded(ok, &QPushButton::clicked, this, &ScheduleEntryDialog::OnOK);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &ScheduleEntryDialog::OnCancel);
    // The lists must be filled and the values shown before the user can change anything. The
    // signals connected below come from user actions only, so setting values in code would not
    // call the handler; OnInitDialog therefore enables the fields itself.
    OnInitDialog();
    ConnectGuarded(activation_, &QComboBox::activated, this,
                   &ScheduleEntryDialog::OnSelchangeActivation);
    // The action buttons share the handler of the activation list because both choices decide
    // which fields are enabled.
    for (QRadioButton* button : {vfo_, memoryScan_, search_}) {
        ConnectGuarded(button, &QRadioButton::clicked, this,
                       &ScheduleEntryDialog::OnSelchangeActivation);
    }
    DialogUnits::FitLabels(this);
}

// Runs once, from the constructor. The items are appended without clearing, so a second call would
// list them twice.
void ScheduleEntryDialog::OnInitDialog()
{
    week_->addItems({"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"});
    const DataTable& titles = lists_.Table(LIST_BANK_TITLE);
    // One item for each row, in table order, so that the combo index is the row number. Row 4
    // appears as "4:" followed by its title. The search banks below follow the same rule.
    for (int row = 0; row < titles.RowCount(); ++row) {
        bank_->addItem(QString::number(row) + QLatin1Char(':') +
                       Text(titles.GetCell(row, BANKTITLE_TITLE)));
    }
    const DataTable& banks = lists_.Table(LIST_SEARCH_BANK);
    for (int row = 0; row < banks.RowCount(); ++row) {
        searchBank_->addItem(QString::number(row) + QLatin1Char(':') +
                             Text(banks.GetCell(row, SEARCHBANK_TEXT)));
    }
    // The defaults come first even for an existing row, because LoadEntry passes the current
    // entries along with the stored row and reads them back from these controls.
    Show(ScheduleEntryEdit::Defaults(clock_.Now()));
    if (row_ >= 0) {
        LoadEntry(row_);
    }
    EnableFields();
}

// Needs the combo boxes to be filled already; an index beyond a list falls back to its first
// entry.
void ScheduleEntryDialog::Show(const ScheduleEntryEdit::Fields& f)
{
    Select(activation_, f.activation);
    Select(timeZone_, f.timeZone);
    ByteText::Put(duration_, f.duration);
    Select(month_, f.month);
    Select(day_, f.day);
    Select(week_, f.week);
    Select(hour_, f.hour);
    Select(minute_, f.minute);
    // Qt does not let the checked button of an exclusive group be unchecked directly. Going from
    // VFO to Search, this call changes nothing, and it is the setChecked(true) on Search that
    // clears VFO. An action that matches none of the three leaves the earlier choice in place.
    vfo_->setChecked(f.action == ScheduleEntryEdit::ACTION_VFO);
    memoryScan_->setChecked(f.action == ScheduleEntryEdit::ACTION_MEMORY_SCAN);
    search_->setChecked(f.action == ScheduleEntryEdit::ACTION_SEARCH);
    ByteText::Put(frequency_, f.frequency);
    Select(bank_, f.bank);
    Select(searchBank_, f.searchBank);
    Select(rec_, f.rec);
    ByteText::Put(memo_, f.memo);
}

void ScheduleEntryDialog::LoadEntry(int row)
{
    Show(ScheduleEntryEdit::LoadEntry(lists_.Table(LIST_SCHEDULE).GetRow(row), Entries()));
}

// The activation index decides the date and time fields through the rules; the checked action
// decides which one of frequency, memory bank and search bank is open. A disabled field keeps its
// value, and Entries still reads it.
void ScheduleEntryDialog::EnableFields()
{
    const ScheduleEntryEdit::DateFields dates =
        ScheduleEntryEdit::EnabledDates(activation_->currentIndex());
    month_->setEnabled(dates.month);
    day_->setEnabled(dates.day);
    week_->setEnabled(dates.week);
    hour_->setEnabled(dates.hour);
    minute_->setEnabled(dates.minute);
    frequency_->setEnabled(vfo_->isChecked());
    bank_->setEnabled(memoryScan_->isChecked());
    searchBank_->setEnabled(search_->isChecked());
}

void ScheduleEntryDialog::OnSelchangeActivation()
{
    EnableFields();
}

// Takes the controls as they stand, without checking them; judging the values is left to the
// rules. A bank list without rows yields index -1.
ScheduleEntryEdit::Fields ScheduleEntryDialog::Entries() const
{
    ScheduleEntryEdit::Fields f;
    f.activation = activation_->currentIndex();
    f.timeZone = timeZone_->currentIndex();
    f.duration = ByteText::Take(duration_);
    f.month = month_->currentIndex();
    f.day = day_->currentIndex();
    f.week = week_->currentIndex();
    f.hour = hour_->currentIndex();
    f.minute = minute_->currentIndex();
    // VFO is the fallback when neither of the other two buttons is checked.
    f.action = memoryScan_->isChecked() ? ScheduleEntryEdit::ACTION_MEMORY_SCAN
               : search_->isChecked()   ? ScheduleEntryEdit::ACTION_SEARCH
                                        : ScheduleEntryEdit::ACTION_VFO;
    f.frequency = ByteText::Take(frequency_);
    f.bank = bank_->currentIndex();
    f.searchBank = searchBank_->currentIndex();
    f.rec = rec_->currentIndex();
    f.memo = ByteText::Take(memo_);
    return f;
}

void ScheduleEntryDialog::OnOK()
{
    // When the rules refuse the entries the dialog stays open with everything the user typed.
    if (edit_.Ok(row_, Entries())) {
        accept();
    }
}

void ScheduleEntryDialog::OnCancel()
{
    // The rules hear of the cancel before the dialog closes, with the row so they can tell an edit
    // from a new entry.
    edit_.Cancel(row_);
    // Named with its class on purpose: the reject() of this class calls OnCancel, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}
