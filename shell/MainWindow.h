#pragma once

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <optional>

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
    // The toolbar's buttons in order; 0 is a separator.
    static constexpr unsigned kToolbarButtons[] = {0xE103, 0,     32818, 32819, 32893, 32914,
                                                   32911,  32912, 0,     32869, 32868, 0,
                                                   32886,  32887, 0,     0xE140};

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
