#pragma once

#include <functional>

class Desk;
class DeskServices;
class DeskWindows;
class LineInRecorder;
class OptionDialog;
class PaneSet;
class QWidget;
class RigCore;
class RunModeController;
struct EnvironmentSettings;
struct ViewState;

// The commands on the receiver and its session: Power On and Off, File "Select Device", Setting
// "Option" and "Line in Devices", the command terminal, dual band, squelch recording armed or
// not, the band scope's raw bins, and the SD card pane with its card read.
class SessionCommands
{
public:
    SessionCommands(Desk& desk, DeskServices& services, DeskWindows& windows, PaneSet& panes,
                    QWidget& view);

    void OnPowerOn();
    void OnPowerOff();
    void OnFileSelectDevice();
    // The option dialog around a held poll, then the sleep timer it set or a reconnect after a
    // receiver reset.
    void OnSettingOption();
    void OnSettingLineIn();
    void OnCommandTerminal();
    // Dual band on or off (toolbar "Dual Band", the mode pane's DUAL, the HF panel's close
    // box): shows or hides the HF panel, whose visibility the receiver's dual band follows;
    // "No Power" while disconnected.
    void OnDualBand();
    // Squelch recording armed or not (on no menu).
    void OnAutoRecOn();
    void OnAutoRecOff();
    void OnBandScopeCalcModeClear();
    // File "SD Card": the SD card pane shown or hidden; shown, it reads the card.
    void OnFileSdCard();

    // How the option dialog is run modally (its result code). A seam for tests.
    std::function<int(OptionDialog& dialog)> runOptionDialog;

private:
    Desk& desk_;
    DeskServices& services_;
    DeskWindows& windows_;
    PaneSet& panes_;
    QWidget& view_;
    RigCore& rig_;
    ViewState& state_;
    EnvironmentSettings& env_;
    RunModeController& runModes_;
    LineInRecorder& recorder_;
};
