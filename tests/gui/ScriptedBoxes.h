#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Message boxes answered from a rules file in a test folder ("pattern -> BUTTON" lines), every
// text shown logged beside it; the program's own boxes come back when this goes.
class ScriptedBoxes
{
public:
    explicit ScriptedBoxes(const QString& folder, const QByteArray& rules = {})
        : answers_(folder + QStringLiteral("/answers.txt")),
          log_(folder + QStringLiteral("/boxes.txt"))
    {
        qputenv("RXDESK_TEST_ANSWERS", answers_.toUtf8());
        qputenv("RXDESK_TEST_LOG", log_.toUtf8());
        Rules(rules);
    }
    ~ScriptedBoxes()
    {
        qunsetenv("RXDESK_TEST_ANSWERS");
        qunsetenv("RXDESK_TEST_LOG");
    }
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    // Replaces the rules from here on.
    void Rules(const QByteArray& rules)
    {
        QFile file(answers_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(rules);
        }
    }

    // Every text shown so far, one per line.
    QString Log() const
    {
        QFile file(log_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString answers_;
    QString log_;
};
