// The stand-in receiver first: Qt's keyword macros would rename its members.
#include "tests/common/MainPanelRig.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "panes/OptionDialog.h"
#include "receiver/RigStatePreset.h"
#include "tests/gui/GuiTestApp.h"
#include "tests/gui/ScriptedBoxes.h"
#include "tests/gui/ShownServices.h"

namespace {

// The dialog on a receiver object that talks to the stand-in.
class OptionDialogTest : public ::testing::Test
{
protected:
    // The simulated settings are written before a dialog exists, because opening reads them. In
    // the first test area 2 appears as EUROPE, 20 seconds as the text "20" and hysteresis 4 as
    // list index 4.
    void SetUp() override
    {
        GuiTestApp();
        ASSERT_TRUE(folder_.isValid());
        boxes_.emplace(folder_.path());
        shown_.emplace();
        rig_.Sim([](SimReceiver& rx) {
            rx.State().settings.area = 2;
            rx.State().settings.priorityIntervalSec = 20;
            rx.State().settings.squelchHysteresis = 4;
        });
    }
    void TearDown() override
    {
        // The dialog goes first, while the boxes, the services and the receiver object it works
        // with still exist.
        dialog_.reset();
        boxes_.reset();
    }

    // The dialog as the view opens it, with the sleep timer given.
    OptionDialog& Open(bool running = false, int minutes = 0)
    {
        // Assigning destroys the dialog opened before, so a reference returned by an earlier Open
        // must not be used after this line.
        dialog_ = std::make_unique<OptionDialog>(&rig_.Rig(), shown_->services);
        dialog_->sleepRunning = running;
        dialog_->sleepMinutes = minutes;
        // The sleep values have to be set by now, since this call carries them into the check box
        // and the minutes field.
        dialog_->OnInitDialog();
        // Drops the commands that opening caused, so Sent reports what a later action sends.
        rig_.Forget();
        return *dialog_;
    }
    // OK pressed with the interval (and the minutes when given); true when the dialog closed.
    bool Ok(const char* interval, const char* minutes = nullptr)
    {
        dialog_->Interval()->setText(QString::fromLatin1(interval));
        if (minutes != nullptr) {
            dialog_->Run()->setChecked(true);
            dialog_->Minutes()->setText(QString::fromLatin1(minutes));
        }
        // A refused OK leaves the result untouched. Without this reset an Accepted from an earlier
        // press on the same dialog would be taken for a new one.
        dialog_->setResult(0);
        dialog_->Button(IDOK)->click();
        return dialog_->result() == QDialog::Accepted;
    }
    std::vector<std::string> Sent() { return rig_.Received(); }
    QString BoxLog() const { return boxes_->Log(); }

    MainPanelRig rig_{0, MainPanelRig::kPatientReadTimeoutMs};
    QTemporaryDir folder_;
    std::optional<ScriptedBoxes> boxes_;
    std::optional<ShownServices> shown_;
    std::unique_ptr<OptionDialog> dialog_;
};

TEST_F(OptionDialogTest, OpeningReadsTheReceiverOrDisablesWhatNeedsIt)
{
    OptionDialog& dialog = Open(true, 90);
    EXPECT_EQ(dialog.windowTitle(), "Option");
    EXPECT_EQ(dialog.Area()->currentText(), "EUROPE");
    EXPECT_EQ(dialog.Hysteresis()->currentIndex(), 4);
    EXPECT_EQ(dialog.Interval()->text(), "20");
    EXPECT_EQ(dialog.Pll()->text(), "1GHz PLL Normal");
    EXPECT_FALSE(dialog.Version()->text().isEmpty());
    EXPECT_TRUE(dialog.Run()->isChecked());
    EXPECT_EQ(dialog.Minutes()->text(), "90");
    EXPECT_TRUE(dialog.Minutes()->isEnabled());
    dialog.Run()->click();
    EXPECT_FALSE(dialog.Minutes()->isEnabled());

    // A hysteresis reply without its digit keeps the value read before.
    rig_.Sim([](SimReceiver& rx) { rx.State().settings.squelchHysteresis = -1; });
    // The second dialog works on the same receiver object, which still holds the 4 read for the
    // first one.
    EXPECT_EQ(Open().Hysteresis()->currentIndex(), 4);
    EXPECT_FALSE(dialog_->Minutes()->isEnabled());

    // Clearing this flag in the receiver object is enough for the dialog to treat the receiver as
    // disconnected.
    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    OptionDialog& off = Open(true, 5);
    EXPECT_TRUE(Sent().empty());
    // The sleep controls are disabled too, although the dialog was opened with a running timer of
    // 5 minutes.
    for (QWidget* control :
         std::vector<QWidget*>{off.Hysteresis(), off.Area(), off.Minutes(), off.Run()}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    }
    EXPECT_TRUE(off.Interval()->text().isEmpty());
    EXPECT_TRUE(off.Version()->text().isEmpty());
    EXPECT_TRUE(off.Pll()->text().isEmpty());
}

TEST_F(OptionDialogTest, TheReadOnlyFieldsShowTheirWholeTextFromItsStart)
{
    OptionDialog& dialog = Open();
    for (QLineEdit* field : {dialog.Pll(), dialog.Version()}) {
        const QString text = field->text();
        ASSERT_FALSE(text.isEmpty());
        // The text width plus 10 pixels has to fit, so a text 90 pixels wide needs a field of at
        // least 100.
        EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(text) + 10, field->width())
            << text.toStdString();
        // A line edit puts the cursor at the end when its text is set and scrolls a long text
        // along with it. Position 0 keeps the beginning in sight.
        EXPECT_EQ(field->cursorPosition(), 0) << text.toStdString();
    }
}

TEST_F(OptionDialogTest, OkChecksTheIntervalThenSendsInOrder)
{
    struct Case
    {
        const char* interval;
        bool closes;
        std::vector<std::string> sent;
    };
    // The limits 1 and 99 pass; their neighbours 0 and 100 and an empty text are refused before
    // anything is sent. The interval goes out with two digits, so 1 becomes TI01. QH4 and AZ2
    // carry the hysteresis and the area that SetUp gave the receiver.
    const Case cases[] = {
        {"0", false, {}},
        {"100", false, {}},
        {"", false, {}},
        {"1", true, {"TI01\\r", "PO\\r", "QH4\\r", "AZ2\\r"}},
        {"99", true, {"TI99\\r", "PO\\r", "QH4\\r", "AZ2\\r"}},
    };
    for (const Case& c : cases) {
        Open();
        // The log keeps growing through the loop, so the count before the press is the base: a
        // refusal must add exactly one box, a success none.
        const int boxes = BoxLog().count(QStringLiteral("Priority interval time : 1sec ~ 99sec"));
        EXPECT_EQ(Ok(c.interval), c.closes) << c.interval;
        EXPECT_EQ(Sent(), c.sent) << c.interval;
        EXPECT_EQ(BoxLog().count(QStringLiteral("Priority interval time : 1sec ~ 99sec")),
                  boxes + (c.closes ? 0 : 1))
            << c.interval;
    }

    // With priority watch on it is restarted so the new interval takes effect.
    rig_.Sim([](SimReceiver& rx) { rx.State().settings.priorityOn = true; });
    Open();
    EXPECT_TRUE(Ok("20"));
    // PO without a digit goes out in the accepted cases above as well. PO0 and PO1, off and on
    // again, join it here and come before the hysteresis and the area.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TI20\\r", "PO\\r", "PO0\\r", "PO1\\r", "QH4\\r",
                                                "AZ2\\r"}));
}

TEST_F(OptionDialogTest, ListsWithoutSelectionSetNothingAndDisconnectedNothingIsSent)
{
    Open();
    // Index -1 means no entry is selected. The QH and AZ commands are then left out, and the
    // receiver keeps its values.
    dialog_->Area()->setCurrentIndex(-1);
    dialog_->Hysteresis()->setCurrentIndex(-1);
    EXPECT_TRUE(Ok("10"));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"TI10\\r", "PO\\r"}));

    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    Open(true, 5);
    EXPECT_TRUE(Ok("10"));
    EXPECT_TRUE(Sent().empty());
    // The dialog was opened with a running timer of 5 minutes, yet OK returns false and 0, so an
    // OK while disconnected ends the sleep timer.
    EXPECT_FALSE(dialog_->sleepRunning) << "the sleep timer's result still applies";
    EXPECT_EQ(dialog_->sleepMinutes, 0);
}

TEST_F(OptionDialogTest, SleepMinutesOutsideTheRangeKeepTheDialogOpenAfterSending)
{
    Open();
    // The interval is checked before sending but the minutes only afterwards, so a refused 0 does
    // not take back the commands already sent.
    EXPECT_FALSE(Ok("10", "0"));
    EXPECT_TRUE(BoxLog().contains("Sleep Timer: 1min ~ 99min"));
    EXPECT_EQ(Sent().front(), "TI10\\r") << "the receiver settings went out already";
    EXPECT_FALSE(dialog_->sleepRunning);
    // Without this the front of the list would still be the command from the first press.
    rig_.Forget();
    EXPECT_TRUE(Ok("10", "5"));
    EXPECT_EQ(Sent().front(), "TI10\\r") << "and again";
    EXPECT_TRUE(dialog_->sleepRunning);
    EXPECT_EQ(dialog_->sleepMinutes, 5);
    EXPECT_FALSE(Open().resetRequested);
    // The line above opened a fresh dialog, and this press acts on that one; 100 is the first
    // value over the upper limit.
    EXPECT_FALSE(Ok("10", "100"));
}

TEST_F(OptionDialogTest, CloneFileAndReset)
{
    OptionDialog& dialog = Open();
    // A fixed clock makes the clone file name predictable. tm_year counts from 1900 and tm_mon
    // from 0, so 124 gives 24 and 2 gives 03; with day 05 and hour 14 the name is 24030514.
    dialog.SetClock([] {
        std::tm local{};
        local.tm_year = 124;
        local.tm_mon = 2;
        local.tm_mday = 5;
        local.tm_hour = 14;
        return local;
    });
    dialog.Button(OptionDialog::IDC_CLONE)->click();
    // The log spells the quotation mark as \x22 and the carriage return as \r, hence the doubled
    // backslashes in the expected text.
    EXPECT_EQ(rig_.Received({"SD"}), std::vector<std::string>{"SD MMW \\x2224030514\\x22\\r"});
    EXPECT_TRUE(BoxLog().contains("Completed."));
    rig_.Sim([](SimReceiver& rx) { rx.State().sdCard.inserted = false; });
    dialog.Button(OptionDialog::IDC_CLONE)->click();
    EXPECT_TRUE(BoxLog().contains("SD Card Error"));

    // Cancelling the reset's question leaves the dialog as it was.
    boxes_->Rules("Reset Receiver!! -> CANCEL\n");
    rig_.Forget();
    dialog.setResult(0);
    dialog.Button(OptionDialog::IDC_INITIALIZE)->click();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(dialog.resetRequested);
    EXPECT_EQ(dialog.result(), 0);
    boxes_->Rules("Reset Receiver!! -> OK\n");
    dialog.Button(OptionDialog::IDC_INITIALIZE)->click();
    EXPECT_EQ(rig_.Received({"RS"}), std::vector<std::string>{"RS!"});
    EXPECT_TRUE(dialog.resetRequested);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    RigStatePreset::Of(rig_.Rig()).link.connected = false;
    rig_.Forget();
    // Open replaces the dialog that the reference above pointed to, so the button is reached
    // through the newly returned one.
    Open().Button(OptionDialog::IDC_CLONE)->click();
    EXPECT_TRUE(BoxLog().contains("No Power"));
    EXPECT_TRUE(Sent().empty());
}

} // namespace
