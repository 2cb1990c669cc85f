#pragma once

#include <array>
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

    WindowArrangement(WorkArea area, const Flags& visible, const Sizes& sizes);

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
    // On a first start the hidden windows have no place of their own: each gets the first free
    // place in the work area, from the top and then from the left, beside the shown windows
    // and the ones placed before it, the HF panel first so that it lands next to the main
    // panel. Where nothing is free, it may cover the main window, and covers as little as it
    // can of the other windows.
    void PlaceHiddenApart(Positions& positions) const;

private:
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
    // The place, beside a box or against an edge, where a window of the slot's size lies within
    // the work area and covers the fewest pixels of the boxes (the first from the top, then
    // from the left, of those that cover as few); returns those pixels, -1 when the window is
    // larger than the area and place is unchanged.
    long LeastCovering(int slot, const std::vector<Box>& taken, PanePosition& place) const;

    WorkArea area_;
    Flags visible_;
    Sizes sizes_;
};
