#pragma once

#include "panes/FrequencyEntry.h"
#include "panes/PanelMenus.h"
#include "panes/PanelSide.h"
#include "platform/ui/UiConstants.h"

class PanelLayout;
class RigCore;
struct BandSide;

// The keys the main panel tells apart.
enum class PanelKey
{
    Digit, // with a digit 0 to 9
    Enter,
    K,
    Point,
    Backspace,
    Space,
    Plus,
    Minus,
    Right,
    Left,
    Up,
    Down,
    Shift,
    Other,
};

// What the panel's window does for its input logic.
class PanelInputSink
{
public:
    virtual ~PanelInputSink() = default;
    virtual void Beep() = 0;
    virtual void PostToView(unsigned message, WParam wParam) = 0;
    virtual void LookUpMemoryText() = 0;
    // Redraws at once what the key or wheel changed (frequency, memory block, squelch).
    virtual void RedrawNow() = 0;
    virtual void Invalidate() = 0;
    virtual void PumpOneMessage() = 0;
    // Shows the menu at the click point; the chosen item's id, 0 for none.
    virtual unsigned TrackMenu(const PanelMenu& menu) = 0;
    virtual void OpenAfBalance() = 0;
};

// A frequency panel's keyboard and mouse input: the typed entry, the keys, the hover field and
// the wheel and clicks on it, and the menu commands, by the rules of the panel's band.
class MainPanelInput
{
public:
    // Codes of EnterKey beside the digits.
    static constexpr int kEnterMhz = 11;
    static constexpr int kEnterOffset = 15;
    static constexpr int kEnterMinus = 17;

    MainPanelInput(PanelInputSink& sink, const PanelLayout& layout,
                   const PanelSide& side = PanelSide::kMain)
        : sink_(sink), layout_(layout), side_(side)
    {
    }

    void SetRig(RigCore* rig) { rig_ = rig; }
    void Reset();

    // A key pressed (auto-repeated presses included); every press is consumed.
    void KeyDown(PanelKey key, int digit = 0);
    // A key released; autoRepeat marks the releases a held key produces between its presses.
    void KeyUp(PanelKey key, bool autoRepeat);
    void EnterKey(int code);

    // The mouse moved to a client point; returns true when the panel should take the focus
    // (the point lies in the panel and it does not have the focus).
    bool MouseMove(int x, int y, bool hasFocus);
    // The panel took the focus; userAction is false when it only came back from a popup menu.
    void OnSetFocus(bool userAction);
    // One wheel notch; forward is away from the user. shiftOnly: Shift held, nothing else.
    void Wheel(bool forward, bool shiftOnly, bool hasFocus = true);
    void LButtonDown();
    void RButtonDown();
    void OnCommand(unsigned id);

    const FrequencyEntry& Entry() const { return entry_; }
    int HoverField() const { return hoverField_; }

private:
    bool Connected() const;
    void SwitchToVfo();
    void Commit();
    void TuneMhz(double mhz);
    void EnterOffset();
    // The frequency and the memory block, at once.
    void RedrawFrequency();
    void PollWhileSweeping();
    bool MainBandAbove25() const;
    const BandSide& Band() const;
    void StepSymbolWheel(bool forward, bool shiftOnly);

    PanelInputSink& sink_;
    const PanelLayout& layout_;
    const PanelSide& side_;
    RigCore* rig_ = nullptr;
    FrequencyEntry entry_;
    int hoverField_ = 0;
};
