#pragma once

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;

// The progress window of the long operations on the UI thread. SetText shows the text and pumps
// up to 100 pending messages so the windows stay painted; the view's hub does not see them.
class ProgressWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 155;
    static constexpr int kPumpedMessages = 100;
    // How long SetText waits at most for a window shown a moment ago to reach the screen.
    static constexpr int kExposeWaitMs = 300;

    explicit ProgressWindow(QWidget* view);

    // Returns once the text is on the screen (or the wait for the window system is over).
    void SetText(const QString& text);
    QString Text() const;
    // Cancel only hides the window.
    void OnCancel() { hide(); }

protected:
    void reject() override { OnCancel(); }
    // Whether the window system shows the window now.
    virtual bool Exposed() const;
    int exposeWaitMs_ = kExposeWaitMs;

private:
    // A window shown a moment ago is on the screen only once the window system has exposed
    // it, and the long operation that follows lets no paint through: wait for that, within
    // the bound, then paint at once.
    void PaintWhenExposed();

    QPlainTextEdit* text_;
    QProgressBar* progress_;
};
