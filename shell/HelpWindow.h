#pragma once

#include <QWidget>

class QTextBrowser;

// The help page in a window of the program's own: the page is built in, so help opens
// whether or not a browser is installed.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    static inline const char* const kPage = "qrc:/help/index.html";

    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};
