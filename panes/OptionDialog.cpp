/*
 * Builds and runs the modal option dialog, whose control values go to the receiver on OK. The
 * constructor only creates the controls; the caller sets the public members, then calls
 * OnInitDialog to fill the controls from the receiver. OK passes through OnOK, which gathers the
 * entries, lets OptionDialogRules::Ok check and send them, and closes the dialog only if nothing
 * was refused. Reset and clone act at once, without waiting for OK. Receiver errors are caught in
 * each handler and counted as failed polls on the link.
 */
#include "panes/OptionDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "controllers/DeskServices.h"
#include "panes/EventLoopGuard.h"
#include "panes/FloatingPane.h"
#include "panes/OptionDialogRules.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"

namespace {

constexpr QSize kOptionTemplateDu(150, 294);
constexpr int kOptionFontPixels = 11;
constexpr int kOptionFieldChrome = 10; // a framed line edit besides its text
constexpr int kGroupLeft = 4;
constexpr int kOptionGroupWidth = 217;
constexpr int kOptionGroupHeight = 46;
constexpr int kGroupStep = 50;

// Rows are 50 pixels apart and 46 high, which leaves a gap of 4 between the frames: row 3 starts
// at 2 + 3 * 50 = 152 and ends before 198.
QRect GroupRect(int row)
{
    return QRect(kGroupLeft, 2 + row * kGroupStep, kOptionGroupWidth, kOptionGroupHeight);
}

// A control's place inside a group's row.
QRect InRow(int row, int x, int width, int height = 22)
{
    // The extra 18 pixels clear the group's title: a control in row 3 starts at 2 + 150 + 18 =
    // 170.
    return QRect(x, 2 + row * kGroupStep + 18, width, height);
}

// The default for clock_. SetClock can replace it, so that the clone file's name can be made from
// a fixed time.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

OptionDialog::OptionDialog(RigCore* receiver, DeskServices& services, QWidget* parent)
    : QDialog(parent), rig(receiver), services_(services), clock_(LocalNow)
{
    setWindowTitle(QStringLiteral("Option"));
    setModal(true);
    QFont small = font();
    small.setPixelSize(kOptionFontPixels);
    setFont(small);
    setFixedSize(
        FloatingPane::TemplatePixels(kOptionTemplateDu.width(), kOptionTemplateDu.height()));
    Build();
}

void OptionDialog::Build()
{
    // The group boxes are siblings of the controls, not their parents, so all positions are in
    // dialog coordinates. Lowering each box keeps it from covering the controls that lie inside
    // its frame.
    const auto group = [this](const char* title, int row) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        box->setGeometry(GroupRect(row));
        box->lower();
    };
    const auto label = [this](const char* text, const QRect& rect) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setGeometry(rect.adjusted(0, 3, 0, 0));
    };
    const auto button = [this](int id, const char* text, const QRect& rect) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::number(id));
        // Push buttons in a QDialog are auto-default, so Enter could press the focused one,
        // Initialize included. With this off, Enter goes to OK, which is made the default at the
        // end of Build.
        b->setAutoDefault(false);
        b->setGeometry(rect);
        return b;
    };
    const auto edit = [this](int id, const QRect& rect, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setGeometry(rect);
        e->setReadOnly(readOnly);
        return e;
    };
    const auto list = [this](int id, const QRect& rect, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::number(id));
        c->setGeometry(rect);
        c->addItems(items);
        // Adding items to an empty combo box selects the first one. Clearing the selection keeps
        // "not read from the receiver" apart from a real choice; OptionDialogRules::Ok sends
        // nothing for -1.
        c->setCurrentIndex(-1);
        return c;
    };

    group("Area", 0);
    area_ = list(IDC_AREA, InRow(0, 10, 120),
                 {QStringLiteral("USA"), QStringLiteral("JAPAN"), QStringLiteral("EUROPE")});

    group("Initialize Receiver", 1);
    ConnectGuarded(button(IDC_INITIALIZE, "Initialize", InRow(1, 10, 100)), &QPushButton::clicked,
                   this, &OptionDialog::OnInitialize);

    group("Sleep Timer", 2);
    run_ = new QCheckBox(QStringLiteral("Run"), this);
    run_->setObjectName(QString::number(IDC_RUN));
    run_->setGeometry(InRow(2, 10, 50, 22));
    ConnectGuarded(run_, &QCheckBox::clicked, this, &OptionDialog::OnRunClicked);
    minutes_ = edit(IDC_MINUTES, InRow(2, 70, 50), false);
    // Lets through digits only, and also an empty text. The range is checked on OK, so 0 or 250
    // can still be typed here.
    minutes_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), minutes_));
    label("min", InRow(2, 126, 40));

    group("Priority Operation", 3);
    label("Every ", InRow(3, 10, 36));
    interval_ = edit(IDC_INTERVAL, InRow(3, 48, 40), false);
    label("sec (1 ~ 99)", InRow(3, 94, 100));

    QStringList levels;
    for (int db = 0; db <= 9; ++db) {
        levels.push_back(QString::number(db));
    }
    group("Squelch Hysteresis", 4);
    hysteresis_ = list(IDC_HYSTERESIS, InRow(4, 10, 60), levels);
    label("dB", InRow(4, 76, 30));

    group("PLL State", 5);
    pll_ = edit(IDC_PLL, InRow(5, 10, 200), true);
    group("Ver.", 6);
    version_ = edit(IDC_VERSION, InRow(6, 10, 200), true);

    group("Create Clone File to SD Card", 7);
    ConnectGuarded(button(IDC_CLONE, "Start", InRow(7, 10, 100)), &QPushButton::clicked, this,
                   &OptionDialog::OnCloneStart);

    // Eight groups, rows 0 to 7, lie above the buttons: 2 + 8 * 50 + 10 = 412, while the last
    // frame ends before 398.
    const int buttonsTop = 2 + 8 * kGroupStep + 10;
    QPushButton* ok = button(IDOK, "OK", QRect(40, buttonsTop, 70, 26));
    ok->setDefault(true);
    ConnectGuarded(ok, &QPushButton::clicked, this, &OptionDialog::OnOK);
    ConnectGuarded(button(IDCANCEL, "Cancel", QRect(118, buttonsTop, 70, 26)),
                   &QPushButton::clicked, this, &QDialog::reject);
}

// Finds the button by the id stored as its object name; null if no push button has that id.
QPushButton* OptionDialog::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

void OptionDialog::OnInitDialog()
{
    // Without a link, these four controls are disabled and nothing is read. The lists keep -1, so
    // OK has no area or hysteresis to send.
    if (rig == nullptr || !rig->State().link.connected) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{hysteresis_, area_, minutes_, run_}) {
            control->setEnabled(false);
        }
        return;
    }
    // The first read that throws skips all that follow it, the sleep timer's controls included if
    // it comes before them. Lists not yet reached stay at -1, so a value that could not be read is
    // not written back by OK.
    try {
        const int areaIndex = rig->Service().GetArea();
        // A value outside the list shows as no selection, which OK then leaves unsent.
        area_->setCurrentIndex(areaIndex >= 0 && areaIndex < area_->count() ? areaIndex : -1);
        TextFit::ShowWhole(version_, QString::fromStdString(rig->Service().GetVersion()),
                           kOptionFieldChrome);
        if (sleepRunning) {
            minutes_->setText(QString::number(sleepMinutes));
            run_->setChecked(true);
            // Set by hand, because setChecked does not emit clicked and so OnRunClicked does not
            // run.
            minutes_->setEnabled(true);
        } else {
            minutes_->setEnabled(false);
        }
        TextFit::ShowWhole(pll_, QString::fromStdString(rig->Service().GetReferenceStatus()),
                           kOptionFieldChrome);
        const int level = rig->Gains().GetSquelchHysteresis();
        hysteresis_->setCurrentIndex(level >= 0 && level < hysteresis_->count() ? level : -1);
        interval_->setText(QString::number(rig->Service().GetPriorityInterval()));
    } catch (const RigError&) {
        rig->Link().CountFailedPoll();
    }
}

void OptionDialog::OnRunClicked()
{
    minutes_->setEnabled(run_->isChecked());
}

// The order matters: confirmation, then the caller's beforeReset, which may still cancel, and only
// then the reset. An empty beforeReset counts as consent.
void OptionDialog::OnInitialize()
{
    if (services_.MessageBox("Reset Receiver!!", MB_OKCANCEL) != IDOK) {
        return;
    }
    if (beforeReset && !beforeReset()) {
        return;
    }
    try {
        rig->Service().ResetReceiver();
    } catch (const RigError&) {
        rig->Link().CountFailedPoll();
    }
    // Makes OnOK close at once, so the entries still in the controls are not written over the
    // settings of a receiver that was just reset. The caller reads the flag afterwards.
    resetRequested = true;
    OnOK();
}

// Stays independent of OK: the dialog remains open after the clone, whatever the result.
void OptionDialog::OnCloneStart()
{
    if (rig == nullptr || !rig->State().link.connected) {
        services_.MessageBox("No Power");
        return;
    }
    const std::string name = OptionDialogRules::CloneFileName(clock_());
    bool written = false;
    // Override cursors form a stack, so each set needs its restore. A RigError is caught in
    // between, so it cannot skip the restore below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The windows repaint before the long write.
        for (int i = 0; i < kClonePumps; ++i) {
            PumpOneMessage();
        }
        // If this throws, written is still false, and the user gets the same message as for a
        // write that reports failure.
        written = rig->SdCard().WriteMemoryFile(name);
    } catch (const RigError&) {
        rig->Link().CountFailedPoll();
    }
    QApplication::restoreOverrideCursor();
    services_.MessageBox(written ? "Completed." : "SD Card Error");
}

// Reached from the OK button, from accept() and from OnInitialize after a reset. Closing goes
// through done(), since accept() is overridden to call this method and would recurse.
void OptionDialog::OnOK()
{
    if (resetRequested) {
        done(QDialog::Accepted);
        return;
    }
    OptionDialogEntries entries;
    entries.interval = interval_->text().toStdString();
    entries.hysteresis = hysteresis_->currentIndex();
    entries.area = area_->currentIndex();
    entries.run = run_->isChecked();
    entries.minutes = minutes_->text().toStdString();
    // The sleep timer is off unless the minutes are accepted below.
    OptionDialogOutcome outcome;
    try {
        outcome = OptionDialogRules::Ok(*rig, entries);
    } catch (const RigError&) {
        rig->Link().CountFailedPoll();
        // The kind in a default outcome is Close, so a failed command closes the dialog with the
        // sleep timer off: the minutes are read only after all commands have gone out. Settings
        // sent before the failure are not taken back.
        outcome = OptionDialogOutcome{};
    }
    using Kind = OptionDialogOutcome::Kind;
    // Returns before the sleep members are touched, so a refused interval leaves a running sleep
    // timer as it was.
    if (outcome.kind == Kind::IntervalRefused) {
        services_.MessageBox(OptionDialogRules::kIntervalMessage);
        return;
    }
    // Stored before the refusal check on purpose of order: with refused minutes the outcome holds
    // false and 0, so the timer counts as off even if the user then cancels the dialog.
    sleepRunning = outcome.sleepRunning;
    sleepMinutes = outcome.sleepMinutes;
    if (outcome.kind == Kind::SleepRefused) {
        services_.MessageBox(OptionDialogRules::kSleepMessage);
        return;
    }
    done(QDialog::Accepted);
}
