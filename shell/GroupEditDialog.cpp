/*
 * Lets the user edit one group row through a working copy, workRow_. The constructor places the
 * controls and calls OnInitDialog, which fills the boxes, loads the copy and shows it through
 * ShowLinkText. From then on each handler changes one column of the copy, and the two link
 * handlers also redraw from it. Only OnOK passes the copy to GroupEdit::Apply; Cancel goes to
 * reject, so the edits are dropped with the dialog.
 */
#include "shell/GroupEditDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "data/LinkChain.h"
#include "data/ViewLists.h"
#include "panes/EventLoopGuard.h"
#include "platform/ui/UiConstants.h"
#include "shell/DialogUnits.h"

using DialogUnits::Text;

GroupEditDialog::GroupEditDialog(ViewLists& lists, int groupList, int groupRow, QWidget* parent)
    : QDialog(parent), lists_(lists), groupList_(groupList), groupRow_(groupRow)
{
    using DialogUnits::Rect;
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(QStringLiteral("Group Edit"));
    // Fractions are cut off: 186 by 162 units becomes 279 by 263 pixels, since 162 * 1.625 is
    // 263.25.
    setFixedSize(DialogUnits::Size(186, 162));
    auto label = [this](const char* text, QRect rect) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(rect);
    };
    auto combo = [this](int id, QRect rect) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::number(id));
        // The template's height includes the drop-down list; the field itself is one line.
        c->setGeometry(QRect(rect.topLeft(), QSize(rect.width(), DialogUnits::Y(12))));
        return c;
    };
    label("Enable", Rect(7, 9, 50, 8));
    enable_ = combo(IDC_ENABLE, Rect(60, 7, 48, 60));
    label("Delay Time", Rect(7, 27, 50, 8));
    delay_ = combo(IDC_DELAY_TIME, Rect(60, 25, 48, 60));
    label("sec", Rect(112, 27, 20, 8));
    label("Free Time", Rect(7, 45, 50, 8));
    free_ = combo(IDC_FREE_TIME, Rect(60, 43, 48, 60));
    label("sec", Rect(112, 45, 20, 8));
    label("Link", Rect(7, 63, 50, 8));
    link_ = combo(IDC_LINK_BANK, Rect(7, 73, 100, 80));
    auto* add = new QPushButton(QStringLiteral(">"), this);
    add->setObjectName(QString::number(IDC_LINK_ADD));
    // Without this, QDialog would let the button take over as the default while it has the focus,
    // and Enter would press it instead of OK.
    add->setAutoDefault(false);
    add->setGeometry(Rect(112, 73, 18, 14));
    auto* del = new QPushButton(QStringLiteral("DEL"), this);
    del->setObjectName(QString::number(IDC_LINK_DELETE));
    del->setAutoDefault(false);
    del->setGeometry(Rect(112, 91, 18, 14));
    label("Bank Link", Rect(136, 9, 44, 8));
    bankLink_ = new QPlainTextEdit(this);
    bankLink_->setObjectName(QString::number(IDC_LINKED_BANKS));
    bankLink_->setReadOnly(true);
    bankLink_->setGeometry(Rect(136, 19, 43, 116));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    ok->setGeometry(Rect(40, 141, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    cancel->setGeometry(Rect(96, 141, 50, 14));

    ConnectGuarded(add, &QPushButton::clicked, this, &GroupEditDialog::OnLinkAdd);
    ConnectGuarded(del, &QPushButton::clicked, this, &GroupEditDialog::OnLinkDelete);
    ConnectGuarded(ok, &QPushButton::clicked, this, &GroupEditDialog::OnOK);
    ConnectGuarded(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The boxes and bankLink_ must exist by now, because OnInitDialog fills them. The handlers
    // connected below listen to activated, which Qt sends only for a choice by the user, so
    // indexes set in code do not write into workRow_.
    OnInitDialog();
    ConnectGuarded(enable_, &QComboBox::activated, this, &GroupEditDialog::OnSelchangeEnable);
    ConnectGuarded(delay_, &QComboBox::activated, this, &GroupEditDialog::OnSelchangeDelayTime);
    ConnectGuarded(free_, &QComboBox::activated, this, &GroupEditDialog::OnSelchangeFreeTime);
    // Comes last because it measures the labels' texts against the places they were given above.
    DialogUnits::FitLabels(this);
}

void GroupEditDialog::OnInitDialog()
{
    for (int i = 0; i < GroupEdit::kDelayEntries; ++i) {
        delay_->addItem(Text(GroupEdit::DelayText(i)));
    }
    for (int i = 0; i < GroupEdit::kFreeEntries; ++i) {
        free_->addItem(QString::number(i));
    }
    enable_->addItem(QStringLiteral("ON"));
    enable_->addItem(QStringLiteral("OFF"));
    bankLink_->clear();
    // A negative row means there is nothing to edit: workRow_ stays empty, and the handlers test
    // for that before they touch a column.
    if (groupRow_ < 0) {
        return;
    }
    workRow_ = GroupEdit::Load(lists_, groupList_, groupRow_);
    // link_ gets one item per entry in the same order, so its current index is also the index into
    // linkEntries_. OnLinkAdd depends on this.
    linkEntries_ = GroupEdit::LinkEntries(lists_, groupList_);
    for (const GroupEdit::LinkEntry& entry : linkEntries_) {
        link_->addItem(Text(entry.label));
    }
    link_->setCurrentIndex(linkEntries_.empty() ? -1 : 0);
    ShowLinkText();
}

void GroupEditDialog::ShowLinkText()
{
    const QSignalBlocker b1(delay_);
    const QSignalBlocker b2(free_);
    const QSignalBlocker b3(enable_);
    // The columns are read without a check, so workRow_ must hold a loaded row when this method is
    // called.
    delay_->setCurrentIndex(GroupEdit::DelayIndex(workRow_[GroupEdit::WORK_DELAY_TIME]));
    free_->setCurrentIndex(GroupEdit::FreeIndex(workRow_[GroupEdit::WORK_FREE_TIME]));
    // Any text other than exactly "ON" shows as OFF. The column itself keeps its text until the
    // user picks an entry.
    enable_->setCurrentIndex(workRow_[GroupEdit::WORK_ENABLE] == "ON" ? 0 : 1);
    QString text;
    for (const std::string& line : GroupEdit::LinkLines(workRow_[GroupEdit::WORK_LINK])) {
        text += Text(line) + QStringLiteral("\r\n");
    }
    bankLink_->setPlainText(text);
}

void GroupEditDialog::OnLinkAdd()
{
    const int index = link_->currentIndex();
    // With no bank chosen there is nothing to link.
    if (workRow_.empty() || index < 0 || index >= static_cast<int>(linkEntries_.size())) {
        return;
    }
    workRow_[GroupEdit::WORK_LINK] = LinkChain::Append(
        workRow_[GroupEdit::WORK_LINK], linkEntries_[static_cast<std::size_t>(index)].bank);
    ShowLinkText();
}

void GroupEditDialog::OnLinkDelete()
{
    if (workRow_.empty()) {
        return;
    }
    // The choice in link_ plays no part here: the new chain is worked out from the old one alone.
    workRow_[GroupEdit::WORK_LINK] = LinkChain::RemoveLast(workRow_[GroupEdit::WORK_LINK]);
    ShowLinkText();
}

void GroupEditDialog::OnSelchangeEnable(int index)
{
    if (!workRow_.empty()) {
        // Index 0 is ON because OnInitDialog adds that item first; the order there and the test
        // here must change together.
        workRow_[GroupEdit::WORK_ENABLE] = index == 0 ? "ON" : "OFF";
    }
}

void GroupEditDialog::OnSelchangeDelayTime(int index)
{
    if (!workRow_.empty() && index >= 0) {
        // delay_ was filled from DelayText(0) upwards, so the same call turns the index back into
        // the text the user saw.
        workRow_[GroupEdit::WORK_DELAY_TIME] = GroupEdit::DelayText(index);
    }
}

void GroupEditDialog::OnSelchangeFreeTime(int index)
{
    if (!workRow_.empty() && index >= 0) {
        // The box shows plain numbers, but the column gets its text from FreeText, so the stored
        // form is decided there and not by the item's text.
        workRow_[GroupEdit::WORK_FREE_TIME] = GroupEdit::FreeText(index);
    }
}

void GroupEditDialog::OnOK()
{
    // With no row loaded nothing is written, yet OK still closes the dialog as accepted.
    if (groupRow_ >= 0 && !workRow_.empty()) {
        GroupEdit::Apply(lists_, groupList_, groupRow_, workRow_);
    }
    accept();
}
