#pragma once

#include <array>
#include <functional>

#include "controllers/WindowArrangement.h"
#include "data/EnvironmentSettings.h"
#include "data/PaneSlot.h"
#include "panes/PaneContext.h"
#include "platform/ui/UiMessage.h"

class DeskServices;
class FloatingPane;
class PaneOwnerWindow;
class QWidget;
class RigCore;
class ViewLists;
struct ViewState;

// The panes and both frequency panels by slot, and the hidden window that owns the panes. The
// set creates and links them, arranges them (side by side, template sizes, their saved places),
// shows and hides them, and is the context the panes ask for the receiver, the lists and the
// view's commands.
class PaneSet : public PaneContext
{
public:
    // The show/hide commands of the windows and the slots they toggle.
    struct PaneToggle
    {
        unsigned command;
        int slot;
    };
    static constexpr PaneToggle kToggles[] = {{ID_WINDOW_MAIN_PANEL, SLOT_MAIN_PANEL},
                                              {ID_WINDOW_SMETER, SLOT_SMETER},
                                              {ID_WINDOW_CTRL_MODE, SLOT_MODE},
                                              {ID_WINDOW_CTRL_AF_RF_SQL, SLOT_AF_RF_SQL},
                                              {ID_WINDOW_CTRL_FFT, SLOT_BAND_SCOPE_CONTROL},
                                              {ID_WINDOW_CTRL_OPTION, SLOT_OPTION},
                                              {ID_WINDOW_KEYPAD, SLOT_KEYPAD},
                                              {ID_WINDOW_SD_CARD_PANE, SLOT_SD_CARD},
                                              {ID_WINDOW_IQ_PANE, SLOT_IQ}};

    PaneSet(QWidget& view, RigCore& rig, ViewLists& lists, ViewState& state,
            EnvironmentSettings& env, DeskServices& services);
    ~PaneSet();
    PaneSet(const PaneSet&) = delete;
    PaneSet& operator=(const PaneSet&) = delete;

    // The main window: slot SLOT_MAIN_WINDOW, and whose close the main panel's close asks for.
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    // The owner window, the panels and the panes, hidden, each linked to its slot.
    void Create();
    // The owner window takes its panes along; then the two panels.
    void Destroy();

    // The pane or panel of a kind; null before Create and after Destroy.
    template <class PaneType> PaneType* Pane() const
    {
        return static_cast<PaneType*>(panes_[PaneType::kSlot]);
    }
    PaneOwnerWindow* Owner() const { return owner_; }
    // Windows that still show no controls are not offered on the menus or by Show All; the
    // close box of such a pane still hides it.
    bool DrawsSomething(int slot) const;

    // Window menu: the panes side by side, their template sizes, all of them shown; a pane's
    // show/hide toggle ("No Power" while disconnected) and its tick.
    void Gather();
    // The first connect's arrangement: the shown windows side by side as Gather puts them,
    // each hidden one at a free place of its own for when it is first shown.
    void ArrangeFirstStart();
    void DefaultSizes();
    void ShowAll();
    void Toggle(int slot);
    bool Shown(int slot) const;
    // The HF panel shown or hidden, and its flag with it: dual band on or off.
    void ShowHfPanel(bool show);

    // The main window at its saved place and size, the panes at their saved places and scales; a
    // window that would reach out of the desktop's work area is moved onto it, the main window
    // first made shorter (WindowArrangement::Restore).
    void RestorePlaces();
    // The main window's place and size, the panes' scales and the IQ pane's folder into the
    // settings, for the environment file.
    void RecordPlaces();
    // The IQ pane's folder from the settings.
    void RestoreIqFolder();
    // After a connect: the control panes refreshed, the flagged panes shown and the flags of
    // the HF panel, the SD card and IQ panes cleared.
    void ShowConnected();
    // Both frequency panels and every pane hidden; their flags keep their values.
    void HideAll();
    // The owner window and the main panel follow the main window's minimise and restore.
    void Minimize(bool minimize);
    void StopIqPane();

    // UM_REFRESH to both frequency panels.
    void PostPanelsRefresh();
    void PostKeyToMainPanel(const UiMessage& key);

    // The desktop's work area, which the windows' saved places must lie in.
    static WorkArea DesktopWorkArea();

    // How a pane's command is run at once (the view's command handler).
    std::function<void(unsigned id)> runCommand;

    // PaneContext.
    void PostCommand(unsigned id) override;
    void RunCommand(unsigned id) override;
    void PostToView(unsigned message, WParam wParam) override;
    void PostToPane(int slot, unsigned message, WParam wParam = 0) override;
    // The panes and panels by slot (null for slots without a window); SLOT_MAIN_WINDOW is the
    // main window.
    QWidget* PaneWindow(int slot) const override;
    RigCore& Rig() override { return rig_; }
    DataTable* const* Tables() const override;
    ViewState& State() override { return state_; }
    EnvironmentSettings& Env() override { return env_; }
    DeskServices& Services() override { return services_; }

private:
    void Link();
    // A window's outer size; one never shown is given the main window's frame.
    WindowArrangement::WindowSize OuterSize(const QWidget& window) const;
    // The windows' outer sizes and flags over the desktop's work area.
    WindowArrangement Arrangement() const;
    void Arrange(bool firstStart);
    // Makes the main window as high as asked, frame included; returns the outer height it took.
    int ResizeMainWindow(int outerHeight);
    // Moves the windows to their places in the arrangement's order, and keeps the places.
    void MoveWindows(const WindowArrangement::Positions& places);
    // The AF balance dialog, opened by a click on a frequency panel's AF digits.
    void OpenAfBalance();

    QWidget& view_;
    RigCore& rig_;
    ViewLists& lists_;
    ViewState& state_;
    EnvironmentSettings& env_;
    DeskServices& services_;
    QWidget* mainWindow_ = nullptr;
    PaneOwnerWindow* owner_ = nullptr;
    // Slot 0 (the main window) and 11 to 14 stay null.
    std::array<FloatingPane*, kPaneSlotCount> panes_{};
};
