#pragma once

#include <QImage>

#include <optional>

#include "panes/FloatingPane.h"
#include "panes/SMeterNeedle.h"
#include "panes/SMeterPicture.h"

// The S-meter pane, "Ctrl 1  S Meter": an analogue meter of the receiver's signal level in dBm
// or dBu (a click switches), with the level as a number below it. Fixed size.
class SMeterPane : public FloatingPane
{
    Q_OBJECT
public:
    static constexpr PaneSlot kSlot = SLOT_SMETER;
    static constexpr int IDT_SMETER = 0;
    static constexpr int kSMeterMs = 50;
    // Of a level unit; the needle's end moves about 1.7 pixels per unit.
    static constexpr double kRestDistance = 1e-3;

    explicit SMeterPane(QWidget* owner);
    bool DrawsSomething() const override { return true; }

    // Starts the meter at rest and its timer; the context must be set.
    void InitMeter();
    // Moves the needle toward the receiver's level and repaints when the picture changed; the
    // view also calls it directly after a step or a redraw request. Once the needle is as good
    // as on the level no tick can move it: the timer stops until the level moves away.
    void OnTimer(int id) override;
    // After each of the view's polls: a tick now when the meter rests, which starts the timer
    // again when the needle has to move.
    void FollowLevel();
    bool Ticking() const { return ticking_; }
    double UpdateNeedle(int level);

    bool UnitDbu() const { return unitDbu_; }
    double NeedleShown() const { return needleShown_; }
    // What a paint now would show.
    SMeterPicture Picture() const;
    bool PictureChanged() const;
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool initialised_ = false;
    bool ticking_ = false; // IDT_SMETER runs
    SMeterNeedle needle_;
    double needleShown_ = SMeterNeedle::kRest;
    bool unitDbu_ = false;
    QImage backBuffer_;
    std::optional<SMeterPicture> painted_; // what backBuffer_ shows
};
