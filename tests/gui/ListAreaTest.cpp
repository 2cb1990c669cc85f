/*
 * Drives the list area of the main view through its tabs, filter row, context menus, in-place
 * editor, row dialogs and CSV commands, and compares the shown rows with the tables behind them.
 * The fixture replaces the points where a user would be needed: execMenu, cursorPos, execDialog
 * and chooseFile are callbacks that answer at once. A test sets the choice, the cursor or the
 * dialog answer first, then sends the command, then reads the table. Much of it turns on the
 * difference between shown and stored positions, since filters hide rows and hidden columns shift
 * the display.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "controllers/CommandIds.h"
#include "data/ListColumns.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ReportListCtrl.h"
#include "platform/ui/UiConstants.h"
#include "receiver/RigStatePreset.h"
#include "shell/BankTitleDialog.h"
#include "shell/ChannelBatchDialog.h"
#include "shell/ListArea.h"
#include "shell/MainView.h"
#include "shell/MainWindow.h"
#include "shell/MemoryChannelDialog.h"
#include "shell/ScheduleEntryDialog.h"
#include "tests/common/ListSelection.h"
#include "tests/common/ViewFixture.h"
#include "tests/gui/FileBytes.h"

namespace {

// A connected view without a receiver behind it; the Memory list holds three channels of bank
// 01 and the Log list a hundred hits.
class ListAreaTest : public ViewFixture<>
{
protected:
    // Builds the state in a fixed order: the view is opened and initialised, then marked as
    // connected, then its tables are reset and filled. The Memory list is selected last, so the
    // list control is filled from the finished tables.
    void SetUp() override
    {
        ViewFixture::SetUp();
        Open();
        frame->resize(900, 700);
        frame->show();
        view->OnInitialUpdate();
        QCoreApplication::sendPostedEvents(view); // the deferred initialisation only
        // Only the state flag is set. In-place editing depends on it: with the flag off,
        // EditLabel() opens nothing.
        RigStatePreset::Of(view->Desk().Rig()).link.connected = true;
        view->Desk().State().runMode = RUN_VFO;
        view->Area().EnableControls(true);
        view->Desk().Lists().ResetTables();
        Memory({{"0145.120000", "FM", "RF Amp:OFF Att:0dB", "Ant 1"},
                {"0120.000000", "FM", "RF Amp:OFF Att:0dB", "Ant 1"},
                {"0430.000000", "FM", "RF Amp:OFF Att:0dB", "Ant 1"}});
        for (int i = 0; i < 100; ++i) {
            // The hits run from 0100.000000 to 0199.000000, so table row n holds the frequency 100
            // + n. Later tests count on that, for example row 1 being 0101.000000.
            view->Desk().Lists().Table(LIST_LOG).RawAppendRow(
                {"0" + std::to_string(100 + i) + ".000000", "FM", "", "", "40"},
                {LOG_FREQUENCY, LOG_MODE, LOG_ATTENUATOR, LOG_ANTENNA, LOG_LEVEL});
        }
        // The rows above are test data and not edits, so tests that look at the modified state
        // start from a clear one.
        view->Desk().Lists().ClearModified();
        view->Area().SelectList(LIST_MEMORY);
        // Menus are answered here instead of being shown.
        area().Menus().execMenu = [this](QMenu& menu, const QPoint&) {
            // Cleared for each menu, so shownMenu describes the last one only.
            shownMenu.clear();
            for (QAction* action : menu.actions()) {
                shownMenu.push_back({action->isSeparator() ? "-" : action->text(),
                                     action->isEnabled(), action->isChecked(),
                                     action->menu() ? int(action->menu()->actions().size()) : 0});
            }
            return Choose(menu);
        };
        // Menu commands get this point in place of the real mouse position. It is read at call
        // time, so a test can move the cursor between commands.
        area().cursorPos = [this] { return cursor; };
    }
    ListArea& area() { return view->Area(); }
    ReportListCtrl* list() { return view->Area().List(); }

    // Takes frequency, mode, receiver settings and antenna for each row and fills the other
    // columns with fixed values. The bank is 01 throughout. The channel is "00" plus the row count
    // before the append, so the rows get 000, 001 and 002; the three-digit form holds up to ten
    // rows.
    void Memory(const std::vector<std::vector<std::string>>& rows)
    {
        for (const auto& cells : rows) {
            view->Desk()
                .Lists()
                .Table(LIST_MEMORY)
                .RawAppendRow(
                    {cells[0], "01",
                     "00" + std::to_string(view->Desk().Lists().Table(LIST_MEMORY).RowCount()),
                     cells[1], "", cells[2], cells[3], "OFF", "OFF", "OFF", "", "", "", "OFF",
                     "OFF", "OFF", "2000"},
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        }
    }

    // The shown cells of one display column, top to bottom.
    QStringList Column(int column)
    {
        QStringList cells;
        // Counts the rows the filter lets through, not the rows of the table.
        for (int row = 0; row < list()->GetItemCount(); ++row) {
            cells << list()->GetItemText(row, column);
        }
        return cells;
    }

    // The screen point of a display column's middle, on the first row.
    QPoint At(int column)
    {
        // Needs at least one shown row. The point lies on row 0 even when a test edits another
        // row: the click position gives only the column, and the row comes from EditLabel()'s
        // argument.
        const QRect cell = list()->GetSubItemRect(0, column);
        return list()->viewport()->mapToGlobal(cell.center());
    }

    void SelectOnly(int row) { ListSelection::Only(*list(), row); }

    // Finds the action that stands for the user's pick; execMenu hands it back to the caller as a
    // real menu would. Top-level entries match on their text alone. Entries of a submenu match
    // only when choiceIn names that submenu, so a text that occurs in several submenus is not
    // picked from the wrong one. Null means that the menu was dismissed.
    QAction* Choose(QMenu& menu)
    {
        for (QAction* action : menu.actions()) {
            if (action->text() == choice) {
                return action;
            }
            if (QMenu* sub = action->menu()) {
                for (QAction* inner : sub->actions()) {
                    if (!choiceIn.isEmpty() && sub->title() == choiceIn &&
                        inner->text() == choice) {
                        return inner;
                    }
                }
            }
        }
        return nullptr;
    }

    // What the last menu offered: text ("-" for a separator), enabled, checked, submenu size.
    struct Shown
    {
        QString text;
        bool enabled;
        bool checked;
        // Number of entries in the submenu, 0 for an entry without one.
        int submenu;
    };
    std::vector<Shown> shownMenu;
    // Text of the entry to pick, compared exactly, trailing blanks included. It stays in force for
    // later menus until a test changes it.
    QString choice;
    // Title of the submenu to search; empty limits the pick to the top level.
    QString choiceIn;
    QPoint cursor;
};

} // namespace

TEST_F(ListAreaTest, FilterSortAndCopyOfTheMemoryList)
{
    EXPECT_EQ(Column(0), (QStringList{"0145.120000", "0120.000000", "0430.000000"}));
    view->Area().FilterEdit()->setText("12");
    EXPECT_EQ(Column(0), (QStringList{"0145.120000", "0120.000000"})) << "a substring anywhere";
    // The combo index is the table column to search. The text 12 stays in force and now meets only
    // bank 01, so no row is left.
    view->Area().FilterCombo()->setCurrentIndex(MEMORY_BANK);
    EXPECT_EQ(list()->GetItemCount(), 0) << "no bank holds 12";
    view->Area().FilterEdit()->clear();
    EXPECT_EQ(list()->GetItemCount(), 3);

    // Two clicks on Frequency sort ascending both times; the table itself is reordered.
    for (int click = 0; click < 2; ++click) {
        // Clicks five pixels inside the first header section, taken from its viewport position so
        // that the point follows the layout.
        QTest::mouseClick(list()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        EXPECT_EQ(Column(0), (QStringList{"0120.000000", "0145.120000", "0430.000000"})) << click;
    }
    // Row numbers of the table change with a sort: 0120.000000 was row 1 and is row 0 now.
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(0, MEMORY_FREQUENCY), "0120.000000");
    EXPECT_FALSE(view->Desk().Lists().Table(LIST_MEMORY).IsModified()) << "sorting is no edit";

    QGuiApplication::clipboard()->clear();
    list()->selectAll();
    view->OnCommand(ID_EDIT_COPY);
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // The text ends with a line feed, so the split gives a fourth, empty piece.
    ASSERT_EQ(lines.size(), 4) << "three rows, each ended by a line feed";
    EXPECT_EQ(lines[3], "");
    for (const QString& line : lines.mid(0, 3)) {
        // The copy has all 17 table columns, although the list shows fewer.
        EXPECT_EQ(line.split('\t').size(), 17) << line.toStdString();
    }
    EXPECT_TRUE(lines[0].startsWith("0120.000000\t01\t"));
}

TEST_F(ListAreaTest, CopyTakesTheFilteredRowsAndNothingFromOtherLists)
{
    // A TAB of a memo from a file is a blank in the copy: it used to add a column.
    view->Desk().Lists().Table(LIST_MEMORY).RawSetCell(2, MEMORY_MEMO, "Tower\tNorth");
    // Only 0430.000000 contains 43, so selecting everything selects one row.
    view->Area().FilterEdit()->setText("43");
    list()->selectAll();
    view->OnCommand(ID_EDIT_COPY);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("0430.000000\t"));
    // A TAB left in the memo would make this 18 fields.
    EXPECT_EQ(copied.split('\t').size(), 17);
    EXPECT_EQ(copied.split('\t')[MEMORY_MEMO], "Tower North");

    // A marker text: a copy made by either of the two ways below would replace it.
    QGuiApplication::clipboard()->setText("kept");
    view->Area().Tabs()->setCurrentIndex(LIST_LOG);
    SelectOnly(0);
    view->OnCommand(ID_EDIT_COPY);
    list()->setFocus();
    // Qt's item views copy the current cell on the copy key by themselves, so the key is tried as
    // well as the command.
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept") << "no copy of the Log, nor of a cell";
}

TEST_F(ListAreaTest, ChangingListsClearsTheFilterAndKeepsEachListsTopRow)
{
    view->Area().FilterCombo()->setCurrentIndex(MEMORY_CHANNEL);
    view->Area().FilterEdit()->setText("1");
    view->Area().Tabs()->setCurrentIndex(LIST_LOG);
    EXPECT_EQ(view->Area().FilterEdit()->text(), "");
    EXPECT_EQ(view->Area().FilterCombo()->currentIndex(), 0);
    EXPECT_EQ(view->Area().FilterCombo()->count(), 9);
    ASSERT_EQ(list()->GetItemCount(), 100);

    // The last argument puts row 60 at the upper edge if the scroll range allows it, so the row
    // really reached is read back below.
    list()->scrollTo(list()->model()->index(60, 0), QAbstractItemView::PositionAtTop);
    const int top = list()->GetTopIndex();
    // Without a real scroll the top would be 0 and the comparison after the two tab changes would
    // prove nothing.
    ASSERT_GT(top, 10);
    view->Area().Tabs()->setCurrentIndex(LIST_MEMORY);
    // Memory has its own top row and must not take over the one of the Log.
    EXPECT_EQ(list()->GetTopIndex(), 0);
    view->Area().Tabs()->setCurrentIndex(LIST_LOG);
    EXPECT_EQ(list()->GetTopIndex(), top);

    // The connect's list selection resets the filter row too.
    view->Area().FilterCombo()->setCurrentIndex(LOG_LEVEL);
    view->Area().FilterEdit()->setText("40");
    view->Area().SelectList(LIST_MEMORY);
    EXPECT_EQ(view->Area().FilterEdit()->text(), "");
    EXPECT_EQ(view->Area().FilterCombo()->count(), 17);
    EXPECT_EQ(view->Area().FilterCombo()->currentIndex(), 0);
    // None of the three frequencies contains 40, so a filter left over from the Log would show an
    // empty list here.
    EXPECT_EQ(list()->GetItemCount(), 3);
}

TEST_F(ListAreaTest, MemoryColumnsAreShownAndHiddenFromTheContextMenu)
{
    cursor = At(0);
    area().Menus().OnRclickList(cursor);
    QStringList texts;
    for (const Shown& entry : shownMenu) {
        texts << entry.text;
    }
    // The 17 column entries start at index 13, one for each table column: 13 + 17 = 30. The entry
    // of a column is therefore found at 13 plus its column number.
    ASSERT_EQ(texts.size(), 30);
    EXPECT_EQ(texts.mid(0, 12), (QStringList{"New", "Edit", "Delete", "-", "Tone Squelch",
                                             "Priority", "Select Scan", "Recording", "Scan Pass",
                                             "Voice Squelch", "-", "Set Offset Frequency"}));
    EXPECT_EQ(texts[13], "Frequency");
    EXPECT_TRUE(shownMenu[0].enabled) << "New";
    EXPECT_TRUE(shownMenu[11].enabled);
    EXPECT_TRUE(shownMenu[13].checked);
    EXPECT_FALSE(shownMenu[13 + MEMORY_MODE].checked);
    EXPECT_EQ(shownMenu[4].submenu, 54);

    choice = "Mode";
    area().Menus().OnRclickList(cursor);
    // A pick from the menu is checked after the event queue has run; the OnCommand() calls below
    // are checked directly.
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->GetColumnCount(), 6);
    // The new column appears at its place in table order: Mode comes before Memo, which was
    // display column 3 until now.
    EXPECT_EQ(list()->model()->headerData(3, Qt::Horizontal).toString(), "Mode");
    view->OnCommand(ID_COLUMN_TOGGLE_FIRST + MEMORY_MODE);
    EXPECT_EQ(list()->GetColumnCount(), 5);
    for (int column = 1; column <= 16; ++column) {
        view->OnCommand(ID_COLUMN_TOGGLE_FIRST + column);
    }
    // Five of the 17 columns were shown. Column 0 is not toggled and stays; the other four
    // disappear and the 12 hidden ones appear, which gives 12 + 1 = 13.
    EXPECT_EQ(list()->GetColumnCount(), 17 - 5 + 1);
    EXPECT_EQ(list()->GetItemCount(), 3);
}

TEST_F(ListAreaTest, ASecondClickEditsTheClickedCellAndARefreshWaitsForTheEdit)
{
    SelectOnly(1);
    // The click position decides which cell of row 1 is edited, so it must be set before
    // EditLabel().
    view->Desk().State().clickScreenPos = {At(2).x(), At(2).y()}; // Channel
    ASSERT_TRUE(list()->EditLabel(1));
    QLineEdit* editor = list()->GetEditControl();
    EXPECT_EQ(editor->text(), "001");
    EXPECT_EQ(editor->pos(), list()->GetSubItemRect(1, 2).topLeft());
    EXPECT_EQ(area().Edit().editColumn, MEMORY_CHANNEL);
    // The row is 1 although the click point was taken on row 0.
    EXPECT_EQ(area().Edit().editRow, 1);

    // A log hit arrives meanwhile: the editor stays open.
    view->Area().RefreshList();
    EXPECT_TRUE(list()->IsEditing());
    editor->setText("7");
    list()->EndLabelEdit(true); // Escape too ends with the editor's text
    // The typed 7 is brought to three digits before it is stored, and the list shows the stored
    // form.
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(1, MEMORY_CHANNEL), "007");
    EXPECT_EQ(list()->GetItemText(1, 2), "007");

    // Disconnected, a second click opens nothing.
    RigStatePreset::Of(view->Desk().Rig()).link.connected = false;
    EXPECT_FALSE(list()->EditLabel(1));
    RigStatePreset::Of(view->Desk().Rig()).link.connected = true;

    // Memo: the field separator cannot be typed. (A refill leaves no row selected.)
    SelectOnly(1);
    // Display column 3 is Memo here because Mode, table column 3, is hidden.
    view->Desk().State().clickScreenPos = {At(3).x(), At(3).y()};
    ASSERT_TRUE(list()->EditLabel(1));
    // The counter is shared and keeps running, so only the difference counts.
    const int beeps = MessageBoxService::BeepCount();
    // Uses the pointer from the first edit: the list keeps one editor widget and reuses it. The
    // comma is dropped with one beep and the b after it still arrives.
    QTest::keyClicks(editor, "a,b");
    EXPECT_EQ(editor->text(), "ab");
    EXPECT_EQ(MessageBoxService::BeepCount(), beeps + 1);
    list()->EndLabelEdit();
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(1, MEMORY_MEMO), "ab");
}

TEST_F(ListAreaTest, ATabChangeEndsTheEditBeforeTheListChanges)
{
    SelectOnly(1);
    view->Desk().State().clickScreenPos = {At(3).x(), At(3).y()}; // Memo
    ASSERT_TRUE(list()->EditLabel(1));
    list()->GetEditControl()->setText(QStringLiteral("Tower"));
    // The open edit belongs to Memory row 1. It has to be stored before the current list changes,
    // or the text would have the wrong table as its target.
    view->Area().Tabs()->setCurrentIndex(LIST_LOG);
    EXPECT_FALSE(list()->IsEditing());
    EXPECT_FALSE(list()->GetEditControl()->isVisible());
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(1, MEMORY_MEMO), "Tower")
        << "the text is taken as a focus loss takes it";
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_LOG);
    EXPECT_EQ(list()->GetItemCount(), 100) << "the Log list is shown";
    // Row 1 of the Log still has its own frequency, so the edit did not land in the newly shown
    // list.
    EXPECT_EQ(view->Desk().Lists().Table(LIST_LOG).GetCell(1, LOG_FREQUENCY), "0101.000000");
}

TEST_F(ListAreaTest, TheInPlaceEditorKeepsUntouchedBytesAndBlanksPastedLineBreaks)
{
    DataTable& memory = view->Desk().Lists().Table(LIST_MEMORY);
    // A lone byte E9 is é in Latin-1 but not valid UTF-8. The list shows it as é while the table
    // keeps the single byte.
    memory.RawSetCell(1, MEMORY_MEMO, "caf\xE9");
    view->Area().RefreshList();
    EXPECT_EQ(list()->GetItemText(1, 3), QString::fromUtf8("caf\xC3\xA9")) << "readable";

    SelectOnly(1);
    view->Desk().State().clickScreenPos = {At(3).x(), At(3).y()}; // Memo
    ASSERT_TRUE(list()->EditLabel(1));
    EXPECT_EQ(list()->GetEditControl()->text(), QString::fromUtf8("caf\xC3\xA9"));
    list()->EndLabelEdit();
    // The editor held the readable text, yet ending an untouched edit must leave E9 in the cell
    // and not the two UTF-8 bytes C3 A9.
    EXPECT_EQ(memory.GetCell(1, MEMORY_MEMO), "caf\xE9");

    SelectOnly(1);
    // The click position set for the first edit still applies, so Memo is opened again.
    ASSERT_TRUE(list()->EditLabel(1));
    QLineEdit* editor = list()->GetEditControl();
    editor->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Air\rQP\r"));
    editor->paste();
    list()->EndLabelEdit();
    // Each carriage return becomes one blank, including the one at the end, which is not trimmed.
    EXPECT_EQ(memory.GetCell(1, MEMORY_MEMO), "Air QP ");
}

// The editor kept the guard of one edit for the next, which then ran it over the cell's text.
TEST_F(ListAreaTest, UntouchedMemosKeepTheirBytesThroughTwoInPlaceEditsInARow)
{
    DataTable& memory = view->Desk().Lists().Table(LIST_MEMORY);
    // A very long text, one with a TAB and one with bytes that are not valid UTF-8: memos that
    // could come back changed if the editor's text were written to the cell.
    for (const std::string& memo :
         {std::string(1500, 'L'), std::string("Tower\tNorth"), std::string(600, '\xE9')}) {
        memory.RawSetCell(1, MEMORY_MEMO, memo);
        view->Area().RefreshList();
        // The second round starts straight after the first, with nothing typed in either, so state
        // left over from the first edit would show in the second.
        for (int edit = 0; edit < 2; ++edit) {
            SelectOnly(1);
            view->Desk().State().clickScreenPos = {At(3).x(), At(3).y()}; // Memo
            ASSERT_TRUE(list()->EditLabel(1));
            list()->EndLabelEdit();
            EXPECT_EQ(memory.GetCell(1, MEMORY_MEMO), memo) << memo.size() << " edit " << edit;
        }
    }
}

TEST_F(ListAreaTest, ChoicePopupsAndSubmenusSetTheCell)
{
    view->Desk().Lists().Table(LIST_BANK_TITLE).RawSetCell(0, BANKTITLE_TITLE, "Airband");
    SelectOnly(2);
    view->Desk().State().clickScreenPos = {At(1).x(), At(1).y()}; // Bank
    // Entries read number, colon, title. An untitled bank has a single blank as its title, hence
    // the blank after the colon; only the number goes into the cell.
    choice = "07: ";
    EXPECT_FALSE(list()->EditLabel(2)) << "a popup, not the editor";
    // One entry for each of the 40 banks, in order, so entry 0 is the bank titled above.
    ASSERT_EQ(shownMenu.size(), 40u);
    EXPECT_EQ(shownMenu[0].text, "00:Airband");
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(2, MEMORY_BANK), "07");

    // The Tone Squelch submenu acts on the selected row.
    SelectOnly(2);
    cursor = At(0);
    choiceIn = "Tone Squelch";
    // The two trailing blanks are part of both the entry's text and the stored value.
    choice = "ALL  ";
    area().Menus().OnRclickList(cursor);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(2, MEMORY_TONE), "ALL  ");

    // Columns of kind 0 open nothing.
    view->Area().SelectList(LIST_DATABASE);
    view->Desk().Lists().Table(LIST_DATABASE).RawAppendRow({"0145.000000", "FM", "x"}, {0, 1, 2});
    view->Area().RefreshList();
    SelectOnly(0);
    // Entries of the Tone Squelch menu are still in here; they must go, or the check for an empty
    // menu would fail without a popup.
    shownMenu.clear();
    view->Desk().State().clickScreenPos = {At(0).x(), At(0).y()};
    EXPECT_FALSE(list()->EditLabel(0));
    EXPECT_TRUE(shownMenu.empty());
}

TEST_F(ListAreaTest, BankTitleDeleteActsOnTheRowShown)
{
    view->Area().Tabs()->setCurrentIndex(LIST_BANK_TITLE);
    view->Desk().Lists().Table(LIST_BANK_TITLE).RawSetCell(12, BANKTITLE_TITLE, "Marine");
    // The filter leaves only table row 12, which becomes shown row 0. The command has to translate
    // the shown row back before it clears the title.
    view->Area().FilterEdit()->setText("12");
    ASSERT_EQ(list()->GetItemCount(), 1);
    SelectOnly(0);
    cursor = At(0);
    view->OnCommand(ID_BANKTITLE_DELETE);
    // A deleted title is a single blank, not an empty string; the 40 rows themselves stay.
    EXPECT_EQ(view->Desk().Lists().Table(LIST_BANK_TITLE).GetCell(12, BANKTITLE_TITLE), " ");
    EXPECT_EQ(view->Desk().Lists().Table(LIST_BANK_TITLE).GetCell(0, BANKTITLE_TITLE), " ");
}

TEST_F(ListAreaTest, RowDialogsOpenOnTheRowShownAndTheirEditsAreSaved)
{
    // Bank Title Edit on the one row the filter shows: table row 12.
    view->Area().Tabs()->setCurrentIndex(LIST_BANK_TITLE);
    view->Area().FilterEdit()->setText("12");
    ASSERT_EQ(list()->GetItemCount(), 1);
    SelectOnly(0);
    cursor = At(0);
    area().Menus().OnRclickList(cursor);
    ASSERT_EQ(shownMenu.size(), 2u);
    EXPECT_TRUE(shownMenu[0].enabled) << "Edit";
    QStringList opened;
    // Stands in for running the dialog modally: it fills in the title, presses the real OK button
    // so that the dialog's own handling runs, and returns the result. Controls are found by their
    // number as object name.
    area().Dialogs().execDialog = [&](QDialog& dialog) {
        opened << dialog.objectName();
        // The same callback also serves the group dialogs below, so the title is set only if the
        // dialog has such a field.
        if (auto* title =
                dialog.findChild<QLineEdit*>(QString::number(BankTitleDialog::IDC_TITLE))) {
            title->setText(QStringLiteral("Tower"));
        }
        dialog.findChild<QPushButton*>(QString::number(IDOK))->click();
        return dialog.result();
    };
    // Puts a channel into bank 12, so that the new title must reach the channel's own copy of the
    // bank title too.
    view->Desk().Lists().Table(LIST_MEMORY).RawSetCell(0, MEMORY_BANK, "12");
    view->OnCommand(ID_BANKTITLE_EDIT);
    EXPECT_EQ(opened, QStringList{"159"});
    EXPECT_EQ(view->Desk().Lists().Table(LIST_BANK_TITLE).GetCell(12, BANKTITLE_TITLE), "Tower");
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).GetCell(0, MEMORY_BANK_TITLE), "Tower");

    // Group OK leaves the document changed, so it is saved.
    view->Desk().Lists().ClearModified();
    view->Area().Tabs()->setCurrentIndex(LIST_MEMORY_GROUP);
    SelectOnly(4);
    view->OnCommand(ID_MEMORYGROUP_EDIT);
    EXPECT_EQ(opened.last(), "160");
    // Pressing OK is enough: the test changes no field of the group, and the tables still count as
    // modified.
    EXPECT_TRUE(view->Desk().Lists().AnyModified());
    view->Area().Tabs()->setCurrentIndex(LIST_SEARCH_GROUP);
    SelectOnly(2);
    view->OnCommand(ID_SEARCHGROUP_EDIT);
    // The list of opened dialogs adds up: Bank Title, Memory Group and now Search Group.
    EXPECT_EQ(opened.size(), 3);

    // Without a selection mark Edit opens nothing; Add opens without one.
    view->Area().Tabs()->setCurrentIndex(LIST_SCHEDULE);
    // Removes the selection mark, the state in which Edit has no row to work on.
    ListSelection::Mark(*list(), -1);
    opened.clear();
    view->OnCommand(ID_SCHEDULE_EDIT);
    EXPECT_TRUE(opened.isEmpty());
    // From here on dialogs are cancelled, so opening them can be checked without adding rows.
    area().Dialogs().execDialog = [&](QDialog& dialog) {
        opened << dialog.objectName();
        return int(QDialog::Rejected);
    };
    view->OnCommand(ID_SCHEDULE_ADD);
    view->Area().Tabs()->setCurrentIndex(LIST_ANTENNA);
    view->OnCommand(ID_ANTENNA_NEW_ITEM);
    EXPECT_EQ(opened, (QStringList{"145", "158"}));
    EXPECT_EQ(view->Desk().Lists().Table(LIST_SCHEDULE).RowCount(), 0);
}

TEST_F(ListAreaTest, AScheduleEditWritesItsOwnEntryAfterTheRunnerDeletedOneAbove)
{
    DataTable& schedule = view->Desk().Lists().Table(LIST_SCHEDULE);
    const auto entry = [](const char* number, const char* period, const char* duration,
                          const char* memo, const char* run) {
        // Every One Time entry dates from January 1st, 00:00: always over.
        return DataTable::Row{number, "LOCAL",       "",     "",     "01",     "01", "00", "00",
                              "VFO",  "0145.000000", "NONE", period, duration, memo, run};
    };
    // The column numbers 0 to 14, matching the 15 cells that entry() returns.
    DataTable::ColumnList all;
    for (int column = 0; column < 15; ++column) {
        all.push_back(column);
    }
    // Runs once with OK and once with Cancel, since the row also moves when the edit is given up.
    // The table is refilled each time because the first round changes it.
    for (const bool ok : {true, false}) {
        schedule.RawClear();
        for (const auto& row :
             {entry("00", "Day", "5", "", "Ready"), entry("01", "One Time", "0", "A", "RUNNING"),
              entry("02", "Day", "5", "B", "Ready"), entry("03", "Day", "5", "C", "Stop")}) {
            schedule.RawAppendRow(row, all);
        }
        view->Area().SelectList(LIST_SCHEDULE);
        SelectOnly(2);
        area().Dialogs().execDialog = [&](QDialog& dialog) {
            // A's minute timer ends it while the dialog is open: the runner deletes its row.
            view->Desk().Schedule().RunTimerTick(IDT_SCHEDULE_RUN_BASE + 1);
            // With row 1 gone, entry 02 has moved from row 2 to row 1 while its dialog is open.
            // Writing back to the remembered row 2 would overwrite entry 03.
            EXPECT_EQ(schedule.RowCount(), 3);
            dialog.findChild<QLineEdit*>(QString::number(ScheduleEntryDialog::IDC_MEMO))
                ->setText(QStringLiteral("B2"));
            dialog.findChild<QPushButton*>(QString::number(ok ? IDOK : IDCANCEL))->click();
            return dialog.result();
        };
        view->OnCommand(ID_SCHEDULE_EDIT);
        // Three rows are required before the cells of rows 1 and 2 are read.
        ASSERT_EQ(schedule.RowCount(), 3) << ok;
        const auto cells = [&schedule](int row) {
            return DataTable::Row{schedule.GetCell(row, SCHEDULE_NO),
                                  schedule.GetCell(row, SCHEDULE_MEMO),
                                  schedule.GetCell(row, SCHEDULE_RUN)};
        };
        // Only the memo depends on the button; the entry keeps its number and run state either
        // way.
        EXPECT_EQ(cells(1), (DataTable::Row{"02", ok ? "B2" : "B", "Ready"})) << ok;
        EXPECT_EQ(cells(2), (DataTable::Row{"03", "C", "Stop"})) << "C stays as it was " << ok;
    }
}

TEST_F(ListAreaTest, EveryEntryOfTheListMenusCanBeChosen)
{
    for (const int listIndex : {LIST_MEMORY, LIST_MEMORY_GROUP, LIST_BANK_TITLE, LIST_SEARCH_BANK,
                                LIST_SEARCH_PASS, LIST_SEARCH_GROUP, LIST_LOG, LIST_DATABASE,
                                LIST_SCHEDULE, LIST_RECORDING, LIST_ANTENNA}) {
        view->Area().SelectList(listIndex);
        area().Menus().OnRclickList(cursor);
        // An empty menu would pass the loop below without a single check.
        ASSERT_FALSE(shownMenu.empty()) << listIndex;
        for (const Shown& entry : shownMenu) {
            EXPECT_TRUE(entry.text == "-" || entry.enabled)
                << listIndex << " " << entry.text.toStdString();
        }
    }
}

TEST_F(ListAreaTest, LogRowsShownAreMadeChannelsOrDeletedAndMemoryEditOpensOnTheRowShown)
{
    view->Area().SelectList(LIST_LOG);
    view->Area().FilterEdit()->setText("015");
    // The filter fits 0150 to 0159, ten hits, so shown row n is table row 50 + n.
    ASSERT_EQ(list()->GetItemCount(), 10);
    // Selected out of order on purpose for the check below: the dialog is offered the rows in list
    // order, 0151 before 0153.
    ListSelection::Select(*list(), {3, 1});
    QStringList offered;
    area().Dialogs().execDialog = [&](QDialog& dialog) {
        // The reference cast throws if some other dialog is opened.
        auto& batch = dynamic_cast<ChannelBatchDialog&>(dialog);
        for (const auto& row : batch.Batch().Rows().Rows()) {
            offered << QString::fromStdString(row[MEMORY_FREQUENCY]);
        }
        dialog.findChild<QPushButton*>(QString::number(IDOK))->click();
        return dialog.result();
    };
    view->OnCommand(ID_MEMORY_ADD_CHANNEL);
    EXPECT_EQ(offered, (QStringList{"0151.000000", "0153.000000"}));
    // Three channels from the fixture plus the two made from the hits.
    EXPECT_EQ(view->Desk().Lists().Table(LIST_MEMORY).RowCount(), 5);

    // Works on the same two rows, whose selection has outlasted the dialog. The Log drops from 100
    // to 98 rows and the filtered view from 10 to 8.
    view->OnCommand(ID_LOG_DELETE);
    EXPECT_EQ(view->Desk().Lists().Table(LIST_LOG).RowCount(), 98);
    EXPECT_EQ(list()->GetItemCount(), 8);
    EXPECT_EQ(Column(0).mid(0, 2), (QStringList{"0150.000000", "0152.000000"}));

    // Edit on the one Memory row the filter shows, while a scan runs.
    view->Area().SelectList(LIST_MEMORY);
    view->Area().FilterEdit()->setText("0430");
    SelectOnly(0);
    // A running scan is what brings up the message checked at the end of this test.
    view->Desk().State().runMode = RUN_SCAN;
    QString frequency;
    area().Dialogs().execDialog = [&](QDialog& dialog) {
        // Read before OK is pressed. Shown row 0 is table row 2, so a lookup by shown row would
        // give 0145.120000.
        frequency =
            dialog.findChild<QLineEdit*>(QString::number(MemoryChannelDialog::IDC_FREQUENCY))
                ->text();
        dialog.findChild<QPushButton*>(QString::number(IDOK))->click();
        return dialog.result();
    };
    view->OnCommand(ID_MEMORY_EDIT_ITEM);
    view->Desk().State().runMode = RUN_VFO;
    EXPECT_EQ(frequency, "0430.000000");
    EXPECT_TRUE(boxes->Log().contains("This change will become effective next time."));
}

TEST_F(ListAreaTest, CsvCommandsWriteAndReadTheChosenFiles)
{
    DataTable& database = view->Desk().Lists().Table(LIST_DATABASE);
    database.RawClear();
    database.RawAppendRow({"0145.000000", "FM", "Tower"},
                          {DATABASE_FREQUENCY, DATABASE_MODE, DATABASE_MEMO});
    QString chosen;
    QStringList folders;
    // Reads the chosen path at call time, so each command takes the path set just before it. The
    // folders are noted to check where the file dialog would start.
    view->Csv().chooseFile = [&](bool, const QString& folder) {
        folders << folder;
        return chosen;
    };

    chosen = QString::fromStdString(home.File("database.csv"));
    view->OnCommand(ID_FILE_EXPORT_DATABASE);
    // Each data line ends with a comma after its last cell, while the column line has none.
    EXPECT_EQ(FileBytes(chosen.toStdString()),
              "\"Database File. Vintrel, LTD.\"\nFrequency,Mode,Memo\n0145.000000,FM,Tower,\n");
    EXPECT_EQ(folders, QStringList{QString::fromStdString(view->Desk().State().programFolder)})
        << "only the database export starts in the program folder";

    // A Log file read into the Database: refused, and the Database shown all the same.
    chosen = QString::fromStdString(home.File("log.csv"));
    view->OnCommand(ID_FILE_EXPORT_LOG);
    view->OnCommand(ID_FILE_IMPORT_DATABASE);
    EXPECT_TRUE(boxes->Log().contains("Import Error"));
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_DATABASE);
    // The refused file leaves the existing row in place.
    EXPECT_EQ(database.RowCount(), 1);

    chosen = QString::fromStdString(home.File("memory.csv"));
    view->OnCommand(ID_FILE_EXPORT_MEMORY);
    view->OnCommand(ID_FILE_IMPORT_MEMORY);
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_MEMORY);
    EXPECT_EQ(view->Area().Tabs()->currentIndex(), LIST_MEMORY);
    EXPECT_EQ(view->Area().FilterCombo()->count(), 17);
    // The export wrote three channels and the import adds them again: 3 + 3 = 6.
    EXPECT_EQ(list()->GetItemCount(), 6) << "memory rows are appended";

    // The folder does not exist, so the file can be neither written nor read.
    chosen = QString::fromStdString(home.File("missing/x.csv"));
    view->OnCommand(ID_FILE_EXPORT_LOG);
    EXPECT_TRUE(boxes->Log().contains("Save Error: " + chosen + " ("));
    view->OnCommand(ID_FILE_IMPORT_LOG);
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_MEMORY)
        << "a failed Log import shows nothing new";

    chosen.clear(); // cancelled
    view->OnCommand(ID_FILE_IMPORT_DATABASE);
    // A cancelled choice leaves the current list alone, unlike the refused import above, which
    // switched to the Database.
    EXPECT_EQ(view->Desk().Lists().currentTab, LIST_MEMORY);
}
