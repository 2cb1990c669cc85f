#pragma once

#include <QImage>
#include <QPoint>

#include <functional>

#include "panes/FloatingPane.h"
#include "panes/MainPanelInput.h"
#include "panes/MainPanelRenderer.h"
#include "panes/PanelLayout.h"
#include "panes/PanelMemoryInfo.h"

class QKeyEvent;

// The main frequency panel, "Main Control": the receiver's front panel on the screen, drawn on
// black, and the main tuning instrument for keyboard and mouse. A top-level window of its own;
// closing it closes the main window, which asks the save question and ends the program unless
// the user cancels. The HF panel is this panel with the HF band's side.
class MainPanel : public FloatingPane, private PanelInputSink
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_MAIN_PANEL;
    static constexpr int IDT_PANEL_FREQ = 0;
    static constexpr int IDT_PANEL_MARQUEE = 1;
    static constexpr int IDT_PANEL_REPAINT = 2;
    static constexpr int kFreqTimerMs = 80;
    static constexpr int kMarqueeTimerMs = 800;
    static constexpr int kRepaintTimerMs = 10;
    static constexpr int kWheelNotch = 120;
    static inline const char* const kTitle = "Main Control";
    static inline const char* const kDualBandTitle = "Main Control 25MHz - 3000MHz";

    MainPanel();
    explicit MainPanel(const QString& title, const PanelSide& side = PanelSide::kMain);

    // Lays the fields out for the present client size and starts the timers; the context must
    // be set.
    void InitPanel();
    bool Initialised() const { return initialised_; }

    // The main window that closing the panel closes.
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    // Opens the AF balance dialog (left click on the AF digits).
    void SetAfBalanceOpener(std::function<void()> opener) { afBalanceOpener_ = std::move(opener); }
    void OnCancel() override;
    bool DrawsSomething() const override { return true; }

    void LookUpMemoryText() override;
    // The whole client area as the next paint draws it.
    QImage Render();
    MainPanelScene Scene();
    // Whether a paint now would differ from what the back buffer holds.
    bool PictureChanged();
    // Repaints when the picture changed; the view calls it after each of its polls.
    void RepaintIfChanged();

    const PanelSide& Side() const { return side_; }
    const PanelLayout& Layout() const { return layout_; }
    const PanelMemoryInfo& MemoryInfo() const { return info_; }
    MainPanelInput& Input() { return input_; }

protected:
    bool WindowProc(const PostedMessage& msg) override;
    void OnTimer(int id) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // PanelInputSink
    void Beep() override;
    void PostToView(unsigned message, WParam wParam) override;
    void RedrawNow() override;
    void Invalidate() override;
    void PumpOneMessage() override;
    unsigned TrackMenu(const PanelMenu& menu) override;
    void OpenAfBalance() override;

    void OnSize();
    // The repaint tick runs only while the frequency shown is a search's or a scan's estimate,
    // which moves between polls; otherwise nothing changes the panel but the view's polls, the
    // refresh messages, the user's input and the panel's other ticks, which all look for a
    // change themselves.
    void FollowSweep();
    void KeyPress(const QKeyEvent& key);
    void KeyRelease(const QKeyEvent& key);

    const PanelSide& side_;
    QWidget* mainWindow_ = nullptr;
    std::function<void()> afBalanceOpener_;
    bool initialised_ = false;
    bool initOnShow_ = false; // the main panel only, not a panel built on it
    bool lastDualBand_ = false;
    bool repaintTicks_ = false; // IDT_PANEL_REPAINT runs
    int wheelRemainder_ = 0;
    QPoint clickPoint_;
    PanelLayout layout_;
    PanelMemoryInfo info_;
    MainPanelInput input_;
    QImage backBuffer_;
    PanelPicture painted_; // what backBuffer_ shows
};

// Which panel key a keyboard key is; digit receives 0 to 9 for the digit keys.
PanelKey PanelKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, int& digit);
