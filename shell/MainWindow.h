#pragma once

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <optional>

#include "controllers/CommandIds.h"
#include "platform/ui/KeyboardLocks.h"

class MainView;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

// The main window: menus File, View, Power, Window, Setting and Help, toolbar 128, the status
// bar and the accelerators, around the main view. Commands go to the view unless the frame or
// the application handles them; one that cannot be chosen now shows disabled.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kMenuId = 128;
    static constexpr int kToolbarId = 128;
    // The toolbar's buttons in order, in groups that separators part.
    static constexpr unsigned kToolbarSeparator = 0;
    static constexpr unsigned kToolbarButtons[] = {
        ID_FILE_SAVE,
        kToolbarSeparator,
        ID_WINDOW_SMETER,
        ID_WINDOW_CTRL_MODE,
        ID_WINDOW_CTRL_AF_RF_SQL,
        ID_WINDOW_CTRL_FFT,
        ID_WINDOW_CTRL_OPTION,
        ID_WINDOW_KEYPAD,
        kToolbarSeparator,
        ID_OFFSET,
        ID_DUAL_BAND,
        kToolbarSeparator,
        ID_WINDOW_FFT,
        ID_WINDOW_WATERFALL,
        kToolbarSeparator,
        ID_APP_ABOUT,
    };

    explicit MainWindow(MainView* view);

    MainView* View() const { return view_; }
    QAction* Action(unsigned id) const;
    QToolBar* ToolBar() const { return toolBar_; }
    QMenu* RecentMenu() const { return recentMenu_; }
    // The status bar's word on the receiver link; hidden while there is none.
    QLabel* LinkStatusLabel() const { return linkStatus_; }

    // Enables each command that something handles and ticks the checked ones.
    void UpdateCommandUi();
    // The toolbar's Offset and Dual Band show pressed while the receiver reports them.
    void UpdateReceiverButtons();
    void UpdateTitle();
    void RefreshRecentFiles();
    // A recent file opened as File > Open does; a file that is gone is said so and dropped.
    void OpenRecentFile(const QString& path);
    // Closes without the save question, for the benchmarks and tests that tear the window
    // down; File "Exit" closes as the window's close box does.
    void CloseWithoutQuestion();
    bool Closing() const { return closing_; }
    // The status bar's CAP, NUM and SCRL show the lock keys that are on; where the window
    // system does not tell their state, the three are left out.
    void UpdateLockIndicators();
    QLabel* LockIndicator(int index) const { return lockLabels_[static_cast<std::size_t>(index)]; }
    // Where the lock keys' state comes from (tests give their own).
    using LockKeySource = std::function<std::optional<LockKeyState>()>;
    void SetLockKeySource(LockKeySource source) { lockKeys_ = std::move(source); }

    // How long a close that came during a long operation waits before it is tried again.
    static constexpr int kDeferredCloseMs = 100;

signals:
    void CommandIssued(unsigned id);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, unsigned id, const QString& text);
    void AddAccelerator(const QKeySequence& key, unsigned id);
    void OnCommand(unsigned id);
    bool FrameHandles(unsigned id) const;
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    // The view's word on the receiver link replaces "Ready" until the next connect clears it.
    void ShowLinkStatus(const QString& text);

    MainView* view_;
    std::multimap<unsigned, QAction*> actions_;
    QToolBar* toolBar_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QLabel* linkStatus_ = nullptr;
    bool closing_ = false;
    bool skipQuestion_ = false;
    bool closeDeferred_ = false;
    Qt::WindowStates lastState_;
    std::array<QLabel*, 3> lockLabels_{};
    LockKeySource lockKeys_ = KeyboardLocks::Query;
};
