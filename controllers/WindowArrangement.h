#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "data/EnvironmentSettings.h"
#include "data/PaneSlot.h"

// Where "Gather Window" puts the main window, the two frequency panels and the panes: columns
// of control panes from the work area's top-left corner, the main panel beside them, the main
// window below it, and a plain row of panes when that runs off the right edge. Pure arithmetic
// over the work area, each window's outer size and the visibility flags, so it runs without a
// display.
class WindowArrangement
{
public:
    // A new column starts this far to the right, whatever the panes' widths: a pane wider than
    // this overlaps the next column.
    static constexpr int kColumnStep = 231;

    struct WindowSize
    {
        int width = 0;
        int height = 0;
    };
    using Flags = std::array<int, kPaneSlotCount>;
    using Sizes = std::array<WindowSize, kPaneSlotCount>;
    using Positions = std::array<PanePosition, kPaneSlotCount>;

    // The order in which the windows are moved to their new places.
    static constexpr std::array<int, 11> kMoveOrder = {1, 7, 2, 3, 4, 5, 6, 8, 9, 10, 0};

    // titleBarHeight: how far a window's client starts below its outer top edge (0 where the
    // window system draws no frames).
    WindowArrangement(WorkArea area, const Flags& visible, const Sizes& sizes,
                      int titleBarHeight = 0);

    // A window's outer size from its client size and the frame size the window system reports.
    // A window never shown has no frame yet (the two are equal): it is taken to get the frame
    // the main window has (mainFrameExtra: frame size less client size), so a window placed
    // below it does not go under its title bar.
    static WindowSize OuterSize(WindowSize client, WindowSize frame, WindowSize mainFrameExtra);

    // Replaces the positions of the windows it places; the others keep theirs. True when the
    // columns ran off the work area and the row of StackInWorkArea was taken instead.
    bool Gather(Positions& positions) const;
    // The fallback: the visible control panes in one row at the top, the main panel over them
    // at the top-left, the HF panel beside it, the main window and the S-meter below it.
    void StackInWorkArea(Positions& positions) const;

    // Moves every window (shown or not) that reaches out of the work area onto it, as little as
    // it takes; one larger than the area keeps its top-left corner in it, so its title bar
    // stays in reach. A window that lies within the area keeps its place.
    void MoveOntoArea(Positions& positions) const;
    static PanePosition MoveOntoArea(PanePosition place, WindowSize size, WorkArea area);
    // The saved places back: the main window first made shorter where it reaches below the work
    // area (as on a first start), so that moving it onto the area does not lift its title, menu
    // and tool bars under the windows above it; then every window onto the area.
    void Restore(Positions& positions, const std::function<int(int outerHeight)>& resizeMainWindow);
    // Gather, then every window onto the area. On a first start also the main window back below
    // the main panel, made shorter where the screen is short (resizeMainWindow asks it to take an
    // outer height and returns the one it took: a minimum size may keep it taller), and the
    // hidden windows placed apart.
    void Arrange(Positions& positions, bool firstStart,
                 const std::function<int(int outerHeight)>& resizeMainWindow);

    static constexpr int kMinMainWindowHeight = 400;
    // The main window's client size before the user changes it. The environment file keeps its
    // size as slot SLOT_MAIN_WINDOW's scale, in multiples of this size (1.0 when never saved).
    static constexpr WindowSize kMainWindowSize{800, 600};
    static PaneScale MainWindowScale(WindowSize client);
    // The client size a saved scale stands for; none for 1.0, which is also what a file that
    // does not keep the size holds (the window keeps the size it has), or for a scale that is
    // no size.
    static std::optional<WindowSize> MainWindowClientSize(PaneScale scale);
    // The main window's title, menu and tool bars, from its top.
    static constexpr int kMainWindowBarsHeight = 90;

private:
    // On a first start the hidden windows have no place of their own: each gets the first free
    // place in the work area, from the top and then from the left, beside the shown windows
    // and the ones placed before it. Where nothing is free it keeps the title bars in sight
    // (TitleRule) and covers as little as it can of the windows on the screen and the main
    // window's bars, of the panes placed before and of the rest of the main window, in that
    // order of weight. The HF panel comes first and goes beside the main panel, in its rows,
    // where it may cover the main window's menu and tool bars rather than a window; where it
    // cannot, it comes last. Of this order and the largest window first, the one that keeps
    // the title bars better wins.
    void PlaceHiddenApart(Positions& positions) const;
    // On a first start the main window's size is no choice of the user's: where moving it onto
    // the work area put it over the main panel, it goes back below the panel and is made short
    // enough to end at the area's bottom, as long as it keeps kMinMainWindowHeight. Returns its
    // outer height.
    int FitMainWindowBelowPanel(Positions& positions) const;
    // The outer height that lets the main window end at the work area's bottom where it now
    // reaches below it, no shorter than kMinMainWindowHeight; else its height.
    int MainWindowHeightInArea(const Positions& positions) const;
    // Asks resizeMainWindow for the height when it is less than the main window's, and keeps
    // the height the window took.
    void ShortenMainWindow(int height, const std::function<int(int outerHeight)>& resizeMainWindow);
    bool Visible(int slot) const { return visible_[static_cast<unsigned>(slot)] != 0; }
    const WindowSize& Size(int slot) const { return sizes_[static_cast<unsigned>(slot)]; }
    // The next place in a column that starts a new one, kColumnStep further right, when the
    // window would reach below the work area.
    void PlaceInColumn(int slot, int& x, int& y, PanePosition& place) const;
    // A window at the top, one column step further right when it is taller than the work area
    // and still fits.
    PanePosition PlaceAtTop(int slot, int& right) const;
    bool RunsOffRight(const Positions& positions) const;
    // Without a screen there is no area to place windows onto.
    bool NoArea() const { return area_.width <= 0 || area_.height <= 0; }

    struct Box
    {
        int left = 0;
        int top = 0;
        int right = 0; // one past the last column
        int bottom = 0;
        bool Overlaps(const Box& other) const;
        long Overlap(const Box& other) const; // pixels both cover
    };
    Box BoxOf(int slot, PanePosition place) const;
    // What a place covers, and what a pixel of each weighs: the windows on the screen (for the
    // panes, the main window's title, menu and tool bars among them), the hidden panes placed
    // before, the rest of the main window.
    struct Covering
    {
        std::vector<Box> shown;
        std::vector<Box> placed;
        std::vector<Box> mainWindow;
        std::array<long, 3> weights{1, 1, 1};
        // The panels and panes on the screen, whose title bars are kept (see TitleRule).
        std::vector<Box> titled;
    };
    // How a window that finds no free place keeps the title bars in sight, each rule tried
    // only where the one before leaves no place: it covers no title bar of the windows there
    // before it (the main window's with its buttons, the panels' and the panes'), and a grip of
    // its own stays clear of the panels and panes in one piece, three title bars long (Whole)
    // or one (ShortGrip); then the panes placed before only keep a grip of one each
    // (PanesGripped); then nothing is kept (None).
    enum class TitleRule
    {
        Whole,
        ShortGrip,
        PanesGripped,
        None
    };
    static constexpr int kTitleGripBars = 3;
    // How much of a title bar the width of a window must stay clear under the rule.
    int TitleGrip(int width, TitleRule rule) const;
    // A window's top rows, titleBarHeight_ high.
    Box TitleBarOf(const Box& window) const;
    // The longest piece of a title bar that none of others covers.
    static int FreeTitleLength(const Box& title, const std::vector<const Box*>& others);
    // Whether a window at box keeps the title bars as Covering asks.
    bool KeepsTitleBars(const Box& box, const Covering& boxes, TitleRule rule) const;
    // The place, beside a box or against an edge and within the work area (and within the
    // rows from top to bottom, when one is), where a window of the slot's size covers the
    // least, the first from the top, then from the left, of those that cover as little; false
    // when the window is larger than the area and place is unchanged. kept, when given, is set
    // to the rule the place keeps.
    bool LeastCovering(int slot, const Covering& boxes, PanePosition& place,
                       TitleRule* kept = nullptr, const Box* rows = nullptr) const;

    WorkArea area_;
    Flags visible_;
    Sizes sizes_;
    int titleBarHeight_ = 0;
};
