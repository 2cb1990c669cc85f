#include "shell/HelpWindow.h"

#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "panes/EventLoopGuard.h"

// Resources compiled into a static library are linked only when something names them.
static void LoadResources()
{
    Q_INIT_RESOURCE(rxdesk);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    LoadResources();
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("Rxdesk Help"));
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    // Links out of the page go to the desktop's browser; the page itself needs none.
    browser_->setOpenExternalLinks(true);
    browser_->setSource(QUrl(QString::fromUtf8(kPage)));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    ConnectGuarded(close, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes it, as it closes the program's dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    ConnectGuarded(escape, &QShortcut::activated, this, &QWidget::close);
    layout->addWidget(browser_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 720);
}
