#include "controllers/WindowArrangement.h"

#include "data/PaneSlot.h"

namespace {

// The control panes' column, in order; slots 11 to 14 have no window and are normally hidden.
constexpr int kColumnSlots[] = {
    SLOT_MODE, SLOT_AF_RF_SQL, SLOT_FFT, SLOT_OPTION, SLOT_IQ, 11, 12, 13, 14};
// The panes of the fallback row, in order.
constexpr int kRowSlots[] = {SLOT_MODE, SLOT_AF_RF_SQL, SLOT_FFT, SLOT_OPTION, SLOT_KEYPAD};

} // namespace

WindowArrangement::WindowArrangement(WorkArea area, const Flags& visible, const Sizes& sizes)
    : area_(area), visible_(visible), sizes_(sizes)
{
}

void WindowArrangement::PlaceInColumn(int slot, int& x, int& y, PanePosition& place) const
{
    const WindowSize& size = Size(slot);
    if (y + size.height > area_.height) {
        if (x + size.width < area_.width) {
            x += kColumnStep;
        }
        y = 0;
    }
    place = PanePosition{x, y};
    y += size.height;
}

PanePosition WindowArrangement::PlaceAtTop(int slot, int& right) const
{
    const WindowSize& size = Size(slot);
    if (size.height > area_.height && right + size.width < area_.width) {
        right += kColumnStep;
    }
    return PanePosition{right, 0};
}

WindowArrangement::WindowSize WindowArrangement::OuterSize(WindowSize client, WindowSize frame,
                                                           WindowSize mainFrameExtra)
{
    if (frame.width != client.width || frame.height != client.height) {
        return frame;
    }
    return WindowSize{client.width + mainFrameExtra.width, client.height + mainFrameExtra.height};
}

bool WindowArrangement::Gather(Positions& positions) const
{
    const auto at = [&positions](int slot) -> PanePosition& {
        return positions[static_cast<unsigned>(slot)];
    };

    int x = 0;
    int y = 0;
    int right = 0;
    for (const int slot : kColumnSlots) {
        if (Visible(slot)) {
            PlaceInColumn(slot, x, y, at(slot));
            right = at(slot).x + Size(slot).width;
        }
    }

    // The main window goes below the main panel, or to the corner when it fits nowhere else.
    int fx = 0;
    int fy = 0;
    if (Visible(SLOT_MAIN_PANEL)) {
        at(SLOT_MAIN_PANEL) = PlaceAtTop(SLOT_MAIN_PANEL, right);
        fx = right;
        fy = Size(SLOT_MAIN_PANEL).height;
        right += Size(SLOT_MAIN_PANEL).width;
    }
    const auto placeMainWindow = [&] {
        const WindowSize& frame = Size(SLOT_MAIN_WINDOW);
        if (fy + frame.height >= area_.height && fx + frame.width >= area_.width) {
            fx = 0;
            fy = 0;
        }
        at(SLOT_MAIN_WINDOW) = PanePosition{fx, fy};
    };

    if (visible_[SLOT_HF_PANEL] == 1) {
        at(SLOT_HF_PANEL) = PlaceAtTop(SLOT_HF_PANEL, right);
        placeMainWindow();
        // The keypad and the S-meter form a column right of the main window.
        int cx = fx + Size(SLOT_MAIN_WINDOW).width;
        int cy = fy;
        for (const int slot : {SLOT_KEYPAD, SLOT_SMETER}) {
            if (Visible(slot)) {
                PlaceInColumn(slot, cx, cy, at(slot));
            }
        }
    } else {
        if (Visible(SLOT_KEYPAD)) {
            at(SLOT_KEYPAD) = PlaceAtTop(SLOT_KEYPAD, right);
            right += Size(SLOT_KEYPAD).width;
        }
        if (Visible(SLOT_SMETER)) {
            at(SLOT_SMETER) = PlaceAtTop(SLOT_SMETER, right);
        }
        placeMainWindow();
    }

    if (RunsOffRight(positions)) {
        StackInWorkArea(positions);
        return true;
    }
    return false;
}

bool WindowArrangement::RunsOffRight(const Positions& positions) const
{
    // Hidden windows count with the places they already had.
    for (int slot = SLOT_MAIN_WINDOW; slot <= SLOT_IQ; ++slot) {
        if (positions[static_cast<unsigned>(slot)].x + Size(slot).width > area_.width) {
            return true;
        }
    }
    return false;
}

void WindowArrangement::StackInWorkArea(Positions& positions) const
{
    int shown = 0;
    int total = 0;
    for (const int slot : kRowSlots) {
        if (Visible(slot)) {
            ++shown;
            total += Size(slot).width;
        }
    }
    // total > width implies at least one pane is shown.
    const int step = total > area_.width ? area_.width / shown : Size(SLOT_MODE).width;
    int x = 0;
    for (const int slot : kRowSlots) {
        if (Visible(slot)) {
            positions[static_cast<unsigned>(slot)] = PanePosition{x, 0};
            x += step;
        }
    }
    const WindowSize& panel = Size(SLOT_MAIN_PANEL);
    positions[SLOT_MAIN_PANEL] = PanePosition{0, 0};
    positions[SLOT_HF_PANEL] = PanePosition{panel.width, 0};
    positions[SLOT_MAIN_WINDOW] = PanePosition{0, panel.height};
    positions[SLOT_SMETER] = PanePosition{Size(SLOT_MAIN_WINDOW).width, panel.height};
}
