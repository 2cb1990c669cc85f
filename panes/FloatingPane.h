#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

#include <vector>

#include "panes/EventLoopGuard.h"
#include "panes/PaneContext.h"
#include "platform/ui/PostedMessage.h"
#include "platform/ui/WindowTimers.h"

// The skeleton of every floating pane: a modeless dialog created hidden under its owner window,
// its size given by its template in dialog units, its top-left corner copied into its slot's
// position on every move once the view handed its context over, proportional re-layout
// of a table of its controls for a restored-size change, Enter doing nothing, and closing
// posting its show/hide command to the view, which hides it.
class QGroupBox;
class QPushButton;

class FloatingPane : public QDialog
{
    Q_OBJECT
public:
    // Dialog units convert at 96 dpi: x 1.5, y 1.625 pixels per unit.
    static QSize TemplatePixels(int widthDu, int heightDu);

    FloatingPane(QWidget* owner, const QString& title, QSize templateDu, unsigned closeCommand,
                 bool resizable);

    // The view the pane works for and the slot it fills; until then the pane acts on nothing.
    void SetContext(PaneContext* context, int slot)
    {
        context_ = context;
        slot_ = slot;
    }
    PaneContext* Context() const { return context_; }
    int Slot() const { return slot_; }

    // Re-lays out the controls for the factors and resizes the pane to the template size times
    // the factors (truncated). The view writes the factors first.
    void SetScale(double sx, double sy);
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }
    void SetCurrentScale(double sx, double sy)
    {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    QSize TemplateSize() const { return templateSize_; }

    // Per-window timers.
    void SetTimer(int id, int periodMs) { timers_.SetTimer(id, periodMs); }
    void KillTimer(int id) { timers_.KillTimer(id); }
    bool TimerRuns(int id) const { return timers_.IsActive(id); }

    // Whether the pane shows its controls yet; one that does not stays off the menus.
    virtual bool DrawsSomething() const { return false; }

    virtual void OnOK() {}
    virtual void OnCancel();

    // The control of the given id (its object name); null when there is none.
    QWidget* Control(int id) const;

protected:
    // Runs a handler so that nothing the receiver throws reaches Qt; a malformed reply counts
    // as a failed poll.
    template <class F> void Guarded(F&& handler);
    // A push button that never becomes the dialog's default, so Enter never presses it.
    QPushButton* MakeButton(int id, const QString& text, const QRect& rect);
    QGroupBox* MakeGroup(const QString& title, const QRect& rect);
    // Adds a control to the re-layout table with its present rectangle; a drop-down list keeps
    // its own height.
    void AddLayoutControl(QWidget* control, bool keepHeight = false);
    int LayoutCount() const { return static_cast<int>(layout_.size()); }
    void Relayout(double sx, double sy);
    virtual void OnTimer(int) {}
    // A private message or command posted to the pane; true when handled.
    virtual bool WindowProc(const PostedMessage& msg);

    bool event(QEvent* event) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void RecordPosition();
    void CountFailedPoll();

    struct LayoutEntry
    {
        QWidget* control;
        QRect rect;
        bool keepHeight;
    };
    unsigned closeCommand_;
    QSize templateSize_;
    PaneContext* context_ = nullptr;
    int slot_ = -1;
    std::vector<LayoutEntry> layout_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    WindowTimers timers_;
};

template <class F> void FloatingPane::Guarded(F&& handler)
{
    RunGuarded(handler, [this] { CountFailedPoll(); });
}
