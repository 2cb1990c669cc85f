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
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "receiver/RigCore.h"
#include "shell/AntennaProgramDialog.h"
#include "shell/BankTitleDialog.h"
#include "shell/ChannelBatchDialog.h"
#include "shell/GroupEditDialog.h"
#include "shell/MemoryChannelDialog.h"
#include "shell/ScheduleEntryDialog.h"
#include "shell/SearchBankDialog.h"
#include "tests/controllers/ListRulesFixture.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"

namespace {

// The row dialogs over the default lists, on a receiver object connected to the stand-in.
class RowDialogsTest : public ListRulesFixture
{
protected:
    RowDialogsTest()
    {
        GuiTestApp();
        lists.ResetTables();
        lists.ClearModified();
    }

    template <class T> static T* Find(QWidget& dialog, const char* id)
    {
        T* control = dialog.findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Click(QWidget& dialog, const char* id) { Find<QPushButton>(dialog, id)->click(); }
    static void Type(QWidget& dialog, const char* id, const char* text)
    {
        Find<QLineEdit>(dialog, id)->setText(QString::fromUtf8(text));
    }
    static void Choose(QWidget& dialog, const char* id, const char* entry)
    {
        QComboBox* combo = Find<QComboBox>(dialog, id);
        const int index = combo->findText(QString::fromUtf8(entry));
        ASSERT_GE(index, 0) << id << " " << entry;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QStringList Entries(QWidget& dialog, const char* id)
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

TEST_F(RowDialogsTest, GroupEditLinksBanksAndOkEnablesOnlyTheEditedGroup)
{
    GroupEditDialog dialog(lists, LIST_MEMORY_GROUP, 4);
    EXPECT_EQ(dialog.size(), QSize(279, 263));
    EXPECT_EQ(Find<QComboBox>(dialog, "1198")->currentText(), "2.0");
    EXPECT_EQ(Find<QComboBox>(dialog, "1200")->currentText(), "0");
    EXPECT_EQ(Find<QComboBox>(dialog, "1202")->currentText(), "OFF");
    EXPECT_EQ(Find<QComboBox>(dialog, "1199")->count(), 39);
    Choose(dialog, "1202", "ON");
    Choose(dialog, "1200", "7");
    Choose(dialog, "1199", "03: ");
    Click(dialog, "1197");
    Choose(dialog, "1199", "12: ");
    Click(dialog, "1197");
    EXPECT_EQ(Find<QPlainTextEdit>(dialog, "1196")->toPlainText(), "03\n12\n");
    Click(dialog, "1201");
    Click(dialog, "1197");
    Find<QComboBox>(dialog, "1199")->setCurrentIndex(-1);
    Click(dialog, "1197");
    EXPECT_EQ(dialog.WorkRow()[GroupEdit::WORK_LINK], "03->12->") << "no bank chosen: nothing";
    EXPECT_FALSE(lists.Table(LIST_MEMORY_GROUP).IsModified()) << "nothing before OK";
    Click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(lists.Table(LIST_MEMORY_GROUP).GetRow(4),
              (std::vector<std::string>{"04", "2.0", "07", "ON", "03->12->"}));
    EXPECT_EQ(lists.Table(LIST_MEMORY_GROUP).GetCell(0, MGROUP_ENABLE), "OFF");
    EXPECT_TRUE(lists.Table(LIST_MEMORY_GROUP).IsModified());
    EXPECT_TRUE(Link().Received().empty()) << "nothing sent";
}

TEST_F(RowDialogsTest, BankTitleRefusesALongTitleAndStoresAnEmptyOneAsABlank)
{
    QTemporaryDir folder;
    ScriptedBoxes boxes(folder.path(), "Title -> OK\n");
    BankTitleDialog dialog(lists, 5);
    EXPECT_EQ(dialog.parent(), nullptr);
    Type(dialog, "1192", std::string(256, 'a').c_str());
    Click(dialog, "1");
    EXPECT_EQ(boxes.Log().trimmed(), "Title < 256 char");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    Type(dialog, "1192", "a,b");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1192")->hasAcceptableInput(), false) << "guarded";
    Type(dialog, "1192", "");
    Click(dialog, "1");
    EXPECT_EQ(lists.Table(LIST_BANK_TITLE).GetCell(5, BANKTITLE_TITLE), " ");
}

TEST_F(RowDialogsTest, SearchBankProposesAndSendsTheBank)
{
    Rig().mainFrequencyText = "0145.000000";
    SearchBankDialog dialog(Rig(), lists, listHost);
    EXPECT_EQ(dialog.size(), QSize(324, 266));
    EXPECT_EQ(Find<QLineEdit>(dialog, "1050")->text(), "00");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1052")->text(), "144.000000");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1051")->text(), "146.000000");
    EXPECT_EQ(Find<QComboBox>(dialog, "1055")->currentText(), "Auto");
    EXPECT_FALSE(Find<QComboBox>(dialog, "1056")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(dialog, "1054")->isEnabled());
    EXPECT_EQ(Entries(dialog, "1042"), (QStringList{"Ant Prg", "Ant 1", "Ant 2"}));
    EXPECT_EQ(Find<QComboBox>(dialog, "1057")->count(), 5);

    Type(dialog, "1050", "05");
    Type(dialog, "1052", "144");
    Type(dialog, "1051", "146");
    Choose(dialog, "1055", "Manual");
    EXPECT_TRUE(Find<QComboBox>(dialog, "1056")->isEnabled());
    Type(dialog, "1054", "12.5");
    Choose(dialog, "1056", "FM");
    Choose(dialog, "1057", "RF Amp:OFF Att:0dB");
    Choose(dialog, "1042", "Ant 1");
    Type(dialog, "1053", "AIR");
    Link().Forget();
    Click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Sent({"SE"}),
              std::vector<std::string>{
                  "SE05 SL0144.000000 SU0146.000000 ST012.500 AU0 MD00 AT1 AN1 TTAIR\\r"});

    SearchBankDialog edit(Rig(), lists, listHost, 0);
    EXPECT_EQ(Find<QLineEdit>(edit, "1053")->text(), "AIR");
    EXPECT_EQ(Find<QComboBox>(edit, "1055")->currentText(), "Manual");
    EXPECT_EQ(Find<QComboBox>(edit, "1056")->currentText(), "FM");
}

TEST_F(RowDialogsTest, AntennaProgramAddsAnItemAndRefusesAnOverlap)
{
    AntennaProgramDialog dialog(Rig(), lists, listHost, -1, 0);
    EXPECT_EQ(dialog.size(), QSize(279, 164));
    EXPECT_EQ(Find<QPushButton>(dialog, "2")->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(Entries(dialog, "1042"), (QStringList{"Antenna 1", "Antenna 2"}));
    Type(dialog, "1158", "100");
    Type(dialog, "1159", "200");
    Choose(dialog, "1042", "Antenna 1");
    Link().Forget();
    Click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Sent({"AD", "AP"}),
              (std::vector<std::string>{"AD%%\\r", "AP1 0100.000000 0200.000000\\r"}));

    AntennaProgramDialog edit(Rig(), lists, listHost, 0, 1);
    EXPECT_EQ(Find<QLineEdit>(edit, "1158")->text(), "0100.000000");
    EXPECT_EQ(Find<QComboBox>(edit, "1042")->currentIndex(), 0);
}

TEST_F(RowDialogsTest, ScheduleMakesAReadyRowAndCancelOnAnEditMakesItReady)
{
    std::time_t now = std::time(nullptr);
    now -= now % 60;
    ScheduleClock clock([now] { return now; });
    ScheduleEntryEdit rules(Rig(), lists, state, listHost, listHost, clock);
    ScheduleEntryDialog dialog(rules, lists, clock, -1);
    EXPECT_TRUE(Find<QRadioButton>(dialog, "1072")->isChecked());
    EXPECT_FALSE(Find<QComboBox>(dialog, "1069")->isEnabled()) << "One Time has no weekday";
    EXPECT_TRUE(Find<QLineEdit>(dialog, "1179")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(dialog, "1180")->isEnabled());
    EXPECT_EQ(Find<QComboBox>(dialog, "1180")->count(), 40);
    Choose(dialog, "1087", "Every Hour");
    EXPECT_FALSE(Find<QComboBox>(dialog, "1070")->isEnabled());
    Choose(dialog, "1087", "One Time");
    Click(dialog, "1");
    EXPECT_EQ(listHost.messages, std::vector<std::string>{"Error Duration"});
    Type(dialog, "1074", "1");
    Type(dialog, "1179", "433.92");
    Type(dialog, "1086", "t");
    Click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<std::string> row = lists.Table(LIST_SCHEDULE).GetRow(0);
    ASSERT_EQ(row.size(), 15u);
    EXPECT_EQ(row[SCHEDULE_FREQUENCY_BANK], "0433.920000");
    EXPECT_EQ(row[SCHEDULE_RUN], "Ready");
    EXPECT_EQ(rules.CheckNextTime(row), 0);

    rules.BeginEdit(0);
    ScheduleEntryDialog edit(rules, lists, clock, 0);
    EXPECT_EQ(Find<QLineEdit>(edit, "1179")->text(), "0433.920000");
    EXPECT_EQ(Find<QLineEdit>(edit, "1086")->text(), "t");
    edit.OnCancel();
    EXPECT_EQ(lists.Table(LIST_SCHEDULE).GetCell(0, SCHEDULE_RUN), "Ready");
}

TEST_F(RowDialogsTest, MemoryChannelProposesTheReceiverAndRefusesUntilTheEntriesFit)
{
    Rig().mainFrequencyText = "0145.000000";
    Rig().modeCodeMain = 24;
    Rig().attenuatorMain = 1;
    AddRows(LIST_MEMORY, {Channel("0120.000000", "05", "010")});
    MemoryChannelDialog dialog(Rig(), lists, listHost);
    EXPECT_EQ(dialog.objectName(), "140");
    EXPECT_EQ(dialog.windowTitle(), "Memory Channel");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1050")->text(), "0145.000000");
    EXPECT_EQ(Find<QComboBox>(dialog, "1104")->currentText(), "NFM(IF15k)");
    EXPECT_EQ(Find<QComboBox>(dialog, "1106")->currentText(), "RF Amp:OFF Att:0dB");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1048")->text(), "000");
    const QStringList banks = Entries(dialog, "1107");
    ASSERT_EQ(banks.size(), 40);
    EXPECT_EQ(banks[0], "0: ") << "the default titles are a blank";
    EXPECT_EQ(Entries(dialog, "1105"), (QStringList{"Ant Prg", "Ant 1", "Ant 2"}));

    Choose(dialog, "1107", "5: ");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1048")->text(), "011");
    Type(dialog, "1048", "501");
    Click(dialog, "1");
    EXPECT_EQ(listHost.messages, (std::vector<std::string>{"Error Channel"}));
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "stays open with what was typed";
    EXPECT_EQ(Find<QLineEdit>(dialog, "1048")->text(), "501");

    Type(dialog, "1048", "12");
    QTest::keyClicks(Find<QLineEdit>(dialog, "1049"), QStringLiteral("Tower,"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "1049")->text(), "Tower") << "no field separator";
    Click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 2);
    EXPECT_EQ(lists.Table(LIST_MEMORY)
                  .GetRowColumns(1, {MEMORY_FREQUENCY, MEMORY_BANK, MEMORY_CHANNEL, MEMORY_MODE,
                                     MEMORY_ANTENNA, MEMORY_MEMO}),
              (std::vector<std::string>{
                  "0145.000000", "05", "012", "NFM(IF15k)",
                  Rig().antennaNameByIndex.at(Find<QComboBox>(dialog, "1105")->currentIndex()),
                  "Tower"}));
}

// Cells are bytes: a memo of the 8-bit code page used to come back from OK as U+FFFD.
TEST_F(RowDialogsTest, TextsTheUserLeavesAloneKeepTheirBytesThroughOk)
{
    const std::string cafe = "caf\xE9";
    std::vector<std::string> row = Channel("0145.000000", "01", "007");
    row[MEMORY_MEMO] = cafe;
    AddRows(LIST_MEMORY, {row});
    {
        MemoryChannelDialog dialog(Rig(), lists, listHost, 0);
        EXPECT_EQ(Find<QLineEdit>(dialog, "1049")->text(), QString::fromUtf8("caf\xC3\xA9"));
        Click(dialog, "1");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_MEMO), cafe);

    lists.Table(LIST_BANK_TITLE).RawSetCell(3, BANKTITLE_TITLE, cafe);
    {
        BankTitleDialog dialog(lists, 3);
        Click(dialog, "1");
    }
    EXPECT_EQ(lists.Table(LIST_BANK_TITLE).GetCell(3, BANKTITLE_TITLE), cafe);

    // A pasted line break becomes a blank before it reaches the list.
    {
        MemoryChannelDialog dialog(Rig(), lists, listHost, 0);
        QLineEdit* memo = Find<QLineEdit>(dialog, "1049");
        memo->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("Air\rQP\r"));
        memo->paste();
        Click(dialog, "1");
    }
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(0, MEMORY_MEMO), "Air QP ");
}

TEST_F(RowDialogsTest, MemoryChannelEditPagesTenLinesAndStoresThemOnOk)
{
    std::vector<std::vector<std::string>> selected;
    for (int i = 0; i < 12; ++i) {
        selected.push_back({"01" + std::to_string(10 + i) + ".000000", "AM", "RF Amp:OFF Att:0dB",
                            "Ant 1", "40", "", "1"});
    }
    ChannelBatchDialog dialog(lists);
    dialog.LoadSelection(LIST_LOG, selected);
    EXPECT_EQ(dialog.objectName(), "151");
    EXPECT_EQ(dialog.windowTitle(), "Memory Channel Edit");
    EXPECT_TRUE(Find<QPlainTextEdit>(dialog, "1088")->toPlainText().startsWith("Usage Channels:"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "1101")->text(), "110.000000");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1144")->text(), "009");
    Type(dialog, "1102", "A memo of twenty ch.");

    Click(dialog, "1149"); // ">"
    EXPECT_EQ(Find<QLineEdit>(dialog, "1100")->text(), "011");
    EXPECT_TRUE(Find<QLineEdit>(dialog, "1109")->text().isEmpty());
    EXPECT_TRUE(Find<QLineEdit>(dialog, "1109")->isReadOnly());
    EXPECT_FALSE(Find<QLineEdit>(dialog, "1100")->isReadOnly());
    Click(dialog, "1149");
    EXPECT_EQ(dialog.Batch().Page(), 1);
    Click(dialog, "1154"); // "<"
    EXPECT_EQ(Find<QLineEdit>(dialog, "1102")->text(), "A memo of tw");

    Choose(dialog, "1091", " 5: ");
    EXPECT_EQ(Find<QLineEdit>(dialog, "1099")->text(), "000");
    EXPECT_EQ(Find<QComboBox>(dialog, "1104")->currentText(), " 5: ");
    Click(dialog, "1");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(lists.Table(LIST_MEMORY).RowCount(), 12);
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(11, MEMORY_CHANNEL), "011");
    EXPECT_EQ(lists.Table(LIST_MEMORY).GetCell(11, MEMORY_BANK), "05");
}

TEST_F(RowDialogsTest, EveryLabelShowsItsWholeTextWithADesktopFontWiderThanTheTemplates)
{
    const QFont desktop = QApplication::font();
    QFont wide = desktop;
    wide.setPixelSize(14);
    QApplication::setFont(wide);
    ScheduleClock clock([] { return std::time_t{0}; });
    ScheduleEntryEdit rules(Rig(), lists, state, listHost, listHost, clock);
    SearchBankDialog searchBank(Rig(), lists, listHost);
    MemoryChannelDialog memory(Rig(), lists, listHost);
    ChannelBatchDialog memoryEdit(lists);
    GroupEditDialog group(lists, LIST_MEMORY_GROUP, 4);
    BankTitleDialog title(lists, 5);
    AntennaProgramDialog antenna(Rig(), lists, listHost, -1, 0);
    ScheduleEntryDialog schedule(rules, lists, clock, -1);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&searchBank, &memory, &memoryEdit,
                                                           &group, &title, &antenna, &schedule}) {
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
                << dialog->windowTitle().toStdString() << ": " << label->text().toStdString();
        }
        for (const QAbstractButton* box : dialog->findChildren<QAbstractButton*>()) {
            if (qobject_cast<const QRadioButton*>(box) || qobject_cast<const QCheckBox*>(box)) {
                EXPECT_LE(box->sizeHint().width(), box->width())
                    << dialog->windowTitle().toStdString() << ": " << box->text().toStdString();
            }
        }
    }
    QApplication::setFont(desktop);
}
