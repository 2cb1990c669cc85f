#pragma once

#include <QApplication>

// The program's application object: every event is delivered through RunGuarded, the net under
// the handlers' own guards, so no error that a handler throws reaches Qt's event loop.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
