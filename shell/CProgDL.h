#pragma once

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;

// The progress window of the long operations on the UI thread. SetText shows the text and pumps
// up to 100 pending messages so the windows stay painted; the view's hub does not see them.
class CProgDL : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 155;
    static constexpr int kPumpedMessages = 100;

    explicit CProgDL(QWidget* view);

    void SetText(const QString& text);
    QString Text() const;
    // Cancel only hides the window.
    void OnCancel() { hide(); }

protected:
    void reject() override { OnCancel(); }

private:
    QPlainTextEdit* text_;
    QProgressBar* progress_;
};
