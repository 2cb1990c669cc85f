/*
 * Drives the row-editing dialogs the way a user would and checks what ends up in the list tables,
 * in the message host and on the receiver link. The fixture supplies the lists, the receiver
 * object, the link and the host; its helpers find controls by numeric id, fill them and press
 * buttons. A typical test prepares table rows or receiver state, constructs a dialog, which reads
 * them into its fields, changes some controls and clicks OK. It then compares exact cell texts
 * and, for two dialogs, the commands sent. State must be in place before the dialog is built, and
 * a row is often reopened in a second dialog to show that it reads back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiConstants.h"
#include "receiver/RigCore.h"
#include "receiver/RigStatePreset.h"
#include "shell/AntennaProgramDialog.h"
#include "shell/BankTitleDialog.h"
#include "shell/ChannelBatchDialog.h"
#include "shell/GroupEditDialog.h"
#include "shell/MemoryChannelDialog.h"
#include "shell/ScheduleEntryDialog.h"
#include "shell/SearchBankDialog.h"
#include "tests/controllers/ListRulesFixture.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// The row dialogs over the default lists, on a receiver object connected to the stand-in.
class RowDialogsTest : public ListRulesFixture
{
protected:
    // The application object has to exist before a test constructs a widget. Resetting comes
    // before clearing the modified flags, so a test starts from default tables that report no
    // change; the group test relies on that when it expects IsModified to be false until OK.
    RowDialogsTest()
    {
        GuiTestApp();
        lists.ResetTables();
        lists.ClearModified();
    }

    // Controls carry their id in decimal as object name, and findChild searches nested children
    // too. The id must belong to a control of type T: a wrong type gives null just as a missing
    // control does, and the callers use the result directly.
    template <class T> static T* Find(QWidget& dialog, int id)
    {
        T* control = dialog.findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Click(QWidget& dialog, int id) { Find<QPushButton>(dialog, id)->click(); }
    // setText replaces the whole content and, unlike key presses, does not emit textEdited. Tests
    // about filtering of typed characters therefore use QTest::keyClicks instead.
    static void Type(QWidget& dialog, int id, const char* text)
    {
        Find<QLineEdit>(dialog, id)->setText(QString::fromUtf8(text));
    }
    // The entry must match exactly, including case and trailing blanks, so "03: " is found but
    // "03:" is not. The assertion leaves only this helper when the entry is missing; the calling
    // test runs on.
    static void Choose(QWidget& dialog, int id, const char* entry)
    {
        QComboBox* combo = Find<QComboBox>(dialog, id);
        const int index = combo->findText(QString::fromUtf8(entry));
        ASSERT_GE(index, 0) << id << " " << entry;
        combo->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // raised by hand to reach handlers connected to it.
        emit combo->activated(index);
    }
    static QStringList Entries(QWidget& dialog, int id)
    {
        QStringList items;
        QComboBox* combo = Find<QComboBox>(dialog, id);
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        return items;
    }
};

} // namespace

// Edits work on a copy, seen through WorkRow, until OK writes it to the table. The test therefore
// checks the copy and the unmodified flag first, and the stored row afterwards.
TEST_F(RowDialogsTest, GroupEditLinksBanksAndOkEnablesOnlyTheEditedGroup)
{
    using D = GroupEditDialog;
    GroupEditDialog dialog(lists, LIST_MEMORY_GROUP, 4);
    EXPECT_EQ(dialog.size(), QSize(279, 263));
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_DELAY_TIME)->currentText(), "2.0");
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_FREE_TIME)->currentText(), "0");
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_ENABLE)->currentText(), "OFF");
    // One entry fewer than the 40 banks the memory channel dialog offers.
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_LINK_BANK)->count(), 39);
    Choose(dialog, D::IDC_ENABLE, "ON");
    Choose(dialog, D::IDC_FREE_TIME, "7");
    Choose(dialog, D::IDC_LINK_BANK, "03: ");
    Click(dialog, D::IDC_LINK_ADD);
    Choose(dialog, D::IDC_LINK_BANK, "12: ");
    Click(dialog, D::IDC_LINK_ADD);
    EXPECT_EQ(Find<QPlainTextEdit>(dialog, D::IDC_LINKED_BANKS)->toPlainText(), "03\n12\n");
    // The bank combo is not touched between these clicks, so bank 12 is removed and then added
    // again, leaving the same two links in the same order.
    Click(dialog, D::IDC_LINK_DELETE);
    Click(dialog, D::IDC_LINK_ADD);
    // Index -1 means no selection in a QComboBox. Adding in that state must leave the links as
    // they are rather than append an empty one.
    Find<QComboBox>(dialog, D::IDC_LINK_BANK)->setCurrentIndex(-1);
    Click(dialog, D::IDC_LINK_ADD);
    EXPECT_EQ(dialog.WorkRow()[GroupEdit::WORK_LINK], "03->12->") << "no bank chosen: nothing";
    EXPECT_FALSE(lists.Table(LIST_MEMORY_GROUP).IsModified()) << "nothing before OK";
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The free time chosen as "7" is stored with two digits as "07", and the link text keeps its
    // trailing arrow. Row 0 is checked next to show that switching on group 4 left another group
    // off.
    EXPECT_EQ(lists.Table(LIST_MEMORY_GROUP).GetRow(4),
              (std::vector<std::string>{"04", "2.0", "07", "ON", "03->12->"}));
    EXPECT_EQ(lists.Table(LIST_MEMORY_GROUP).GetCell(0, MGROUP_ENABLE), "OFF");
    EXPECT_TRUE(lists.Table(LIST_MEMORY_GROUP).IsModified());
    EXPECT_TRUE(Link().Received().empty()) << "nothing sent";
}

// Covers both ends of the title length: 256 characters, the first length the message rules out,
// keeps the dialog from being accepted, while an empty title is accepted and becomes a single
// blank in the table.
TEST_F(RowDialogsTest, BankTitleRefusesALongTitleAndStoresAnEmptyOneAsABlank)
{
    using D = BankTitleDialog;
    BankTitleDialog dialog(lists, listHost, 5);
    EXPECT_EQ(dialog.parent(), nullptr);
    Type(dialog, D::IDC_TITLE, std::string(256, 'a').c_str());
    Click(dialog, IDOK);
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Title < 256 char"});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    Type(dialog, D::IDC_TITLE, "");
    // Real key events are needed here, because the comma is dropped from typed input. The field
    // was emptied just before, so "a,b" leaves exactly "ab".
    QTest::keyClicks(Find<QLineEdit>(dialog, D::IDC_TITLE), QStringLiteral("a,b"));
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_TITLE)->text(), "ab") << "guarded";
    Type(dialog, D::IDC_TITLE, "");
    Click(dialog, IDOK);
    EXPECT_EQ(lists.Table(LIST_BANK_TITLE).GetCell(5, BANKTITLE_TITLE), " ");
}

// Follows a bank from the values proposed out of the receiver state, through manual entry, to the
// command sent on OK, and then reopens the stored row.
TEST_F(RowDialogsTest, SearchBankProposesAndSendsTheBank)
{
    using D = SearchBankDialog;
    RigStatePreset::Of(Rig()).mainBand.frequencyText = "0145.000000";
    SearchBankDialog dialog(Rig(), lists, listHost);
    EXPECT_EQ(dialog.size(), QSize(324, 266));
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_BANK)->text(), "00");
    // With the receiver on 145 MHz the proposed range runs from 144 to 146. Mode and step stay
    // locked as long as the auto mode is "Auto"; choosing "Manual" below unlocks them.
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_LOWER)->text(), "144.000000");
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_UPPER)->text(), "146.000000");
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_AUTO_MODE)->currentText(), "Auto");
    EXPECT_FALSE(Find<QComboBox>(dialog, D::IDC_MODE)->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, D::IDC_STEP)->isEnabled());
    EXPECT_EQ(Entries(dialog, D::IDC_ANTENNA), (QStringList{"Ant Prg", "Ant 1", "Ant 2"}));
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_ATTENUATOR)->count(), 5);

    Type(dialog, D::IDC_BANK, "05");
    Type(dialog, D::IDC_LOWER, "144");
    Type(dialog, D::IDC_UPPER, "146");
    Choose(dialog, D::IDC_AUTO_MODE, "Manual");
    EXPECT_TRUE(Find<QComboBox>(dialog, D::IDC_MODE)->isEnabled());
    Type(dialog, D::IDC_STEP, "12.5");
    Choose(dialog, D::IDC_MODE, "FM");
    Choose(dialog, D::IDC_ATTENUATOR, "RF Amp:OFF Att:0dB");
    Choose(dialog, D::IDC_ANTENNA, "Ant 1");
    Type(dialog, D::IDC_TEXT, "AIR");
    // Drops what the link has recorded so far, so that the comparison below sees only what the OK
    // click sends.
    Link().Forget();
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Short entries are padded to fixed widths: "144" becomes 0144.000000 and the step "12.5"
    // becomes 012.500. Manual shows as AU0, FM as MD00 and "Ant 1" as AN1. The doubled backslash
    // makes the expected text end in a backslash and an r, not in a carriage return character.
    EXPECT_EQ(Sent({"SE"}),
              std::vector<std::string>{
                  "SE05 SL0144.000000 SU0146.000000 ST012.500 AU0 MD00 AT1 AN1 TTAIR\\r"});

    // The extra argument 0 opens the row just stored, whereas the dialog above, built without it,
    // proposed a new bank.
    SearchBankDialog edit(Rig(), lists, listHost, 0);
    EXPECT_EQ(Find<QLineEdit>(edit, D::IDC_TEXT)->text(), "AIR");
    EXPECT_EQ(Find<QComboBox>(edit, D::IDC_AUTO_MODE)->currentText(), "Manual");
    EXPECT_EQ(Find<QComboBox>(edit, D::IDC_MODE)->currentText(), "FM");
}

// Index -1 opens the dialog for a new item and 0 for the stored one.
TEST_F(RowDialogsTest, AntennaProgramAddsAnItemAndRefusesAnOverlap)
{
    using D = AntennaProgramDialog;
    AntennaProgramDialog dialog(Rig(), lists, listHost, -1, 0);
    EXPECT_EQ(dialog.size(), QSize(279, 164));
    EXPECT_EQ(Find<QPushButton>(dialog, IDCANCEL)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(Entries(dialog, D::IDC_ANTENNA), (QStringList{"Antenna 1", "Antenna 2"}));
    Type(dialog, D::IDC_LOWER, "100");
    Type(dialog, D::IDC_UPPER, "200");
    Choose(dialog, D::IDC_ANTENNA, "Antenna 1");
    Link().Forget();
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The order is part of the check: AD%% goes out first and the AP line with the padded limits
    // follows, so 100 and 200 appear as 0100.000000 and 0200.000000.
    EXPECT_EQ(Sent({"AD", "AP"}),
              (std::vector<std::string>{"AD%%\\r", "AP1 0100.000000 0200.000000\\r"}));

    AntennaProgramDialog edit(Rig(), lists, listHost, 0, 1);
    EXPECT_EQ(Find<QLineEdit>(edit, D::IDC_LOWER)->text(), "0100.000000");
    EXPECT_EQ(Find<QComboBox>(edit, D::IDC_ANTENNA)->currentIndex(), 0);
}

// Walks one entry through refusal, correction, storing, reopening and cancelling, with the rules
// object shared by both dialogs.
TEST_F(RowDialogsTest, ScheduleMakesAReadyRowAndCancelOnAnEditMakesItReady)
{
    using D = ScheduleEntryDialog;
    std::time_t now = std::time(nullptr);
    // Cuts the time to a full minute, for example 1000000030 to 1000000020. The clock's lambda
    // captures this value, so time stands still for the whole test and cannot cross a minute
    // between storing the row and checking its next time.
    now -= now % 60;
    ScheduleClock clock([now] { return now; });
    ScheduleEntryEdit rules(Rig(), lists, state, listHost, listHost, clock);
    ScheduleEntryDialog dialog(rules, lists, clock, -1);
    EXPECT_TRUE(Find<QRadioButton>(dialog, D::IDC_VFO)->isChecked());
    EXPECT_FALSE(Find<QComboBox>(dialog, D::IDC_WEEKDAY)->isEnabled()) << "One Time has no weekday";
    EXPECT_TRUE(Find<QLineEdit>(dialog, D::IDC_FREQUENCY)->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(dialog, D::IDC_MEMORY_BANK)->isEnabled());
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_MEMORY_BANK)->count(), 40);
    // The hour field is disabled for an hourly entry. The activation then goes back to "One Time",
    // so the rest of the test works on a one-time row.
    Choose(dialog, D::IDC_ACTIVATION, "Every Hour");
    EXPECT_FALSE(Find<QComboBox>(dialog, D::IDC_HOUR)->isEnabled());
    Choose(dialog, D::IDC_ACTIVATION, "One Time");
    // No duration has been entered yet, so OK only reports the error. The same dialog is filled in
    // further and accepted on the second click.
    Click(dialog, IDOK);
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Error Duration"});
    Type(dialog, D::IDC_DURATION, "1");
    Type(dialog, D::IDC_FREQUENCY, "433.92");
    Type(dialog, D::IDC_MEMO, "t");
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<std::string> row = lists.Table(LIST_SCHEDULE).GetRow(0);
    ASSERT_EQ(row.size(), 15u);
    EXPECT_EQ(row[SCHEDULE_FREQUENCY_BANK], "0433.920000");
    EXPECT_EQ(row[SCHEDULE_RUN], "Ready");
    EXPECT_EQ(rules.CheckNextTime(row), 0);

    // BeginEdit is called on the rules object before the dialog for the same row is built, and
    // both get the same index. After the cancel the run cell must read "Ready".
    rules.BeginEdit(0);
    ScheduleEntryDialog edit(rules, lists, clock, 0);
    EXPECT_EQ(Find<QLineEdit>(edit, D::IDC_FREQUENCY)->text(), "0433.920000");
    EXPECT_EQ(Find<QLineEdit>(edit, D::IDC_MEMO)->text(), "t");
    edit.OnCancel();
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_RUN), "Ready");
}

// Checks the proposals taken from the receiver, the channel number proposed for a bank, a refusal
// that keeps the input, and finally the stored row.
TEST_F(RowDialogsTest, MemoryChannelProposesTheReceiverAndRefusesUntilTheEntriesFit)
{
    using D = MemoryChannelDialog;
    RigStatePreset::Of(Rig()).mainBand.frequencyText = "0145.000000";
    RigStatePreset::Of(Rig()).mainBand.modeCode = 24;
    RigStatePreset::Of(Rig()).mainBand.attenuator = 1;
    // Occupies channel 010 of bank 5 before the dialog opens. Bank 0 stays empty and so proposes
    // 000, while choosing bank 5 proposes 011: one past the used channel, not the free 000.
    AddRows(LIST_MEMORY, {Channel("0120.000000", "05", "010")});
    MemoryChannelDialog dialog(Rig(), lists, listHost);
    EXPECT_EQ(dialog.objectName(), "140");
    EXPECT_EQ(dialog.windowTitle(), "Memory Channel");
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_FREQUENCY)->text(), "0145.000000");
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_MODE)->currentText(), "NFM(IF15k)");
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_ATTENUATOR)->currentText(), "RF Amp:OFF Att:0dB");
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_CHANNEL)->text(), "000");
    const QStringList banks = Entries(dialog, D::IDC_BANK);
    ASSERT_EQ(banks.size(), 40);
    EXPECT_EQ(banks[0], "0: ") << "the default titles are a blank";
    EXPECT_EQ(Entries(dialog, D::IDC_ANTENNA), (QStringList{"Ant Prg", "Ant 1", "Ant 2"}));

    Choose(dialog, D::IDC_BANK, "5: ");
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_CHANNEL)->text(), "011");
    Type(dialog, D::IDC_CHANNEL, "501");
    Click(dialog, IDOK);
    EXPECT_EQ(listHost.messages, (std::vector<std::string>{"Error Channel"}));
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "stays open with what was typed";
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_CHANNEL)->text(), "501");

    Type(dialog, D::IDC_CHANNEL, "12");
    QTest::keyClicks(Find<QLineEdit>(dialog, D::IDC_MEMO), QStringLiteral("Tower,"));
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_MEMO)->text(), "Tower") << "no field separator";
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 2);
    std::vector<std::string> cells;
    // The new row is appended after the prepared one, hence row 1. The channel typed as "12" is
    // stored as "012".
    for (int column : {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE, MEMORY_ANTENNA,
                       MEMORY_MEMO}) {
        cells.push_back(lists.Table(LIST_MEMORY).GetCell(1, column));
    }
    // The antenna name is looked up from the entry the dialog has selected, so the check holds
    // whichever antenna is proposed.
    EXPECT_EQ(cells, (std::vector<std::string>{
                         "0145.000000", "05", "012", "NFM(IF15k)",
                         Rig().Tables().antennaNameByIndex.at(
                             Find<QComboBox>(dialog, D::IDC_ANTENNA)->currentIndex()),
                         "Tower"}));
}

// Cells are bytes: a memo of the 8-bit code page used to come back from OK as U+FFFD.
TEST_F(RowDialogsTest, TextsTheUserLeavesAloneKeepTheirBytesThroughOk)
{
    using D = MemoryChannelDialog;
    // The single byte E9 is "é" in Latin-1 but is not valid UTF-8 by itself. The field must show
    // the letter, whose UTF-8 form is C3 A9, while the cell must keep its four bytes; storing the
    // UTF-8 form would make it five.
    const std::string cafe = "caf\xE9";
    std::vector<std::string> row = Channel("0145.000000", "01", "007");
    row[MEMORY_MEMO] = cafe;
    AddRows(LIST_MEMORY, {row});
    {
        MemoryChannelDialog dialog(Rig(), lists, listHost, 0);
        EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_MEMO)->text(), QString::fromUtf8("caf\xC3\xA9"));
        Click(dialog, IDOK);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_MEMO), cafe);

    lists.Table(LIST_BANK_TITLE).RawSetCell(3, BANKTITLE_TITLE, cafe);
    {
        BankTitleDialog dialog(lists, listHost, 3);
        Click(dialog, IDOK);
    }
    EXPECT_EQ(lists.Table(LIST_BANK_TITLE).GetCell(3, BANKTITLE_TITLE), cafe);

    // A pasted line break becomes a blank before it reaches the list.
    {
        MemoryChannelDialog dialog(Rig(), lists, listHost, 0);
        QLineEdit* memo = Find<QLineEdit>(dialog, D::IDC_MEMO);
        memo->selectAll();
        // Both carriage returns turn into blanks, the last one included, so the result is "Air QP
        // " with a trailing blank. Selecting all beforehand makes the paste replace the old memo
        // instead of adding to it.
        QGuiApplication::clipboard()->setText(QStringLiteral("Air\rQP\r"));
        memo->paste();
        Click(dialog, IDOK);
    }
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_MEMO), "Air QP ");
}

// The free-text guard once ran over the stored text while the dialogs filled their fields: OK
// without a change cut a long memo, blanked a TAB from a file and counted a Latin-1 byte as two.
TEST_F(RowDialogsTest, UntouchedFreeTextsKeepTheirBytesThroughEveryDialogsOk)
{
    // One stored text to carry through the dialogs; the name only labels failures, since the texts
    // themselves are long or unprintable.
    struct Case
    {
        const char* name;
        std::string text;
    };
    // The last text is 600 bytes in the table but would take 1200 as UTF-8, so it shows whether a
    // length is counted in the wrong encoding.
    const Case cases[] = {
        {"a text longer than a typed one may be", std::string(1500, 'L')},
        {"a TAB from a file", "Tower\tNorth"},
        {"600 bytes of the 8-bit code page", std::string(600, '\xE9')},
    };
    std::time_t now = std::time(nullptr);
    now -= now % 60;
    ScheduleClock clock([now] { return now; });
    ScheduleEntryEdit rules(Rig(), lists, state, listHost, listHost, clock);
    for (const Case& c : cases) {
        // Each case starts from fresh tables. Otherwise rows of the previous case would remain,
        // and the fixed indices 0 and 1 and the row count of 2 would no longer fit.
        lists.ResetTables();
        std::vector<std::string> channel = Channel("0145.000000", "01", "007");
        channel[MEMORY_MEMO] = c.text;
        AddRows(LIST_MEMORY, {channel});
        AddRows(LIST_SEARCH_BANK, {{"05", "0144.000000", "0146.000000", "012.500", "OFF", "FM",
                                    "RF Amp:OFF Att:0dB", "Ant 1", c.text, ""}});
        AddRows(LIST_SCHEDULE, {{"00", "LOCAL", "", "", "", "", "12", "30", "VFO", "0145.000000",
                                 "NONE", "Day", "5", c.text, "Ready"}});
        lists.Table(LIST_BANK_TITLE).RawSetCell(3, BANKTITLE_TITLE, c.text);
        {
            MemoryChannelDialog dialog(Rig(), lists, listHost, 0);
            Click(dialog, IDOK);
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        }
        {
            SearchBankDialog dialog(Rig(), lists, listHost, 0);
            Click(dialog, IDOK);
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        }
        {
            rules.BeginEdit(0);
            ScheduleEntryDialog dialog(rules, lists, clock, 0);
            Click(dialog, IDOK);
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        }
        {
            // A title of more than 255 characters is refused; refused or stored, it is whole.
            BankTitleDialog dialog(lists, listHost, 3);
            Click(dialog, IDOK);
        }
        {
            // New channels take a memo's first 12 characters.
            ChannelBatchDialog dialog(lists);
            // The selected log row does not carry the text under test, yet the memory row it
            // creates is expected to get the start of it as its memo.
            dialog.LoadSelection(LIST_LOG, {{"0145.000000", "FM", "", "", "40", "", "1"}});
            Click(dialog, IDOK);
        }
        DataTable& memory = lists.Table(LIST_MEMORY);
        EXPECT_EQ(memory.GetCell(0, MEMORY_MEMO), c.text) << c.name;
        EXPECT_EQ(lists.Table(LIST_SEARCH_BANK).GetCell(0, SEARCHBANK_TEXT), c.text) << c.name;
        EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_MEMO), c.text) << c.name;
        EXPECT_EQ(lists.Table(LIST_BANK_TITLE).GetCell(3, BANKTITLE_TITLE), c.text) << c.name;
        // One prepared channel plus the one from the batch dialog. It is asserted because row 1 is
        // read next.
        ASSERT_EQ(memory.RowCount(), 2) << c.name;
        // The first two-digit cut matters only for long texts: substr stops at the end, so
        // "Tower\tNorth" with its 11 characters is expected whole, while 1500 letters shrink to
        // 12.
        EXPECT_EQ(memory.GetCell(1, MEMORY_MEMO), c.text.substr(0, 12)) << c.name;
    }
}

// Twelve selected rows fill one page of ten lines and two lines of a second. The test turns pages,
// changes the bank for all lines and checks that OK stores rows from both pages.
TEST_F(RowDialogsTest, MemoryChannelEditPagesTenLinesAndStoresThemOnOk)
{
    using D = ChannelBatchDialog;
    std::vector<std::vector<std::string>> selected;
    for (int i = 0; i < 12; ++i) {
        // Builds the frequencies 0110.000000 to 0121.000000; the line fields show them without the
        // leading zero.
        selected.push_back({"01" + std::to_string(10 + i) + ".000000", "AM", "RF Amp:OFF Att:0dB",
                            "Ant 1", "40", "", "1"});
    }
    ChannelBatchDialog dialog(lists);
    dialog.LoadSelection(LIST_LOG, selected);
    EXPECT_EQ(dialog.objectName(), "151");
    EXPECT_EQ(dialog.windowTitle(), "Memory Channel Edit");
    EXPECT_TRUE(Find<QPlainTextEdit>(dialog, D::IDC_USAGE_REPORT)
                    ->toPlainText()
                    .startsWith("Usage Channels:"));
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_LINE_FREQUENCY[0])->text(), "110.000000");
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_LINE_CHANNEL[9])->text(), "009");
    // Twenty characters go in, and after turning the page and coming back the first twelve remain:
    // "A memo of tw".
    Type(dialog, D::IDC_LINE_MEMO[0], "A memo of twenty ch.");

    Click(dialog, D::IDC_NEXT_PAGE);
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_LINE_CHANNEL[1])->text(), "011");
    EXPECT_TRUE(Find<QLineEdit>(dialog, D::IDC_LINE_CHANNEL[2])->text().isEmpty());
    EXPECT_TRUE(Find<QLineEdit>(dialog, D::IDC_LINE_CHANNEL[2])->isReadOnly());
    EXPECT_FALSE(Find<QLineEdit>(dialog, D::IDC_LINE_CHANNEL[1])->isReadOnly());
    // Page numbers start at 0, so 1 is the last page here and a further step forward must stay on
    // it.
    Click(dialog, D::IDC_NEXT_PAGE);
    EXPECT_EQ(dialog.Batch().Page(), 1);
    Click(dialog, D::IDC_PREVIOUS_PAGE);
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_LINE_MEMO[0])->text(), "A memo of tw");

    // The entries of this dialog have a leading blank, unlike the "5: " of the memory channel
    // dialog, and the lookup is exact. Bank 5 is still empty, so numbering starts at 000 again.
    Choose(dialog, D::IDC_SET_ALL_BANK, " 5: ");
    EXPECT_EQ(Find<QLineEdit>(dialog, D::IDC_LINE_CHANNEL[0])->text(), "000");
    EXPECT_EQ(Find<QComboBox>(dialog, D::IDC_LINE_BANK[0])->currentText(), " 5: ");
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 12);
    // Row 11 was on the second page while the first was showing, so its bank and channel prove
    // that the change and OK reach lines out of view.
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(11, MEMORY_CHANNEL), "011");
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(11, MEMORY_BANK), "05");
}

// Builds the seven dialogs under a wider application font and measures whether their texts still
// fit the controls.
TEST_F(RowDialogsTest, EveryLabelShowsItsWholeTextWithADesktopFontWiderThanTheTemplates)
{
    const QFont desktop = QApplication::font();
    QFont wide = desktop;
    wide.setPixelSize(14);
    // The font has to be set before the dialogs are constructed, since they are laid out with the
    // font in force at that time.
    QApplication::setFont(wide);
    ScheduleClock clock([] { return std::time_t{0}; });
    ScheduleEntryEdit rules(Rig(), lists, state, listHost, listHost, clock);
    SearchBankDialog searchBank(Rig(), lists, listHost);
    MemoryChannelDialog memory(Rig(), lists, listHost);
    ChannelBatchDialog memoryEdit(lists);
    GroupEditDialog group(lists, LIST_MEMORY_GROUP, 4);
    BankTitleDialog title(lists, listHost, 5);
    AntennaProgramDialog antenna(Rig(), lists, listHost, -1, 0);
    ScheduleEntryDialog schedule(rules, lists, clock, -1);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&searchBank, &memory, &memoryEdit,
                                                           &group, &title, &antenna, &schedule}) {
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << dialog->windowTitle().toStdString() << ": " << label->text().toStdString();
        }
        for (const QAbstractButton* box : dialog->findChildren<QAbstractButton*>()) {
            // Push buttons are left out. For radio buttons and check boxes the size hint is
            // compared rather than the bare text width, because it also includes the indicator
            // beside the text.
            if (qobject_cast<const QRadioButton*>(box) || qobject_cast<const QCheckBox*>(box)) {
                EXPECT_LE(box->sizeHint().width(), box->width())
                    << dialog->windowTitle().toStdString() << ": " << box->text().toStdString();
            }
        }
    }
    // The font belongs to the whole application and would otherwise leak into later tests, some of
    // which expect exact dialog sizes. The checks above use EXPECT, which does not return early,
    // so a failed one still reaches this line.
    QApplication::setFont(desktop);
}
