/*
 * Sets up a modeless window with read-only text, a progress bar that starts hidden and a Cancel
 * button.
 */
#include "shell/CProgDL.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/MessagePump.h"

CProgDL::CProgDL(QWidget* view) : QDialog(view)
{
    setWindowTitle(QStringLiteral("Vintrel Rxdesk"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("1157"));
    text_->setReadOnly(true);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("1092"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter
    // could press Cancel.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    layout->addWidget(text_);
    layout->addWidget(progress_);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    resize(360, 150);
}

void CProgDL::SetText(const QString& text)
{
    text_->setPlainText(text);
    // Messages are pumped inside the call, so a Cancel click may be handled before SetText
    // returns; callers must be ready for that.
    MessagePump::Pump(kPumpedMessages);
    update();
}

QString CProgDL::Text() const
{
    return text_->toPlainText();
}
