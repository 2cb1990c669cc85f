/*
 * Turns key presses, mouse moves, wheel notches and clicks on a frequency panel into receiver
 * commands. Keys either edit entry_ or act on it, and a completed entry is tuned, cleared and
 * polled back through Commit. MouseMove stores the field under the pointer in hoverField_, and the
 * wheel and button handlers act on that stored field, so a move has to come before them. Commands
 * go straight to rig_ or, for run mode, stepping and squelch keys, to the view through sink_. The
 * flags of side_ decide where the two panels behave differently.
 */
#include "panes/MainPanelInput.h"

#include <cmath>

#include "controllers/RunMode.h"
#include "panes/PaneContext.h"
#include "panes/PanelLayout.h"
#include "platform/text/NumberText.h"
#include "receiver/BandSide.h"
#include "receiver/RigCore.h"

namespace {

// Largest offset the wheel may set, in either direction; exactly 5.0 is still accepted.
constexpr double kOffsetLimitMhz = 5.0;

// 10^exponent for the digit a wheel field stands for.
double DigitWeight(int exponent)
{
    return std::pow(10.0, exponent);
}

} // namespace

void MainPanelInput::Reset()
{
    entry_.Reset();
    // 0 means that no field is hovered, the value MouseMove also tests for.
    hoverField_ = 0;
}

// Tests the pointer first, so it may be called before SetRig.
bool MainPanelInput::Connected() const
{
    return rig_ != nullptr && rig_->State().link.connected;
}

const BandSide& MainPanelInput::Band() const
{
    return rig_->State().Side(side_.main);
}

// Reads the main band's text whichever side the panel has, and the limit itself counts as above.
// The renderer picks the attenuator name by the same comparison, so the menu's mark and the name
// shown agree only while both stay alike.
bool MainPanelInput::MainBandAbove25() const
{
    return Mhz(rig_->State().mainBand.frequencyText) >= kMainBandLowerMhz;
}

void MainPanelInput::SwitchToVfo()
{
    if (side_.switchesToVfo && rig_->State().status.operatingState != STATE_VFO) {
        sink_.PostToView(UM_SET_RUN_MODE, RUN_VFO);
    }
}

// Callers read entry_.Value() before this, because the entry is cleared here. The poll precedes
// the lookup so that the memory text is sought after the state has been refreshed.
void MainPanelInput::Commit()
{
    entry_.Clear();
    rig_->PollStatus();
    sink_.LookUpMemoryText();
}

void MainPanelInput::TuneMhz(double mhz)
{
    rig_->Tuning().SetFrequency(NumberText::Frequency(mhz));
}

void MainPanelInput::EnterOffset()
{
    SwitchToVfo();
    double offset = entry_.Value();
    // With the main band at 145.000, typing 145.600 sends an offset of 0.600, while typing +0.6
    // sends 0.6 as it stands.
    if (!entry_.StartsWithSign()) {
        // A typed absolute frequency becomes its distance from the main frequency.
        offset -= Mhz(rig_->State().mainBand.frequencyText);
    }
    // Sent only when the last known status has the offset band off, so a second entry changes just
    // the frequency.
    if (!rig_->State().status.offsetBand) {
        rig_->Tuning().SetOffsetBand(true);
    }
    rig_->Tuning().SetOffsetFrequency(offset);
    Commit();
}

void MainPanelInput::EnterKey(int code)
{
    // Comes before the code is examined, so even a code this side ignores beeps while
    // disconnected.
    if (side_.entryNeedsConnection && !Connected()) {
        sink_.Beep();
        return;
    }
    if (code >= 0 && code <= 9) {
        entry_.Put(static_cast<char>('0' + code));
    } else if (code == kEnterMinus && side_.offset) {
        entry_.Put('-');
    } else if (code == kEnterMhz) {
        SwitchToVfo();
        // Uses the entry as MHz; it must be read here, before Commit clears it.
        TuneMhz(entry_.Value());
        Commit();
    } else if (code == kEnterOffset && side_.offset) {
        EnterOffset();
    }
}

void MainPanelInput::PollWhileSweeping()
{
    if (rig_->State().status.operatingState == STATE_SEARCH ||
        rig_->State().status.operatingState == STATE_SCAN) {
        rig_->PollStatus();
    }
}

void MainPanelInput::RedrawFrequency()
{
    sink_.LookUpMemoryText();
    sink_.RedrawNow();
}

// Every key but Shift ends in an Invalidate, even without a receiver. Shift returns at once
// because it changes nothing by itself; it matters only as shiftOnly in Wheel.
void MainPanelInput::KeyDown(PanelKey key, int digit)
{
    if (key == PanelKey::Shift) {
        return;
    }
    if (rig_ == nullptr) {
        sink_.Invalidate();
        return;
    }
    // The keys that only edit the entry beep instead while disconnected.
    const auto editing = [this](auto edit) {
        if (side_.entryNeedsConnection && !Connected()) {
            sink_.Beep();
        } else {
            edit();
        }
    };
    // Digit, Enter, Space and Minus go through EnterKey, which makes the connection check itself;
    // the other entry keys need the editing wrapper for it.
    switch (key) {
    case PanelKey::Digit:
        EnterKey(digit);
        break;
    case PanelKey::Enter:
        EnterKey(kEnterMhz);
        break;
    case PanelKey::K:
        editing([this] {
            // The entry is in kHz here: 145500 tunes 145.5 MHz.
            const double mhz = entry_.Value() / 1000.0;
            SwitchToVfo();
            TuneMhz(mhz);
            Commit();
        });
        break;
    case PanelKey::Point:
        editing([this] { entry_.PutPoint(); });
        break;
    case PanelKey::Backspace:
        editing([this] { entry_.Backspace(); });
        break;
    case PanelKey::Space:
        EnterKey(kEnterOffset);
        break;
    case PanelKey::Plus:
        // Without an offset on this side the key is ignored with no beep, even while disconnected.
        if (side_.offset) {
            editing([this] { entry_.Put('+'); });
        }
        break;
    case PanelKey::Minus:
        EnterKey(kEnterMinus);
        break;
    case PanelKey::Right:
    case PanelKey::Left:
        sink_.PostToView(key == PanelKey::Right ? UM_STEP_UP : UM_STEP_DOWN, 0);
        if (side_.followsSweep) {
            PollWhileSweeping();
        }
        RedrawFrequency();
        break;
    case PanelKey::Up:
    case PanelKey::Down:
        sink_.PostToView(key == PanelKey::Up ? UM_SQUELCH_UP : UM_SQUELCH_DOWN, 0);
        if (Connected()) {
            sink_.RedrawNow();
        }
        break;
    case PanelKey::Shift:
    case PanelKey::Other:
        break;
    }
    sink_.Invalidate();
}

void MainPanelInput::KeyUp(PanelKey key, bool autoRepeat)
{
    // A held arrow polls once, when it is let go.
    if (rig_ != nullptr && !autoRepeat && (key == PanelKey::Right || key == PanelKey::Left)) {
        rig_->PollStatus();
    }
    sink_.Invalidate();
}

bool MainPanelInput::MouseMove(int x, int y, bool hasFocus)
{
    const bool takeFocus = !hasFocus && layout_.Field(FIELD_CLIENT).Contains(x, y);
    if (takeFocus) {
        sink_.PostToView(UM_REFRESH_PANE, kRefreshPaneAfRfSql);
    }
    // Taking the focus counts as having it.
    if (side_.hoverNeedsFocus && !hasFocus && !takeFocus) {
        // Reached only without the focus and with the pointer outside the client field. Repainting
        // just when a field was hovered keeps repeated moves there from causing redraws.
        if (hoverField_ != 0) {
            hoverField_ = 0;
            sink_.Invalidate();
        }
        return false;
    }
    hoverField_ = layout_.HitTest(x, y);
    sink_.Invalidate();
    return takeFocus;
}

void MainPanelInput::OnSetFocus(bool userAction)
{
    // Focus that merely returns from a popup menu must not select the band side again.
    if (userAction && rig_ != nullptr) {
        rig_->Tuning().SelectDualBandSide(side_.bandSide);
    }
}

void MainPanelInput::StepSymbolWheel(bool forward, bool shiftOnly)
{
    if (side_.bandScopeShiftWheel && shiftOnly) {
        sink_.PostToView(forward ? UM_BAND_SCOPE_SHIFT_DOWN : UM_BAND_SCOPE_SHIFT_UP, 0);
    } else {
        sink_.PostToView(forward ? UM_STEP_DOWN : UM_STEP_UP, 0);
    }
    // The main panel redraws at once only when a poll brought the swept frequency; the HF
    // panel redraws as its arrow keys do.
    if (!side_.followsSweep) {
        RedrawFrequency();
    } else if (rig_->State().status.operatingState == STATE_SEARCH ||
               rig_->State().status.operatingState == STATE_SCAN) {
        rig_->PollStatus();
        sink_.RedrawNow();
    }
}

void MainPanelInput::Wheel(bool forward, bool shiftOnly, bool hasFocus)
{
    if (rig_ == nullptr || (side_.hoverNeedsFocus && !hasFocus)) {
        sink_.Invalidate();
        return;
    }
    const int sign = forward ? -1 : 1; // forward lowers a value
    // A local copy keeps the whole notch on one field, even if hoverField_ changes while messages
    // are handled.
    const int field = hoverField_;
    const BandSide& band = Band();
    if (field == FIELD_STEP_SYMBOL) {
        StepSymbolWheel(forward, shiftOnly);
    } else if (field >= FIELD_FREQ_DIGIT_FIRST && field <= FIELD_FREQ_DIGIT_LAST) {
        SwitchToVfo();
        // The field number gives the digit's weight: 11 is 1 MHz and 12 is 0.1 MHz. On field 12,
        // 145.000 becomes 144.900 forward and 145.100 backward.
        const double mhz = Mhz(band.frequencyText) + sign * DigitWeight(11 - field);
        TuneMhz(mhz);
        RedrawFrequency();
    } else if (field == FIELD_AF_DIGITS) {
        const int gain = rig_->State().settings.afGain + sign;
        // At 0 a forward notch is dropped.
        if (gain >= 0) {
            rig_->Gains().SetAfGain(gain);
        }
    } else if (field == FIELD_SQUELCH_DIGITS) {
        // The main side sends a relative change. The other side sends an absolute value, tested
        // before the cast so that -1 cannot turn into a huge unsigned number.
        if (side_.main) {
            rig_->Gains().AdjustSquelch(sign);
        } else if (band.squelch + sign >= 0) {
            rig_->Gains().SetSquelch(static_cast<unsigned>(band.squelch + sign));
        }
    } else if (field == FIELD_OFFSET_MARK && side_.offset) {
        // The step is in kHz and the offset in MHz, so a step of 12.5 moves the offset by 0.0125.
        const double offset =
            Mhz(rig_->State().status.offsetFrequencyText) +
            sign * NumberText::LeadingDecimal(rig_->State().mainBand.stepText) / 1000.0;
        // Compared at the precision the offset is sent with, so 4.991 + 0.009 stays 5.0.
        const double sent = std::round(offset * 1e6) / 1e6;
        // A notch past the limit is dropped, not clamped: from 5.0 a step of 12.5 would give
        // 5.0125, and the offset stays 5.0.
        if (std::fabs(sent) <= kOffsetLimitMhz) {
            rig_->Tuning().SetOffsetFrequency(sent);
            sink_.PumpOneMessage();
        }
    } else if (field >= FIELD_STEP_DIGIT_FIRST && field <= FIELD_STEP_DIGIT_LAST) {
        if (!side_.stepDigitsOnlyInVfo || rig_->State().status.operatingState == STATE_VFO) {
            // Field 27 weighs 1 kHz and 28 weighs 0.1 kHz, so a backward notch on 28 turns 12.5
            // into 12.6.
            const double khz =
                NumberText::LeadingDecimal(band.stepText) + sign * DigitWeight(27 - field);
            rig_->Tuning().SetStep(NumberText::Fixed(khz, 7, 3, true));
        }
    }
    sink_.Invalidate();
}

void MainPanelInput::LButtonDown()
{
    if (rig_ == nullptr) {
        return;
    }
    // Stays 0 when no menu opens or the user picks nothing, and then no command runs.
    unsigned chosen = 0;
    switch (hoverField_) {
    case FIELD_STEP_SYMBOL:
        rig_->Tuning().StepUp();
        return;
    case FIELD_AF_DIGITS:
        sink_.OpenAfBalance();
        return;
    case FIELD_IF_BAND_HIT:
        chosen = sink_.TrackMenu(PanelMenus::IfBand(*rig_, Band().ifIndex));
        break;
    case FIELD_MODE:
        chosen = sink_.TrackMenu(PanelMenus::Mode(*rig_, Band().modeCode));
        break;
    case FIELD_ATTENUATOR: {
        // The main panel marks the band its frequency lies in.
        const BandSide& marked = side_.main ? rig_->State().Side(MainBandAbove25()) : Band();
        chosen = sink_.TrackMenu(PanelMenus::Attenuator(*rig_, marked.attenuator));
        break;
    }
    default:
        // The step digits are a range of fields, so they are tested here instead of having a case
        // each.
        if (hoverField_ >= FIELD_STEP_DIGIT_FIRST && hoverField_ <= FIELD_STEP_DIGIT_LAST) {
            chosen = sink_.TrackMenu(PanelMenus::Step(*rig_));
        }
        break;
    }
    if (chosen != 0) {
        OnCommand(chosen);
    }
}

void MainPanelInput::RButtonDown()
{
    if (rig_ != nullptr && hoverField_ == FIELD_STEP_SYMBOL) {
        rig_->Tuning().StepDown();
    }
}

void MainPanelInput::OnCommand(unsigned id)
{
    if (rig_ != nullptr) {
        PanelMenus::Execute(*rig_, id);
    }
}
