/*
 * Checks the help window and the about box by reading the text that their widgets hold.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>

#include "shell/DeskApplication.h"
#include "shell/HelpWindow.h"
#include "tests/gui/GuiTestApp.h"

namespace {

// Help opens the built-in page in the program's own window, with no browser needed.
TEST(HelpWindow, HelpShowsTheBuiltInPageInOneWindow)
{
    GuiTestApp();
    // The application object from GuiTestApp() must exist before this, because Qt cannot create
    // widgets without it.
    DeskApplication app;
    app.ShowHelp();
    HelpWindow* help = app.Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser()->documentTitle(), "Rxdesk Help");
    const QString page = help->Browser()->toPlainText();
    EXPECT_TRUE(page.contains(QStringLiteral("the upper half shows the spectrum")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("sudo usermod -aG dialout $USER")));

    // The second call must give back the same pointer, not a second window.
    app.ShowHelp();
    EXPECT_EQ(app.Help(), help) << "a second Help raises the open window";
    delete help;
}

TEST(HelpWindow, AboutNamesTheVersionAndThePurpose)
{
    GuiTestApp();
    const std::unique_ptr<QDialog> about = DeskApplication::MakeAboutBox(nullptr);
    const QString text = about->findChild<QLabel*>(QStringLiteral("text"))->text();
    // Three dotted numbers are required: "version 1.4.12" matches, "version 1.4" does not.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("version \\d+\\.\\d+\\.\\d+"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("communications receiver"))) << text.toStdString();
}

} // namespace
